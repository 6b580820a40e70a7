#pragma once

// A single-line edit of code page 932 text that keeps the exact bytes the
// program gave it until the user edits it. What the user types or pastes
// shows as the bytes will hold it: one line, with a "?" for each character
// that code page 932 lacks, as the files will have it.

#include <string>

#include <windows.h>

#include "Subclass.h"

namespace winui {

class ByteEdit final {
public:
    explicit ByteEdit(HWND edit);
    ByteEdit(const ByteEdit&) = delete;
    ByteEdit& operator=(const ByteEdit&) = delete;

    HWND handle() const { return m_edit; }
    std::string bytes() const;
    void setBytes(const std::string& bytes);

private:
    void showAsHeld();

    HWND m_edit;
    std::string m_knownBytes;
    bool m_changing = false;
    Notifications m_notifications;
};

} // namespace winui
