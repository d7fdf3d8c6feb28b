// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QObject>

/// Makes the period key type the decimal comma when the default locale writes numbers with one: a
/// KeyPress or KeyRelease whose text is "." is replaced by the same event for Qt::Key_Comma with
/// text ",", sent at once to the watched object. Every other event passes untouched. Installed on the
/// expression spin box itself, which receives the keys of its line edit.
class TRELVO_EXPORT CKeyPeriodEventFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};

/// Makes a double click in a QLineEdit select its whole text instead of one word.
class TRELVO_EXPORT CDoubleclicSelectAllEventFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};

/// The two filters shared by every expression spin box of the process: both are created together, the
/// key filter first, by the first call, and live until the process ends.
TRELVO_EXPORT CKeyPeriodEventFilter *SharedKeyPeriodEventFilter();
TRELVO_EXPORT CDoubleclicSelectAllEventFilter *SharedDoubleclicSelectAllEventFilter();
