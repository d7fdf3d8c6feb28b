// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_GeometryValue.h"

#include "TrelvoWidget_InterpSpinBox.h"
#include "TrvAccessibleButton.h"
#include "TrvAccessibleFactory.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace {
// These numbers are stored as data() of the two menu entries. The mode is recognised by them and
// never by the entry texts, which are translated.
constexpr int kRadiusEntry = 1;
constexpr int kDiameterEntry = 2;

// The editor as a whole takes the focus for its field: without a name of its own from the form (an
// accessibleName or a buddy label), it is named by its caption, as the field is.
class CGeometryValueAccessible : public QAccessibleWidget
{
public:
    explicit CGeometryValueAccessible(QWidget *editor)
        : QAccessibleWidget(editor, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // The caption is read at each query, so the spoken name follows setLabel() and a mode
        // switch, which changes the caption too.
        if (t == QAccessible::Name && text.isEmpty())
            text = static_cast<const CTrelvoWidget_GeometryValue *>(object())->label();
        return text;
    }
};

// Qt asks with the names of the object's class and its base classes in turn, so a subclass of the
// editor is served as well. The cast check guarantees what the static_cast in text() relies on.
// Null means that this factory does not serve the object.
QAccessibleInterface *GeometryValueFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CTrelvoWidget_GeometryValue")
        && qobject_cast<CTrelvoWidget_GeometryValue *>(object))
        return new CGeometryValueAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

// --- Lock button -----------------------------------------------------------------------------------

CToolButton_NoClickedColor::CToolButton_NoClickedColor(QWidget *parent)
    : QToolButton(parent)
{
}

void CToolButton_NoClickedColor::paintEvent(QPaintEvent *event)
{
    if (!isCheckable()) {
        QToolButton::paintEvent(event);
        return;
    }
    const QIcon source = icon();
    // The cache key changes with the icon, so comparing it notices a setIcon() without overriding
    // anything. While the button has no icon, m_iconOff stays null and the images are simply taken
    // again at each paint.
    if (m_iconOff.isNull() || source.cacheKey() != m_iconSource) {
        m_iconOff = QIcon(source.pixmap(iconSize(), QIcon::Normal, QIcon::Off));
        m_iconOn = QIcon(source.pixmap(iconSize(), QIcon::Normal, QIcon::On));
        m_iconSource = source.cacheKey();
    }

    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Each image sits in an icon of its own because State_On is cleared below: a style given the
    // button's own icon would then pick the Off image even for a checked button.
    option.icon = isChecked() ? m_iconOn : m_iconOff;
    // Qt does not set State_Raised for a checked button. Adding it under the mouse gives a checked
    // button the same hover frame as an unchecked one.
    if (option.state & QStyle::State_MouseOver)
        option.state |= QStyle::State_Raised;
    option.state &= ~QStyle::State_On;
    QPainter painter(this);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

// --- Geometry value editor -------------------------------------------------------------------------

CTrelvoWidget_GeometryValue::CTrelvoWidget_GeometryValue(QWidget *parent)
    : QWidget(parent)
{
    auto *mode = new QToolButton(this);
    mode->setObjectName(QLatin1String(PartName::RadiusDiameter));
    mode->setMaximumWidth(10);
    mode->setAutoRaise(true);
    mode->setPopupMode(QToolButton::InstantPopup);
    mode->setFocusPolicy(Qt::NoFocus);

    auto *menu = new QMenu(mode);
    menu->setObjectName(QLatin1String(PartName::RadiusDiameterMenu));
    connect(menu, &QMenu::triggered, this, &CTrelvoWidget_GeometryValue::MenuActivated);
    QAction *radius = menu->addAction(tr("Radius:", "pane,1,637"));
    radius->setData(kRadiusEntry);
    radius->setCheckable(true);
    // The check marks of this menu are the only record of the mode, so the editor starts in radius
    // mode.
    radius->setChecked(true);
    QAction *diameter = menu->addAction(tr("Diameter:", "pane,1,636"));
    diameter->setData(kDiameterEntry);
    diameter->setCheckable(true);
    mode->setMenu(menu);
    mode->hide();

    auto *caption = new QLabel(QStringLiteral("TextLabel"), this);
    caption->setObjectName(QLatin1String(PartName::Label));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *value = new CTrelvoWidget_InterpSpinBox(this);
    value->setObjectName(QLatin1String(PartName::Value));
    connect(value, &QDoubleSpinBox::valueChanged, this, &CTrelvoWidget_GeometryValue::ValueChanged);

    setFocusPolicy(Qt::TabFocus);
    // Focus given to the editor, by Tab or by setFocus(), lands in the spin box.
    setFocusProxy(value);

    auto *lock = new CToolButton_NoClickedColor(this);
    lock->setObjectName(QLatin1String(PartName::Lock));
    auto *pipette = new QToolButton(this);
    pipette->setObjectName(QLatin1String(PartName::Pipette));
    for (QToolButton *button : {static_cast<QToolButton *>(lock), pipette}) {
        button->setFixedSize(14, 14);
        button->setIconSize(QSize(14, 14));
        button->setAutoRaise(true);
        button->setCheckable(true);
        // A click on these buttons leaves the focus in the value field, so it does not end an edit
        // in progress there.
        button->setFocusPolicy(Qt::NoFocus);
    }
    // clicked() and not toggled(): a host that calls setChecked() on a button gets no LockClick or
    // PipetteClick back.
    connect(lock, &QToolButton::clicked, this, &CTrelvoWidget_GeometryValue::LockClicked);
    connect(pipette, &QToolButton::clicked, this, &CTrelvoWidget_GeometryValue::PipetteClicked);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(lock);
    buttons->addWidget(pipette);
    // The buttons have a fixed size and the spacer may grow, so extra height goes below them and
    // they stay at the top of the field.
    buttons->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));

    auto *field = new QHBoxLayout;
    field->setContentsMargins(0, 0, 0, 0);
    field->setSpacing(0);
    field->addWidget(value);
    field->addLayout(buttons);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mode, 1);
    row->addWidget(caption, 0);
    row->addLayout(field);

    // The caption names the field for a screen reader; the small buttons, which show only an image, are
    // named here.
    caption->setBuddy(value);
    TrvInstallAccessibleFactory(&GeometryValueFactory);
    TrvSetFallbackAccessibleName(mode, tr("Radius or diameter"));
    TrvSetFallbackAccessibleName(lock, tr("Lock"));
    TrvSetFallbackAccessibleName(pipette, tr("Pipette"));
    // This comes last because it finds the parts by name and reads the mode from the menu, so all
    // of them must be named and in place.
    AddKeyActions(value);
}

