// SPDX-License-Identifier: BSD-3-Clause
#include "TrvAccessibleFactory.h"

#include <QList>

namespace {

struct Installed
{
    ~Installed()
    {
        for (QAccessible::InterfaceFactory factory : factories)
            QAccessible::removeFactory(factory);
    }
    QList<QAccessible::InterfaceFactory> factories;
};

} // namespace

void TrvInstallAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    // Made on first use: a factory may be installed while the library's statics are still being made.
    static Installed installed;
    if (!factory || installed.factories.contains(factory))
        return;
    installed.factories.append(factory);
    QAccessible::installFactory(factory);
}
