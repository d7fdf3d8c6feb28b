// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_ListControlDelegate.h"

#include "CalcText.h"
#include "TrelvoUnit.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrvListAction.h"
#include "TrvListCellLook_p.h"
#include "TrvListCellWrite_p.h"
#include "TrvListCodes.h"
#include "TrvListData.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPen>
#include <QPixmapCache>
#include <QPointer>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

Q_LOGGING_CATEGORY(lcTrelvoLists, "trelvo.lists")

namespace {

// Set on an editor while setModelData writes its value into the cell.
constexpr char kCommittingProperty[] = "trvCommitting";
// Set on an editor once the view has let go of it (destroyEditor); it lives on until the event loop.
constexpr char kReleasedProperty[] = "trvReleased";

CTrvListDataField CellOf(const QModelIndex &index)
{
    return CTrvListDataField::FromVariant(index.data(LS_ROLE_VALUE));
}

// The cell an editor was opened on: it follows rows inserted, removed or re-sorted around it and turns
// invalid when the cell goes. The given index for an editor the delegate did not make.
QPersistentModelIndex EditorCell(const QWidget *editor, const QModelIndex &index)
{
    const QVariant opened = editor ? editor->property("cell") : QVariant();
    if (opened.metaType() == QMetaType::fromType<QPersistentModelIndex>())
        return opened.value<QPersistentModelIndex>();
    return QPersistentModelIndex(index);
}

// Sets the value of a spin box editor with its report to the list detached: filling an editor, when it
// opens or when the host changes its cell, is nobody's typing, and while it opens the view has not yet
// filed it under its cell, so a host that changed rows then would leave it under a stale one. The report
// goes to the list's slot by name (Editor_SpinBox_SetValue, Editor_SpinBox_Dimension_SetValue), in lists
// that have it.
template <typename Fill>
void FillSpinBox(QAbstractSpinBox *spin, const char *signal, const char *slot, Fill fill)
{
    QObject *view = ListOfEditor(spin) ? spin->parentWidget()->parentWidget() : nullptr;
    // SIGNAL() and SLOT() put a code digit in front of the signature.
    if (view && view->metaObject()->indexOfSlot(slot + 1) < 0)
        view = nullptr;
    if (view)
        QObject::disconnect(spin, signal, view, slot);
    fill();
    if (view)
        QObject::connect(spin, signal, view, slot);
}

// The cell value a variant holds, read in place; a copy in fallback only when the variant holds another
// type. Painting reads three integers of the 184-byte value, which is not worth copying for every cell.
const CTrvListDataField &FieldIn(const QVariant &variant, std::optional<CTrvListDataField> &fallback)
{
    if (const CTrvListDataField *held = CTrvListDataField::InVariant(variant))
        return *held;
    return fallback.emplace(CTrvListDataField::FromVariant(variant));
}

// A one-pixel frame just inside the cell's grid lines, in the colour that stands out from the cell's
// background: the highlight on a plain cell, the highlighted text's colour on a selected one.
void DrawCellCursor(QPainter *painter, const QStyleOptionViewItem &option)
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

// No editor for a cell whose kind and type have none. A host that lets such a cell be edited would
// otherwise see its yes come to nothing, without a word. Said once for each kind and type: a user who
// clicks on and on fills no log.
QWidget *NoEditor(const QModelIndex &cell, const CTrvListDataField &f)
{
    static std::set<std::pair<int32_t, int32_t>> warned;
    if (!warned.insert({f.m_kind, f.m_type}).second)
        return nullptr;
    qCWarning(lcTrelvoLists,
              "row %d column %d (row id %d, column id %d): the host lets the cell be edited, but cells of kind %d "
              "and type %d have no editor",
              cell.row(),
              cell.column(),
              cell.data(LS_ROLE_ROW_ID).toInt(),
              cell.data(LS_ROLE_COLUMN_ID).toInt(),
              int(f.m_kind),
              int(f.m_type));
    return nullptr;
}

QLineEdit *MakeTextEditor(QWidget *parent, Qt::Alignment alignment)
{
    auto *line = new QLineEdit(parent);
    line->setAlignment(alignment);
    return line;
}

QSpinBox *MakeIntEditor(QWidget *parent, const CTrvListDataField &f, Qt::Alignment alignment)
{
    auto *spin = new QSpinBox(parent);
    int min = 0;
    int max = 0;
    f.GetIntRange(min, max);
    spin->setRange(min, max);
    spin->setAlignment(alignment);
    return spin;
}

// The number a real cell shows, without its unit: read by the host's parser where it has one.
double ShownNumber(const QModelIndex &index)
{
    const CTrvListDataField f = CellOf(index);
    const std::string text = index.data(Qt::DisplayRole).toString().toStdString();
    std::string numberText;
    if (HostParseUnitText)
        HostParseUnitText(numberText, uint32_t(f.m_type), text);
    else
        SplitNumberAndUnit(text, numberText);
    return TextToDouble(numberText);
}

} // namespace

