// SPDX-License-Identifier: BSD-3-Clause
#include "TrvListCellWrite_p.h"

#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrvListAction.h"
#include "TrvListCodes.h"
#include "TrvListData.h"
#include "UnitText.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

// Moves a value between an editor widget and a list cell, with the host's consent in between. In a
// paste, ReadEditor takes the value out of the widget, AgreeWithHost sends it through Proposal and
// brings the reply back through TakeAnswer, and WriteCell stores the result. The same EditorValue
// and cell field travel through these steps: the kind picks the branch in each, and the reply
// overwrites both before they are written. MakeRealEditor builds the real-number editor, using
// ShownDecimals when the host supplies no unit.
int ShownDecimals(const QString &text, QString &suffix)
{
    std::string numberText;
    suffix = QString::fromStdString(SplitNumberAndUnit(text.toStdString(), numberText));
    QString number = QString::fromStdString(numberText);
    // The shortest form writes small values with an exponent (2e-05): its places count too, or the
    // editor would round the value away.
    bool hasExponent = false;
    int exponent = 0;
    const qsizetype e = number.lastIndexOf(QLatin1Char('e'), -1, Qt::CaseInsensitive);
    if (e > 0) {
        exponent = number.mid(e + 1).toInt(&hasExponent);
        if (hasExponent)
            number.truncate(e);
        else
            exponent = 0;
    }
    // A comma counts as the decimal sign only when the number has no point.
    qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = number.indexOf(QLatin1Char(','));
    if (point < 0 && !hasExponent)
        return 2;
    const int places = point < 0 ? 0 : int(number.size() - point - 1);
    // 2.5e-05 is cut to 2.5, so one place minus -5 gives 6; 1.5e3 would give 1 - 3 = -2 and is
    // held at 0.
    return std::max(0, places - exponent);
}

// The spin box comes back without the cell's value set. With a null parent the caller owns it, as
// the paste does through a unique_ptr.
CTrelvoWidget_InterpSpinBox *
MakeRealEditor(QWidget *parent, const CTrvListDataField &f, Qt::Alignment alignment, const QString &shown)
{
    auto *spin = new CTrelvoWidget_InterpSpinBox(parent);
    double min = 0;
    double max = 0;
    f.GetRealRange(min, max);
    spin->setMinimum(min);
    spin->setMaximum(max);
    spin->setAlignment(alignment);
    // A missing hook and a kind without a unit end alike: decimals and suffix are then taken from
    // the shown text.
    CTrelvoUnit *unit = HostUnitForKind ? HostUnitForKind(uint32_t(f.m_type)) : nullptr;
    if (unit) {
        spin->SetUnit(unit, uint32_t(f.m_type));
    } else {
        QString suffix;
        spin->setDecimals(ShownDecimals(shown, suffix));
        if (!suffix.isEmpty())
            spin->setSuffix(suffix);
    }
    return spin;
}

std::optional<EditorValue> ReadEditor(const QWidget *editor, int32_t kind)
{
    // A failed cast gives null, so a value is read only when both the kind and the widget's class
    // match; a null editor yields none.
    const auto *spin = qobject_cast<const QSpinBox *>(editor);
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    const auto *combo = qobject_cast<const QComboBox *>(editor);
    const auto *realSpin = qobject_cast<const QDoubleSpinBox *>(editor);
    EditorValue value;
    value.kind = kind;
    if (kind == LS_EDITOR_INT && spin) {
        value.integer = spin->value();
    } else if (kind == LS_EDITOR_TEXT && line) {
        value.text = line->text();
    } else if (kind == LS_EDITOR_COMBO && combo) {
        // With nothing chosen currentIndex() is -1, which becomes 0, the number for no item.
        value.integer = combo->currentIndex() + 1;
        for (int i = 0; i < combo->count(); ++i)
            value.items.append(combo->itemText(i));
    } else if (kind == LS_EDITOR_REAL && realSpin) {
        // A typed text that does not evaluate is no value: the host hears of nothing, the cell keeps its own.
        const auto *typed = qobject_cast<const CTrelvoWidget_InterpSpinBox *>(editor);
        if (typed && typed->HasEvaluationError())
            return std::nullopt;
        value.real = realSpin->value();
    } else {
        return std::nullopt;
    }
    return value;
}

