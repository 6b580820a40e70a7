#include "PageControl.h"

#include <utility>

#include <commctrl.h>

namespace winui {

PageControl::PageControl(HWND tabs, std::span<const wchar_t* const> captions, std::vector<HWND> pages)
    : m_tabs(tabs)
    , m_pages(std::move(pages))
    , m_hook(tabs,
          [this](UINT message, WPARAM wParam, LPARAM lParam) {
              const LRESULT result = m_hook.next(message, wParam, lParam);
              // Only a new size: setting the region moves the window too.
              if (message == WM_WINDOWPOSCHANGED
                  && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) == 0)
                  fitToArea();
              return result;
          })
    , m_notifications(tabs,
          [this](UINT code, LPARAM) {
              if (code == TCN_SELCHANGE)
                  showPage();
          })
    , m_accessKeys(GetAncestor(tabs, GA_ROOT), [this](wchar_t key) { return selectByKey(key); })
{
    for (std::size_t i = 0; i < captions.size(); ++i) {
        TCITEMW item {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(captions[i]);
        SendMessageW(m_tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        m_keys.push_back(AccessKeyOf(captions[i]));
    }
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pageHooks.push_back(
            std::make_unique<Subclass>(m_pages[i], [this, i](UINT message, WPARAM wParam, LPARAM lParam) {
                return onPageMessage(i, message, wParam, lParam);
            }));
    }
    fitToArea();
    showPage();
}

int PageControl::index() const
{
    return static_cast<int>(SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0));
}

void PageControl::setIndex(int index)
{
    SendMessageW(m_tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    showPage();
}

// The page shown first, then the others hidden, so that the area is never bare.
void PageControl::showPage()
{
    const auto shown = static_cast<std::size_t>(index());
    if (shown < m_pages.size())
        ShowWindow(m_pages[shown], SW_SHOWNA);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (i != shown)
            ShowWindow(m_pages[i], SW_HIDE);
    }
}

// The page area within the tab control.
RECT PageControl::pageArea() const
{
    RECT area;
    GetClientRect(m_tabs, &area);
    SendMessageW(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

// The tab control's window becomes its tab row and the frame around the
// page area, without the area itself, where the pages lie below it.
void PageControl::fitToArea()
{
    RECT whole;
    GetClientRect(m_tabs, &whole);
    const RECT area = pageArea();
    const HRGN frame = CreateRectRgnIndirect(&whole);
    const HRGN inside = CreateRectRgnIndirect(&area);
    CombineRgn(frame, frame, inside, RGN_DIFF);
    DeleteObject(inside);
    SetWindowRgn(m_tabs, frame, TRUE);
    for (const HWND page : m_pages)
        SetWindowPos(page, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A page placed anywhere goes over the page area, in its parent's coordinates.
LRESULT PageControl::onPageMessage(std::size_t page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING) {
        auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
        RECT area = pageArea();
        MapWindowPoints(m_tabs, GetParent(m_pages[page]), reinterpret_cast<POINT*>(&area), 2);
        position.x = area.left;
        position.y = area.top;
        position.cx = area.right - area.left;
        position.cy = area.bottom - area.top;
        position.flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
    }
    return m_pageHooks[page]->next(message, wParam, lParam);
}

bool PageControl::selectByKey(wchar_t key)
{
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] != 0 && SameKey(m_keys[i], key)) {
            setIndex(static_cast<int>(i));
            SetFocus(m_tabs);
            return true;
        }
    }
    return false;
}

} // namespace winui
