// SPDX-License-Identifier: BSD-3-Clause
#include "DemoHost.h"

#include "DemoOperations.h"

#include "ui_demo.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListControl.h"
#include "TrelvoWidget_ListControlDelegate.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"
#include "TrelvoWidget_OpenGL.h"
#include "TrvListCodes.h"
#include "TrvListItem.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

#include <string>

namespace {

// The window the process-wide hooks talk to: hooks are plain functions without a context.
QPointer<CDemoHost> s_host;

// The editor's lock (a padlock) and pipette (a dropper) buttons.
QIcon DrawnIcon(const QColor &colour, bool padlock)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(), 1.5));
    if (padlock) {
        painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(2.5, 7.5, 11, 7), 1.5, 1.5);
    } else {
        painter.setBrush(colour);
        painter.drawLine(QPointF(2, 14), QPointF(9, 7));
        painter.drawEllipse(QRectF(8.5, 1.5, 6, 6));
    }
    return QIcon(pixmap);
}

// The menu of a cell of the operation name, whose state is state: copy, delete (not when locked), the
// state in a submenu, add.
void DescribeCellMenu(MenuDescription &menu, const QString &name, int state)
{
    menu.texts = {"Duplicate " + name.toStdString(),
                  "Delete",
                  "",
                  "State",
                  "Ready",
                  "To check",
                  "Locked",
                  "",
                  "Add an operation"};
    menu.tips = {"A copy of the operation below it",
                 "Delete the operation",
                 "",
                 "",
                 "Ready to run",
                 "To be checked before running",
                 "Locked against edits",
                 "",
                 ""};
    menu.ids = {DEMO_CMD_DUPLICATE,
                DEMO_CMD_DELETE,
                MENU_ID_SEPARATOR,
                MENU_ID_SUBMENU,
                DEMO_CMD_STATE_READY,
                DEMO_CMD_STATE_CHECK,
                DEMO_CMD_STATE_LOCKED,
                MENU_ID_SUBMENU_END,
                DEMO_CMD_ADD};
    menu.icons = {"",
                  "",
                  "",
                  "",
                  state == StateReady ? "ITEM_CHECKED" : "ITEM_UNCHECKED",
                  state == StateCheck ? "ITEM_CHECKED" : "ITEM_UNCHECKED",
                  state == StateLocked ? "ITEM_CHECKED" : "ITEM_UNCHECKED",
                  "",
                  ""};
    menu.disabled = {0, state == StateLocked ? 1 : 0, 0, 0, 0, 0, 0, 0, 0};
}

} // namespace

CDemoHost::CDemoHost(QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::TrelvoDemo>())
{
    InstallHooks();
    s_host = this;
    m_ui->setupUi(this);
    SetUpEntryFields();
    SetUpColourButton();
    SetUpPicking();
    FillOperations();
    ConnectClipboard();
    m_ui->operations->RestoreColumnState(ColumnSettings().value(kColumnsKey).toByteArray());
    Say(QStringLiteral("Ready. Type an expression into a field, edit the operations, right click for menus."));
}

CDemoHost::~CDemoHost()
{
    // Deleted while shown, the window gives up the focus only in QWidget's destructor: an open editor then
    // commits through the list's callback and the fields report their values, when this part of the host
    // is gone. Nothing may reach it from there on.
    ColumnSettings().setValue(kColumnsKey, m_ui->operations->SaveColumnState());
    m_ui->operations->SetActionCallback(nullptr);
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    if (s_host == this) {
        s_host = nullptr;
        ClearDemoHooks();
        HostListAction = nullptr;
    }
}

void CDemoHost::InstallHooks()
{
    InstallDemoHooks();
    HostListAction = &CDemoHost::ListCommand;
}

QSettings CDemoHost::ColumnSettings()
{
    return QSettings(QStringLiteral("Trelvo"), QStringLiteral("TrelvoDemo"));
}

