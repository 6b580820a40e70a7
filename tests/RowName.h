#pragma once

// Names each row of a table test after the row's own name field, so that a
// failure says which row it was.

#include <string>

#include <gtest/gtest.h>

struct RowName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};
