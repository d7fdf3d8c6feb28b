// SPDX-License-Identifier: BSD-3-Clause
#include "TrelvoWidget_Color.h"

#include "ColorSwatchGrid_p.h"
#include "TrvAccessibleButton.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

// Laid out by hand: the shade table keeps one row of the palette a line.
// clang-format off
const QRgb CTrelvoWidget_Color_Action::s_mainColors[10] = {
    0xFF808080, 0xFFFF0000, 0xFFFF8000, 0xFFFFFF00, 0xFF00FF00,
    0xFF80FFFF, 0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF, 0xFF000000,
};

const QRgb CTrelvoWidget_Color_Action::s_shadeColors[5][10] = {
    {0xFFC0C0C0, 0xFFFFF0F0, 0xFFFFF0E6, 0xFFFFFFF0, 0xFFF0FFF0, 0xFFF0FFFF, 0xFFF0F0FF, 0xFFFFF0FF, 0xFFFAFAFA, 0xFF4B4B4B},
    {0xFFB4B4B4, 0xFFFFC8C8, 0xFFFFE6C8, 0xFFFFFFC8, 0xFFC8FFC8, 0xFFC8F0F0, 0xFFC8C8FF, 0xFFFFC8FF, 0xFFF0F0F0, 0xFF3C3C3C},
    {0xFF969696, 0xFFF06464, 0xFFF0C864, 0xFFF0F064, 0xFF64F064, 0xFF64C8C8, 0xFF6464F0, 0xFFF064F0, 0xFFE6E6E6, 0xFF2D2D2D},
    {0xFF606060, 0xFFC80000, 0xFFC86400, 0xFFC8C800, 0xFF00C800, 0xFF408080, 0xFF0000C8, 0xFFC800C8, 0xFFDCDCDC, 0xFF1E1E1E},
    {0xFF505050, 0xFF800000, 0xFF804000, 0xFF808000, 0xFF008000, 0xFF326464, 0xFF000080, 0xFF800080, 0xFFD2D2D2, 0xFF0F0F0F},
};
// clang-format on

QList<QRgb> CTrelvoWidget_Color_Action::s_customColors;

namespace {

QToolButton *PanelButton(const QWidget *panel, const char *name)
{
    return panel->findChild<QToolButton *>(QLatin1String(name));
}

// The palette's colour at a place of its swatch grid: the main row, the five shade rows, then the recent
// custom colours; none for a recent place still empty.
std::optional<QRgb> PaletteColorAt(int row, int column)
{
    if (column < 0 || column >= CColorSwatchGrid::kColumns)
        return std::nullopt;
    if (row == 0)
        return CTrelvoWidget_Color_Action::s_mainColors[column];
    if (row >= 1 && row <= 5)
        return CTrelvoWidget_Color_Action::s_shadeColors[row - 1][column];
    if (row == CColorSwatchGrid::kRecentRow && column < CTrelvoWidget_Color_Action::s_customColors.size())
        return CTrelvoWidget_Color_Action::s_customColors.at(column);
    return std::nullopt;
}

} // namespace

// --- Palette panel ---------------------------------------------------------------------------------

CTrelvoWidget_Color_Palette::CTrelvoWidget_Color_Palette(QWidget *parent)
    : QWidget(parent)
{
    CColorSwatchGrid::Panel panel;
    panel.colorAt = &PaletteColorAt;
    panel.color = [this] {
        return m_rgb;
    };
    panel.pick = [this](QRgb c) {
        Pick(c);
    };
    panel.leaveBelow = [this] {
        if (auto *button = PanelButton(this, PartName::CustomColor))
            button->setFocus(Qt::TabFocusReason);
    };
    auto *grid = new CColorSwatchGrid(this, std::move(panel));
    grid->setObjectName(QLatin1String(PartName::Swatches));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    layout->addWidget(grid);

    auto *buttons = new QHBoxLayout;
    auto *custom = new QToolButton(this);
    custom->setObjectName(QLatin1String(PartName::CustomColor));
    custom->setText(tr("Custom colour..."));
    custom->setToolTip(tr("Choose any colour in the colour dialog"));
    custom->setFocusPolicy(Qt::StrongFocus);
    auto *pipette = new QToolButton(this);
    pipette->setObjectName(QLatin1String(PartName::PipetteButton));
    pipette->setText(tr("Pipette"));
    pipette->setToolTip(tr("Pick a colour on the screen"));
    pipette->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(custom, 1);
    buttons->addWidget(pipette, 1);
    layout->addLayout(buttons);

    custom->installEventFilter(this);
    pipette->installEventFilter(this);
    // A QMenu hands the keyboard to a widget action only if the widget accepts focus; the grid then gets it.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(grid);
    setAccessibleName(tr("Colour palette"));
}

