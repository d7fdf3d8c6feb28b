// SPDX-License-Identifier: BSD-3-Clause
// The demo host: the main window of a small CAM application built from demo.ui, with every service a
// host gives the Trelvo widgets: the unit hooks with millimetre and inch-fraction unit objects, the list
// commands and text ordering hooks, the operations list's callback, the colour button's palette action,
// and the picking lists' current mark, delete callback and side widget.
#pragma once

#include "DemoHooks.h"
#include "TrvListAction.h"

#include <QMainWindow>
#include <QSettings>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class TrelvoDemo;
}
class CTrelvoWidget_InterpSpinBox;
class QTreeWidgetItem;
struct DemoOperation;

/// Commands the operations list hands to HostListAction: menu entries and the callback's results.
enum : int32_t {
    DEMO_CMD_DUPLICATE = 101,
    DEMO_CMD_DELETE = 102,
    DEMO_CMD_STATE_READY = 111,
    DEMO_CMD_STATE_CHECK = 112,
    DEMO_CMD_STATE_LOCKED = 113,
    DEMO_CMD_ADD = 201,
    DEMO_CMD_RESET = 202,
    DEMO_CMD_SORT_ASCENDING = 301,
    DEMO_CMD_SORT_DESCENDING = 302,
    DEMO_CMD_DELETE_SELECTED = 401,
};

class CDemoHost : public QMainWindow
{
    Q_OBJECT
public:
    explicit CDemoHost(QWidget *parent = nullptr);
    ~CDemoHost() override;

    /// The form's widgets, for the demo's test.
    Ui::TrelvoDemo &Form() { return *m_ui; }
    /// The last message of the status bar.
    QString StatusText() const;

    /// Sets the hooks of the library to the demo's; the destructor of the last host clears them again.
    static void InstallHooks();
    /// Where the operations list's columns (widths, order, hidden ones, sorting) are kept between runs,
    /// under kColumnsKey: restored as the window opens, saved as it goes.
    static QSettings ColumnSettings();
    static constexpr char kColumnsKey[] = "operations/columns";

private:
    static int32_t OperationsCallback(LS_ACTION_DATA *record, uint64_t context);
    static void ListCommand(int command);
    int32_t Answer(LS_ACTION_DATA &record);
    // The answers by family of action: editing a cell, the selection, clicks and Delete, the menus.
    void AnswerEditing(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column);
    void AllowEdit(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column);
    void CheckProposedValue(LS_ACTION_DATA &record, int column, const QString &name);
    void SayValueChanging(const LS_ACTION_DATA &record, const QTreeWidgetItem *item, int column);
    void AnswerSelection(LS_ACTION_DATA &record, QTreeWidgetItem *item, int column);
    int32_t AnswerClicks(const LS_ACTION_DATA &record, const QTreeWidgetItem *item, int column);
    void DescribeMenu(LS_ACTION_DATA &record, const QTreeWidgetItem *item);
    void RunCommand(int command);
    /// Sorts by the column of the last header menu.
    void SortOperations(Qt::SortOrder order);
    void DeleteSelectedOperations();
    void Say(const QString &message);

    void FillOperations();
    /// Reports the end of a paste into the operations list in the status bar.
    void ConnectClipboard();
    /// Adds op as row row, at the end for a row outside the list.
    void AddOperation(int row, const DemoOperation &op);
    /// Adds a copy of item's operation below it, to be checked.
    void DuplicateOperation(QTreeWidgetItem *item);
    QTreeWidgetItem *ItemOfRow(int32_t rowId) const;
    void SetState(int32_t rowId, int state);
    void SetUpEntryFields();
    void ReportConfirmed(CTrelvoWidget_InterpSpinBox *field,
                         const QString &name,
                         const std::function<QString(double)> &describe);
    void SetUpColourButton();
    void SetUpPicking();

    std::unique_ptr<Ui::TrelvoDemo> m_ui;
    int32_t m_nextRowId = 1;
    int32_t m_menuRow = 0; ///< the row identifier of the last cell menu
    int32_t m_menuColumn = -1; ///< the column of the last header menu
    bool m_editing = false; ///< an editor of the operations list may be open and has proposed no value yet
    double m_cornerRadius = 0; ///< the radius the corner editor reported last
};
