// Shared pieces of the unit tests: named table rows and a clean override map.
#pragma once

#include "TrelvoUnit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace unittest {

// The tests' own types live in this namespace, where gtest finds the printer of their rows.

// Every table row has a `name`, which names its instantiated test and is what a failing row prints.
struct RowName
{
    template <typename Info>
    std::string operator()(const Info &info) const
    {
        return info.param.name;
    }
};

// How gtest shows a failing row: by its name.
template <typename Row, typename = decltype(std::declval<const Row &>().name)>
std::ostream &operator<<(std::ostream &os, const Row &row)
{
    return os << row.name;
}

// Each test starts and ends with no unit-name overrides, so tests that set one cannot leak it.
class CleanOverrides : public ::testing::Test
{
protected:
    void SetUp() override { UnitNameOverrides().clear(); }
    void TearDown() override { UnitNameOverrides().clear(); }
};

} // namespace unittest
