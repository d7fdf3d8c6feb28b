// SPDX-License-Identifier: BSD-3-Clause
// The list control between a host and a user who both act at random, each run replayed from its seed. For
// every action it is handed, the host says yes or no, may change the value it answers, insert rows above or
// below the cell, remove the cell's row, the one above or another, clear the list, sort it, or delete the
// list later (a new one then takes its place). The user presses keys, types into editors, clicks, double
// clicks, asks for context menus and clicks the header. After every step the list holds what the host
// accepted, in the rows the host left and in their order, no editor sits on a cell it was not opened for,
// and Qt warned of nothing.
//
// Longer runs: TRELVO_RANDOM_HOST_STEPS=<steps per seed>, TRELVO_RANDOM_HOST_SEEDS=<seeds> (such as
// "10-40,77") adds rows, TRELVO_RANDOM_HOST_TRACE=1 prints every step with the host's answers, and
// TRELVO_RANDOM_HOST_SKIP=<names> leaves out host moves (insert, remove, clear, sort, delete, extreme) and
// row changes during actions (CAN_EDIT, SET_VALUE, ...), to look past a fault that ends every run early. A
// row that runs over five minutes needs QTEST_FUNCTION_TIMEOUT.
#include "ListCells.h"
#include "PersistentIndexProbe.h"
#include "RandomHostWatch.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"
#include "TrvListData.h"
#include "TrvListItem.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 9;
constexpr int32_t kColumnIdBase = 200; // the cell identifier of column c is 200 + c
constexpr int32_t kHeaderIdBase = 300; // and its header's 300 + c
constexpr int kFirstRows = 8;
constexpr int kMostRows = 24;
// Five seeds of 20,000 steps: about 50 s in the plain build (half a millisecond a step) and 2.5 minutes with
// the sanitizers.
constexpr int kDefaultSteps = 20000;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStepSeconds = 20;
#else
constexpr int kStepSeconds = 5;
#endif

