// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"
#include "TrvColorDialog.h" // the palette's dialog, declared apart; hosts find it here as before

#include <QColor>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

class QKeyEvent;

/// The palette panel of a CTrelvoWidget_Color_Action: the 10 main colours, the 5 x 10 shade grid, the
/// recent custom colours, a custom-colour button and a pipette button. A click on a swatch, or Enter on the
/// current one, sets m_rgb and m_colorChosen and emits ColorPicked. Shown in a menu, the panel takes the
/// keyboard at once, starting on the swatch of m_rgb: arrow keys move between swatches (Down from the last
/// row reaches the buttons), Tab cycles the swatches and the buttons, Escape closes the menu.
class TRELVO_EXPORT CTrelvoWidget_Color_Palette : public QWidget
{
    Q_OBJECT
public:
    /// The object names of the panel's parts. The library and hosts find the parts by these texts: they
    /// never change.
    struct PartName
    {
        static constexpr char Swatches[] = "m_swatches"; ///< the swatch grid
        static constexpr char CustomColor[] = "m_customColor"; ///< QToolButton, runs the colour dialog
        static constexpr char PipetteButton[] = "m_pipetteButton"; ///< QToolButton, asks for a pipette pick
    };

    explicit CTrelvoWidget_Color_Palette(QWidget *parent = nullptr);

    /// The panel's colour; the swatch that shows it is drawn highlighted.
    QRgb m_rgb = qRgb(0, 0, 0);
    /// Set once the user has chosen a colour with this panel; never cleared by the library.
    bool m_colorChosen = false;

    /// Takes c as the chosen colour and emits ColorPicked.
    void Pick(QRgb c);
    /// Hides the menu that holds the panel, if it is in one.
    void CloseMenu();

Q_SIGNALS:
    /// A swatch was picked; m_rgb holds its colour.
    void ColorPicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};

/// The palette action a host puts first into a CTrelvoWidget_ColorButton's menu. Triggering it reports
/// either a pipette request (m_pipetteRequested) or a chosen colour (m_palette->m_rgb with m_colorChosen).
class TRELVO_EXPORT CTrelvoWidget_Color_Action : public QWidgetAction
{
    Q_OBJECT
public:
    /// Builds the action and its palette panel (the action's default widget).
    /// parent: the action's owner, normally the menu that holds it (a pipette click hides the first
    /// widget among the action's parents); dialogParent: the parent of the custom-colour dialog, may be null.
    explicit CTrelvoWidget_Color_Action(QObject *parent = nullptr, QWidget *dialogParent = nullptr);

    /// True for the 60 fixed palette colours (compared opaque).
    static bool IsPaletteColor(QRgb c);

    /// The palette panel; null once it has been destroyed.
    QPointer<CTrelvoWidget_Color_Palette> m_palette;
    /// Parent of the colour dialog run by CustomBtnClicked.
    QPointer<QWidget> m_dialogParent;
    /// Set by a pipette click; cleared by the button that reports the request.
    bool m_pipetteRequested = false;

    /// The main row and the shade grid: column c of the grid holds shades of s_mainColors[c].
    static const QRgb s_mainColors[10];
    static const QRgb s_shadeColors[5][10];
    /// Recent custom colours, most recent first, each once, never a palette colour; shared by all actions.
    static QList<QRgb> s_customColors;

protected Q_SLOTS:
    /// Runs the colour dialog on the panel's colour; an accepted valid colour becomes the panel's
    /// chosen colour, enters the recent list (unless it is a palette colour) and triggers the action.
    void CustomBtnClicked();
    /// Hides the menu that holds the action, sets m_pipetteRequested and triggers the action.
    void PipetteBtnClicked();

private:
    void ColorPickedOnPanel();
};

/// A tool button that shows its colour as a swatch and opens its menu on either part. The host sets a
/// menu whose first action is a CTrelvoWidget_Color_Action. A screen reader hears its name (accessibleName,
/// a buddy label, the tool tip, else "Colour") and its colour ("Red, #FF0000") as value and description,
/// and is told when the colour changes.
class TRELVO_EXPORT CTrelvoWidget_ColorButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor m_color READ GetColor WRITE SetColor NOTIFY ColorChanged)
public:
    explicit CTrelvoWidget_ColorButton(QWidget *parent = nullptr);

    /// The current colour; invalid until set.
    QColor GetColor() const { return m_color; }
    /// Sets the colour and repaints the swatch; the palette panel of the menu's first action opens on it.
    /// Emits nothing.
    void SetColor(const QColor &color);
    /// The setter uic calls for a form that stores the m_color property.
    void setM_color(const QColor &color) { SetColor(color); }

Q_SIGNALS:
    /// A colour chosen through the palette action has been taken.
    void ColorChanged(QColor color);
    /// The palette action asked for a pipette pick; the colour is left to whoever answers.
    void PipetteRequired();

protected Q_SLOTS:
    void ActionDone(QAction *action);
    void BtnClick();

protected:
    /// Enter, F4 and Alt+Down open the menu too, as they open a combo box; Space does through clicked().
    /// Without a menu the keys go on as for any tool button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void RefreshSwatch();
    /// Tells a screen reader the new colour, which the accessible description names.
    void AnnounceColor();

    QColor m_color;
};
