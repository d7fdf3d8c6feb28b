// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The colour button as a host sets it up (a menu whose first action is the palette action) and the ways a
// user opens and drives its palette; shared by the colour button's test programs.

#include "CompositeParts.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoWidget_Color.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QScopedPointer>
#include <QStyleOptionToolButton>
#include <QTest>

#include <functional>

namespace ColorTest {

using Palette = CTrelvoWidget_Color_Palette;

// Lets a test ask the style where it draws the button's main part and its arrow.
class ColorButton : public CTrelvoWidget_ColorButton
{
public:
    using CTrelvoWidget_ColorButton::CTrelvoWidget_ColorButton;
    using CTrelvoWidget_ColorButton::initStyleOption;
};

inline QPoint PartCentre(const ColorButton &button, QStyle::SubControl part)
{
    QStyleOptionToolButton option;
    button.initStyleOption(&option);
    return button.style()->subControlRect(QStyle::CC_ToolButton, &option, part, &button).center();
}

// The button, its menu and the palette action in it, as a host builds them; the button shown. The recent
// colours are shared by every palette: each build starts without any and leaves none behind.
struct PaletteButton
{
    QScopedPointer<ColorButton> button;
    QPointer<QMenu> menu;
    QPointer<CTrelvoWidget_Color_Action> action;

    ~PaletteButton() { Destroy(); }

    void Destroy()
    {
        button.reset();
        CTrelvoWidget_Color_Action::s_customColors.clear();
    }

    void Build(QWidget *parent = nullptr)
    {
        CTrelvoWidget_Color_Action::s_customColors.clear();
        button.reset(new ColorButton(parent));
        menu = new QMenu(button.data());
        action = new CTrelvoWidget_Color_Action(menu, button.data());
        menu->addAction(action);
        button->setMenu(menu);
        button->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(button->window()));
    }
};

// Opens the button's menu by what the user does on the button (`open`; a click on its main part if empty)
// and runs `step` inside the menu's event loop; the menu is closed afterwards if `step` left it open.
inline void WithMenuOpen(ColorButton &button, const std::function<void()> &step, QTestEventList open = {})
{
    if (open.isEmpty())
        open.addMouseClick(Qt::LeftButton, {}, PartCentre(button, QStyle::SC_ToolButton));
    bool opened = false;
    TrelvoTest::WithMenu(
        [&] {
            open.simulate(&button);
        },
        [&](QMenu *menu) {
            opened = menu == button.menu();
            if (opened)
                step();
        });
    QVERIFY2(opened, "the menu did not open");
}

// Keys pressed while the palette is open. They reach the popup's window, which hands them to what has the
// keyboard inside it, or to the popup itself; QTest routes keys for no receiver the same way.
inline void PressInPopup(QTestEventList keys)
{
    QVERIFY(QApplication::activePopupWidget());
    keys.simulate(nullptr);
}

inline QTestEventList KeyClicks(const QList<Qt::Key> &list)
{
    QTestEventList events;
    for (Qt::Key key : list) // Shift+Tab arrives as Backtab with Shift held
        events.addKeyClick(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return events;
}

inline QWidget *Swatches(CTrelvoWidget_Color_Action &action)
{
    return TrelvoTest::Part<QWidget>(action.m_palette, Palette::PartName::Swatches);
}

inline QToolButton *PanelButton(CTrelvoWidget_Color_Action &action, const char *name)
{
    return TrelvoTest::Part<QToolButton>(action.m_palette, name);
}

} // namespace ColorTest