// Picks from the generator's raw output, which the standard fixes: the library's distributions are not the
// same in every standard library, and a seed must replay the same run.
class Dice
{
public:
    explicit Dice(uint32_t seed)
        : m_engine(seed)
    {
    }
    int Below(int n) { return n <= 0 ? 0 : int(m_engine() % uint32_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 m_engine;
};

enum class Look {
    Text,
    Int,
    Cycling,
    Choice7,
    Choice38,
    Check,
    Real,
    ReadOnly,
    Choice
};

// Each column's usual cell; one cell in seven is of another look.
const struct
{
    Look look;
    bool sortable;
    const char *title;
} kColumnPlan[kColumns] = {{Look::Text, true, "Name"},
                           {Look::Int, true, "Count"},
                           {Look::Cycling, false, "Level"},
                           {Look::Choice7, true, "Colour"},
                           {Look::Choice38, false, "Side"},
                           {Look::Check, true, "On"},
                           {Look::Real, true, "Length"},
                           {Look::Choice, false, "Tool"},
                           {Look::ReadOnly, false, "Note"}};
constexpr int kLookCount = int(Look::Choice) + 1;

const std::vector<std::string> &Items()
{
    static const std::vector<std::string> items{"Red", "Green", "Blue"};
    return items;
}

CTrvListDataField MakeCell(Look look, Dice &dice)
{
    using namespace TrelvoTest;
    static const char *const words[] = {"alpha", "Beta", "gamma", "Delta", "beta", "ALPHA"};
    switch (look) {
    case Look::Text:
    case Look::ReadOnly:
        return ReadOnly(TextCell(words[dice.Below(6)]), look == Look::ReadOnly ? 1 : 0);
    case Look::Int: {
        CTrvListDataField f = IntCell(dice.Below(100));
        f.m_min = int32_t(0);
        f.m_max = int32_t(99);
        return f;
    }
    case Look::Cycling:
        return IntCell(dice.Below(4), LS_TYPE_CYCLING, Items());
    case Look::Choice7:
    case Look::Choice38:
        return IntCell(1 + dice.Below(3), look == Look::Choice7 ? LS_TYPE_CHOICE : LS_TYPE_CHOICE_OTHER, Items());
    case Look::Check:
        return CheckCell(dice.Chance(50));
    case Look::Real:
        return RealCell(0.25 * (dice.Below(400) - 200), 1);
    case Look::Choice:
        return ChoiceCell(Items());
    }
    return CTrvListDataField();
}

// What a cell shows when the host fills it.
QString FilledText(const CTrvListDataField &f)
{
    switch (f.m_kind) {
    case LS_KIND_CHECK:
        return QString();
    case LS_KIND_INT: {
        const int32_t v = f.GetInt();
        if (f.m_type == LS_TYPE_PLAIN)
            return QString::number(v);
        return v >= 1 && size_t(v) <= f.m_items.size() ? QString::fromStdString(f.m_items[size_t(v - 1)])
                                                       : QStringLiteral("(none)");
    }
    case LS_KIND_REAL:
        return QString::number(f.GetReal(), 'f', 2);
    case LS_KIND_CHOICE:
        return QStringLiteral("(none)");
    default:
        return QString::fromStdString(f.GetText());
    }
}

QString Describe(const CTrvListDataField &f)
{
    QString value;
    switch (f.m_kind) {
    case LS_KIND_INT:
        value = QString::number(f.GetInt());
        break;
    case LS_KIND_REAL:
        value = QString::number(f.GetReal());
        break;
    case LS_KIND_CHECK:
        value = f.GetCheck() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        break;
    default:
        value = QLatin1Char('"') + QString::fromStdString(f.GetText()) + QLatin1Char('"');
        break;
    }
    return QStringLiteral("{kind %1 type %2 %3}").arg(f.m_kind).arg(f.m_type).arg(value);
}

const char *ActionName(int32_t code)
{
    static const struct
    {
        int32_t code;
        const char *name;
    } names[] = {{LS_ACT_SELECT, "SELECT"},
                 {LS_ACT_UNSELECT, "UNSELECT"},
                 {LS_ACT_MENU_CELL, "MENU_CELL"},
                 {LS_ACT_HEADER_CLICK, "HEADER_CLICK"},
                 {LS_ACT_MENU_HEADER, "MENU_HEADER"},
                 {LS_ACT_CAN_EDIT, "CAN_EDIT"},
                 {LS_ACT_SET_VALUE, "SET_VALUE"},
                 {LS_ACT_VALUE_CHANGING, "VALUE_CHANGING"},
                 {LS_ACT_EDIT_CANCELLED, "EDIT_CANCELLED"},
                 {LS_ACT_ACTIVATE, "ACTIVATE"},
                 {LS_ACT_MENU_EMPTY, "MENU_EMPTY"},
                 {LS_ACT_DELETE, "DELETE"},
                 {LS_ACT_MENU_COMMAND, "MENU_COMMAND"},
                 {LS_ACT_SELECT_ALL, "SELECT_ALL"}};
    for (const auto &n : names)
        if (n.code == code)
            return n.name;
    return "?";
}

// A row as the host last wrote and accepted it.
struct ShadowRow
{
    int32_t id = 0;
    std::array<CTrvListDataField, kColumns> cells;
    std::array<QString, kColumns> texts;
};

// The host's moves on the rows, each of which a run may leave out.
enum Mode : uint32_t {
    ModeInsert = 1,
    ModeRemove = 2,
    ModeClear = 4,
    ModeSort = 8,
    ModeDelete = 16,
    ModeExtreme = 32, // answers INT32_MIN and INT32_MAX
};

// What a run leaves out: host moves, and the actions during which the host changes no rows.
struct Skips
{
    uint32_t modes = 0;
    QList<int32_t> quietActions;
};

Skips SkipsFromEnvironment()
{
    const QStringList names = qEnvironmentVariable("TRELVO_RANDOM_HOST_SKIP").split(QLatin1Char(','));
    const struct
    {
        const char *name;
        Mode mode;
    } modes[] = {{"insert", ModeInsert},
                 {"remove", ModeRemove},
                 {"clear", ModeClear},
                 {"sort", ModeSort},
                 {"delete", ModeDelete},
                 {"extreme", ModeExtreme}};
    Skips skips;
    for (const auto &m : modes)
        if (names.contains(QLatin1String(m.name)))
            skips.modes |= m.mode;
    for (int32_t code = 0; code <= LS_ACT_SELECT_ALL; ++code)
        if (names.contains(QLatin1String(ActionName(code))))
            skips.quietActions.append(code);
    return skips;
}

// The host: answers every record at random, changes the rows from inside its callback, and keeps a shadow
// of what each row should hold, keyed by row identifiers that no two rows ever share.
class RandomHost : public QObject
{
public:
    RandomHost(Dice &dice, Skips skips)
        : m_dice(dice)
        , m_skips(std::move(skips))
    {
    }

    void Attach(CTrelvoWidget_ListControl *list);
    CTrelvoWidget_ListControl *List() const { return m_list; }
    bool Doomed() const { return m_doomed; }
    // Lets the list go: whatever it still posts is answered, but no row is changed any more.
    void Detach() { m_doomed = true; }
    // Fills a list that lost most of its rows, outside any callback.
    void TopUp();
    void BeginStep(const QString &where);
    void Said(const QString &what);
    QString Log() const { return m_log.join(QLatin1String("\n  ")); }

    const std::vector<ShadowRow> &Rows() const { return m_rows; }
    void TakeOrder(const std::vector<int32_t> &ids);
    // The row identifier and column identifier whose CAN_EDIT the editor's opening followed; null if none.
    const std::pair<int32_t, int32_t> *OpenedFor(const QObject *editor) const;

    static int32_t Callback(LS_ACTION_DATA *record, uint64_t host)
    {
        return reinterpret_cast<RandomHost *>(host)->Answer(*record);
    }

protected:
    // An editor is the viewport's child made right after the host's yes to LS_ACT_CAN_EDIT.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                m_openedFor[child] = m_granted;
        }
        return false;
    }

private:
    bool On(Mode mode) const { return !(m_skips.modes & mode); }
    int32_t Answer(LS_ACTION_DATA &record);
    void AnswerMenu(LS_ACTION_DATA &record);
    QString ChangeRows(int32_t askedId);
    QString InsertRow(int position);
    QString RemoveRow(int position, const char *which);
    QString Sort();
    void ChangeValue(CTrvListDataField &answer);
    void Accept(const LS_ACTION_DATA &record);
    void Clicked(LS_ACTION_DATA &record);
    int ListRow(int32_t id) const;
    ShadowRow *Shadow(int32_t id);
    std::vector<ShadowRow>::iterator Find(int32_t id);

    Dice &m_dice;
    const Skips m_skips;
    QPointer<CTrelvoWidget_ListControl> m_list;
    bool m_doomed = false;
    bool m_changingRows = false;
    int m_depth = 0;
    int32_t m_nextRowId = 1000;
    std::vector<ShadowRow> m_rows; // in the order the list should show them
    std::pair<int32_t, int32_t> m_granted{0, 0};
    QHash<const QObject *, std::pair<int32_t, int32_t>> m_openedFor;
    QByteArray m_where;
    QStringList m_log;
};

void RandomHost::Attach(CTrelvoWidget_ListControl *list)
{
    m_list = list;
    m_doomed = false;
    m_rows.clear();
    m_openedFor.clear();
    m_granted = {0, 0};
    {
        const QScopedValueRollback<bool> busy(m_changingRows, true);
        for (int r = 0; r < kFirstRows; ++r)
            InsertRow(r);
    }
    uint32_t options = 0;
    if (m_dice.Chance(25))
        options |= LS_OPT_ENTER_ACTIVATES;
    if (m_dice.Chance(50))
        options |= LS_OPT_MENU_VIA_CALLBACK;
    list->SetOptions(options);
    list->SetActionCallback(&RandomHost::Callback, reinterpret_cast<uint64_t>(this));
    list->viewport()->installEventFilter(this);
}