CGridDelegate::~CGridDelegate() = default;

void CGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    DrawGridLine(painter, option.rect, Qt::lightGray);
    QStyledItemDelegate::paint(painter, option, index);
}

CTrelvoWidget_ListControlDelegate::CTrelvoWidget_ListControlDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // Made before the view connects to the same signal, so the verdict is known when the view destroys
    // the editor.
    connect(this,
            SIGNAL(closeEditor(QWidget *, QAbstractItemDelegate::EndEditHint)),
            this,
            SLOT(EditorClosed(QWidget *, QAbstractItemDelegate::EndEditHint)));
}

CTrelvoWidget_ListControlDelegate::~CTrelvoWidget_ListControlDelegate() = default;

void CTrelvoWidget_ListControlDelegate::SetEditorOpener(QWidget *view, std::function<bool(const QModelIndex &)> open)
{
    m_openerView = view;
    m_openEditor = std::move(open);
}

void CTrelvoWidget_ListControlDelegate::EditorClosed(QWidget *, QAbstractItemDelegate::EndEditHint hint)
{
    m_editAccepted = hint != QAbstractItemDelegate::RevertModelCache;
}

void CTrelvoWidget_ListControlDelegate::EditorClosed(QWidget *editor)
{
    EditorClosed(editor, QAbstractItemDelegate::NoHint);
}

