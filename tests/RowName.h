#pragma once

// Names each row of a table test after the row's own name field, so that a
// failure says which row it was, and prints a row as that name where a
// failure shows the parameter (GoogleTest would dump the row's bytes).
// A file of table tests takes the printer into its own namespace, where
// GoogleTest finds it: using rows::PrintTo;

#include <ostream>
#include <string>

#include <gtest/gtest.h>

struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};

namespace rows {

template <typename Row>
requires requires(const Row& row)
{
    std::string(row.name);
}
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace rows