void RandomHost::TopUp()
{
    if (!m_list || m_doomed || m_list->topLevelItemCount() >= 3)
        return;
    const QScopedValueRollback<bool> busy(m_changingRows, true);
    for (int r = 0; r < 4; ++r)
        InsertRow(m_list->topLevelItemCount());
    Said(QStringLiteral("topped the list up"));
}

void RandomHost::BeginStep(const QString &where)
{
    m_where = where.toUtf8();
    m_log.clear();
    TrelvoTest::SetStepNote(m_where);
}

void RandomHost::Said(const QString &what)
{
    m_log.append(what);
    // The last answers are the ones that matter when the step dies.
    const QStringList last = m_log.mid(std::max<qsizetype>(0, m_log.size() - 24));
    TrelvoTest::SetStepNote(m_where + "\n  " + last.join(QLatin1String("\n  ")).toUtf8());
}

void RandomHost::TakeOrder(const std::vector<int32_t> &ids)
{
    std::vector<ShadowRow> rows;
    for (int32_t id : ids)
        rows.push_back(*Shadow(id));
    m_rows.swap(rows);
}

const std::pair<int32_t, int32_t> *RandomHost::OpenedFor(const QObject *editor) const
{
    const auto found = m_openedFor.constFind(editor);
    return found == m_openedFor.cend() ? nullptr : &found.value();
}

int32_t RandomHost::Answer(LS_ACTION_DATA &record)
{
    const QScopedValueRollback<int> depth(m_depth, m_depth + 1);
    const int32_t code = record.action;
    QString said = QStringLiteral("%1 row %2 column %3").arg(ActionName(code)).arg(record.rowId).arg(record.columnId);
    if (record.cell.m_kind != LS_KIND_NONE)
        said += QLatin1Char(' ') + Describe(record.cell);
    // A host does not change the rows again while it is changing them, nor those of a list it let go.
    if (m_list && !m_doomed && !m_changingRows && m_depth == 1 && !m_skips.quietActions.contains(code)
        && m_dice.Chance(14))
        said += QLatin1String(": ") + ChangeRows(record.rowId);
    const bool yes = m_dice.Chance(code == LS_ACT_CAN_EDIT ? 80 : 65);
    const bool tracked = m_list && !m_doomed;
    switch (code) {
    case LS_ACT_CAN_EDIT:
        if (yes)
            m_granted = {record.rowId, record.columnId};
        break;
    case LS_ACT_SET_VALUE:
        if (m_dice.Chance(35)) {
            ChangeValue(record.cell);
            said += QLatin1String(", answers ") + Describe(record.cell);
        }
        if (yes && tracked)
            Accept(record);
        break;
    case LS_ACT_SELECT:
        Clicked(record);
        if (record.columnId >= kColumnIdBase)
            said += QLatin1String(", answers ") + Describe(record.cell);
        break;
    case LS_ACT_MENU_CELL:
    case LS_ACT_MENU_EMPTY:
    case LS_ACT_MENU_HEADER:
        if (yes)
            AnswerMenu(record);
        break;
    default:
        break;
    }
    record.action = yes ? LS_ACT_OK : (m_dice.Chance(50) ? code : 0);
    said += yes ? QLatin1String(" -> OK") : QLatin1String(" -> no");
    const int32_t command = m_dice.Chance(5) ? 900 + code : 0;
    if (command)
        said += QStringLiteral(", command %1").arg(command);
    Said(said);
    return command;
}

void RandomHost::AnswerMenu(LS_ACTION_DATA &record)
{
    record.menu.texts = {"Cut", "Copy", "", "Paste"};
    record.menu.tips = {"Cut the row", "Copy the row", "", "Paste a row"};
    record.menu.ids = {701, 702, MENU_ID_SEPARATOR, 703};
}

QString RandomHost::ChangeRows(int32_t askedId)
{
    const QScopedValueRollback<bool> busy(m_changingRows, true);
    const int count = m_list->topLevelItemCount();
    int asked = ListRow(askedId);
    if (asked < 0)
        asked = m_dice.Below(count);
    const int pick = m_dice.Below(100);
    if (pick < 36 && On(ModeInsert) && count < kMostRows) {
        const bool below = pick >= 18;
        return InsertRow(std::min(asked + (below ? 1 : 0), count)) + (below ? " below" : " above");
    }
    if (pick < 76 && On(ModeRemove)) {
        if (pick < 54)
            return RemoveRow(asked, "the asked row");
        if (pick < 66)
            return RemoveRow(asked - 1, "the row above");
        return RemoveRow(m_dice.Below(count), "another row");
    }
    if (pick < 80 && On(ModeClear)) {
        m_list->clear();
        m_rows.clear();
        return QStringLiteral("cleared the list");
    }
    if (pick < 96 && On(ModeSort))
        return Sort();
    if (On(ModeDelete)) {
        m_list->deleteLater();
        m_doomed = true;
        return QStringLiteral("deleted the list later");
    }
    return QStringLiteral("left the rows");
}

QString RandomHost::InsertRow(int position)
{
    ShadowRow row;
    row.id = m_nextRowId++;
    auto *item = new CTrvListItem();
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (int c = 0; c < kColumns; ++c) {
        const Look look = m_dice.Chance(86) ? kColumnPlan[c].look : Look(m_dice.Below(kLookCount));
        row.cells[size_t(c)] = MakeCell(look, m_dice);
        row.texts[size_t(c)] = FilledText(row.cells[size_t(c)]);
        TrelvoTest::PutCell(item, c, row.cells[size_t(c)], row.id, kColumnIdBase + c);
        item->setText(c, row.texts[size_t(c)]);
        if (row.cells[size_t(c)].m_kind == LS_KIND_CHECK)
            item->setCheckState(c, row.cells[size_t(c)].GetCheck() ? Qt::Checked : Qt::Unchecked);
    }
    const int32_t before =
        position < m_list->topLevelItemCount() ? m_list->topLevelItem(position)->data(0, LS_ROLE_ROW_ID).toInt() : 0;
    m_rows.insert(before ? Find(before) : m_rows.end(), row);
    m_list->insertTopLevelItem(position, item);
    return QStringLiteral("inserted row %1").arg(row.id);
}

