// SPDX-License-Identifier: BSD-3-Clause
#include "SpinBoxEventFilters.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// Never deleted: the spin boxes of any later form keep using them.
struct SharedFilters
{
    CKeyPeriodEventFilter *key = new CKeyPeriodEventFilter;
    CDoubleclicSelectAllEventFilter *doubleClick = new CDoubleclicSelectAllEventFilter;
};

SharedFilters &Filters()
{
    static SharedFilters filters;
    return filters;
}

} // namespace

CKeyPeriodEventFilter *SharedKeyPeriodEventFilter()
{
    return Filters().key;
}

CDoubleclicSelectAllEventFilter *SharedDoubleclicSelectAllEventFilter()
{
    return Filters().doubleClick;
}

bool CKeyPeriodEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString point = QLocale().decimalPoint();
    if (key->text() != QLatin1String(".") || point != QLatin1String(","))
        return false;
    QKeyEvent comma(key->type(), Qt::Key_Comma, key->modifiers(), point, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &comma);
    return true;
}

bool CDoubleclicSelectAllEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return false;
    edit->selectAll();
    return true;
}
