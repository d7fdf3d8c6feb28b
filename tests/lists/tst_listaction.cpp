// SPDX-License-Identifier: BSD-3-Clause
// Posting list events to the host: the record, the callback, the command passed on to HostListAction and
// finding the list from one of its editors.
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_ListControl.h"
#include "TrvListAction.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>
#include <vector>

namespace {

// What the test's host was handed.
struct HostLog
{
    std::vector<int> commands; // HostListAction calls
    int callbackCalls = 0;
    uint64_t callbackData = 0;
    int32_t postedAction = 0;
};
HostLog s_log;

void LogCommand(int command)
{
    s_log.commands.push_back(command);
}

void ThrowOnCommand(int command)
{
    s_log.commands.push_back(command);
    throw std::runtime_error("host command failed");
}

// Answers like a host that says yes to everything: LS_ACT_OK, a new cell value, a menu; returns the
// command stored in the record's rowId.
int32_t AnsweringCallback(LS_ACTION_DATA *record, uint64_t data)
{
    ++s_log.callbackCalls;
    s_log.callbackData = data;
    s_log.postedAction = record->action;
    record->action = LS_ACT_OK;
    record->cell.SetInt(5);
    record->menu.texts = {"Cut", "Copy"};
    record->menu.ids = {101, 102};
    return record->rowId;
}

int32_t ThrowingCallback(LS_ACTION_DATA *record, uint64_t)
{
    ++s_log.callbackCalls;
    record->action = LS_ACT_OK;
    throw std::runtime_error("host failed");
}

// The shape of the list control: a QTreeWidget that holds the protocol members right after its Qt base.
class ProtocolList : public QTreeWidget, public CTrvListActionSource
{
};

} // namespace

class TestListAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void recordDefaults();
    void withoutCallbackNothingIsPosted();
    void callbackAnswersThroughTheRecord();
    void commandGoesToHostOnlyWhenNonZero_data();
    void commandGoesToHostOnlyWhenNonZero();
    void throwingCallbackCountsAsNoAnswer();
    void throwingHostCommandKeepsTheAnswer();
    void editorFindsItsList();
    void protocolMembersFollowTheQtBase();
};

void TestListAction::initTestCase()
{
    TrelvoTest::InstallWarningTrap();
}

void TestListAction::cleanup()
{
    HostListAction = nullptr;
    s_log = HostLog();
    TrelvoTest::CheckNothingLeftBehind();
}

void TestListAction::recordDefaults()
{
    const LS_ACTION_DATA record{LS_ACT_DELETE};
    QCOMPARE(record.action, LS_ACT_DELETE);
    QCOMPARE(record.rowId, 0);
    QCOMPARE(record.columnId, 0);
    QCOMPARE(record.cell, CTrvListDataField());
    QCOMPARE(record.menu.m_hostFlag, true);
    QCOMPARE(record.menu.fitIconSize, false);
    QCOMPARE(record.menu.largeIcons, false);
    QVERIFY(record.menu.m_hostText.empty() && record.menu.texts.empty() && record.menu.tips.empty()
            && record.menu.ids.empty() && record.menu.icons.empty() && record.menu.disabled.empty());
    QCOMPARE(record.point, QPoint(0, 0));
}

void TestListAction::withoutCallbackNothingIsPosted()
{
    HostListAction = &LogCommand;
    const CTrvListActionSource list;
    CTrvListDataField cell;
    cell.SetReal(2.5);
    LS_ACTION_DATA record{LS_ACT_CAN_EDIT, 3, 4, cell};
    QCOMPARE(PostAction(list, record), 0);
    QCOMPARE(record.action, LS_ACT_CAN_EDIT);
    QCOMPARE(record.rowId, 3);
    QCOMPARE(record.columnId, 4);
    QCOMPARE(record.cell, cell);
    QVERIFY(s_log.commands.empty());
}