QString RandomHost::RemoveRow(int position, const char *which)
{
    if (position < 0 || position >= m_list->topLevelItemCount())
        return QStringLiteral("found no %1").arg(QLatin1String(which));
    QTreeWidgetItem *item = m_list->topLevelItem(position);
    const int32_t id = item->data(0, LS_ROLE_ROW_ID).toInt();
    const auto shadow = Find(id);
    if (shadow != m_rows.end())
        m_rows.erase(shadow);
    delete item;
    return QStringLiteral("removed %1 (%2)").arg(QLatin1String(which)).arg(id);
}

// Sorts by a sortable column as a click on its header would, and the shadow the same stable way as Qt:
// rows that compare equal keep their order.
QString RandomHost::Sort()
{
    std::vector<int> sortable;
    for (int c = 0; c < kColumns; ++c)
        if (kColumnPlan[c].sortable)
            sortable.push_back(c);
    const int column = sortable[size_t(m_dice.Below(int(sortable.size())))];
    const bool up = m_dice.Chance(50);
    m_list->sortItems(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, up](const ShadowRow &a, const ShadowRow &b) {
        const CTrvListDataField &x = a.cells[size_t(column)];
        const CTrvListDataField &y = b.cells[size_t(column)];
        return up ? CompareFields(x, y) < 0 : CompareFields(y, x) < 0;
    });
    return QStringLiteral("sorted by column %1 %2").arg(column).arg(up ? "up" : "down");
}

void RandomHost::ChangeValue(CTrvListDataField &answer)
{
    switch (answer.m_kind) {
    case LS_KIND_TEXT:
        answer.m_value = "host " + std::to_string(m_dice.Below(50));
        break;
    case LS_KIND_INT:
        if (On(ModeExtreme) && m_dice.Chance(3))
            answer.SetInt(m_dice.Chance(50) ? INT32_MIN : INT32_MAX);
        else
            answer.SetInt(m_dice.Below(120) - 10);
        break;
    case LS_KIND_REAL:
        answer.SetReal(0.125 * (m_dice.Below(800) - 400));
        break;
    default:
        break;
    }
}

// What the list stores of an accepted answer (the delegate's commit, the cycling click, a paste): the answer's
// value of the held cell's kind, the answered background of a text, and the text each kind shows.
void RandomHost::Accept(const LS_ACTION_DATA &record)
{
    ShadowRow *row = Shadow(record.rowId);
    const int c = record.columnId - kColumnIdBase;
    if (!row || c < 0 || c >= kColumns)
        return;
    CTrvListDataField &f = row->cells[size_t(c)];
    QString &text = row->texts[size_t(c)];
    const CTrvListDataField &answer = record.cell;
    if (f.m_kind == LS_KIND_TEXT) {
        f.m_value = answer.GetText();
        f.SetBackground(answer.m_background);
        text = QString::fromStdString(answer.GetText());
    } else if (f.m_kind == LS_KIND_REAL) {
        const double v = answer.m_kind == LS_KIND_REAL ? answer.GetReal() : 0.0;
        f.SetReal(v);
        text = QStringLiteral("%1").arg(v, 0, 'g', -1);
    } else if (f.m_kind == LS_KIND_CHECK) {
        f.m_value = answer.m_kind == LS_KIND_CHECK && answer.GetCheck(); // a pasted check
    } else if (f.m_kind == LS_KIND_INT || f.m_kind == LS_KIND_CHOICE) {
        const int32_t v = answer.m_kind == LS_KIND_INT ? answer.GetInt() : 0;
        const bool item = v >= 1 && size_t(v) <= f.m_items.size();
        const QString itemText = item ? QString::fromStdString(f.m_items[size_t(v - 1)]) : QString();
        if (f.m_kind == LS_KIND_INT && f.m_type == LS_TYPE_PLAIN)
            text = QString::number(v);
        else if (f.m_kind != LS_KIND_INT || f.m_type != LS_TYPE_CYCLING
                 || item) // a cycling cell keeps its text for no item
            text = itemText;
        f.SetInt(v);
    }
}

// A click's LS_ACT_SELECT: the list keeps the answered value of an integer or check cell (a cycling cell
// then goes on from it). The host ticks or clears check boxes, and now and then moves a cycling cell.
void RandomHost::Clicked(LS_ACTION_DATA &record)
{
    const int c = record.columnId - kColumnIdBase;
    if (c < 0 || c >= kColumns)
        return; // the selection changed: no cell
    CTrvListDataField &answer = record.cell;
    if (answer.m_kind == LS_KIND_CHECK && m_dice.Chance(60))
        answer.m_value = m_dice.Chance(50);
    else if (answer.m_kind == LS_KIND_INT && answer.m_type == LS_TYPE_CYCLING && m_dice.Chance(20))
        answer.SetInt(m_dice.Below(5));
    ShadowRow *row = m_list && !m_doomed ? Shadow(record.rowId) : nullptr;
    if (!row)
        return;
    CTrvListDataField &f = row->cells[size_t(c)];
    if (f.m_kind == LS_KIND_CHECK)
        f.m_value = answer.m_kind == LS_KIND_CHECK && answer.GetCheck();
    else if (f.m_kind == LS_KIND_INT)
        f.SetInt(answer.m_kind == LS_KIND_INT ? answer.GetInt() : 0);
}