void CTrelvoWidget_ListControlDelegate::paint(QPainter *painter,
                                              const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    const QVariant value = index.data(LS_ROLE_VALUE);
    std::optional<CTrvListDataField> copy;
    const CTrvListDataField &f = FieldIn(value, copy);
    const bool choiceLook = TrvHasChoiceLook(f.m_type);
    // The view marks the current cell while it has the focus; the style would draw that mark only after
    // a focus change by keyboard (Fusion), and under the grid line. The cell cursor is drawn here instead.
    const bool focused = option.state & QStyle::State_HasFocus;
    const bool greyed = f.m_kind == LS_KIND_CHECK && f.m_readOnly == 1;
    if (focused || greyed) {
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        if (greyed) {
            // Styles that draw from the palette's current group (Fusion) need the group too.
            plain.state &= ~QStyle::State_Enabled;
            plain.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        QStyledItemDelegate::paint(painter, plain, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    DrawGridLine(painter, option.rect, choiceLook && f.m_readOnly == 0 ? Qt::darkGray : Qt::lightGray);

    if (choiceLook)
        DrawChoiceArrow(painter, option, f.m_readOnly == 1);
    else if (f.m_type == LS_TYPE_CYCLING)
        DrawCyclingArrows(painter, option, f.m_readOnly == 1);
    if (focused)
        DrawCellCursor(painter, option);
}

QWidget *CTrelvoWidget_ListControlDelegate::createEditor(QWidget *parent,
                                                         const QStyleOptionViewItem &,
                                                         const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    m_editorKind = LS_EDITOR_NONE;
    // A cancel belongs to the editor it closed: a later editor may close without one signal from us.
    m_editAccepted = true;
    const CTrvListActionSource *list = ListOfViewport(parent);
    const CTrvListDataField f = CellOf(index);
    if (f.m_readOnly != 0 || f.m_kind == LS_KIND_CHECK || TrvIsNeverEditedType(f.m_type))
        return nullptr;
    if (!list)
        return nullptr;
    const QPersistentModelIndex cell(index);
    if (!HostApproves(*list, parent, index, cell, f))
        return nullptr;
    QWidget *editor = MakeEditor(parent, cell, f);
    if (editor) {
        editor->setProperty("row", index.row());
        editor->setProperty("col", index.column());
        editor->setProperty("cell", QVariant::fromValue(cell));
    }
    return editor;
}

bool CTrelvoWidget_ListControlDelegate::HostApproves(const CTrvListActionSource &list,
                                                     QWidget *parent,
                                                     const QModelIndex &index,
                                                     const QPersistentModelIndex &cell,
                                                     const CTrvListDataField &f) const
{
    // The host may insert, remove or re-sort rows, clear the list or delete it while it answers: the cell
    // is held by a persistent index and the list by a QPointer, and both are found again afterwards.
    const QPointer<QWidget> alive(parent->parentWidget());
    if (m_approvedCell.isValid() && m_approvedCell == cell) {
        m_approvedCell = QPersistentModelIndex(); // asked and answered before the cell moved
    } else {
        LS_ACTION_DATA record(LS_ACT_CAN_EDIT,
                              index.data(LS_ROLE_ROW_ID).toInt(),
                              index.data(LS_ROLE_COLUMN_ID).toInt(),
                              f);
        const int32_t command = AskAction(list, record);
        if (record.action != LS_ACT_OK)
            return false;
        RunHostCommand(command);
    }
    if (!alive || !cell.isValid())
        return false;
    if (cell.row() != index.row() || cell.column() != index.column()) {
        // The view files the editor under the position it asked with, which now names another cell: the
        // editor opens on the cell's new place instead, once the view is done with this request.
        ReopenLater(parent, cell);
        return false;
    }
    return true;
}

QWidget *CTrelvoWidget_ListControlDelegate::MakeEditor(QWidget *parent,
                                                       const QPersistentModelIndex &cell,
                                                       const CTrvListDataField &f) const
{
    const Qt::Alignment alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
    switch (f.m_kind) {
    case LS_KIND_TEXT:
        if (f.m_type != LS_TYPE_PLAIN)
            return NoEditor(cell, f);
        m_editorKind = LS_EDITOR_TEXT;
        return MakeTextEditor(parent, alignment);
    case LS_KIND_INT:
        if (f.m_type == LS_TYPE_PLAIN) {
            m_editorKind = LS_EDITOR_INT;
            return MakeIntEditor(parent, f, alignment);
        }
        if (f.m_type == LS_TYPE_CHOICE || f.m_type == LS_TYPE_CHOICE_OTHER)
            return CreateComboEditor(parent, f, false);
        if (f.m_type == LS_TYPE_CHOICE_ICONS)
            return CreateComboEditor(parent, f, true);
        // A cycling cell changes by a click; a choice without its items is the cell's fault, not its type's.
        return f.m_type == LS_TYPE_CYCLING ? nullptr : NoEditor(cell, f);
    case LS_KIND_REAL:
        m_editorKind = LS_EDITOR_REAL;
        return MakeRealEditor(parent, f, alignment, cell.data(Qt::DisplayRole).toString());
    case LS_KIND_CHOICE:
        return CreateComboEditor(parent, f, false);
    case LS_KIND_ICON:
        return nullptr; // changes by a click
    default:
        return NoEditor(cell, f);
    }
}

QComboBox *
CTrelvoWidget_ListControlDelegate::CreateComboEditor(QWidget *parent, const CTrvListDataField &f, bool withIcons) const
{
    const int32_t current = f.m_kind == LS_KIND_INT ? f.GetInt() : 0;
    if (f.m_items.empty() || f.m_items.size() < size_t(std::max<int32_t>(current, 0)))
        return nullptr;
    auto *combo = new QComboBox(parent);
    for (size_t i = 0; i < f.m_items.size(); ++i) {
        const QString text = QString::fromStdString(f.m_items[i]);
        if (!withIcons) {
            combo->addItem(text, QVariant());
            continue;
        }
        // An item whose image path is missing is shown without an icon.
        QPixmap pixmap;
        if (i < f.m_icons.size()) {
            const QString path = QString::fromStdString(f.m_icons[i]);
            if (!QPixmapCache::find(path, &pixmap) && pixmap.load(path))
                QPixmapCache::insert(path, pixmap);
        }
        combo->addItem(QIcon(pixmap), text, QVariant());
    }
    combo->setCurrentIndex(current >= 1 ? current - 1 : -1); // INT_MIN - 1 would overflow
    if (withIcons)
        FitComboPopup(combo, QSize(50, 50));
    else
        combo->view()->setMinimumWidth(combo->minimumSizeHint().width());
    m_editorKind = LS_EDITOR_COMBO;
    return combo;
}

QSize CTrelvoWidget_ListControlDelegate::FitComboPopup(QComboBox *combo, const QSize &largest)
{
    if (!combo)
        return QSize(-1, -1);
    QAbstractItemView *popup = combo->view();
    popup->setItemDelegate(new CGridDelegate(combo));
    QSize size(-1, -1);
    for (int i = 0; i < combo->count() && (size.width() < 1 || size.height() < 1); ++i)
        size = combo->itemIcon(i).actualSize(largest, QIcon::Normal, QIcon::Off);
    popup->setIconSize(size);
    const int base = size.width() - combo->iconSize().width() + combo->minimumSizeHint().width();
    int widest = 0;
    const QFontMetrics metrics = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.boundingRect(combo->itemText(i)).width() + size.width() + 4);
    combo->setProperty("ComputedWidthDiff", base - widest);
    popup->setMinimumWidth(base);
    return size;
}

int CTrelvoWidget_ListControlDelegate::DecimalsFromText(const QString &text, QString &suffix)
{
    return ShownDecimals(text, suffix);
}

void CTrelvoWidget_ListControlDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The view refills an open editor whenever its cell's data change, also while setModelData writes the
    // value and the text of that very editor: the editor would show the old value between the two writes,
    // and its valueChanged tell the host of a value nobody typed.
    if (editor && editor->property(kCommittingProperty).toBool())
        return;
    // The editor is treated as the kind made last, and only when it is of that kind.
    switch (m_editorKind) {
    case LS_EDITOR_INT:
        if (auto *spin = qobject_cast<QSpinBox *>(editor))
            FillSpinBox(spin, SIGNAL(valueChanged(int)), SLOT(Editor_SpinBox_SetValue(int)), [&] {
                spin->setValue(index.data(Qt::DisplayRole).toInt());
            });
        break;
    case LS_EDITOR_TEXT:
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(index.data(Qt::DisplayRole).toString());
        break;
    case LS_EDITOR_COMBO:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            PopUp(combo, index);
        break;
    case LS_EDITOR_REAL:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
            const double value = ShownNumber(index);
            FillSpinBox(spin, SIGNAL(valueChanged(double)), SLOT(Editor_SpinBox_Dimension_SetValue(double)), [&] {
                spin->setValue(value);
            });
        }
        break;
    default:
        break;
    }
}

