// SPDX-License-Identifier: BSD-3-Clause
#include "DemoOperations.h"

#include "DemoHooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListCodes.h"

#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

// Turns a DemoOperation into the cells of one row of the operations list and reads cells back.
// PutOperation runs four helpers, which between them fill the nine columns. A helper builds a
// CTrvListDataField for a column and passes it to Put, which stores it in the item beside the row
// and column identifiers and the displayed text. CellOf takes the field out again, and IsLocked
// decides from the state cell. Choices are 0-based in DemoOperation but 1-based in the cells.
const char *const kHeaders[kColumns] =
    {"Operation", "Tool", "Depth", "Passes", "Strategy", "Direction", "Coolant", "State", "Updated"};
// The order matters: ToolImages picks colours and shapes by position here, and a tool cell stores
// the position plus one.
const std::vector<std::string> kTools = {"Face mill D50", "End mill D10", "End mill D6", "Drill D8.5", "Chamfer 90°"};
const std::vector<std::string> kStrategies = {"Zigzag", "Spiral", "Offset", "Trochoidal"};
const std::vector<std::string> kDirections = {"Climb", "Conventional", "Both"};
// Indexed by the State values, so the order must follow that enum, as must the colours in
// StateIcon.
const char *const kStateNames[3] = {"ready", "to check", "locked"};

namespace {

// A picture's painter fills with colour and outlines a shade darker, smoothly.
void PaintIn(QPainter &painter, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker());
}

// Small pictures of the tools and states, drawn once into files: a combo box of the list loads its item
// images from paths.
QTemporaryDir &ImageFolder()
{
    // Created on the first call and kept until the program ends, when QTemporaryDir removes the
    // folder, so the paths stored in cells stay usable while the program runs.
    static QTemporaryDir folder;
    return folder;
}

// Draws on the first call and returns the remembered paths afterwards, in the order of kTools. It
// paints pixmaps, so the application object must exist by then.
std::vector<std::string> ToolImages()
{
    static std::vector<std::string> paths;
    if (!paths.empty())
        return paths;
    // One colour per entry of kTools, in the same order; a sixth tool needs a sixth colour, as the
    // loop below indexes this array by tool.
    const QColor colours[] = {QColor(0x2b, 0x71, 0xc6),
                              QColor(0x3c, 0x9d, 0x4b),
                              QColor(0x7f, 0x5a, 0xb8),
                              QColor(0xd9, 0x7b, 0x1f),
                              QColor(0x9e, 0x9e, 0x9e)};
    for (size_t i = 0; i < kTools.size(); ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        PaintIn(painter, colours[i]);
        // Index 3, the drill, gets a triangle pointing down. The others get a rounded body: the
        // face mill spans x 1 to 15, the rest 3 to 13, all centred in the 16 pixels.
        if (i == 3)
            painter.drawPolygon(QPolygon({QPoint(4, 2), QPoint(12, 2), QPoint(8, 14)}));
        else
            painter.drawRoundedRect(QRectF(3 + (i == 0 ? -2 : 0), 2, i == 0 ? 14 : 10, 12), 2, 2);
        // Painting has to finish before the pixmap is saved.
        painter.end();
        const QString path = ImageFolder().filePath(QStringLiteral("tool%1.png").arg(i));
        pixmap.save(path);
        paths.push_back(path.toStdString());
    }
    return paths;
}

CTrvListDataField Field(int32_t kind, int32_t type)
{
    CTrvListDataField f;
    f.m_kind = kind;
    f.m_type = type;
    return f;
}

// The value and the text are stored separately, so a caller that changes one must pass the
// matching other.
void Put(QTreeWidgetItem *item, int32_t rowId, int column, const CTrvListDataField &f, const QString &text)
{
    item->setData(column, LS_ROLE_VALUE, QVariant::fromValue(f));
    item->setData(column, LS_ROLE_ROW_ID, rowId);
    item->setData(column, LS_ROLE_COLUMN_ID, ColumnId(column));
    item->setText(column, text);
}

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

void PutNameAndTool(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op)
{
    CTrvListDataField nameCell = Field(LS_KIND_TEXT, LS_TYPE_PLAIN);
    nameCell.m_value = std::string(op.name);
    Put(item, rowId, ColName, nameCell, QString::fromUtf8(op.name));

    CTrvListDataField toolCell = Field(LS_KIND_INT, LS_TYPE_CHOICE_ICONS);
    toolCell.m_items = kTools;
    toolCell.m_icons = ToolImages();
    // A tool name not found in kTools leaves index 0: the cell then has the first tool's number
    // and icon but still shows op.tool as its text.
    int toolIndex = 0;
    for (size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i] == op.tool)
            toolIndex = int(i);
    // "End mill D6" is at index 2 and is stored as 3.
    toolCell.SetInt(toolIndex + 1);
    Put(item, rowId, ColTool, toolCell, QString::fromUtf8(op.tool));
    item->setIcon(ColTool, QIcon(Text(toolCell.m_icons[size_t(toolIndex)])));
}

