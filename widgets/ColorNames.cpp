// SPDX-License-Identifier: BSD-3-Clause
#include "ColorNames_p.h"

#include "TrelvoWidget_Color.h"

#include <cmath>

namespace {

// The names of the palette's places, laid out as its tables are. Each shade is written out whole, so that
// a translation can inflect the colour word ("Rouge très pâle", "Sehr helles Rot"). The neutral shades of
// the grey, white and black columns have none here: they are named by their lightness.
// clang-format off
const char *const kMainNames[10] = {
    QT_TRANSLATE_NOOP("CTrvColorNames", "Grey"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Red"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Orange"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Yellow"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Green"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Cyan"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Blue"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Magenta"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "White"),
    QT_TRANSLATE_NOOP("CTrvColorNames", "Black"),
};

// Row r and column c stand for the same place as in s_shadeColors[r][c], so the two tables must
// change together. A null entry sends Name() to its lightness text and belongs only where the
// shade is neutral. The macro just marks each literal for lupdate; the translation happens in
// Name(), in the language in force at that call.
const char *const kShadeNames[5][10] = {
    {nullptr,
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale red"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale orange"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale yellow"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale green"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale cyan"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale blue"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very pale magenta"),
     nullptr, nullptr},
    {nullptr,
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale red"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale orange"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale yellow"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale green"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale cyan"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale blue"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Pale magenta"),
     nullptr, nullptr},
    {nullptr,
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light red"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light orange"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light yellow"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light green"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light cyan"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light blue"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Light magenta"),
     nullptr, nullptr},
    {nullptr,
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark red"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark orange"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark yellow"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark green"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark cyan"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark blue"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Dark magenta"),
     nullptr, nullptr},
    {nullptr,
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark red"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark orange"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark yellow"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark green"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark cyan"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark blue"),
     QT_TRANSLATE_NOOP("CTrvColorNames", "Very dark magenta"),
     nullptr, nullptr},
};
// clang-format on

} // namespace

// Searches the main row before the shades, so a colour held by both would take its plain name.
QString CTrvColorNames::Name(QRgb color)
{
    // The tables are compared as whole 32-bit values, alpha included. Forcing alpha to 255 lets a
    // translucent colour match too: 0x80FF0000 is looked up as 0xFFFF0000.
    color |= 0xFF000000;
    for (int c = 0; c < 10; ++c) {
        if (CTrelvoWidget_Color_Action::s_mainColors[c] == color)
            return QCoreApplication::translate("CTrvColorNames", kMainNames[c]);
    }
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 10; ++c) {
            if (CTrelvoWidget_Color_Action::s_shadeColors[r][c] != color)
                continue;
            // Without this test a null pointer would reach translate(). The lightness below reads
            // the red channel alone, which is enough where all three are equal: 0xC0 is 192, 100 *
            // 192 / 255 is 75.29, and that rounds to 75.
            if (kShadeNames[r][c])
                return QCoreApplication::translate("CTrvColorNames", kShadeNames[r][c]);
            // A neutral shade (r == g == b): #C0C0C0 is "Grey 75%".
            return tr("Grey %1%").arg(std::lround(100.0 * qRed(color) / 255.0));
        }
    }
    // Empty means "not in the palette"; Spoken() then says the hex code alone.
    return QString();
}

QString CTrvColorNames::Spoken(QRgb color)
{
    // QColor built from a QRgb ignores its alpha, and HexRgb writes six digits, so the spoken code
    // never shows transparency.
    const QString hex = QColor(color).name(QColor::HexRgb).toUpper();
    const QString name = Name(color);
    return name.isEmpty() ? hex : name + QLatin1String(", ") + hex;
}

// The validity test has to come first: an invalid QColor still returns black from rgb() and would
// be announced as a real colour.
QString CTrvColorNames::Spoken(const QColor &color)
{
    return color.isValid() ? Spoken(color.rgb()) : tr("No colour");
}
