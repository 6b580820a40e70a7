#pragma once

// The preset store as a value, to compare and to print.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Unit2z.h"

using Lines = std::vector<std::string>;

struct Store {
    std::int32_t screenType;
    std::int32_t counts[4];
    Lines lists[4];

    static Store current()
    {
        Store store { ScreenType, {}, {} };
        for (std::size_t i = 0; i < PresetLists.size(); ++i) {
            store.counts[i] = PresetLists[i].count;
            store.lists[i] = PresetLists[i].list;
        }
        return store;
    }
    bool operator==(const Store& other) const
    {
        return screenType == other.screenType && std::equal(counts, counts + 4, other.counts)
            && std::equal(lists, lists + 4, other.lists);
    }
};

inline std::ostream& operator<<(std::ostream& out, const Store& store)
{
    out << "type " << store.screenType;
    for (int i = 0; i < 4; ++i) {
        out << " | " << store.counts[i] << ":";
        for (const std::string& entry : store.lists[i])
            out << " [" << entry.substr(0, 40) << (entry.size() > 40 ? "..." : "") << "]";
    }
    return out;
}
