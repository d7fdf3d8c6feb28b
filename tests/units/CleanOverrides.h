// SPDX-License-Identifier: BSD-3-Clause
// The fixture of the unit tests that touch unit-name overrides.
#pragma once

#include "TrelvoUnit.h"

#include <gtest/gtest.h>

// Each test starts and ends with no unit-name overrides, so tests that set one cannot leak it.
class CleanOverrides : public ::testing::Test
{
protected:
    void SetUp() override { UnitNameOverrides().clear(); }
    void TearDown() override { UnitNameOverrides().clear(); }
};