void CDemoHost::ConnectClipboard()
{
    connect(m_ui->operations, &CTrelvoWidget_ListControl::PasteFinished, this, [this](int pasted, int refused) {
        if (pasted == 0 && refused == 0)
            Say(QStringLiteral("Nothing to paste here"));
        else if (refused == 0)
            Say(QStringLiteral("Pasted %1 cells").arg(pasted));
        else
            Say(QStringLiteral("Pasted %1 cells, %2 refused (locked, read-only or not readable)")
                    .arg(pasted)
                    .arg(refused));
    });
}

QString CDemoHost::StatusText() const
{
    return statusBar()->currentMessage();
}

void CDemoHost::Say(const QString &message)
{
    statusBar()->showMessage(message);
}

void CDemoHost::SetUpEntryFields()
{
    // Ranges are set in stored units (millimetres) before the unit: SetUnit converts them for display.
    m_ui->depthMm->setRange(0, 500);
    m_ui->depthMm->SetUnit(&DemoMillimetres(), DEMO_KIND_LENGTH_MM);
    m_ui->depthMm->setValue(12.5);
    m_ui->widthInch->setRange(0, 1000);
    m_ui->widthInch->SetUnit(&DemoInchFractions(), DEMO_KIND_LENGTH_INCH);
    m_ui->widthInch->setValue(3.5);
    ReportConfirmed(m_ui->depthMm, QStringLiteral("Depth"), [](double mm) {
        return QStringLiteral("Depth: %1 mm").arg(mm, 0, 'g', 8);
    });
    ReportConfirmed(m_ui->widthInch, QStringLiteral("Width"), [](double inches) {
        return QStringLiteral("Width: %1 in = %2 mm").arg(inches, 0, 'g', 8).arg(inches * 25.4, 0, 'g', 8);
    });
    using GeometryPart = CTrelvoWidget_GeometryValue::PartName;
    auto *radius = m_ui->cornerRadius->findChild<CTrelvoWidget_InterpSpinBox *>(QLatin1String(GeometryPart::Value));
    if (radius) {
        radius->setRange(0, 1000);
        radius->SetUnit(&DemoMillimetres(), DEMO_KIND_LENGTH_MM);
        radius->setValue(5);
        // Reported as the editor's radius below; the field says only why it refuses a text.
        ReportConfirmed(radius, QStringLiteral("Corner radius"), {});
    }
    m_ui->cornerRadius->setLock_icon(DrawnIcon(Qt::darkYellow, true));
    m_ui->cornerRadius->setPipette_icon(DrawnIcon(QColor(0x2b, 0x71, 0xc6), false));
    const auto sayRadius = [this] {
        Say(QStringLiteral("Corner radius: %1 mm").arg(m_cornerRadius, 0, 'g', 8));
    };
    connect(m_ui->cornerRadius, &CTrelvoWidget_GeometryValue::ValueChange, this, [=](double value) {
        m_cornerRadius = value;
        if (!radius || !radius->IsEditing())
            sayRadius();
    });
    if (radius)
        connect(radius, &QAbstractSpinBox::editingFinished, this, sayRadius);
    connect(m_ui->cornerRadius, &CTrelvoWidget_GeometryValue::LockClick, this, [this](bool locked) {
        Say(locked ? QStringLiteral("Corner radius locked") : QStringLiteral("Corner radius unlocked"));
    });
    connect(m_ui->cornerRadius, &CTrelvoWidget_GeometryValue::PipetteClick, this, [this](bool) {
        Say(QStringLiteral("Pick a corner on the part to take its radius"));
    });
}

// The status bar tells of a value once it is confirmed (Enter, leaving the field, a step), never of what a
// keystroke on the way gives, and says why a typed text is refused while it is.
void CDemoHost::ReportConfirmed(CTrelvoWidget_InterpSpinBox *field,
                                const QString &name,
                                const std::function<QString(double)> &describe)
{
    connect(field, &CTrelvoWidget_InterpSpinBox::EvaluationFailed, this, [this, name](int, const QString &reason) {
        Say(QStringLiteral("%1: %2").arg(name, reason));
    });
    if (!describe)
        return;
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, field, name, describe](double value) {
        if (!field->IsEditing())
            Say(describe(value));
        else if (StatusText().startsWith(name + QLatin1Char(':')))
            statusBar()->clearMessage(); // a reason the text no longer has, or a value it no longer holds
    });
    connect(field, &QAbstractSpinBox::editingFinished, this, [this, field, describe] {
        Say(describe(field->value()));
    });
}