// The buttons take no focus: their keys and context-menu entries live on the value field instead.
void CTrelvoWidget_GeometryValue::AddKeyActions(QWidget *value)
{
    // The actions belong to the spin box, yet Part() finds them from the editor, since findChild()
    // searches all levels of children.
    auto *lock = new QAction(tr("Lock"), value);
    lock->setObjectName(QLatin1String(PartName::LockAction));
    lock->setCheckable(true);
    lock->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(lock, &QAction::triggered, this, [this] {
        ClickPart(PartName::Lock);
    });
    auto *pipette = new QAction(tr("Pipette"), value);
    pipette->setObjectName(QLatin1String(PartName::PipetteAction));
    pipette->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(pipette, &QAction::triggered, this, [this] {
        ClickPart(PartName::Pipette);
    });
    // The action gets no text here: SyncKeyActions() writes it, as it depends on the mode.
    auto *mode = new QAction(value);
    mode->setObjectName(QLatin1String(PartName::RadiusDiameterAction));
    mode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(mode, &QAction::triggered, this, &CTrelvoWidget_GeometryValue::SwitchMode);
    for (QAction *action : {lock, pipette, mode}) {
        // With this context a key acts only while the value field has the focus, so several
        // editors in one window can use the same keys without ambiguity.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Adding the action to the field makes its shortcut work there and also puts it into
        // actions(), from which the spin box builds the top of its context menu.
        value->addAction(action);
    }
    // The parts are used without a null check, so each must exist by now. The filter sees them
    // being shown or hidden, whether by a property or by a host that calls the part directly.
    for (const char *part : {PartName::Lock, PartName::Pipette, PartName::RadiusDiameter})
        Part<QWidget>(part)->installEventFilter(this);
    // toggled() also reports a setChecked() by a host, which clicked() would miss, so the check
    // mark of the lock action follows that too.
    if (auto *button = Part<QToolButton>(PartName::Lock))
        connect(button, &QAbstractButton::toggled, this, &CTrelvoWidget_GeometryValue::SyncKeyActions);
    value->installEventFilter(this);
    SyncKeyActions();
}

