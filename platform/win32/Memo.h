#pragma once

// A read-only memo: a multiline edit (ES_MULTILINE | ES_READONLY, with a
// vertical scroll bar) of code page 932 lines, white as an edit is. In a
// form it is one more Tab stop: Tab and Escape go on to the form, as a
// multiline edit does only in a dialog box. It wants returns: Enter, with
// Ctrl or Shift too, takes its caret to the start of the next line rather
// than to the form's default button.

#include <span>
#include <string>

#include <windows.h>

#include "Subclass.h"

namespace winui {

class Memo final {
public:
    explicit Memo(HWND edit);
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

    HWND handle() const { return m_edit; }
    void setLines(std::span<const std::string> lines);

private:
    HWND m_edit;
    Subclass m_hook;
};

} // namespace winui