void CDemoHost::SetUpColourButton()
{
    auto *menu = new QMenu(m_ui->colourButton);
    menu->addAction(new CTrelvoWidget_Color_Action(menu, this));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Colour of the tool"), this, [this] {
        Say(QStringLiteral("The toolpath takes the tool's colour"));
    });
    m_ui->colourButton->setMenu(menu);
    m_ui->colourButton->SetColor(m_ui->colourButton->GetColor()); // the palette opens on the form's colour
    connect(m_ui->colourButton, &CTrelvoWidget_ColorButton::ColorChanged, this, [this](const QColor &c) {
        Say(QStringLiteral("Toolpath colour: %1").arg(c.name()));
    });
    connect(m_ui->colourButton, &CTrelvoWidget_ColorButton::PipetteRequired, this, [this] {
        Say(QStringLiteral("Pick a colour on the part view"));
    });
}

namespace {

// The picking lists' deletion: a callback without arguments, so it finds the lists through the host.
QPointer<CTrelvoWidget_ListPicking> s_pickedContours;
QPointer<CTrelvoWidget_ListPicking> s_profileList;

// Deletes the selected items of list and says which went, so that no "Picked" of a deleted item stays.
void DeleteSelectedFrom(CTrelvoWidget_ListPicking *list, const QString &listName)
{
    if (!list)
        return;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    QStringList names;
    for (const QListWidgetItem *item : selected)
        names.append(item->text());
    qDeleteAll(selected);
    if (s_host)
        s_host->statusBar()->showMessage(
            names.isEmpty() ? QStringLiteral("Nothing selected to delete from the %1").arg(listName)
                            : QStringLiteral("Deleted from the %1: %2").arg(listName, names.join(", ")));
}

void DeletePickedContours()
{
    DeleteSelectedFrom(s_pickedContours, QStringLiteral("picked contours"));
}

void DeleteProfiles()
{
    DeleteSelectedFrom(s_profileList, QStringLiteral("profiles"));
}

} // namespace

void CDemoHost::SetUpPicking()
{
    CTrelvoWidget_ListPicking *contours = m_ui->pickedContours;
    contours->addItems({QStringLiteral("Contour 1"),
                        QStringLiteral("Contour 2"),
                        QStringLiteral("Island 1"),
                        QStringLiteral("Hole group 1")});
    contours->SetCurrent(true);
    contours->SetDeleteCallback(&DeletePickedContours);
    s_pickedContours = contours;
    // The strip along the right edge shows which list picks next.
    auto *mark = new QLabel(contours);
    mark->setFixedWidth(14);
    mark->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e0b020, "
                                       "stop:1 #f5e6a8);"));
    mark->setToolTip(QStringLiteral("The current picking list"));
    contours->SetSideWidget(mark);
    connect(contours, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Say(item ? QStringLiteral("Picked: %1").arg(item->text()) : QStringLiteral("Picked nothing"));
    });

    using Part = CTrelvoWidget_ListPickingProfile::PartName;
    auto *profiles = m_ui->profiles->findChild<CTrelvoWidget_ListPicking *>(QLatin1String(Part::List));
    auto *add = m_ui->profiles->findChild<QToolButton *>(QLatin1String(Part::Add));
    auto *remove = m_ui->profiles->findChild<QToolButton *>(QLatin1String(Part::Delete));
    if (!profiles || !add || !remove)
        return;
    s_profileList = profiles;
    profiles->addItems({QStringLiteral("Outer contour"), QStringLiteral("Island 1")});
    profiles->SetDeleteCallback(&DeleteProfiles);
    // Texts as short as these are heard as "plus" and "minus": the buttons say what they do.
    add->setText(QStringLiteral("+"));
    add->setToolTip(QStringLiteral("Add a profile (Insert)"));
    add->setAccessibleName(QStringLiteral("Add profile"));
    remove->setText(QStringLiteral("-"));
    remove->setToolTip(QStringLiteral("Delete the selected profiles (Delete)"));
    remove->setAccessibleName(QStringLiteral("Delete profile"));
    connect(add, &QToolButton::clicked, this, [this, profiles] {
        const QString name = QStringLiteral("Island %1").arg(profiles->count());
        profiles->addItem(name);
        Say(QStringLiteral("Profile %1 added").arg(name));
    });
    connect(remove, &QToolButton::clicked, this, &DeleteProfiles);
}