int RandomHost::ListRow(int32_t id) const
{
    for (int r = 0; r < m_list->topLevelItemCount(); ++r)
        if (m_list->topLevelItem(r)->data(0, LS_ROLE_ROW_ID).toInt() == id)
            return r;
    return -1;
}

std::vector<ShadowRow>::iterator RandomHost::Find(int32_t id)
{
    return std::find_if(m_rows.begin(), m_rows.end(), [id](const ShadowRow &row) {
        return row.id == id;
    });
}

ShadowRow *RandomHost::Shadow(int32_t id)
{
    const auto found = Find(id);
    return found == m_rows.end() ? nullptr : &*found;
}

// A gesture of the user's: what it is, for the step's note before it starts, and the events it sends.
struct Gesture
{
    QString said;
    std::function<void()> run;
};

// The user's side: the window that holds the list, and mouse and keys through the window as the user's come,
// so that they reach the widget under the mouse or with the focus, or the popup that is open.
struct ListWindow
{
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);

    CTrelvoWidget_ListControl *NewList(Dice &dice, RandomHost &host);
    // One gesture of the user's, planned on the list as it is now.
    Gesture Plan(const CTrelvoWidget_ListControl *list, Dice &dice);

    QPoint FromViewport(const CTrelvoWidget_ListControl *list, QPoint p) const
    {
        return list->viewport()->mapTo(&window, p);
    }
    QPoint FromHeader(const CTrelvoWidget_ListControl *list, QPoint p) const
    {
        return list->header()->viewport()->mapTo(&window, p);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window.windowHandle(), button, modifiers, at);
    }
};

// Half of the lists sort themselves (sorting enabled); the others show a sort indicator that only the
// host's sorts follow. Both start with the indicator on column 0, a sortable one.
CTrelvoWidget_ListControl *ListWindow::NewList(Dice &dice, RandomHost &host)
{
    auto *list = new CTrelvoWidget_ListControl(&window);
    layout->addWidget(list);
    list->setRootIsDecorated(false);
    list->setSelectionMode(dice.Chance(50) ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        CTrvListDataCol column;
        column.m_id = kHeaderIdBase + c;
        column.m_sortable = kColumnPlan[c].sortable;
        list->headerItem()->setData(c, LS_ROLE_VALUE, QVariant::fromValue(column));
        list->headerItem()->setText(c, QLatin1String(kColumnPlan[c].title));
        list->setColumnWidth(c, 62);
    }
    list->header()->setSortIndicatorShown(true);
    list->header()->setSectionsClickable(true);
    list->header()->setSortIndicator(0, Qt::AscendingOrder);
    host.Attach(list);
    if (dice.Chance(50))
        list->setSortingEnabled(true);
    list->show();
    list->setFocus();
    return list;
}

// A cell on show, or an invalid index when no row is.
QModelIndex CellOnShow(const CTrelvoWidget_ListControl *list, Dice &dice)
{
    const QRect shown = list->viewport()->rect();
    std::vector<QModelIndex> cells;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        for (int c = 0; c < kColumns; ++c)
            if (list->visualRect(list->model()->index(r, c)).intersects(shown))
                cells.push_back(list->model()->index(r, c));
    return cells.empty() ? QModelIndex() : cells[size_t(dice.Below(int(cells.size())))];
}

QPoint CellPoint(const CTrelvoWidget_ListControl *list, const QModelIndex &index, bool checkBox)
{
    QRect rect = list->visualRect(index);
    if (checkBox) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = rect;
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        rect = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    }
    return (rect & list->viewport()->rect()).center();
}

// A point of the viewport outside every cell: right of the last column or below the last row.
std::optional<QPoint> EmptyPoint(const CTrelvoWidget_ListControl *list, Dice &dice)
{
    const QRect shown = list->viewport()->rect();
    const int right = list->header()->length() + 8;
    const int count = list->topLevelItemCount();
    const int below = count ? list->visualRect(list->model()->index(count - 1, 0)).bottom() + 8 : 8;
    std::vector<QPoint> points;
    if (right < shown.width())
        points.emplace_back(right, 1 + dice.Below(shown.height() - 2));
    if (below < shown.height())
        points.emplace_back(1 + dice.Below(std::min(right, shown.width()) - 2), below);
    if (points.empty())
        return std::nullopt;
    return points[size_t(dice.Below(int(points.size())))];
}

// The header's point of a section, or right of the last one.
QPoint HeaderPoint(const CTrelvoWidget_ListControl *list, int section)
{
    const QHeaderView *header = list->header();
    if (section < 0)
        return QPoint(header->length() + 8, header->height() / 2);
    return QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
}

Gesture TypeKeys(ListWindow &form, Dice &dice)
{
    static const char keys[] = "0123456789-.aeZ";
    QByteArray typed; // '\b' stands for Backspace
    for (int n = 1 + dice.Below(3); n > 0; --n)
        typed += dice.Chance(15) ? '\b' : keys[dice.Below(int(sizeof keys - 1))];
    return {QStringLiteral("type \"%1\"")
                .arg(QString::fromLatin1(typed).replace(QLatin1Char('\b'), QLatin1String("<Backspace>"))),
            [&form, typed] {
                for (char key : typed) {
                    if (key == '\b')
                        form.Key(Qt::Key_Backspace);
                    else
                        QTest::keyClick(form.window.windowHandle(), key);
                }
            }};
}

