// The settings dialog of k731z.exe in this process: its frame around the
// designed client area, its place in the frame's outer corner, a move to a
// monitor of another DPI, and the division field that takes no input method.

#include <memory>
#include <utility>

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <imm.h>

#include "Unit3z.h"
#include "WindowFixture.h"

namespace {

constexpr int kListBox3 = 303;
constexpr int kEdit1 = 201;
constexpr int kEdit5 = 205;

BOOL CALLBACK findId(HWND window, LPARAM found)
{
    auto& [id, hwnd] = *reinterpret_cast<std::pair<int, HWND>*>(found);
    if (GetDlgCtrlID(window) != id)
        return TRUE;
    hwnd = window;
    return FALSE;
}

class SettingsDialog : public testing::Test {
protected:
    void SetUp() override
    {
        m_palette = CreateTestWindow(Api::Wide, u"palette", WS_OVERLAPPEDWINDOW, 0, nullptr);
        ASSERT_NE(m_palette, nullptr);
        m_dialog = std::make_unique<TForm2>(GetModuleHandleW(nullptr), m_palette);
    }
    void TearDown() override
    {
        m_dialog.reset();
        DestroyWindow(m_palette);
    }

    // A showing that the close box ends as soon as it has begun.
    void showOnce()
    {
        PostMessageW(m_dialog->handle(), WM_CLOSE, 0, 0);
        m_dialog->ShowModal(m_palette);
    }
    HWND control(int id) const
    {
        std::pair<int, HWND> found { id, nullptr };
        EnumChildWindows(m_dialog->handle(), findId, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    RECT clientRect() const
    {
        RECT client;
        GetClientRect(m_dialog->handle(), &client);
        return client;
    }
    // A control's place in its parent's client area.
    RECT placeOf(int id) const
    {
        RECT place;
        GetWindowRect(control(id), &place);
        MapWindowPoints(nullptr, GetParent(control(id)), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    HWND m_palette = nullptr;
    std::unique_ptr<TForm2> m_dialog;
};

TEST_F(SettingsDialog, ItsFrameCornerMovesWhereItIsToldAndStaysWhereNotTold)
{
    m_dialog->moveTo(-40, 1200);
    EXPECT_EQ(m_dialog->place().x, -40);
    EXPECT_EQ(m_dialog->place().y, 1200);
    m_dialog->moveTo(std::nullopt, 30);
    EXPECT_EQ(m_dialog->place().x, -40);
    EXPECT_EQ(m_dialog->place().y, 30);
    RECT frame;
    GetWindowRect(m_dialog->handle(), &frame);
    EXPECT_EQ(frame.left, -40) << "the outer corner, not the client area's";
    EXPECT_EQ(clientRect().right, 338);
    EXPECT_EQ(clientRect().bottom, 283);
}

// Windows tells a window that moved to a monitor of another DPI; the
// controls take their places and font for it, and the frame's corner, the
// place the preset file keeps, stays.
TEST_F(SettingsDialog, AMoveToAMonitorOfAnotherDpiScalesTheFormAroundItsCorner)
{
    showOnce();
    m_dialog->moveTo(100, 80);
    RECT suggested { 0, 0, 600, 500 };
    SendMessageW(m_dialog->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(m_dialog->place().x, 100);
    EXPECT_EQ(m_dialog->place().y, 80);
    EXPECT_EQ(clientRect().right, 507);
    EXPECT_EQ(clientRect().bottom, 425);
    const RECT list = placeOf(kListBox3);
    EXPECT_EQ(list.left, 0);
    EXPECT_EQ(list.top, 24);
    EXPECT_EQ(list.right - list.left, 206);
    EXPECT_EQ(list.bottom - list.top, 278) << "each edge scaled, so that controls that touch still touch";
}

TEST_F(SettingsDialog, TheDivisionFieldAloneTakesNoInputMethod)
{
    showOnce();
    const HIMC division = ImmGetContext(control(kEdit5));
    EXPECT_EQ(division, nullptr);
    const HIMC x = ImmGetContext(control(kEdit1));
    EXPECT_NE(x, nullptr);
    ImmReleaseContext(control(kEdit1), x);
}

} // namespace