CTrvListDataField Proposal(const CTrvListDataField &f, const EditorValue &value)
{
    // Changes go into a copy, so f keeps its old value if the host refuses.
    CTrvListDataField proposed = f;
    switch (value.kind) {
    case LS_EDITOR_INT:
    case LS_EDITOR_COMBO:
        proposed.SetInt(value.integer);
        break;
    case LS_EDITOR_TEXT:
        proposed.m_kind = LS_KIND_TEXT;
        proposed.m_value = value.text.toStdString();
        break;
    default:
        proposed.SetReal(HostConvertUnitValue ? HostConvertUnitValue(value.real, uint32_t(f.m_type), false)
                                              : value.real);
        break;
    }
    return proposed;
}

void TakeAnswer(const CTrvListDataField &answer, EditorValue &value, CTrvListDataField &f)
{
    switch (value.kind) {
    case LS_EDITOR_INT:
    case LS_EDITOR_COMBO:
        value.integer = answer.m_kind == LS_KIND_INT ? answer.GetInt() : 0;
        f.SetInt(value.integer);
        break;
    case LS_EDITOR_TEXT:
        f.m_kind = LS_KIND_TEXT;
        f.m_value = answer.GetText();
        // Only a text answer brings its background along; the other kinds leave the cell's own.
        f.SetBackground(answer.m_background);
        value.text = QString::fromStdString(answer.GetText());
        break;
    default:
        // From here value.real is in the stored unit, no longer the editor's, so proposing the
        // same value again would convert it twice.
        value.real = answer.m_kind == LS_KIND_REAL ? answer.GetReal() : 0.0;
        f.SetReal(value.real);
        if (HostFormatUnitValue) {
            std::string shown;
            HostFormatUnitValue(value.real, shown, uint32_t(f.m_type), 0, -1);
            value.text = QString::fromStdString(shown);
            value.hostText = true;
        }
        break;
    }
}

bool AgreeWithHost(const CTrvListActionSource &list,
                   QWidget *listWidget,
                   const QPersistentModelIndex &cell,
                   EditorValue &value,
                   CTrvListDataField &f)
{
    // The record carries the proposal out and the answer back in its cell. Until the host accepts,
    // value and f stay untouched.
    LS_ACTION_DATA record(LS_ACT_SET_VALUE,
                          cell.data(LS_ROLE_ROW_ID).toInt(),
                          cell.data(LS_ROLE_COLUMN_ID).toInt(),
                          Proposal(f, value));
    const QPointer<QWidget> alive(listWidget); // the list, which owns the model
    PostAction(list, record);
    if (record.action != LS_ACT_OK || !alive || !cell.isValid())
        return false;
    TakeAnswer(record.cell, value, f);
    return true;
}

void WriteCell(QAbstractItemModel *model,
               const QPersistentModelIndex &cell,
               const EditorValue &value,
               const CTrvListDataField &f,
               bool answered)
{
    if (answered) {
        model->setData(cell, QVariant::fromValue(f), LS_ROLE_VALUE);
        if (!cell.isValid())
            return;
    }
    switch (value.kind) {
    case LS_EDITOR_INT:
        model->setData(cell, QStringLiteral("%1").arg(value.integer), Qt::EditRole);
        break;
    case LS_EDITOR_TEXT:
        model->setData(cell, value.text, Qt::EditRole);
        break;
    case LS_EDITOR_COMBO: {
        // The host may answer any integer: INT_MIN - 1 would overflow.
        const int64_t i = int64_t(value.integer) - 1;
        // With three items, answer 3 gives i = 2, the last one; answers 0 and 4 both clear the
        // text.
        model->setData(cell, i >= 0 && i < value.items.size() ? value.items.at(int(i)) : QString(), Qt::EditRole);
        if (!cell.isValid())
            break;
        // There may be fewer icons than items. A cell whose field has no icons keeps its
        // decoration.
        if (i >= 0 && uint64_t(i) < f.m_icons.size())
            model->setData(cell, QIcon(QString::fromStdString(f.m_icons[size_t(i)])), Qt::DecorationRole);
        else if (!f.m_icons.empty())
            model->setData(cell, QVariant(), Qt::DecorationRole); // not the icon of the item chosen before
        break;
    }
    default:
        // Without the host's text, precision -1 writes the shortest form that reads back as the
        // same double.
        model->setData(cell,
                       value.hostText ? value.text : QStringLiteral("%1").arg(value.real, 0, 'g', -1),
                       Qt::EditRole);
        break;
    }
}
