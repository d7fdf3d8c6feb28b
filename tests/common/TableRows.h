// SPDX-License-Identifier: BSD-3-Clause
// Table-driven GoogleTest suites. A row is a struct whose first member is `const char *name`: the name of
// the row's test (a failing row reads "Table/Eval.ResultAndErrorCode/PowerIsLeftAssociative") and what gtest
// prints for it, followed by the row's `text` when it has one. Define the rows in the test file's unnamed
// namespace and instantiate a suite over a static array of them with TRELVO_TABLE.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace TrelvoTest {

template <typename Row, typename = void>
struct HasText : std::false_type
{
};

template <typename Row>
struct HasText<Row, std::void_t<decltype(std::declval<const Row &>().text)>> : std::true_type
{
};

template <typename Row>
using RowNameType = decltype(std::declval<const Row &>().name);

/// Names each instantiated test after its row.
struct RowName
{
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row> &info) const
    {
        return info.param.name;
    }
};

/// Writes text quoted, with the bytes outside printable ASCII as \xHH, the way the rows spell them.
inline void PrintQuoted(std::ostream &os, std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    os << '"';
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\')
            os << '\\' << c;
        else if (c >= 0x20 && c < 0x7F)
            os << c;
        else
            os << "\\x" << hex[c >> 4] << hex[c & 15];
    }
    os << '"';
}

/// A row as gtest shows it: its name, then its text when it has one.
template <typename Row, typename = std::enable_if_t<std::is_convertible_v<RowNameType<Row>, const char *>>>
std::ostream &operator<<(std::ostream &os, const Row &row)
{
    os << row.name;
    if constexpr (HasText<Row>::value) {
        os << ' ';
        PrintQuoted(os, row.text);
    }
    return os;
}

} // namespace TrelvoTest

// gtest looks for a row's printer in the row's own namespace, the test file's unnamed namespace (one per
// translation unit, so this is the same namespace the test file opens).
namespace {
using TrelvoTest::operator<<;
}

/// Instantiates the TEST_P suite `suite` once per row of the static array `rows`.
#define TRELVO_TABLE(suite, rows) INSTANTIATE_TEST_SUITE_P(Table, suite, testing::ValuesIn(rows), TrelvoTest::RowName())
