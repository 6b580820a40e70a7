#pragma once

// A page control: a tab control (SysTabControl32) with one page per tab,
// each page a window beside it (a panel) that always lies over its page
// area, wherever it is placed, and of which only the selected tab's is
// shown. The tab control comes before its pages in the Tab order, so it
// lies above them; it is cut to its tab row and frame, so that it does not
// paint over them. Alt with the access key of a tab's caption ("全般(&0)")
// selects that tab from anywhere in the window, as a click on it does.

#include <memory>
#include <span>
#include <vector>

#include <windows.h>

#include "AccessKeys.h"
#include "Subclass.h"

namespace winui {

class PageControl final {
public:
    PageControl(HWND tabs, std::span<const wchar_t* const> captions, std::vector<HWND> pages);
    PageControl(const PageControl&) = delete;
    PageControl& operator=(const PageControl&) = delete;

    HWND handle() const { return m_tabs; }
    int index() const;
    void setIndex(int index);

private:
    LRESULT onPageMessage(std::size_t page, UINT message, WPARAM wParam, LPARAM lParam);
    RECT pageArea() const;
    void showPage();
    void fitToArea();
    bool selectByKey(wchar_t key);

    HWND m_tabs;
    std::vector<wchar_t> m_keys;
    std::vector<HWND> m_pages;
    std::vector<std::unique_ptr<Subclass>> m_pageHooks;
    Subclass m_hook;
    Notifications m_notifications;
    AccessKeys m_accessKeys;
};

} // namespace winui
