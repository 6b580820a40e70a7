#pragma once

// The system's own texts as the tests expect them, spelled out once and
// independently of the program's constants, so that a wrong constant there
// fails a test here.

#include <string>

namespace texts {

// "[Tovel] k731：四角の作図", the window title, in UTF-8 as X11 reports it...
inline const std::string kTitle = "[Tovel] k731：四角の作図";
// ...and in code page 932.
inline const std::string kTitleCp932 = "[Tovel] k731\x81\x46\x8E\x6C\x8A\x70\x82\xCC\x8D\xEC\x90\x7D";
// "[Tovel]k731：四角の作図", the exchange file's first line: no blank after the bracket.
inline const std::string kHeader = "[Tovel]k731\x81\x46\x8E\x6C\x8A\x70\x82\xCC\x8D\xEC\x90\x7D";
// "(無指定)", the text of a value that was never set.
inline const std::string kUnspecified = "(\x96\xB3\x8E\x77\x92\xE8)";

} // namespace texts
