/*
 * Keeps the group's state in the buttons themselves, with no copy of the checked index. Clicks,
 * arrow keys and setItemIndex all end in check(), which rewrites the mark and the Tab stop of
 * every button. Each button has two hooks: one on its own messages, for the arrow keys, and one at
 * its parent, for clicks.
 */
#include "RadioGroup.h"

namespace winui {

RadioGroup::RadioGroup(std::vector<HWND> items)
{
    m_items.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Item item { items[i], nullptr, nullptr };
        // The handlers capture the index and not the item, which is moved into m_items below.
        item.keys = std::make_unique<Subclass>(items[i], [this, i](UINT message, WPARAM wParam, LPARAM lParam) {
            return onItemMessage(i, message, wParam, lParam);
        });
        item.clicks = std::make_unique<Notifications>(items[i], [this, i](UINT code, LPARAM) {
            if (code == BN_CLICKED)
                check(static_cast<int>(i));
        });
        m_items.push_back(std::move(item));
    }
    // Checks what is already checked, so as to set the Tab stops from the start.
    check(itemIndex());
}

int RadioGroup::itemIndex() const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (SendMessageW(m_items[i].button, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    // Of three items, 7 becomes 2 and -1 stays -1; an empty group gives -1 for any index from 0
    // up.
    check(index < static_cast<int>(m_items.size()) ? index : static_cast<int>(m_items.size()) - 1);
}

// Only the checked item is a Tab stop, or the first when none is checked.
void RadioGroup::check(int index)
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const HWND button = m_items[i].button;
        const bool checked = static_cast<int>(i) == index;
        SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        const bool tabStop = checked || (index < 0 && i == 0);
        const LONG style = GetWindowLongW(button, GWL_STYLE);
        SetWindowLongW(button, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void RadioGroup::step(std::size_t from, int by)
{
    const auto count = static_cast<int>(m_items.size());
    // Adding count keeps the remainder from going negative: of three items, 0 stepped by -1 gives
    // 2, and 2 stepped by 1 gives 0.
    const int to = (static_cast<int>(from) + by + count) % count;
    SetFocus(m_items[static_cast<std::size_t>(to)].button);
    check(to);
}

// The group takes the arrow keys itself, so that they go in item order
// whatever the items' places and the controls around them.
LRESULT RadioGroup::onItemMessage(std::size_t item, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Subclass& hook = *m_items[item].keys;
    // Without DLGC_WANTARROWS, IsDialogMessageW would use the arrow keys itself and no WM_KEYDOWN
    // would arrive for them.
    if (message == WM_GETDLGCODE)
        return hook.next(message, wParam, lParam) | DLGC_WANTARROWS;
    if (message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            step(item, -1);
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            step(item, 1);
            return 0;
        default:
            break;
        }
    }
    return hook.next(message, wParam, lParam);
}

} // namespace winui
