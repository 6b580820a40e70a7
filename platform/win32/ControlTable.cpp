/*
 * Creates child windows from tables of specs and keeps each handle beside a pointer to its spec,
 * by which it is later found by name or placed again. Rescaling starts from the designed place,
 * not the current one, so rounding does not build up over repeated moves between monitors.
 */
#include "ControlTable.h"

#include "Panel.h"

namespace winui {

void Controls::add(HWND parent, std::span<const ControlSpec> table, HFONT font)
{
    // CreateWindowExW fails for a class that is not registered yet, so this comes before the loop.
    RegisterPanelClass();
    const UINT dpi = DpiOf(parent);
    for (const ControlSpec& spec : table) {
        const RECT place = ScaledRect(spec.place, dpi);
        // For a child window the menu argument carries the control id.
        const HWND window = CreateWindowExW(spec.exStyle, spec.className, spec.caption, spec.style | WS_CHILD,
            place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), GetModuleHandleW(nullptr), nullptr);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        m_entries.push_back({ &spec, window });
    }
}

HWND Controls::find(std::string_view name) const
{
    // Where a name occurs twice, the control added first is found.
    for (const Entry& entry : m_entries) {
        if (name == entry.spec->name)
            return entry.window;
    }
    return nullptr;
}

void Controls::rescale(UINT dpi, HFONT font) const
{
    for (const Entry& entry : m_entries) {
        // The font first: a drop-down list takes its height from it, and its
        // list's height from the place.
        SendMessageW(entry.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        const RECT place = ScaledRect(entry.spec->place, dpi);
        SetWindowPos(entry.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace winui
