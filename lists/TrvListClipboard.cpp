// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListClipboard_p.h"

#include "TrelvoWidget_InterpSpinBox.h"
#include "TrvListAction.h"
#include "TrvListCellWrite_p.h"
#include "TrvListCodes.h"
#include "TrvListColumnState_p.h"
#include "TrvListData.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Ways of storing a pasted value beyond the editors' (LS_EDITOR_INT ...): as a click on the cell stores it.
enum : int32_t {
    kPasteCheck = 100, ///< EditorValue::integer: 1 checked, 0 not
    kPasteCycle = 101, ///< EditorValue::integer: the 1-based item number
};

CTrvListDataField CellOf(const QModelIndex &index)
{
    return CTrvListDataField::FromVariant(index.data(LS_ROLE_VALUE));
}

// Cells that take a pasted text at all: those an editor or a click could change, and which hold a value
// the text can be read as. A label, an icon or a sorted text of another type has none.
bool TakesText(const CTrvListDataField &f)
{
    if (f.m_readOnly != 0 || TrvIsNeverEditedType(f.m_type))
        return false;
    switch (f.m_kind) {
    case LS_KIND_TEXT:
        return f.m_type == LS_TYPE_PLAIN;
    case LS_KIND_INT:
        return f.m_type == LS_TYPE_PLAIN || f.m_type == LS_TYPE_CYCLING || TrvHasChoiceLook(f.m_type);
    case LS_KIND_REAL:
    case LS_KIND_CHECK:
    case LS_KIND_CHOICE:
        return true;
    default:
        return false;
    }
}

// The 1-based number of the item whose text is text, ignoring case; 0 for none.
int32_t ItemNumber(const CTrvListDataField &f, const QString &text)
{
    for (size_t i = 0; i < f.m_items.size(); ++i) {
        if (QString::fromStdString(f.m_items[i]).compare(text, Qt::CaseInsensitive) == 0)
            return int32_t(i + 1);
    }
    return 0;
}

std::optional<EditorValue> ReadInteger(const CTrvListDataField &f, const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    int min = 0;
    int max = 0;
    f.GetIntRange(min, max);
    if (!ok || number < min || number > max)
        return std::nullopt;
    EditorValue value;
    value.kind = LS_EDITOR_INT;
    value.integer = int32_t(number);
    return value;
}

// As the combo box editor reads it; a cell whose held item number lies beyond its items gets no combo box,
// and so no value either.
std::optional<EditorValue> ReadChoice(const CTrvListDataField &f, const QString &text)
{
    const int32_t number = ItemNumber(f, text);
    if (number == 0 || (f.m_kind == LS_KIND_INT && f.GetInt() > int32_t(f.m_items.size())))
        return std::nullopt;
    EditorValue value;
    value.kind = LS_EDITOR_COMBO;
    value.integer = number;
    for (const std::string &item : f.m_items)
        value.items.append(QString::fromStdString(item));
    return value;
}

// Typed into the real-number editor the cell would get, and read back as its commit reads it: the same
// calculator, fits, unit and decimals, and a text in error is no value.
std::optional<EditorValue> ReadReal(const QModelIndex &cell, const CTrvListDataField &f, const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt; // the editor leaves an empty text unread and keeps the number it held
    const Qt::Alignment alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
    const std::unique_ptr<CTrelvoWidget_InterpSpinBox> spin(
        MakeRealEditor(nullptr, f, alignment, cell.data(Qt::DisplayRole).toString()));
    auto *line = spin->findChild<QLineEdit *>();
    if (!line)
        return std::nullopt;
    line->setText(text);
    return ReadEditor(spin.get(), LS_EDITOR_REAL);
}

std::optional<EditorValue> ReadCheck(const QString &text)
{
    static const char *const kWords[] = {"1", "true", "on", "0", "false", "off"};
    const QString word = text.trimmed();
    for (int i = 0; i < 6; ++i) {
        if (word.compare(QLatin1String(kWords[i]), Qt::CaseInsensitive) == 0) {
            EditorValue value;
            value.kind = kPasteCheck;
            value.integer = i < 3 ? 1 : 0;
            return value;
        }
    }
    return std::nullopt;
}

// The text read as the value of cell f, which TakesText.
std::optional<EditorValue> ReadAs(const QModelIndex &cell, const CTrvListDataField &f, const QString &text)
{
    switch (f.m_kind) {
    case LS_KIND_TEXT: {
        EditorValue value;
        value.kind = LS_EDITOR_TEXT;
        value.text = text;
        return value;
    }
    case LS_KIND_INT:
        if (f.m_type == LS_TYPE_PLAIN)
            return ReadInteger(f, text);
        if (f.m_type == LS_TYPE_CYCLING) {
            std::optional<EditorValue> value = ReadChoice(f, text);
            if (value)
                value->kind = kPasteCycle;
            return value;
        }
        return ReadChoice(f, text);
    case LS_KIND_REAL:
        return ReadReal(cell, f, text);
    case LS_KIND_CHECK:
        return ReadCheck(text);
    default: // LS_KIND_CHOICE
        return ReadChoice(f, text);
    }
}