void CTrelvoWidget_Color_Palette::Pick(QRgb c)
{
    m_rgb = c;
    m_colorChosen = true;
    update();
    if (auto *grid = findChild<CColorSwatchGrid *>(QLatin1String(PartName::Swatches))) {
        grid->update();
        grid->AnnounceSelection(); // before the signal, whose slots may close the menu and delete the grid
    }
    Q_EMIT ColorPicked();
}

void CTrelvoWidget_Color_Palette::CloseMenu()
{
    if (auto *menu = qobject_cast<QMenu *>(window()))
        menu->hide();
}

// The buttons live inside a QMenu, which takes Tab for itself: arrows and Enter move and press here.
bool CTrelvoWidget_Color_Palette::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *custom = PanelButton(this, PartName::CustomColor);
    auto *pipette = PanelButton(this, PartName::PipetteButton);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        (button == custom ? pipette : custom)->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Up:
        setFocus(Qt::BacktabFocusReason); // the focus proxy: the grid
        return true;
    case Qt::Key_Escape:
        if (!qobject_cast<QMenu *>(window()))
            return false;
        CloseMenu();
        return true;
    default:
        return false;
    }
}

// A QMenu gives the keyboard to a widget action only when the user walks onto it with the arrow keys, and
// the palette is its first entry, often its only one: opened from the button, the palette would leave the
// keyboard with the menu, where arrows and Enter pick nothing. It takes the keyboard as the menu opens.
void CTrelvoWidget_Color_Palette::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (qobject_cast<QMenu *>(window()))
        setFocus(Qt::PopupFocusReason);
}