void CDemoHost::FillOperations()
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    list->clear();
    list->setColumnCount(kColumns);
    QTreeWidgetItem *header = list->headerItem();
    for (int c = 0; c < kColumns; ++c) {
        CTrvListDataCol col;
        col.m_id = ColumnId(c);
        col.m_sortable = c != ColState;
        header->setText(c, QString::fromUtf8(kHeaders[c]));
        header->setData(c, LS_ROLE_VALUE, QVariant::fromValue(col));
    }
    for (int state = 0; state < 3; ++state)
        RegisterCellIcon(state, StateIcon(state));
    list->SetActionCallback(&CDemoHost::OperationsCallback, reinterpret_cast<uintptr_t>(this));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    AddOperation(-1, {"Facing", "Face mill D50", 1, 1, 0, 0, true, StateReady, "12/11/2026 09:15"});
    AddOperation(-1, {"Pocket 2", "End mill D10", 12.5, 4, 1, 0, true, StateReady, "12/11/2026 09:40"});
    AddOperation(-1, {"Pocket 10", "End mill D10", 8, 3, 3, 0, true, StateCheck, "3/12/2026 14:05"});
    AddOperation(-1, {"Contour finish", "End mill D6", 20, 1, 2, 1, false, StateReady, "3/12/2026 14:20"});
    AddOperation(-1, {"Drilling", "Drill D8.5", 25, 1, 0, 2, true, StateLocked, "1/10/2026 08:00"});
    AddOperation(-1, {"Chamfer", "Chamfer 90°", 0.5, 1, 2, 0, false, StateCheck, "20/12/2026 16:45"});
    list->setSortingEnabled(true);
    list->sortByColumn(ColName, Qt::AscendingOrder);
    // Wide enough for the longest item of each choice, with the combo look's arrow.
    const int widths[kColumns] = {120, 150, 90, 60, 110, 120, 80, 90, 130};
    for (int c = 0; c < kColumns; ++c)
        list->setColumnWidth(c, widths[c]);
}

void CDemoHost::AddOperation(int row, const DemoOperation &op)
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    auto *item = new CTrvListItem();
    const int32_t rowId = m_nextRowId++;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    PutOperation(item, rowId, op);
    if (row < 0 || row > list->topLevelItemCount())
        list->addTopLevelItem(item);
    else
        list->insertTopLevelItem(row, item);
}

QTreeWidgetItem *CDemoHost::ItemOfRow(int32_t rowId) const
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, LS_ROLE_ROW_ID).toInt() == rowId)
            return list->topLevelItem(i);
    return nullptr;
}

void CDemoHost::SetState(int32_t rowId, int state)
{
    QTreeWidgetItem *item = ItemOfRow(rowId);
    if (!item)
        return;
    CTrvListDataField cell = CellOf(item, ColState);
    cell.m_value = CTrvIconNumber{state};
    item->setData(ColState, LS_ROLE_VALUE, QVariant::fromValue(cell));
    item->setIcon(ColState, CellIcon(state));
    item->setText(ColState, QString::fromUtf8(kStateNames[state]));
}

int32_t CDemoHost::OperationsCallback(LS_ACTION_DATA *record, uint64_t context)
{
    auto *host = reinterpret_cast<CDemoHost *>(uintptr_t(context));
    return host && record ? host->Answer(*record) : 0;
}