void CTrelvoWidget_ListControlDelegate::PopUp(QComboBox *combo, const QModelIndex &index) const
{
    if (combo->property("showPopup").toBool())
        return;
    QPointer<QComboBox> alive(combo);
    const QPersistentModelIndex cell = EditorCell(combo, index);
    QCoreApplication::processEvents();
    if (!alive)
        return;
    if (!cell.isValid() || cell.row() != index.row() || cell.column() != index.column()) {
        // The pending events changed the rows while the view, which files the editor only after this
        // call, still holds the old position: no popup, and the editor closes without a value.
        CloseLater(combo);
        if (cell.isValid())
            ReopenLater(combo->parentWidget(), cell);
        return;
    }
    combo->showPopup();
    combo->setProperty("showPopup", true);
}

void CTrelvoWidget_ListControlDelegate::setModelData(QWidget *editor,
                                                     QAbstractItemModel *model,
                                                     const QModelIndex &index) const
{
    // Values go to the cell the editor was opened on, wherever the host has moved it since; an editor whose
    // cell is gone writes nothing.
    const QPersistentModelIndex cell = editor ? EditorCell(editor, index) : QPersistentModelIndex();
    if (!editor || !model || !cell.isValid())
        return;
    editor->setProperty(kCommittingProperty, true);
    const QPointer<QWidget> committing(editor);
    const auto done = qScopeGuard([&committing] {
        if (committing)
            committing->setProperty(kCommittingProperty, QVariant());
    });
    std::optional<EditorValue> value = ReadEditor(editor, m_editorKind);
    if (!value)
        return;
    CTrvListDataField f = CellOf(cell);
    const CTrvListActionSource *list = ListOfEditor(editor);
    const bool asked = list && list->m_actionCallback;
    if (asked && !AgreeWithHost(*list, editor->parentWidget()->parentWidget(), cell, *value, f))
        return;
    WriteCell(model, cell, *value, f, asked);
}