Gesture PressKey(ListWindow &form, Dice &dice)
{
    static const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    } keys[] = {{Qt::Key_F2, {}, "F2"},
                {Qt::Key_Return, {}, "Return"},
                {Qt::Key_Enter, {}, "Enter"},
                {Qt::Key_Return, Qt::ShiftModifier, "Shift+Return"},
                {Qt::Key_Enter, Qt::ShiftModifier, "Shift+Enter"},
                {Qt::Key_Tab, {}, "Tab"},
                {Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
                {Qt::Key_Escape, {}, "Escape"},
                {Qt::Key_Up, {}, "Up"},
                {Qt::Key_Down, {}, "Down"},
                {Qt::Key_Left, {}, "Left"},
                {Qt::Key_Right, {}, "Right"},
                {Qt::Key_Home, {}, "Home"},
                {Qt::Key_End, {}, "End"},
                {Qt::Key_Delete, {}, "Delete"},
                {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
                {Qt::Key_Menu, {}, "Menu"},
                {Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"},
                {Qt::Key_Space, {}, "Space"},
                {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
                {Qt::Key_F4, {}, "F4"},
                {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
                {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
                {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"}};
    const auto &k = keys[dice.Below(int(std::size(keys)))];
    return {QStringLiteral("key %1").arg(QLatin1String(k.name)), [&form, &k] {
                form.Key(k.key, k.modifiers);
            }};
}

// Ctrl+V with a few lines of fields that fit the columns' looks now and then, and sometimes what the last
// Ctrl+C left on the clipboard.
Gesture PasteKeys(ListWindow &form, Dice &dice)
{
    static const char *const fields[] = {"alpha",
                                         "",
                                         "7",
                                         "-3",
                                         "2*3",
                                         "25H7",
                                         "1/0",
                                         "green",
                                         "BLUE",
                                         "true",
                                         "off",
                                         "\"a\tb\"",
                                         "\"x\"\"y\"",
                                         "12.5",
                                         "zz"};
    QString text;
    const bool copied = dice.Chance(25);
    if (copied) {
        text = QGuiApplication::clipboard()->text();
    } else {
        for (int line = 1 + dice.Below(4); line > 0; --line) {
            for (int field = 1 + dice.Below(kColumns); field > 0; --field)
                text +=
                    QLatin1String(fields[dice.Below(int(std::size(fields)))]) + QLatin1String(field > 1 ? "\t" : "");
            text += QLatin1String(dice.Chance(20) ? "\r\n" : "\n");
        }
    }
    QString shown = text;
    shown.replace(QLatin1Char('\t'), QLatin1String("<Tab>")).replace(QLatin1Char('\n'), QLatin1String("<LF>"));
    return {QStringLiteral("Ctrl+V of %1\"%2\"").arg(copied ? "the copy " : "", shown), [&form, text] {
                QGuiApplication::clipboard()->setText(text);
                form.Key(Qt::Key_V, Qt::ControlModifier);
            }};
}

Gesture ClickGesture(ListWindow &form, QPoint at, Qt::MouseButton button, const QString &said)
{
    return {said, [&form, at, button] {
                form.Click(at, button);
            }};
}

Gesture ListWindow::Plan(const CTrelvoWidget_ListControl *list, Dice &dice)
{
    const int gesture = dice.Below(100);
    if (gesture < 27)
        return PressKey(*this, dice);
    if (gesture < 30)
        return PasteKeys(*this, dice);
    if (gesture < 44)
        return TypeKeys(*this, dice);
    if (gesture < 56) {
        const int section = dice.Chance(85) ? dice.Below(kColumns) : -1;
        const bool right = dice.Chance(35);
        return ClickGesture(*this,
                            FromHeader(list, HeaderPoint(list, section)),
                            right ? Qt::RightButton : Qt::LeftButton,
                            QStringLiteral("%1 click on header section %2").arg(right ? "right" : "left").arg(section));
    }
    const std::optional<QPoint> empty = EmptyPoint(list, dice);
    const QModelIndex cell = CellOnShow(list, dice);
    if ((gesture < 62 || !cell.isValid()) && empty) {
        const bool right = dice.Chance(50);
        return ClickGesture(*this,
                            FromViewport(list, *empty),
                            right ? Qt::RightButton : Qt::LeftButton,
                            QStringLiteral("%1 click outside the cells").arg(right ? "right" : "left"));
    }
    if (!cell.isValid())
        return PressKey(*this, dice);
    const bool checkBox = cell.data(Qt::CheckStateRole).isValid() && dice.Chance(70);
    const QPoint at = FromViewport(list, CellPoint(list, cell, checkBox));
    const QString where = QStringLiteral("row %1 (id %2) column %3%4")
                              .arg(cell.row())
                              .arg(cell.data(LS_ROLE_ROW_ID).toInt())
                              .arg(cell.column())
                              .arg(checkBox ? ", on its box" : "");
    if (gesture < 80) {
        const Qt::KeyboardModifiers modifiers = dice.Chance(12) ? Qt::ControlModifier : Qt::NoModifier;
        return {QStringLiteral("click%1 on %2").arg(modifiers ? " with Ctrl" : "", where), [this, at, modifiers] {
                    Click(at, Qt::LeftButton, modifiers);
                }};
    }
    if (gesture < 90) {
        return {QStringLiteral("double click on %1").arg(where), [this, at] {
                    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
                }};
    }
    return ClickGesture(*this, at, Qt::RightButton, QStringLiteral("right click on %1").arg(where));
}

// A menu that opens is used: an entry is chosen with a click or the keys, or it is left with Escape.
QString UseMenu(QMenu *menu, Dice &dice)
{
    QList<QAction *> entries;
    for (QAction *entry : menu->actions())
        if (!entry->isSeparator() && entry->isEnabled())
            entries.append(entry);
    const int way = dice.Below(3);
    if (entries.isEmpty() || way == 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return QStringLiteral("menu left with Escape");
    }
    if (way == 1) {
        QAction *entry = entries.at(dice.Below(int(entries.size())));
        TrelvoTest::ClickEntry(menu, entry);
        return QStringLiteral("menu entry %1 clicked").arg(entry->text());
    }
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    return QStringLiteral("menu: Down, Return");
}

// A combo box's popup left open by the gesture is used now and then: an item chosen or Escape.
QString UsePopup(Dice &dice)
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup || qobject_cast<QMenu *>(popup) || !dice.Chance(70))
        return QString();
    QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
    QString keys;
    for (int n = dice.Below(3); n > 0; --n) {
        const bool down = dice.Chance(50);
        QTest::keyClick(target, down ? Qt::Key_Down : Qt::Key_Up);
        keys += down ? QLatin1String("Down, ") : QLatin1String("Up, ");
    }
    const bool choose = dice.Chance(70);
    QTest::keyClick(target, choose ? Qt::Key_Return : Qt::Key_Escape);
    return QStringLiteral("; in the popup: %1%2").arg(keys, choose ? "Return" : "Escape");
}

// Runs what the gesture left queued and the deletes it asked for, as the event loop would before the
// user's next move.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString IdList(const std::vector<int32_t> &ids)
{
    QStringList texts;
    for (int32_t id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(' '));
}

// Whether the rows are in the order of the sort indicator, as a list that sorts itself keeps them.
QString CheckSorted(const CTrelvoWidget_ListControl *list)
{
    const int column = list->header()->sortIndicatorSection();
    if (column < 0 || column >= kColumns || !kColumnPlan[column].sortable)
        return QStringLiteral("the list sorts itself by column %1, which is not sortable").arg(column);
    const bool up = list->header()->sortIndicatorOrder() == Qt::AscendingOrder;
    for (int r = 1; r < list->topLevelItemCount(); ++r) {
        const auto a = TrelvoTest::CellOf(list->topLevelItem(r - 1), column);
        const auto b = TrelvoTest::CellOf(list->topLevelItem(r), column);
        if (up ? CompareFields(b, a) < 0 : CompareFields(a, b) < 0)
            return QStringLiteral("rows %1 and %2 are out of the order of column %3").arg(r - 1).arg(r).arg(column);
    }
    return QString();
}

QString CheckCell(const QTreeWidgetItem *item, int c, const ShadowRow &row)
{
    const auto held = TrelvoTest::CellOf(item, c);
    const CTrvListDataField &left = row.cells[size_t(c)];
    const QString cell = QStringLiteral("row %1 column %2").arg(row.id).arg(c);
    if (held != left)
        return QStringLiteral("%1 holds %2, the host left %3%4")
            .arg(cell, Describe(held), Describe(left), Describe(held) == Describe(left) ? " (and more differs)" : "");
    if (item->text(c) != row.texts[size_t(c)])
        return QStringLiteral("%1 shows \"%2\", the host left \"%3\"").arg(cell, item->text(c), row.texts[size_t(c)]);
    const QVariant check = item->data(c, Qt::CheckStateRole);
    const QVariant leftCheck =
        left.m_kind == LS_KIND_CHECK ? QVariant(left.GetCheck() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (check.isValid() != leftCheck.isValid() || (check.isValid() && check.toInt() != leftCheck.toInt()))
        return QStringLiteral("%1 shows the check state %2 for %3").arg(cell, check.toString(), Describe(left));
    return QString();
}

// The list against the host's shadow: the same rows, in the host's order (or sorted, in a list that sorts
// itself), every cell with its row's identifiers, its value and its text. The first difference, or none.
QString CheckRows(const CTrelvoWidget_ListControl *list, RandomHost &host)
{
    std::vector<int32_t> ids;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *item = list->topLevelItem(r);
        ids.push_back(item->data(0, LS_ROLE_ROW_ID).toInt());
        for (int c = 0; c < kColumns; ++c) {
            if (item->data(c, LS_ROLE_ROW_ID).toInt() != ids.back()
                || item->data(c, LS_ROLE_COLUMN_ID).toInt() != kColumnIdBase + c)
                return QStringLiteral("row %1 column %2 carries the identifiers of row %3 column %4")
                    .arg(ids.back())
                    .arg(c)
                    .arg(item->data(c, LS_ROLE_ROW_ID).toInt())
                    .arg(item->data(c, LS_ROLE_COLUMN_ID).toInt());
        }
    }
    std::vector<int32_t> left;
    for (const ShadowRow &row : host.Rows())
        left.push_back(row.id);
    std::vector<int32_t> sortedIds = ids;
    std::vector<int32_t> sortedLeft = left;
    std::sort(sortedIds.begin(), sortedIds.end());
    std::sort(sortedLeft.begin(), sortedLeft.end());
    if (sortedIds != sortedLeft)
        return QStringLiteral("the list holds the rows %1, the host left %2").arg(IdList(ids), IdList(left));
    if (list->isSortingEnabled()) {
        const QString unsorted = CheckSorted(list);
        if (!unsorted.isEmpty())
            return unsorted;
        host.TakeOrder(ids);
    } else if (ids != left) {
        return QStringLiteral("the rows are in the order %1, the host left %2").arg(IdList(ids), IdList(left));
    }
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString wrong = CheckCell(list->topLevelItem(r), c, host.Rows()[size_t(r)]);
            if (!wrong.isEmpty())
                return wrong;
        }
    }
    return QString();
}

// Every editor on show sits on a cell of the list, the one whose opening the host allowed.
QString CheckEditors(const CTrelvoWidget_ListControl *list, const RandomHost &host)
{
    QHash<const QWidget *, QModelIndex> cells;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QModelIndex index = list->model()->index(r, c);
            if (const QWidget *editor = list->indexWidget(index))
                cells.insert(editor, index);
        }
    }
    for (const QWidget *editor : list->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible())
            continue; // a closed editor waits hidden for its deletion
        const char *name = editor->metaObject()->className();
        const auto cell = cells.constFind(editor);
        if (cell == cells.cend())
            return QStringLiteral("an open %1 belongs to no cell of the list").arg(QLatin1String(name));
        const std::pair<int32_t, int32_t> at{cell->data(LS_ROLE_ROW_ID).toInt(), cell->data(LS_ROLE_COLUMN_ID).toInt()};
        const std::pair<int32_t, int32_t> *openedFor = host.OpenedFor(editor);
        if (!openedFor)
            return QStringLiteral("an open %1 on row %2 column %3 opened without the host's yes")
                .arg(QLatin1String(name))
                .arg(at.first)
                .arg(at.second);
        if (*openedFor != at)
            return QStringLiteral("a %1 opened for row %2 column %3 sits on row %4 column %5")
                .arg(QLatin1String(name))
                .arg(openedFor->first)
                .arg(openedFor->second)
                .arg(at.first)
                .arg(at.second);
    }
    return QString();
}