int32_t CDemoHost::Answer(LS_ACTION_DATA &record)
{
    QTreeWidgetItem *item = ItemOfRow(record.rowId);
    const int column = record.columnId - ColumnId(0);
    switch (record.action) {
    case LS_ACT_CAN_EDIT:
    case LS_ACT_SET_VALUE:
    case LS_ACT_VALUE_CHANGING:
    case LS_ACT_EDIT_CANCELLED:
        AnswerEditing(record, item, column);
        return 0;
    case LS_ACT_SELECT:
    case LS_ACT_UNSELECT:
    case LS_ACT_SELECT_ALL:
        AnswerSelection(record, item, column);
        return 0;
    case LS_ACT_ACTIVATE:
    case LS_ACT_DELETE:
    case LS_ACT_HEADER_CLICK:
        return AnswerClicks(record, item, column);
    case LS_ACT_MENU_CELL:
    case LS_ACT_MENU_HEADER:
    case LS_ACT_MENU_EMPTY:
        DescribeMenu(record, item);
        return 0;
    default:
        return 0;
    }
}

void CDemoHost::AnswerEditing(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column)
{
    switch (record.action) {
    case LS_ACT_CAN_EDIT:
        AllowEdit(record, item, column);
        break;
    case LS_ACT_SET_VALUE:
        m_editing = false;
        CheckProposedValue(record, column, NameOf(item));
        // A pasted coolant: the list sets the check box, the words beside it are the host's.
        if (record.action == LS_ACT_OK && column == ColCoolant && item)
            item->setText(ColCoolant, record.cell.GetCheck() ? QStringLiteral("on") : QStringLiteral("off"));
        break;
    case LS_ACT_VALUE_CHANGING:
        SayValueChanging(record, item, column);
        break;
    default: // LS_ACT_EDIT_CANCELLED
        m_editing = false;
        Say(QStringLiteral("Edit of %1 cancelled").arg(NameOf(item)));
        break;
    }
}

void CDemoHost::AllowEdit(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column)
{
    if (IsLocked(item)) {
        // The list also asks about the cells the keyboard passes over on its way to the next one: only the
        // cell the user is on is worth a word.
        const QModelIndex current = m_ui->operations->currentIndex();
        if (current.row() == m_ui->operations->indexOfTopLevelItem(item) && current.column() == column)
            Say(QStringLiteral("%1 is locked: unlock it from its menu first").arg(NameOf(item)));
        return;
    }
    m_editing = true;
    record.action = LS_ACT_OK;
}

void CDemoHost::CheckProposedValue(LS_ACTION_DATA &record, int column, const QString &name)
{
    CTrvListDataField &cell = record.cell;
    if (column == ColName) {
        std::string text = cell.GetText();
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (text.empty()) {
            Say(QStringLiteral("An operation needs a name: kept %1").arg(name));
            return;
        }
        cell.m_value = text;
    } else if (column == ColDepth) {
        if (cell.GetReal() <= 0) {
            Say(QStringLiteral("The depth must be above 0: kept"));
            return;
        }
        if (cell.GetReal() > 100) {
            cell.SetReal(100);
            Say(QStringLiteral("Depth of %1 limited to 100 mm").arg(name));
            record.action = LS_ACT_OK;
            return;
        }
    } else if (column == ColPasses && cell.GetInt() > 20) {
        cell.SetInt(20);
        Say(QStringLiteral("Passes of %1 limited to 20").arg(name));
        record.action = LS_ACT_OK;
        return;
    }
    record.action = LS_ACT_OK;
    Say(QStringLiteral("%1: %2 changed")
            .arg(name, QString::fromUtf8(kHeaders[column < 0 || column >= kColumns ? 0 : column])));
}