void PutDepthAndPasses(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op)
{
    CTrvListDataField depthCell = Field(LS_KIND_REAL, DEMO_KIND_LENGTH_MM);
    depthCell.m_min = 0.0;
    depthCell.m_max = 500.0;
    depthCell.SetReal(op.depth);
    std::string depthText;
    // The text is formatted for the same unit kind the cell carries as its type.
    DemoFormatUnitValue(op.depth, depthText, DEMO_KIND_LENGTH_MM);
    Put(item, rowId, ColDepth, depthCell, Text(depthText));
    item->setTextAlignment(ColDepth, Qt::AlignRight | Qt::AlignVCenter);

    CTrvListDataField passesCell = Field(LS_KIND_INT, LS_TYPE_PLAIN);
    passesCell.m_min = int32_t(1);
    passesCell.m_max = int32_t(99);
    passesCell.SetInt(op.passes);
    Put(item, rowId, ColPasses, passesCell, QString::number(op.passes));
    item->setTextAlignment(ColPasses, Qt::AlignRight | Qt::AlignVCenter);
}

// op.strategy must be 0 to 3 and op.direction 0 to 2, since both index their lists unchecked.
// Strategy 1 is stored as 2 and shown as "Spiral".
void PutChoices(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op)
{
    CTrvListDataField strategyCell = Field(LS_KIND_INT, LS_TYPE_CHOICE);
    strategyCell.m_items = kStrategies;
    strategyCell.SetInt(op.strategy + 1);
    Put(item, rowId, ColStrategy, strategyCell, Text(kStrategies[size_t(op.strategy)]));

    CTrvListDataField directionCell = Field(LS_KIND_INT, LS_TYPE_CYCLING);
    directionCell.m_items = kDirections;
    directionCell.SetInt(op.direction + 1);
    Put(item, rowId, ColDirection, directionCell, Text(kDirections[size_t(op.direction)]));
}

// The coolant's check box, the state's icon and the read-only date of the last change.
void PutMarks(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op)
{
    CTrvListDataField coolantCell = Field(LS_KIND_CHECK, LS_TYPE_PLAIN);
    coolantCell.m_value = op.coolant;
    Put(item, rowId, ColCoolant, coolantCell, op.coolant ? QStringLiteral("on") : QStringLiteral("off"));
    // The coolant state is held three times, as value, text and check mark, and all three are set
    // from op.coolant.
    item->setCheckState(ColCoolant, op.coolant ? Qt::Checked : Qt::Unchecked);

    CTrvListDataField stateCell = Field(LS_KIND_ICON, LS_TYPE_PLAIN);
    // The cell's value is the state number itself, which IsLocked later compares with StateLocked.
    stateCell.m_value = CTrvIconNumber{op.state};
    Put(item, rowId, ColState, stateCell, QString::fromUtf8(kStateNames[op.state]));
    item->setIcon(ColState, CellIcon(op.state));

    CTrvListDataField updatedCell = Field(LS_KIND_TEXT, LS_TYPE_DATE_TEXT);
    updatedCell.m_value = std::string(op.updated);
    updatedCell.m_readOnly = 2; // shown as usual, never edited
    Put(item, rowId, ColUpdated, updatedCell, QString::fromUtf8(op.updated));
}

} // namespace

int32_t ColumnId(int column)
{
    // Identifiers run from 10 for ColName to 18 for ColUpdated, so an identifier can't be used as
    // a column index.
    return 10 + column;
}

// The state must be 0 to 2, as it indexes the colours directly.
QIcon StateIcon(int state)
{
    const QColor colours[] = {QColor(0x3c, 0x9d, 0x4b), QColor(0xe0, 0x9b, 0x1a), QColor(0xb0, 0x3a, 0x2e)};
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintIn(painter, colours[state]);
    // An 11 pixel circle from 1.5 to 12.5 leaves room for its outline inside the 14 pixels.
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return QIcon(pixmap);
}

void PutOperation(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op)
{
    PutNameAndTool(item, rowId, op);
    PutDepthAndPasses(item, rowId, op);
    PutChoices(item, rowId, op);
    PutMarks(item, rowId, op);
}

// Returns the field by value, so changing it leaves the item as it was until it is stored again.
// The item must not be null.
CTrvListDataField CellOf(const QTreeWidgetItem *item, int column)
{
    return CTrvListDataField::FromVariant(item->data(column, LS_ROLE_VALUE));
}

// The operation's name; empty for no row.
QString NameOf(const QTreeWidgetItem *item)
{
    return item ? item->text(ColName) : QString();
}

bool IsLocked(const QTreeWidgetItem *item)
{
    // The null test comes first because CellOf dereferences the item; no row counts as not locked.
    return item && CellOf(item, ColState).GetIcon() == StateLocked;
}
