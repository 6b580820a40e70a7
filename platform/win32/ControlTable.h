#pragma once

// A form's controls from tables of their designed properties: class,
// control id, numbered name, style, place at 96 dpi and caption. Each
// table is made under one parent, in table order, which is also the order
// of the Tab key. The tables must live as long as the controls (static
// tables do).

#include <span>
#include <string_view>
#include <vector>

#include <windows.h>

#include "Dpi.h"

namespace winui {

struct ControlSpec {
    const wchar_t* className;
    int id;
    const char* name; // as the form names it: "ComboBox1"
    DWORD style; // WS_CHILD is added
    DWORD exStyle;
    Place place;
    const wchar_t* caption;
};

class Controls final {
public:
    // Makes the table's controls under the parent, at the parent's DPI, in the font.
    void add(HWND parent, std::span<const ControlSpec> table, HFONT font);
    // The control of that name, or null.
    HWND find(std::string_view name) const;
    // Every control at its place for the DPI, in the font: after the
    // window has moved to a monitor of another DPI.
    void rescale(UINT dpi, HFONT font) const;

private:
    struct Entry {
        const ControlSpec* spec;
        HWND window;
    };
    std::vector<Entry> m_entries;
};

} // namespace winui
