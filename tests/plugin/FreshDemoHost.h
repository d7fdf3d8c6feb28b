// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The demo host's window as a test starts with it: the columns an earlier run kept forgotten, shown at the
// same place and active, so that keys and clicks reach it.
#include "DemoHost.h"

#include <QTest>

#include <memory>

namespace TrelvoTest {

inline void ShowFreshDemoHost(std::unique_ptr<CDemoHost> &host)
{
    CDemoHost::ColumnSettings().remove(QLatin1String(CDemoHost::kColumnsKey));
    host = std::make_unique<CDemoHost>();
    host->move(20, 20);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.get()));
}

} // namespace TrelvoTest