// In a QMenu, Tab goes to the menu, which moves between its actions and leaves the panel without the
// keyboard: Tab and Backtab cycle the swatches and the two buttons instead.
bool CTrelvoWidget_Color_Palette::focusNextPrevChild(bool next)
{
    if (!qobject_cast<QMenu *>(window()))
        return QWidget::focusNextPrevChild(next);
    const QList<QWidget *> parts = {findChild<QWidget *>(QLatin1String(PartName::Swatches)),
                                    PanelButton(this, PartName::CustomColor),
                                    PanelButton(this, PartName::PipetteButton)};
    const qsizetype at = std::max<qsizetype>(parts.indexOf(focusWidget()), 0);
    QWidget *to = parts.at((at + (next ? 1 : parts.size() - 1)) % parts.size());
    if (to)
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// --- Palette action --------------------------------------------------------------------------------

CTrelvoWidget_Color_Action::CTrelvoWidget_Color_Action(QObject *parent, QWidget *dialogParent)
    : QWidgetAction(parent)
    , m_dialogParent(dialogParent)
{
    auto *panel = new CTrelvoWidget_Color_Palette;
    m_palette = panel;
    setDefaultWidget(panel); // the action owns the panel from here on
    // Never shown (the panel is), but a screen reader names the menu entry by it.
    setText(tr("Colour palette"));
    connect(panel, &CTrelvoWidget_Color_Palette::ColorPicked, this, &CTrelvoWidget_Color_Action::ColorPickedOnPanel);
    auto *custom = PanelButton(panel, CTrelvoWidget_Color_Palette::PartName::CustomColor);
    // The menu goes first: the dialog then opens over the form, not over a popup that would grab it.
    connect(custom, &QToolButton::clicked, panel, &CTrelvoWidget_Color_Palette::CloseMenu);
    connect(custom, &QToolButton::clicked, this, &CTrelvoWidget_Color_Action::CustomBtnClicked);
    connect(PanelButton(panel, CTrelvoWidget_Color_Palette::PartName::PipetteButton),
            &QToolButton::clicked,
            this,
            &CTrelvoWidget_Color_Action::PipetteBtnClicked);
}

bool CTrelvoWidget_Color_Action::IsPaletteColor(QRgb c)
{
    c |= 0xFF000000;
    const auto *first = &s_shadeColors[0][0];
    return std::find(std::begin(s_mainColors), std::end(s_mainColors), c) != std::end(s_mainColors)
        || std::find(first, first + 50, c) != first + 50;
}

void CTrelvoWidget_Color_Action::ColorPickedOnPanel()
{
    QPointer<CTrelvoWidget_Color_Palette> panel = m_palette;
    trigger();
    if (panel)
        panel->CloseMenu();
}

void CTrelvoWidget_Color_Action::CustomBtnClicked()
{
    if (!m_palette)
        return;
    // exec() runs a nested event loop in which this action, its panel or the dialog's parent may die.
    QPointer<CTrelvoWidget_Color_Action> self(this);
    QPointer<CTrvColorDialog> dialog = new CTrvColorDialog(QColor(m_palette->m_rgb), m_dialogParent);
    const int result = dialog->exec();
    const QColor selected = dialog ? dialog->selectedColor() : QColor();
    delete dialog.data();
    if (!self || !m_palette || result != QDialog::Accepted || !selected.isValid())
        return;

    m_palette->m_colorChosen = true;
    const QRgb c = selected.rgb();
    if (!IsPaletteColor(c)) {
        s_customColors.removeAll(c);
        s_customColors.prepend(c);
    }
    m_palette->m_rgb = c;
    m_palette->update();
    trigger();
}

void CTrelvoWidget_Color_Action::PipetteBtnClicked()
{
    for (QObject *p = parent(); p; p = p->parent()) {
        if (p->isWidgetType()) {
            static_cast<QWidget *>(p)->hide();
            break;
        }
    }
    m_pipetteRequested = true;
    trigger();
}

// --- Colour button ---------------------------------------------------------------------------------

CTrelvoWidget_ColorButton::CTrelvoWidget_ColorButton(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(false);
    setPopupMode(QToolButton::MenuButtonPopup);
    RefreshSwatch();
    connect(this, &QToolButton::triggered, this, &CTrelvoWidget_ColorButton::ActionDone);
    connect(this, &QToolButton::clicked, this, &CTrelvoWidget_ColorButton::BtnClick);
    TrvSetFallbackAccessibleName(this, tr("Colour"));
}

void CTrelvoWidget_ColorButton::SetColor(const QColor &color)
{
    const bool changed = color != m_color;
    m_color = color;
    RefreshSwatch();
    if (changed)
        AnnounceColor();
}

void CTrelvoWidget_ColorButton::AnnounceColor()
{
    // The button has no value interface (a colour is no number), so Qt's bridges take no ValueChanged
    // from it: the description, which names the colour, is what changes.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void CTrelvoWidget_ColorButton::RefreshSwatch()
{
    const QSize size = iconSize();
    if (!size.isEmpty()) {
        QPixmap swatch(size);
        swatch.fill(m_color);
        setIcon(QIcon(swatch));
    }
    const QMenu *popup = menu();
    if (!popup || popup->actions().isEmpty())
        return;
    auto *action = qobject_cast<CTrelvoWidget_Color_Action *>(popup->actions().constFirst());
    if (action && action->m_palette) {
        action->m_palette->m_rgb = m_color.rgb();
        action->m_palette->update();
    }
}

void CTrelvoWidget_ColorButton::ActionDone(QAction *action)
{
    auto *palette = qobject_cast<CTrelvoWidget_Color_Action *>(action);
    if (!palette)
        return;
    if (palette->m_pipetteRequested) {
        QPointer<CTrelvoWidget_Color_Action> guard(palette);
        Q_EMIT PipetteRequired();
        if (guard)
            guard->m_pipetteRequested = false;
        return;
    }
    if (!palette->m_palette || !palette->m_palette->m_colorChosen)
        return;
    const QColor picked(palette->m_palette->m_rgb);
    const bool changed = picked != m_color;
    m_color = picked;
    RefreshSwatch();
    if (changed)
        AnnounceColor(); // before the signal, whose slots may delete the button
    Q_EMIT ColorChanged(m_color);
}

void CTrelvoWidget_ColorButton::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool altDown = event->key() == Qt::Key_Down && modifiers == Qt::AltModifier;
    const bool plainKey = modifiers == Qt::NoModifier
        && (event->key() == Qt::Key_F4 || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (menu() && (altDown || plainKey)) {
        event->accept();
        showMenu(); // runs the menu's event loop; nothing here may be touched after it
        return;
    }
    QToolButton::keyPressEvent(event);
}

void CTrelvoWidget_ColorButton::BtnClick()
{
    if (menu())
        showMenu();
}
