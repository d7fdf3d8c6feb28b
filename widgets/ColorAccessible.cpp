// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told of the colour button and of its palette's swatch grid: the factory that
// gives them their interfaces, installed as the library loads. The button and the grid cannot install it
// themselves: this builds on both of them.
#include "ColorNames_p.h"
#include "ColorSwatchGrid_p.h"
#include "SwatchGridAccessible_p.h"
#include "TrelvoWidget_Color.h"
#include "TrvAccessibleButton.h"
#include "TrvAccessibleFactory.h"

namespace {

// A colour button is an icon-only button: its swatch is what a sighted user reads, so its colour goes into
// the value and the description, where a screen reader says it after the name.
class CColorButtonAccessible : public CTrvAccessibleButton
{
public:
    explicit CColorButtonAccessible(CTrelvoWidget_ColorButton *button)
        : CTrvAccessibleButton(button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return Name();
        case QAccessible::Value:
            return Colour();
        case QAccessible::Description: {
            const QString form = widget()->accessibleDescription();
            return form.isEmpty() ? Colour() : Colour() + QLatin1String(". ") + form;
        }
        default:
            return CTrvAccessibleButton::text(t);
        }
    }

private:
    QString Colour() const
    {
        return CTrvColorNames::Spoken(static_cast<CTrelvoWidget_ColorButton *>(widget())->GetColor());
    }

    // A host's tool tip ("Fill colour") says more than the fallback "Colour", which the shared button
    // interface would put first.
    QString Name() const
    {
        const QAbstractButton *button = Button();
        if (button->accessibleName().isEmpty() && button->text().isEmpty() && !button->toolTip().isEmpty()
            && QAccessibleWidget::text(QAccessible::Name).isEmpty()) // no buddy label either
            return button->toolTip();
        return CTrvAccessibleButton::text(QAccessible::Name);
    }
};

QAccessibleInterface *ColorFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("CTrelvoWidget_ColorButton")) {
        if (auto *button = qobject_cast<CTrelvoWidget_ColorButton *>(object))
            return new CColorButtonAccessible(button);
    } else if (className == QLatin1String("CColorSwatchGrid")) {
        if (auto *grid = qobject_cast<CColorSwatchGrid *>(object))
            return NewSwatchGridAccessible(grid);
    }
    return nullptr;
}

// As the library loads: the button and the grid cannot install it themselves, this unit builds on both.
[[maybe_unused]] const bool registered = (TrvInstallAccessibleFactory(&ColorFactory), true);

} // namespace