// A check or cycling cell: proposed to the host, and what it answers stored as a click on the cell stores
// it (the check state or the item's text, then the value).
bool StoreAsClick(QTreeView &view,
                  const CTrvListActionSource &host,
                  const QPersistentModelIndex &cell,
                  const EditorValue &value,
                  CTrvListDataField f)
{
    const bool check = value.kind == kPasteCheck;
    CTrvListDataField proposed = f;
    if (check)
        proposed.m_value = value.integer != 0;
    else
        proposed.SetInt(value.integer);
    LS_ACTION_DATA record(LS_ACT_SET_VALUE,
                          cell.data(LS_ROLE_ROW_ID).toInt(),
                          cell.data(LS_ROLE_COLUMN_ID).toInt(),
                          proposed);
    const QPointer<QTreeView> alive(&view);
    PostAction(host, record);
    if (record.action != LS_ACT_OK || !alive || !cell.isValid())
        return false;
    QAbstractItemModel *model = view.model();
    const CTrvListDataField &answer = record.cell;
    if (check) {
        const bool b = answer.m_kind == LS_KIND_CHECK && answer.GetCheck();
        f.m_value = b;
        model->setData(cell, b ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    } else {
        const int32_t w = answer.m_kind == LS_KIND_INT ? answer.GetInt() : 0;
        f.SetInt(w);
        // Only an item number of the list has a text to show; any other keeps the cell's text.
        if (w >= 1 && size_t(w) <= f.m_items.size())
            model->setData(cell, QString::fromStdString(f.m_items[size_t(w - 1)]), Qt::EditRole);
    }
    // Setting the check state or the text may have reached the host through the model's signals.
    if (!alive || !cell.isValid())
        return false;
    model->setData(cell, QVariant::fromValue(f), LS_ROLE_VALUE);
    return true;
}

// One target cell: the fixed test, the host's LS_ACT_CAN_EDIT as for an editor, the text read for the
// cell as the host left it, then the proposal. True when the host accepted a value and it was stored.
bool PasteCell(QTreeView &view,
               const CTrvListActionSource &host,
               const QPersistentModelIndex &cell,
               const QString &text)
{
    if (!cell.isValid() || !TakesText(CellOf(cell)))
        return false;
    const QPointer<QTreeView> alive(&view);
    LS_ACTION_DATA ask(LS_ACT_CAN_EDIT,
                       cell.data(LS_ROLE_ROW_ID).toInt(),
                       cell.data(LS_ROLE_COLUMN_ID).toInt(),
                       CellOf(cell));
    const int32_t command = AskAction(host, ask);
    if (ask.action != LS_ACT_OK)
        return false;
    RunHostCommand(command);
    if (!alive || !cell.isValid())
        return false;
    CTrvListDataField f = CellOf(cell);
    if (!TakesText(f))
        return false; // made read-only, or into a label, while the host answered
    std::optional<EditorValue> value = ReadAs(cell, f, text);
    if (!value)
        return false;
    if (value->kind == kPasteCheck || value->kind == kPasteCycle)
        return StoreAsClick(view, host, cell, *value, f);
    if (!AgreeWithHost(host, &view, cell, *value, f))
        return false;
    WriteCell(view.model(), cell, *value, f, true);
    return alive && cell.isValid();
}

struct PasteTarget
{
    QPersistentModelIndex cell;
    QString text;
};

// The cells text lands on, fixed before the host hears of any: its rows go to the shown rows from the
// current one down, its fields to the shown columns from the current one right. Reading stops at the last
// row; fields beyond the last column are skipped.
std::vector<PasteTarget> PasteTargets(const QTreeView &view, const QString &text)
{
    std::vector<PasteTarget> targets;
    const QModelIndex current = view.currentIndex();
    if (!current.isValid())
        return targets;
    const QList<int> columns = TrvShownColumns(*view.header(), current.column());
    const QAbstractItemModel *model = view.model();
    const int rows = model->rowCount();
    CTrvTabTextReader reader(text);
    QStringList fields;
    int row = current.row();
    while (true) {
        while (row < rows && view.isRowHidden(row, QModelIndex()))
            ++row;
        if (row >= rows || !reader.Next(fields, qsizetype(columns.size())))
            break;
        for (qsizetype i = 0; i < fields.size(); ++i)
            targets.push_back({QPersistentModelIndex(model->index(row, columns.at(i))), fields.at(i)});
        ++row;
    }
    return targets;
}

} // namespace

CTrvTabTextReader::CTrvTabTextReader(const QString &text)
    : m_text(text)
{
}

