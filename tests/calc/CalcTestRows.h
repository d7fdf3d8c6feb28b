// Named rows for the calculator's table-driven tests: every row struct starts with `name`, which
// becomes the test's name, so a failing row reads as "Eval/Table.PowerIsLeftAssociative".
#pragma once

#include <gtest/gtest.h>

#include <string>

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// Instantiates a TEST_P suite over a static array of rows, naming each test after its row.
#define CALC_TABLE(suite, rows)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(Table, suite, testing::ValuesIn(rows), RowName<suite::ParamType>)
