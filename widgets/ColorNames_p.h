// SPDX-License-Identifier: BSD-3-Clause
// The names a screen reader says for the palette's colours; internal to the entry widgets.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

/// Names the 60 palette colours ("Red", "Pale blue", "Grey 75%") and makes the text a screen reader says
/// for any colour: the name, if it has one, and its hex code. All the texts are in this class's
/// translation context.
class CTrvColorNames
{
    Q_DECLARE_TR_FUNCTIONS(CTrvColorNames)

public:
    /// The name of a palette colour (compared opaque); empty for any other colour.
    static QString Name(QRgb color);
    /// "Red, #FF0000" for a palette colour, "#123456" for any other; the hex code in upper case.
    static QString Spoken(QRgb color);
    /// As Spoken(QRgb) for a valid colour; "No colour" for an invalid one.
    static QString Spoken(const QColor &color);
};
