#pragma once

// "[Tovel] k731：四角の作図" in code page 932: the title of every window of
// the program, and the name by which a running copy is known.

#include <string>

inline const std::string kWindowTitle = "[Tovel] k731\x81\x46\x8E\x6C\x8A\x70\x82\xCC\x8D\xEC\x90\x7D";
