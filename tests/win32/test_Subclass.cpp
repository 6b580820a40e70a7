// The kit's hooks on a window: the newest sees a message first and passes
// it on to the older ones and then to the window's own procedure; the
// window gets its own procedure back when the last hook goes, in any order;
// and a window destroyed under its hooks leaves them harmless.

#include <memory>
#include <string>
#include <vector>

#include <windows.h>
#include <gtest/gtest.h>

#include "Subclass.h"
#include "WindowFixture.h"

namespace {

// A private message that the window's own procedure answers with 0 and the
// hooks mark on their way through.
constexpr UINT kProbe = WM_APP + 7;

struct Hooked {
    std::string trail;
    std::vector<std::unique_ptr<winui::Subclass>> hooks;

    void hook(HWND window, char mark)
    {
        hooks.push_back(std::make_unique<winui::Subclass>(
            window, [this, mark, hook = hooks.size()](UINT message, WPARAM wParam, LPARAM lParam) {
                if (message == kProbe)
                    trail += mark;
                return hooks[hook]->next(message, wParam, lParam) + (message == kProbe ? 1 : 0);
            }));
    }
};

HWND makeWindow()
{
    return CreateTestWindow(Api::Wide, u"subclass", WS_OVERLAPPED, 0, nullptr);
}

TEST(Subclass, NewestHookFirstThenOlderThenTheWindow)
{
    const HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    {
        Hooked hooked;
        hooked.hook(window, 'a');
        hooked.hook(window, 'b');
        hooked.hook(window, 'c');
        EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 3);
        EXPECT_EQ(hooked.trail, "cba");
    }
    DestroyWindow(window);
}

TEST(Subclass, LastHookGoneGivesTheWindowItsProcedureBackInAnyOrder)
{
    for (const std::vector<int>& order : { std::vector { 0, 1 }, std::vector { 1, 0 } }) {
        SCOPED_TRACE(order[0]);
        const HWND window = makeWindow();
        ASSERT_NE(window, nullptr);
        const LONG_PTR own = GetWindowLongPtrW(window, GWLP_WNDPROC);
        Hooked hooked;
        hooked.hook(window, 'a');
        hooked.hook(window, 'b');
        EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), own);
        const char left = order[0] == 0 ? 'b' : 'a';
        hooked.hooks[static_cast<std::size_t>(order[0])].reset();
        EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 1);
        EXPECT_EQ(hooked.trail, std::string(1, left));
        hooked.hooks[static_cast<std::size_t>(order[1])].reset();
        EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), own);
        EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 0);
        DestroyWindow(window);
    }
}

TEST(Subclass, WindowDestroyedUnderItsHooksLeavesThemHarmless)
{
    Hooked hooked;
    const HWND window = makeWindow();
    ASSERT_NE(window, nullptr);
    hooked.hook(window, 'a');
    hooked.hook(window, 'b');
    ASSERT_TRUE(DestroyWindow(window));
    const HWND next = makeWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(SendMessageW(next, kProbe, 0, 0), 0);
    EXPECT_EQ(hooked.trail, "");
    hooked.hooks.clear();
    EXPECT_EQ(SendMessageW(next, kProbe, 0, 0), 0);
    DestroyWindow(next);
}

} // namespace