bool CTrelvoWidget_ListControlDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const auto *typed = qobject_cast<CTrelvoWidget_InterpSpinBox *>(object);
        // Qt's own filter would commit and close the editor after the spin box has refused the text.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && typed && typed->HasEvaluationError())
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CTrelvoWidget_ListControlDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    const CTrvListActionSource *list = ListOfEditor(editor);
    // The editor's own cell: the view may hand over a position that the host's changes have made stale.
    const QPersistentModelIndex cell = EditorCell(editor, index);
    if (!m_editAccepted && list && list->m_actionCallback && cell.isValid()) {
        LS_ACTION_DATA record(LS_ACT_EDIT_CANCELLED,
                              cell.data(LS_ROLE_ROW_ID).toInt(),
                              cell.data(LS_ROLE_COLUMN_ID).toInt(),
                              CellOf(cell));
        PostAction(*list, record);
    }
    // The editor lives on until the event loop deletes it, and its row number may by then be another
    // row's: it names no cell any more.
    if (editor) {
        editor->setProperty("row", QVariant());
        editor->setProperty("col", QVariant());
        editor->setProperty("cell", QVariant());
        editor->setProperty(kReleasedProperty, true);
    }
    QAbstractItemDelegate::destroyEditor(editor, index);
}

bool CTrelvoWidget_ListControlDelegate::IsReleased(const QWidget *editor)
{
    return editor && editor->property(kReleasedProperty).toBool();
}

void CTrelvoWidget_ListControlDelegate::ReopenLater(QWidget *viewport, const QPersistentModelIndex &cell) const
{
    if (!m_openEditor || !m_openerView || !viewport || viewport->parentWidget() != m_openerView)
        return;
    const QPointer<QWidget> view(m_openerView);
    const QPointer<CTrelvoWidget_ListControlDelegate> self(const_cast<CTrelvoWidget_ListControlDelegate *>(this));
    QMetaObject::invokeMethod(
        view.data(),
        [view, self, cell] {
            if (!view || !self || !cell.isValid())
                return;
            self->m_approvedCell = cell;
            self->m_openEditor(cell);
            if (self)
                self->m_approvedCell = QPersistentModelIndex();
        },
        Qt::QueuedConnection);
}

void CTrelvoWidget_ListControlDelegate::CloseLater(QWidget *editor) const
{
    const QPointer<QWidget> target(editor);
    auto *self = const_cast<CTrelvoWidget_ListControlDelegate *>(this);
    QMetaObject::invokeMethod(
        self,
        [self, target] {
            if (target)
                Q_EMIT self->closeEditor(target, QAbstractItemDelegate::NoHint);
        },
        Qt::QueuedConnection);
}

void CTrelvoWidget_ListControlDelegate::updateEditorGeometry(QWidget *editor,
                                                             const QStyleOptionViewItem &option,
                                                             const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
