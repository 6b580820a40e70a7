#pragma once

// A radio group as the classic one behaves: its items are radio buttons
// (BS_RADIOBUTTON) in item order, beside the group box that frames them.
// The group is one Tab stop, its checked item (the first when none is); the
// four arrow keys step to the previous or next item in item order,
// wrapping, and check it; a click, Space or an access key checks an item.

#include <memory>
#include <vector>

#include <windows.h>

#include "Subclass.h"

namespace winui {

class RadioGroup final {
public:
    explicit RadioGroup(std::vector<HWND> items);
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;

    // The checked item, or -1 when none is.
    int itemIndex() const;
    // An index past the last item checks the last one; a negative one, none.
    void setItemIndex(int index);

private:
    struct Item {
        HWND button;
        std::unique_ptr<Subclass> keys;
        std::unique_ptr<Notifications> clicks;
    };

    LRESULT onItemMessage(std::size_t item, UINT message, WPARAM wParam, LPARAM lParam);
    void check(int index);
    void step(std::size_t from, int by);

    std::vector<Item> m_items;
};

} // namespace winui
