// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "TrelvoWidget_Export.h"

#include <QAccessible>

/// Installs an accessibility factory once for the process, and takes it back when the library is unloaded:
/// Qt would otherwise call into code that is gone. Safe to call from every constructor.
TRELVO_EXPORT void TrvInstallAccessibleFactory(QAccessible::InterfaceFactory factory);