void CDemoHost::SayValueChanging(const LS_ACTION_DATA &record, const QTreeWidgetItem *item, int column)
{
    // An editor reports the cell's own value as it opens, and the list fills it again from the cell while
    // it writes the proposed value back: nothing was typed then, and the last message stays.
    if (!m_editing || (item && record.cell == CellOf(item, column)))
        return;
    const QString name = NameOf(item);
    if (record.cell.m_kind == LS_KIND_REAL) {
        std::string shown;
        DemoFormatUnitValue(record.cell.GetReal(), shown, uint32_t(record.cell.m_type));
        Say(QStringLiteral("%1: %2 …").arg(name, QString::fromStdString(shown)));
    } else {
        Say(QStringLiteral("%1: %2 …").arg(name).arg(record.cell.GetInt()));
    }
}

void CDemoHost::AnswerSelection(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column)
{
    const QString name = NameOf(item);
    if (record.action == LS_ACT_UNSELECT) {
        Say(QStringLiteral("Nothing selected"));
    } else if (record.action == LS_ACT_SELECT_ALL) {
        Say(QStringLiteral("All %1 operations selected").arg(m_ui->operations->topLevelItemCount()));
    } else if (column == ColCoolant && !IsLocked(item)) {
        record.cell.m_value = !record.cell.GetCheck();
        Say(QStringLiteral("Coolant of %1 %2").arg(name, record.cell.GetCheck() ? "on" : "off"));
        if (item)
            item->setText(ColCoolant, record.cell.GetCheck() ? QStringLiteral("on") : QStringLiteral("off"));
    } else if (column == ColState) {
        const int next = (record.cell.GetIcon() + 1) % 3;
        record.cell.m_value = CTrvIconNumber{next};
        if (item)
            item->setText(ColState, QString::fromUtf8(kStateNames[next]));
        Say(QStringLiteral("%1 is now %2").arg(name, QString::fromUtf8(kStateNames[next])));
    } else if (item && (column < 0 || column >= kColumns) && !(m_ui->operations->m_options & LS_OPT_ENTER_MOVING)) {
        // A change of the selection, which names no cell: a click on a cell is reported too, and its
        // second one of a double click would cover what the double click brought. Nor does the selection
        // that follows Enter on to the next row's editor cover the message of the edit just made.
        Say(QStringLiteral("Selected: %1").arg(name));
    }
}

int32_t CDemoHost::AnswerClicks(const LS_ACTION_DATA &record, const QTreeWidgetItem *item, int column)
{
    switch (record.action) {
    case LS_ACT_ACTIVATE: {
        const QString name = NameOf(item);
        Say(QStringLiteral("Opened %1").arg(name.isEmpty() ? QStringLiteral("the operation") : name));
        return 0;
    }
    case LS_ACT_DELETE:
        return DEMO_CMD_DELETE_SELECTED;
    default: // LS_ACT_HEADER_CLICK
        if (column >= 0 && column < kColumns)
            Say(QStringLiteral("The %1 column is not sorted").arg(QString::fromUtf8(kHeaders[column])));
        return 0;
    }
}

void CDemoHost::DescribeMenu(LS_ACTION_DATA &record, const QTreeWidgetItem *item)
{
    MenuDescription &menu = record.menu;
    switch (record.action) {
    case LS_ACT_MENU_CELL:
        m_menuRow = record.rowId;
        DescribeCellMenu(menu, NameOf(item), item ? CellOf(item, ColState).GetIcon() : StateReady);
        break;
    case LS_ACT_MENU_HEADER:
        menu.texts = {"Sort ascending", "Sort descending", "", "Reset the list"};
        menu.ids = {DEMO_CMD_SORT_ASCENDING, DEMO_CMD_SORT_DESCENDING, MENU_ID_SEPARATOR, DEMO_CMD_RESET};
        menu.tips = {"", "", "", "Back to the six operations of the start"};
        m_menuColumn = record.columnId - ColumnId(0);
        break;
    default: // LS_ACT_MENU_EMPTY
        menu.texts = {"Add an operation", "Reset the list"};
        menu.ids = {DEMO_CMD_ADD, DEMO_CMD_RESET};
        break;
    }
    record.action = LS_ACT_OK;
}

void CDemoHost::ListCommand(int command)
{
    if (s_host)
        s_host->RunCommand(command);
}