// A key works, and its entry is offered, only while its part is shown; the entries follow the parts' state.
void CTrelvoWidget_GeometryValue::SyncKeyActions()
{
    const auto shown = [this](const char *name) {
        const auto *part = Part<QWidget>(name);
        // isHidden() is the part's own state. isVisible() would be false for every part while the
        // editor itself is not on screen, and the actions would be lost with it.
        return part && !part->isHidden();
    };
    if (auto *action = Part<QAction>(PartName::LockAction)) {
        const auto *lock = Part<QToolButton>(PartName::Lock);
        action->setVisible(shown(PartName::Lock));
        // setChecked() emits toggled() but not triggered(), so copying the state to the action
        // does not click the button again.
        action->setChecked(lock && lock->isChecked());
    }
    if (auto *action = Part<QAction>(PartName::PipetteAction))
        action->setVisible(shown(PartName::Pipette));
    if (auto *action = Part<QAction>(PartName::RadiusDiameterAction)) {
        action->setVisible(shown(PartName::RadiusDiameter));
        action->setText(IsDiameterMode() ? tr("Show radius") : tr("Show diameter"));
    }
}

void CTrelvoWidget_GeometryValue::ClickPart(const char *name)
{
    if (auto *button = Part<QAbstractButton>(name); button && !button->isHidden())
        button->click(); // clicked(bool) as for the mouse, so LockClick and PipetteClick follow
    // Triggering the checkable lock action has already flipped its own check mark. If the button
    // is hidden or disabled, nothing was clicked, and this sets the mark back to the button's
    // state.
    SyncKeyActions();
}

// Chooses the other entry of the mode menu, as the user would in the menu.
void CTrelvoWidget_GeometryValue::SwitchMode()
{
    const auto *mode = Part<QToolButton>(PartName::RadiusDiameter);
    const QMenu *menu = mode && !mode->isHidden() ? mode->menu() : nullptr;
    if (!menu)
        return;
    // In radius mode with 5 in the field, the diameter entry is wanted. Its trigger moves the
    // check mark, doubles the field to 10, and ValueChange reports 10 * 0.5 = 5, the radius as
    // before.
    const QVariant wanted(IsDiameterMode() ? kRadiusEntry : kDiameterEntry);
    for (QAction *entry : menu->actions()) {
        if (entry->data() == wanted) {
            entry->trigger(); // the menu reports it as triggered: MenuActivated does the switch
            break;
        }
    }
    SyncKeyActions();
}

bool CTrelvoWidget_GeometryValue::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ContextMenu:
        // The filter runs before the watched widget handles the event, so the actions are up to
        // date when the spin box collects the visible ones for its context menu.
        SyncKeyActions();
        break;
    default:
        break;
    }
    // No event is consumed here; the parts still handle every one themselves.
    return QWidget::eventFilter(watched, event);
}

CTrelvoWidget_GeometryValue::~CTrelvoWidget_GeometryValue()
{
    // QWidget's destructor takes the focus from the spin box, which then ends its edit and reports a
    // value: no slot of this half-destroyed editor may receive it.
    for (QObject *part : findChildren<QObject *>()) {
        // This also cuts the lambda connections made in AddKeyActions(), as the editor is their
        // context object.
        part->disconnect(this);
        part->removeEventFilter(this);
    }
}

// Looks the child up anew at each call and keeps no pointer. The result is null if no child has
// both this name and the type T, so callers must expect null.
template <typename T>
T *CTrelvoWidget_GeometryValue::Part(const char *name) const
{
    return findChild<T *>(QLatin1String(name));
}

// Returns whether the first checked entry is the diameter one. With no button, no menu or no
// checked entry, the answer is radius, and values are reported as shown.
bool CTrelvoWidget_GeometryValue::IsDiameterMode() const
{
    const auto *mode = Part<QToolButton>(PartName::RadiusDiameter);
    const QMenu *menu = mode ? mode->menu() : nullptr;
    if (!menu)
        return false;
    for (const QAction *action : menu->actions()) {
        if (action->isChecked())
            return action->data() == QVariant(kDiameterEntry);
    }
    return false;
}

QString CTrelvoWidget_GeometryValue::label() const
{
    const auto *caption = Part<QLabel>(PartName::Label);
    return caption ? caption->text() : QString();
}

void CTrelvoWidget_GeometryValue::setLabel(const QString &text)
{
    if (auto *caption = Part<QLabel>(PartName::Label))
        caption->setText(text);
}

Qt::Alignment CTrelvoWidget_GeometryValue::label_alignment() const
{
    const auto *caption = Part<QLabel>(PartName::Label);
    return caption ? caption->alignment() : Qt::Alignment(Qt::AlignLeft);
}

void CTrelvoWidget_GeometryValue::setLabel_alignment(Qt::Alignment alignment)
{
    if (auto *caption = Part<QLabel>(PartName::Label))
        caption->setAlignment(alignment);
}

