// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The persistent indexes of a flat QTreeWidget's model (the view's current cell, the selection, the open
// editors) that name an item no longer among its rows. Each one is read again when the next row goes:
// Qt files a plain index as a persistent one after its row was removed, and the model then reads freed
// memory.

#include <QAbstractItemModel>
#include <QSet>
#include <QTreeWidget>

namespace TrelvoTest {

inline int StalePersistentIndexes(const QTreeWidget *list)
{
    // The model's own list of them is protected; a pointer to the member may be taken through a class
    // derived from the model's base, and called on any model.
    struct Model : QAbstractItemModel
    {
        static QModelIndexList Persistent(const QAbstractItemModel *model)
        {
            return (model->*&Model::persistentIndexList)();
        }
    };
    QSet<const void *> items;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        items.insert(list->topLevelItem(r));
    int stale = 0;
    for (const QModelIndex &index : Model::Persistent(list->model()))
        stale += !items.contains(index.internalPointer());
    return stale;
}

} // namespace TrelvoTest
