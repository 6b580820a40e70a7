#pragma once

// The windows of other programs that a starting copy meets, as every window
// system has them: whether each blocks the start, by the count of running
// copies. Each foreign window program (tests/foreign_window.cpp for X11,
// tests/wine/foreign_window.cpp for Windows) takes the title and these options.

#include <string>
#include <vector>

#include "TestTexts.h"

struct ForeignCase {
    const char* name;
    std::string title; // UTF-8
    std::vector<std::string> options;
    bool blocks;
};

inline const std::vector<ForeignCase> kForeignCases = {
    { "exact", texts::kTitle, {}, true },
    { "no_blank", "[Tovel]k731：四角の作図", {}, false },
    { "other_case", "[tovel] k731：四角の作図", {}, false },
    { "hidden", texts::kTitle, { "hidden" }, false },
    { "owned", texts::kTitle, { "owned" }, false },
};
