// SPDX-License-Identifier: BSD-3-Clause
// The cell colours in a process that has no GUI application: a host's worker program or a test.
#include "TrvListData.h"
#include "TrvSystemColor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(SystemColor, WithoutAnyApplicationWhiteAndBlack)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(SystemWindowColor(), 0x00FFFFFFu);
    EXPECT_EQ(SystemWindowTextColor(), 0x00000000u);
    const CTrvListDataField f;
    EXPECT_EQ(f.m_background, 0x00FFFFFFu);
    EXPECT_EQ(f.m_foreground, 0x00000000u);
}

// A QCoreApplication has no palette; asking for one must not build it from a platform that is not there.
TEST(SystemColor, WithACoreApplicationOnlyWhiteAndBlack)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(SystemWindowColor(), 0x00FFFFFFu);
    EXPECT_EQ(SystemWindowTextColor(), 0x00000000u);
}