void CDemoHost::DuplicateOperation(QTreeWidgetItem *item)
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    const int row = list->indexOfTopLevelItem(item) + 1;
    const CTrvListDataField tool = CellOf(item, ColTool);
    const std::string copyName = NameOf(item).toStdString() + " copy";
    const std::string updated = item->text(ColUpdated).toStdString();
    list->setSortingEnabled(false);
    AddOperation(row,
                 {copyName.c_str(),
                  kTools[size_t(std::max(tool.GetInt(), 1) - 1)].c_str(),
                  CellOf(item, ColDepth).GetReal(),
                  CellOf(item, ColPasses).GetInt(),
                  std::max(CellOf(item, ColStrategy).GetInt(), 1) - 1,
                  std::max(CellOf(item, ColDirection).GetInt(), 1) - 1,
                  CellOf(item, ColCoolant).GetCheck(),
                  StateCheck,
                  updated.c_str()});
}

void CDemoHost::RunCommand(int command)
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    QTreeWidgetItem *item = ItemOfRow(m_menuRow);
    const QString name = item ? item->text(ColName) : QString();
    switch (command) {
    case DEMO_CMD_DUPLICATE:
        if (item) {
            DuplicateOperation(item);
            Say(QStringLiteral("%1 duplicated: check the copy below it").arg(name));
        }
        break;
    case DEMO_CMD_DELETE:
        if (item) {
            delete item;
            Say(QStringLiteral("%1 deleted").arg(name));
        }
        break;
    case DEMO_CMD_STATE_READY:
    case DEMO_CMD_STATE_CHECK:
    case DEMO_CMD_STATE_LOCKED:
        SetState(m_menuRow, command - DEMO_CMD_STATE_READY);
        Say(QStringLiteral("%1 is now %2").arg(name, kStateNames[command - DEMO_CMD_STATE_READY]));
        break;
    case DEMO_CMD_ADD:
        list->setSortingEnabled(false);
        AddOperation(-1, {"New operation", "End mill D10", 5, 1, 0, 0, true, StateCheck, "24/12/2026 12:00"});
        list->scrollToItem(list->topLevelItem(list->topLevelItemCount() - 1));
        Say(QStringLiteral("New operation added at the end"));
        break;
    case DEMO_CMD_RESET:
        m_nextRowId = 1;
        FillOperations();
        Say(QStringLiteral("The list is back to its six operations"));
        break;
    case DEMO_CMD_SORT_ASCENDING:
    case DEMO_CMD_SORT_DESCENDING:
        SortOperations(command == DEMO_CMD_SORT_ASCENDING ? Qt::AscendingOrder : Qt::DescendingOrder);
        break;
    case DEMO_CMD_DELETE_SELECTED:
        DeleteSelectedOperations();
        break;
    default:
        break;
    }
}

void CDemoHost::SortOperations(Qt::SortOrder order)
{
    CTrelvoWidget_ListControl *list = m_ui->operations;
    if (m_menuColumn < 0 || m_menuColumn >= kColumns || m_menuColumn == ColState) {
        Say(QStringLiteral("This column is not sorted"));
        return;
    }
    list->setSortingEnabled(true);
    list->sortByColumn(m_menuColumn, order);
    Say(QStringLiteral("Sorted by %1, %2")
            .arg(QString::fromUtf8(kHeaders[m_menuColumn]),
                 order == Qt::AscendingOrder ? QStringLiteral("ascending") : QStringLiteral("descending")));
}

void CDemoHost::DeleteSelectedOperations()
{
    const QList<QTreeWidgetItem *> selected = m_ui->operations->selectedItems();
    if (selected.isEmpty()) {
        Say(QStringLiteral("Nothing selected to delete"));
        return;
    }
    QStringList names;
    for (const QTreeWidgetItem *item : selected)
        names.append(NameOf(item));
    Say(selected.size() == 1 ? QStringLiteral("%1 deleted").arg(names.first())
                             : QStringLiteral("%1 operations deleted: %2").arg(selected.size()).arg(names.join(", ")));
    qDeleteAll(selected);
}