QList<uint> ExtraSeeds()
{
    QList<uint> seeds;
    const QStringList parts =
        qEnvironmentVariable("TRELVO_RANDOM_HOST_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const uint first = ends.first().trimmed().toUInt();
        const uint last = ends.size() > 1 ? ends.last().trimmed().toUInt() : first;
        for (uint seed = first; seed <= last && seeds.size() < 100000; ++seed)
            seeds.append(seed);
    }
    return seeds;
}

// HostListAction: the commands the host's callback returns come back here, and nothing is done.
void IgnoreCommand(int) { }

} // namespace

class TestListRandomHost : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TrelvoTest::StepWatchdog> m_watchdog;

    // The step: a new list when the host deleted the last one, else the user's gesture, with the menus it
    // opens used and the popups it leaves closed. The note of the step says what it did.
    static void Step(ListWindow &form, RandomHost &host, Dice &dice)
    {
        CTrelvoWidget_ListControl *list = host.List();
        if (!list) {
            form.NewList(dice, host);
            host.Said(QStringLiteral("a new list"));
        } else {
            host.TopUp();
            const Gesture gesture = form.Plan(list, dice);
            host.Said(QLatin1String("user: ") + gesture.said);
            TrelvoTest::WithMenu(gesture.run, [&](QMenu *menu) {
                host.Said(UseMenu(menu, dice));
            });
            const QString inPopup = UsePopup(dice);
            if (!inPopup.isEmpty())
                host.Said(inPopup);
        }
        Settle();
        TrelvoTest::ClosePopups();
        Settle();
        // A desktop gives the window back its activation when a popup closes; the offscreen platform leaves
        // none active, and then no editor loses the focus and commits.
        if (!form.window.isActiveWindow()) {
            form.window.activateWindow();
            (void)QTest::qWaitForWindowActive(&form.window, 1000);
        }
    }

    static QString Problem(RandomHost &host)
    {
        QString problem;
        if (host.Doomed())
            problem = host.List() ? QStringLiteral("the list the host deleted later is still there") : QString();
        else if (!host.List())
            problem = QStringLiteral("the list is gone, but the host did not delete it");
        else
            problem = CheckRows(host.List(), host);
        if (problem.isEmpty() && host.List() && !host.Doomed())
            problem = CheckEditors(host.List(), host);
        // Harmless until the next row goes, which reads it: caught here, the step that made it is named.
        if (problem.isEmpty() && host.List() && TrelvoTest::StalePersistentIndexes(host.List()) > 0)
            problem = QStringLiteral("a persistent index of the model names a removed item");
        const QList<QByteArray> warnings = TrelvoTest::TakeWarnings();
        if (problem.isEmpty() && !warnings.isEmpty())
            problem = QLatin1String("Qt warned: ") + QString::fromLocal8Bit(warnings.join("; "));
        return problem;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        TrelvoTest::InstallStepNoteHandlers();
        m_watchdog = std::make_unique<TrelvoTest::StepWatchdog>(std::chrono::seconds(kStepSeconds));
        QVERIFY(QApplication::doubleClickInterval() > 0);
    }

    void cleanupTestCase() { m_watchdog.reset(); }

    void init()
    {
        QLocale::setDefault(QLocale::c());
        HostListAction = &IgnoreCommand;
    }

    void cleanup()
    {
        HostListAction = nullptr;
        TrelvoTest::SetStepNote(QByteArray());
        TrelvoTest::CheckNothingLeftBehind();
    }

    void randomHostAndUserKeepTheList_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("steps");
        bool set = false;
        int steps = qEnvironmentVariableIntValue("TRELVO_RANDOM_HOST_STEPS", &set);
        if (!set || steps < 1)
            steps = kDefaultSteps;
        for (uint seed : QList<uint>{1, 2, 3, 4, 5} + ExtraSeeds())
            QTest::addRow("seed %u", seed) << seed << steps;
    }

    // Step 0 makes the first list; a failure names the seed and the step, and the host's answers in it.
    // TRELVO_RANDOM_HOST_SEEDS=<seed> with TRELVO_RANDOM_HOST_TRACE=1 replays a run step by step.
    void randomHostAndUserKeepTheList()
    {
        QFETCH(uint, seed);
        QFETCH(int, steps);
        Dice dice(seed);
        RandomHost host(dice, SkipsFromEnvironment());
        ListWindow form;
        // Before the window and its list go: what they post while they are destroyed changes no row.
        const auto letGo = qScopeGuard([&host] {
            host.Detach();
        });
        form.window.resize(660, 420);
        form.window.show();
        form.window.activateWindow();
        // Editors commit when they lose the focus, which only an active window moves.
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        const bool trace = qEnvironmentVariableIsSet("TRELVO_RANDOM_HOST_TRACE");
        for (int step = 0; step <= steps; ++step) {
            const QString where = QStringLiteral("seed %1 step %2").arg(seed).arg(step);
            host.BeginStep(where);
            m_watchdog->Arm();
            Step(form, host, dice);
            m_watchdog->Disarm();
            if (trace)
                fprintf(stderr, "%s\n  %s\n", qPrintable(where), qPrintable(host.Log()));
            const QString problem = Problem(host);
            if (!problem.isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1: %2\n  %3").arg(where, problem, host.Log())));
        }
    }
};

QTEST_MAIN(TestListRandomHost)
#include "tst_listrandomhost.moc"
