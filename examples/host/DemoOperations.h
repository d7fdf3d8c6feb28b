// SPDX-License-Identifier: BSD-3-Clause
// The demo's operations list: its columns with the identifiers the host gives them, the items of its
// choices, the pictures its cells show, and the cells of one operation.
#pragma once

#include "TrvListData.h"

#include <QIcon>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidgetItem;

/// Columns of the operations list.
enum Column {
    ColName,
    ColTool,
    ColDepth,
    ColPasses,
    ColStrategy,
    ColDirection,
    ColCoolant,
    ColState,
    ColUpdated
};
constexpr int kColumns = 9;
extern const char *const kHeaders[kColumns];
extern const std::vector<std::string> kTools; ///< the items of the tool choice
extern const std::vector<std::string> kStrategies;
extern const std::vector<std::string> kDirections;
/// An operation's state, the icon number of its state cell.
enum State {
    StateReady = 0,
    StateCheck = 1,
    StateLocked = 2
};
extern const char *const kStateNames[3];

/// The host's identifier of column.
int32_t ColumnId(int column);
/// The picture of an operation's state, registered as the cell icon of its number.
QIcon StateIcon(int state);

/// One operation of the operations list as the demo adds it.
struct DemoOperation
{
    const char *name;
    const char *tool; ///< one of kTools
    double depth; ///< in millimetres
    int passes;
    int strategy; ///< 0-based item of kStrategies
    int direction; ///< 0-based item of kDirections
    bool coolant;
    int state; ///< a State
    const char *updated; ///< "day/month/year hour:minute"
};

/// Gives item, the row identified by rowId, the cells of op.
void PutOperation(QTreeWidgetItem *item, int32_t rowId, const DemoOperation &op);

CTrvListDataField CellOf(const QTreeWidgetItem *item, int column);
/// The operation's name; empty for no row.
QString NameOf(const QTreeWidgetItem *item);
bool IsLocked(const QTreeWidgetItem *item);
