#pragma once

// The text that a program puts on the X clipboard, read from outside it, as
// another program pasting it would.

#include <functional>
#include <string>

// Takes the clipboard from whoever holds it, runs copy (keys that make the
// program copy), waits for the program to take the clipboard and returns
// the text it offers, in UTF-8; "<no copy>" when none is offered in time.
std::string CopiedText(const std::string& display, const std::function<void()>& copy);