bool CTrelvoWidget_GeometryValue::PartVisible(const char *name) const
{
    const auto *part = Part<QWidget>(name);
    return part && part->isVisible();
}

void CTrelvoWidget_GeometryValue::SetPartVisible(const char *name, bool visible)
{
    // The part gets ShowToParent or HideToParent from this, even while the editor is hidden;
    // eventFilter() then shows or hides the matching key action.
    if (auto *part = Part<QWidget>(name))
        part->setVisible(visible);
}

QIcon CTrelvoWidget_GeometryValue::PartIcon(const char *name) const
{
    const auto *button = Part<QToolButton>(name);
    return button ? button->icon() : QIcon();
}

void CTrelvoWidget_GeometryValue::SetPartIcon(const char *name, const QIcon &icon)
{
    // For the lock button the new icon has a new cache key, so its next paint takes both images
    // again.
    if (auto *button = Part<QToolButton>(name))
        button->setIcon(icon);
}

QIcon CTrelvoWidget_GeometryValue::lock_icon() const
{
    return PartIcon(PartName::Lock);
}

void CTrelvoWidget_GeometryValue::setLock_icon(const QIcon &icon)
{
    SetPartIcon(PartName::Lock, icon);
}

bool CTrelvoWidget_GeometryValue::lock_visible() const
{
    return PartVisible(PartName::Lock);
}

void CTrelvoWidget_GeometryValue::setLock_visible(bool visible)
{
    SetPartVisible(PartName::Lock, visible);
}

QIcon CTrelvoWidget_GeometryValue::pipette_icon() const
{
    return PartIcon(PartName::Pipette);
}

void CTrelvoWidget_GeometryValue::setPipette_icon(const QIcon &icon)
{
    SetPartIcon(PartName::Pipette, icon);
}

bool CTrelvoWidget_GeometryValue::pipette_visible() const
{
    return PartVisible(PartName::Pipette);
}

void CTrelvoWidget_GeometryValue::setPipette_visible(bool visible)
{
    SetPartVisible(PartName::Pipette, visible);
}

bool CTrelvoWidget_GeometryValue::radiusDiameter() const
{
    return PartVisible(PartName::RadiusDiameter);
}

// Hiding the button in diameter mode does not go back to radius: ValueChange still halves the
// shown value, while Ctrl+D no longer switches.
void CTrelvoWidget_GeometryValue::setRadiusDiameter(bool visible)
{
    SetPartVisible(PartName::RadiusDiameter, visible);
}

bool CTrelvoWidget_GeometryValue::textVisible() const
{
    return PartVisible(PartName::Label);
}

void CTrelvoWidget_GeometryValue::setTextVisible(bool visible)
{
    SetPartVisible(PartName::Label, visible);
}

void CTrelvoWidget_GeometryValue::ValueChanged(double value)
{
    // The mode is read at the moment of the change: 10 in the field is reported as 5 in diameter
    // mode and as 10 in radius mode.
    Q_EMIT ValueChange(IsDiameterMode() ? value * 0.5 : value);
}

void CTrelvoWidget_GeometryValue::LockClicked(bool checked)
{
    // The button emits toggled() before clicked(), so the lock action already shows the new state
    // when LockClick goes out.
    Q_EMIT LockClick(checked);
}

void CTrelvoWidget_GeometryValue::PipetteClicked(bool checked)
{
    Q_EMIT PipetteClick(checked);
}

void CTrelvoWidget_GeometryValue::MenuActivated(QAction *action)
{
    // sender() is null in a plain call, which therefore does nothing; the object name also rules
    // out any other menu connected to this slot.
    auto *menu = qobject_cast<QMenu *>(sender());
    if (!menu || menu->objectName() != QLatin1String(PartName::RadiusDiameterMenu) || !action)
        return;
    // The entries are in no exclusive action group, so the single check mark is kept by hand: all
    // are cleared, then the chosen one is set.
    for (QAction *entry : menu->actions())
        entry->setChecked(false);
    action->setChecked(true);
    // This replaces whatever caption the host had set with the entry's translated text.
    setLabel(action->text());

    // The mode is switched first, so the ValueChange that follows reports the same radius as before.
    if (auto *value = Part<CTrelvoWidget_InterpSpinBox>(PartName::Value)) {
        const double v = value->value();
        value->setValue(action->data() == QVariant(kDiameterEntry) ? v * 2 : v * 0.5);
        // The whole value is left selected, so that typing replaces it.
        value->selectAll();
    }
}
