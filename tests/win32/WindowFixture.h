#pragma once

// Real user32 windows for the tests, made by the A or the W functions, and
// the desktop's windows as the window list enumerates them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

enum class Api { Ansi, Wide };

inline const std::u16string kCaption = u"[Tovel] k731：四角の作図";

// The text in the ANSI code page, or nothing if that cannot hold it.
std::optional<std::string> ToAnsi(const std::u16string& text);

// A window of the tests' own class; 0 if it cannot be made. An Ansi window
// is made with CreateWindowExA from the title in the ANSI code page. A
// window of the W class ends the message loop when it is asked to close.
HWND CreateTestWindow(Api api, const std::u16string& title, DWORD style, DWORD exStyle, HWND parent);

std::vector<HWND> EnumeratedWindows();

// Waits up to a minute for the condition: Wine's first window in a new
// prefix can take seconds.
bool WaitFor(const std::function<bool()>& condition);