void TestListAction::callbackAnswersThroughTheRecord()
{
    CTrvListActionSource list;
    list.m_actionCallback = &AnsweringCallback;
    list.m_callbackData = 0xFEDCBA9876543210u; // all 64 bits reach the host
    LS_ACTION_DATA record{LS_ACT_MENU_CELL, 0, 9};
    record.point = QPoint(12, 34);
    QCOMPARE(PostAction(list, record), 0);
    QCOMPARE(s_log.callbackCalls, 1);
    QCOMPARE(s_log.callbackData, uint64_t(0xFEDCBA9876543210u));
    QCOMPARE(s_log.postedAction, LS_ACT_MENU_CELL);
    QCOMPARE(record.action, LS_ACT_OK);
    QCOMPARE(record.cell.GetInt(), 5);
    QCOMPARE(record.menu.texts, (std::vector<std::string>{"Cut", "Copy"}));
    QCOMPARE(record.menu.ids, (std::vector<int32_t>{101, 102}));
    QCOMPARE(record.point, QPoint(12, 34));
}

void TestListAction::commandGoesToHostOnlyWhenNonZero_data()
{
    QTest::addColumn<int>("command"); // what the callback returns
    QTest::addColumn<bool>("hookSet");
    QTest::addColumn<std::vector<int>>("hostCalls");
    QTest::newRow("5 is carried out once") << 5 << true << std::vector<int>{5};
    QTest::newRow("a negative command is a command") << -7 << true << std::vector<int>{-7};
    QTest::newRow("0 calls nothing") << 0 << true << std::vector<int>{};
    QTest::newRow("no hook drops the command") << 5 << false << std::vector<int>{};
}

void TestListAction::commandGoesToHostOnlyWhenNonZero()
{
    QFETCH(int, command);
    QFETCH(bool, hookSet);
    if (hookSet)
        HostListAction = &LogCommand;
    CTrvListActionSource list;
    list.m_actionCallback = &AnsweringCallback;
    LS_ACTION_DATA record{LS_ACT_DELETE, command};
    QCOMPARE(PostAction(list, record), command);
    QCOMPARE(s_log.callbackCalls, 1);
    QTEST(s_log.commands, "hostCalls");
}

void TestListAction::throwingCallbackCountsAsNoAnswer()
{
    HostListAction = &LogCommand;
    CTrvListActionSource list;
    list.m_actionCallback = &ThrowingCallback;
    LS_ACTION_DATA record{LS_ACT_SET_VALUE, 1, 2};
    QCOMPARE(PostAction(list, record), 0);
    QCOMPARE(s_log.callbackCalls, 1);
    QCOMPARE(record.action, LS_ACT_SET_VALUE);
    QVERIFY(s_log.commands.empty());
}

void TestListAction::throwingHostCommandKeepsTheAnswer()
{
    HostListAction = &ThrowOnCommand;
    CTrvListActionSource list;
    list.m_actionCallback = &AnsweringCallback;
    LS_ACTION_DATA record{LS_ACT_CAN_EDIT, 42};
    QCOMPARE(PostAction(list, record), 42);
    QCOMPARE(s_log.commands, std::vector<int>{42});
    QCOMPARE(record.action, LS_ACT_OK);
}

void TestListAction::editorFindsItsList()
{
    ProtocolList list;
    auto *editor = new QLineEdit(list.viewport());
    QCOMPARE(ListOfEditor(editor), static_cast<const CTrvListActionSource *>(&list));

    QTreeWidget plainTree;
    auto *plainEditor = new QLineEdit(plainTree.viewport());
    QCOMPARE(ListOfEditor(plainEditor), nullptr);
    QLineEdit alone;
    QCOMPARE(ListOfEditor(&alone), nullptr);
    QCOMPARE(ListOfEditor(list.viewport()), nullptr); // the viewport is no editor: its grandparent is none
    QCOMPARE(ListOfEditor(nullptr), nullptr);
}

// The list's members come in their documented order right after the QTreeWidget in memory; a virtual
// function in the protocol would put a table pointer before them.
void TestListAction::protocolMembersFollowTheQtBase()
{
    CTrelvoWidget_ListControl list;
    const char *base = reinterpret_cast<const char *>(static_cast<QTreeWidget *>(&list));
    const auto offset = [base](const void *member) {
        return static_cast<const char *>(member) - base;
    };
    QCOMPARE(offset(&list.m_actionCallback), qsizetype(sizeof(QTreeWidget)));
    QCOMPARE(offset(&list.m_callbackData), qsizetype(sizeof(QTreeWidget) + sizeof(LS_ACTION_CALLBACK)));
    QCOMPARE(offset(&list.m_options), qsizetype(sizeof(QTreeWidget) + sizeof(LS_ACTION_CALLBACK) + sizeof(uint64_t)));
}

QTEST_MAIN(TestListAction)
#include "tst_listaction.moc"
