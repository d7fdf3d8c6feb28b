// SPDX-License-Identifier: BSD-3-Clause
// How a value reaches a list cell: read from an editor, proposed to the host, the host's answer taken and
// written through the model. Shared by the delegate's commit and by a paste, so that both store a cell alike.
#pragma once

#include "TrvListCodes.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class CTrelvoWidget_InterpSpinBox;
class QAbstractItemModel;
class QWidget;
struct CTrvListActionSource;
struct CTrvListDataField;

/// What an editor holds, read once before the host is asked: an integer (a spin box's value, a combo box's
/// 1-based item number), a text or a real number; the host's answer then replaces it.
struct EditorValue
{
    int32_t kind = LS_EDITOR_NONE; ///< the editor's kind, LS_EDITOR_INT to LS_EDITOR_REAL
    int32_t integer = 0;
    QString text; ///< of a line edit, or a real number as the host writes it (hostText)
    double real = 0;
    bool hostText = false;
    QStringList items; ///< a combo box's item texts, to show the item the host answers
};

/// The decimals of a shown number (12.500 mm: 3; 3,5: 1; 7: 2; 2e-05: 5) and its unit text as suffix.
int ShownDecimals(const QString &text, QString &suffix);

/// A real-number editor for cell f in the unit of its kind when the host has one, else with as many
/// decimals as shown (the cell's text) and its unit text as suffix.
CTrelvoWidget_InterpSpinBox *
MakeRealEditor(QWidget *parent, const CTrvListDataField &f, Qt::Alignment alignment, const QString &shown);

/// The value of editor taken as an editor of kind; none when the editor is of another kind, or a real
/// number editor holds a typed text that does not evaluate.
std::optional<EditorValue> ReadEditor(const QWidget *editor, int32_t kind);

/// The cell f with the editor's value, as it is proposed to the host: a real number in the stored unit.
CTrvListDataField Proposal(const CTrvListDataField &f, const EditorValue &value);

/// Takes the host's answer as the value to show and into the cell f; a value of another kind counts as 0.
void TakeAnswer(const CTrvListDataField &answer, EditorValue &value, CTrvListDataField &f);

/// Proposes value for cell to the host of list (LS_ACT_SET_VALUE) and takes its answer into value and f;
/// false when the host refuses, or its changes took the list (listWidget, the same object) or the cell away.
bool AgreeWithHost(const CTrvListActionSource &list,
                   QWidget *listWidget,
                   const QPersistentModelIndex &cell,
                   EditorValue &value,
                   CTrvListDataField &f);

/// Writes the cell through the model: the value f when the host answered, then the text the cell shows
/// (and for a combo box the icon of the item chosen). A host that hears of a change through the model may
/// remove the row there: nothing more is written then.
void WriteCell(QAbstractItemModel *model,
               const QPersistentModelIndex &cell,
               const EditorValue &value,
               const CTrvListDataField &f,
               bool answered);