bool CTrvTabTextReader::Next(QStringList &fields, qsizetype keep)
{
    fields.clear();
    if (m_at >= m_text.size())
        return false;
    QString field;
    bool ended = false;
    while (!ended) {
        const bool wanted = fields.size() < keep;
        field.clear();
        ended = ReadField(field, wanted);
        if (wanted)
            fields.append(field);
    }
    return true;
}

bool CTrvTabTextReader::ReadField(QString &field, bool keep)
{
    const qsizetype size = m_text.size();
    if (m_at < size && m_text.at(m_at) == QLatin1Char('"'))
        ReadQuoted(field, keep);
    // An unquoted field, or what follows a closing quote, runs to the next tab or line end.
    const qsizetype from = m_at;
    while (m_at < size && m_text.at(m_at) != QLatin1Char('\t') && m_text.at(m_at) != QLatin1Char('\n'))
        ++m_at;
    qsizetype to = m_at;
    if (m_at < size && m_text.at(m_at) == QLatin1Char('\n') && to > from && m_text.at(to - 1) == QLatin1Char('\r'))
        --to; // "\r\n"
    if (keep)
        field.append(QStringView(m_text).mid(from, to - from));
    if (m_at >= size)
        return true;
    return m_text.at(m_at++) == QLatin1Char('\n');
}

void CTrvTabTextReader::ReadQuoted(QString &field, bool keep)
{
    const QStringView text(m_text);
    ++m_at;
    while (m_at < text.size()) {
        qsizetype quote = text.indexOf(QLatin1Char('"'), m_at);
        if (quote < 0)
            quote = text.size(); // never closed: the rest of the text is the field
        if (keep)
            field.append(text.mid(m_at, quote - m_at));
        m_at = quote + 1;
        if (m_at < text.size() && text.at(m_at) == QLatin1Char('"')) {
            if (keep)
                field.append(QLatin1Char('"'));
            ++m_at;
            continue;
        }
        break;
    }
    m_at = std::min(m_at, text.size());
}

QString TrvQuoteField(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"')) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

QMimeData *TrvSelectedRowsMimeData(const QTreeView &view)
{
    const QAbstractItemModel *model = view.model();
    const QItemSelectionModel *selection = view.selectionModel();
    if (!model || !selection)
        return nullptr;
    // Marked row by row from the ranges: a sort by row of the selected indexes would cost more for a long
    // selection, and a row with several selected cells counts once.
    const int rows = model->rowCount();
    std::vector<bool> selected(size_t(rows), false);
    for (const QItemSelectionRange &range : selection->selection()) {
        if (range.parent().isValid())
            continue;
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < rows; ++row)
            selected[size_t(row)] = true;
    }
    const QList<int> columns = TrvShownColumns(*view.header());
    QString tsv;
    QString html = QStringLiteral("<table>\n");
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        if (!selected[size_t(row)] || view.isRowHidden(row, QModelIndex()))
            continue;
        any = true;
        html += QLatin1String("<tr>");
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString text = model->index(row, columns.at(i)).data(Qt::DisplayRole).toString();
            if (i > 0)
                tsv += QLatin1Char('\t');
            tsv += TrvQuoteField(text);
            html += QLatin1String("<td>") + text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))
                + QLatin1String("</td>");
        }
        tsv += QLatin1Char('\n');
        html += QLatin1String("</tr>\n");
    }
    if (!any)
        return nullptr;
    html += QLatin1String("</table>\n");
    auto *data = new QMimeData;
    data->setText(tsv);
    data->setHtml(html);
    return data;
}

CTrvPasteCounts TrvPasteIntoList(QTreeView &view,
                                 const CTrvListActionSource &host,
                                 const QString &text,
                                 const std::function<void()> &deferLayout)
{
    CTrvPasteCounts counts;
    std::vector<PasteTarget> targets = PasteTargets(view, text);
    if (targets.empty())
        return counts;
    if (!host.m_actionCallback) {
        counts.refused = int(targets.size());
        return counts;
    }
    // A list sorted by a column moves each changed cell to its place at once, and every persistent index
    // with it: a paste of n cells would cost n times the rows. The list sorts once afterwards instead.
    const QPointer<QTreeView> alive(&view);
    QHeaderView *header = view.header();
    const bool sorting = view.isSortingEnabled();
    const bool clickable = header->sectionsClickable();
    const bool indicator = header->isSortIndicatorShown();
    if (sorting)
        view.setSortingEnabled(false);
    for (size_t i = 0; i < targets.size(); ++i) {
        // Again for each cell: the host may have had the view lay its items out meanwhile.
        if (deferLayout)
            deferLayout();
        if (PasteCell(view, host, targets[i].cell, targets[i].text))
            ++counts.pasted;
        else
            ++counts.refused;
        if (!alive)
            return counts;
    }
    if (sorting && !view.isSortingEnabled()) {
        view.setSortingEnabled(true);
        header->setSectionsClickable(clickable);
        header->setSortIndicatorShown(indicator);
    }
    return counts;
}
