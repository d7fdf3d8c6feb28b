// SPDX-License-Identifier: BSD-3-Clause
// The colour dialog of the palette's custom-colour button.
#pragma once

#include "TrelvoWidget_Export.h"

#include <QColorDialog>

/// A colour dialog that keeps itself inside the available area of its screen when shown. It always uses
/// Qt's own dialog: a native one would bypass the placement.
class TRELVO_EXPORT CTrvColorDialog : public QColorDialog
{
public:
    CTrvColorDialog(const QColor &initial, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};
