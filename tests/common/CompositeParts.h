// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The parts of a composite widget (the geometry value editor, the profile picking list, the colour
// palette), found by the object names the widget gives them, as hosts and forms find them.

#include <QLatin1String>
#include <QObject>
#include <QtGlobal>

namespace TrelvoTest {

// The child of `composite` of type T named `name`; null, with a warning that fails the test where the
// warning recorder is installed, when there is none.
template <typename T>
T *Part(const QObject *composite, const char *name)
{
    T *part = composite->findChild<T *>(QLatin1String(name));
    if (!part)
        qWarning("part %s missing", name);
    return part;
}

} // namespace TrelvoTest
