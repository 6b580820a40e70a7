#include "Unit1z.h"

#include <array>
#include <climits>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "CaptionFit.h"
#include "Colours.h"
#include "ControlTable.h"
#include "Dpi.h"
#include "EditableComboBox.h"
#include "FixedComboBox.h"
#include "FocusKeeper.h"
#include "FormFont.h"
#include "InputMethod.h"
#include "LineFile.h"
#include "Monitors.h"
#include "PaletteForm.h"
#include "PushButton.h"
#include "Unit2z.h"
#include "Unit3z.h"
#include "WideText.h"
#include "WindowReach.h"
#include "WindowTitle.h"

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"K731zPalette";
constexpr int kIconResource = 1;
constexpr UINT_PTR kFlushTimer = 1;
// Where the palette stands until the preset file gives another place, and
// the client area it has until it is arranged.
constexpr POINT kDesignedPosition { 196, 104 };
constexpr SIZE kDesignedClient { 272, 287 };
// A fixed single border with the system menu and the minimise box.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

void registerClass(HINSTANCE instance, WNDPROC procedure)
{
    static const bool registered = [instance, procedure] {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.hbrBackground = winui::BrushOf(winui::kWhite);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

// Where the stored place would leave its title bar out of reach (on a
// monitor since unplugged, say), the palette comes inside the nearest
// monitor's work area.
void bringWithinReach(HWND window)
{
    const RECT outer = windowRect(window);
    POINT client {};
    ClientToScreen(window, &client);
    const platform::ScreenRect frame { outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top };
    const platform::ScreenRect titleBar { outer.left, outer.top, frame.width, client.y - outer.top };
    const platform::ScreenPoint corner = platform::ReachableCorner(frame, titleBar, platform::Monitors());
    if (corner.x != outer.left || corner.y != outer.top)
        SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A push button that has the focus is the default one, as in a dialog box,
// framed so, and Enter presses it.
void defaultWhileFocused(HWND button, UINT code)
{
    if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
        SendMessageW(button, BM_SETSTYLE, code == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

} // namespace

// The controls of the form and the kit's hold on them, made once the window is.
struct TForm1::Parts {
    Parts(TForm1& form, HWND window)
        : font(std::make_unique<winui::FormFont>(winui::DpiOf(window)))
        , controls(makeControls(window, font->handle()))
        , comboBox1(find("ComboBox1"))
        , comboBox2(find("ComboBox2"))
        , comboBox3(find("ComboBox3"))
        , comboBox4(find("ComboBox4"))
        , comboBox5(find("ComboBox5"))
        , button1(find("Button1"), [&form] { form.Button1Click(); })
        , button2(find("Button2"), [&form] { form.Button2Click(); })
        , default1(button1.handle(), [this](UINT code, LPARAM) { defaultWhileFocused(button1.handle(), code); })
        , default2(button2.handle(), [this](UINT code, LPARAM) { defaultWhileFocused(button2.handle(), code); })
    {
        comboBox1.onUserChanged([&form](const std::string&) { form.ComboBox1Change(); });
        comboBox2.onUserSelected([&form](int) { form.ComboBox2Select(); });
        comboBox3.onUserChanged([&form](const std::string&) { form.ComboBox3Change(); });
        comboBox4.onUserChanged([&form](const std::string&) { form.ComboBox4Change(); });
        comboBox5.onUserChanged([&form](const std::string&) { form.ComboBox5Change(); });
        const std::span<const char* const> basePoints = paletteform::BasePoints();
        comboBox2.setItems(std::vector<std::string>(basePoints.begin(), basePoints.end()));
        comboBox2.setItemIndex(0);
        winui::DisableInputMethod(comboBox2.handle());
    }

    static winui::Controls makeControls(HWND window, HFONT font)
    {
        winui::Controls made;
        made.add(window, paletteform::Panels(), font);
        for (int panel = 0; panel < paletteform::kPanelCount; ++panel) {
            const HWND parent = made.find(paletteform::Panels()[static_cast<std::size_t>(panel)].name);
            winui::SetBackground(parent, winui::kWhite);
            made.add(parent, paletteform::PanelControls(panel), font);
        }
        for (const char* header : paletteform::Headers())
            winui::SetBackground(made.find(header), winui::kSkyBlue);
        fitCaptions(made, font);
        return made;
    }

    static void fitCaptions(const winui::Controls& controls, HFONT font)
    {
        for (int panel = 0; panel < paletteform::kPanelCount; ++panel) {
            for (const winui::ControlSpec& spec : paletteform::PanelControls(panel)) {
                if (spec.className == std::wstring_view(WC_STATICW))
                    winui::FitCaption(controls.find(spec.name), font);
            }
        }
    }

    HWND find(const char* name) const { return controls.find(name); }

    // The drop-down lists of the store's lists, in the store's order.
    winui::EditableComboBox& presetList(std::size_t list)
    {
        const std::array<winui::EditableComboBox*, 4> lists = { &comboBox1, &comboBox3, &comboBox4, &comboBox5 };
        return *lists.at(list);
    }

    std::unique_ptr<winui::FormFont> font;
    winui::Controls controls;
    winui::EditableComboBox comboBox1;
    winui::FixedComboBox comboBox2;
    winui::EditableComboBox comboBox3;
    winui::EditableComboBox comboBox4;
    winui::EditableComboBox comboBox5;
    winui::PushButton button1;
    winui::PushButton button2;
    winui::Notifications default1;
    winui::Notifications default2;
};

TForm1::TForm1(HINSTANCE instance, HWND owner)
    : m_session(*this)
{
    create(instance, owner);
}

TForm1::~TForm1()
{
    m_parts.reset();
    if (m_window)
        DestroyWindow(m_window);
}

// Always on top from its first showing on; the frame around the designed
// client area, which the arrangement replaces before it is shown.
void TForm1::create(HINSTANCE instance, HWND owner)
{
    registerClass(instance, &TForm1::procedure);
    RECT frame { 0, 0, kDesignedClient.cx, kDesignedClient.cy };
    AdjustWindowRectEx(&frame, kStyle, FALSE, WS_EX_TOPMOST);
    m_window
        = CreateWindowExW(WS_EX_TOPMOST, kClassName, winui::WideOf(kWindowTitle).c_str(), kStyle, kDesignedPosition.x,
            kDesignedPosition.y, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, this);
    m_parts = std::make_unique<Parts>(*this, m_window);
}

LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->onMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (winui::KeepFocus(m_window, message, wParam))
        return 0;
    switch (message) {
    case WM_COMMAND:
        // Enter on the focused button comes to the form as the button's
        // click; the kit hears it where the button's clicks go, at its panel.
        // Enter and Escape elsewhere come as IDOK and IDCANCEL, which the
        // palette has no button for.
        if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && GetParent(reinterpret_cast<HWND>(lParam)) != m_window)
            SendMessageW(GetParent(reinterpret_cast<HWND>(lParam)), WM_COMMAND, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // Minimised, the program goes to its task bar button, which the
        // application window is; the palette is hidden with it and comes back
        // when it is restored.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(GetWindow(m_window, GW_OWNER), SW_MINIMIZE);
            return 0;
        }
        break;
    // The default button is the focused one; the dialog keys ask the form.
    case DM_GETDEFID:
        if (const HWND focus = GetFocus(); focus == m_parts->button1.handle() || focus == m_parts->button2.handle())
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    // The session ends the process once this returns: the close path now.
    case WM_ENDSESSION:
        if (wParam)
            m_session.Closing();
        return 0;
    case WM_TIMER:
        if (wParam == kFlushTimer) {
            KillTimer(m_window, kFlushTimer);
            m_session.FlushExchangeFile();
            return 0;
        }
        break;
    // Windows keeps a window within its screen's size; the horizontal palette
    // may be wider, as it is designed.
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMaxTrackSize = { SHRT_MAX, SHRT_MAX };
        return 0;
    case WM_DPICHANGED:
        fitToDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

// Every way of closing ends here, once; then the program ends.
void TForm1::close()
{
    m_session.Closing();
    PostQuitMessage(0);
}

// Moved to a monitor of another DPI: the controls and the font at their
// designed sizes for it, the panels arranged again, where Windows suggests.
void TForm1::fitToDpi(UINT dpi, const RECT& suggested)
{
    auto font = std::make_unique<winui::FormFont>(dpi);
    m_parts->controls.rescale(dpi, font->handle());
    Parts::fitCaptions(m_parts->controls, font->handle());
    m_parts->font = std::move(font);
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placePanels(ArrangePanels(ScreenType, panelSizes()));
}

void TForm1::FormShow()
{
    if (!m_session.FormShow(ExecutablePath()))
        return;
    bringWithinReach(m_window);
    ShowWindow(m_window, SW_SHOW);
}

// A move that changes nothing is not made: each costs the window system a
// round trip, at start too.
void TForm1::moveWindow(PaletteWindow window, std::optional<std::int32_t> left, std::optional<std::int32_t> top)
{
    if (!left && !top)
        return;
    if (window == PaletteWindow::Dialog) {
        if (Form2)
            Form2->moveTo(left, top);
        return;
    }
    const RECT now = windowRect(m_window);
    if (left.value_or(now.left) == now.left && top.value_or(now.top) == now.top)
        return;
    SetWindowPos(m_window, nullptr, left.value_or(now.left), top.value_or(now.top), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowPlaces TForm1::places() const
{
    const RECT palette = windowRect(m_window);
    const POINT dialog = Form2 ? Form2->place() : POINT {};
    return { { palette.left, palette.top }, { dialog.x, dialog.y } };
}

PanelSizes TForm1::panelSizes() const
{
    PanelSizes sizes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const RECT panel = windowRect(m_parts->find(paletteform::Panels()[i].name));
        sizes[i] = { panel.right - panel.left, panel.bottom - panel.top };
    }
    return sizes;
}

// The window system keeps the frame; the client area takes the panels.
void TForm1::placePanels(const PaletteArrangement& arrangement)
{
    HDWP moves = BeginDeferWindowPos(static_cast<int>(arrangement.panels.size()));
    for (std::size_t i = 0; i < arrangement.panels.size() && moves; ++i) {
        moves = DeferWindowPos(moves, m_parts->find(paletteform::Panels()[i].name), nullptr, arrangement.panels[i].left,
            arrangement.panels[i].top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves)
        EndDeferWindowPos(moves);
    const RECT outer = windowRect(m_window);
    RECT client {};
    GetClientRect(m_window, &client);
    const int frameWidth = outer.right - outer.left - client.right;
    const int frameHeight = outer.bottom - outer.top - client.bottom;
    SetWindowPos(m_window, nullptr, 0, 0, frameWidth + arrangement.client.width,
        frameHeight + arrangement.client.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::reloadList(std::size_t list)
{
    const std::span<const std::string> entries = PresetEntries(PresetLists.at(list));
    std::vector<std::string> items;
    items.reserve(entries.size() + 1);
    items.push_back(kUnspecified);
    items.insert(items.end(), entries.begin(), entries.end());
    m_parts->presetList(list).setItems(std::move(items));
}

void TForm1::showText(std::size_t list, const std::string& text)
{
    m_parts->presetList(list).setBytes(text);
}

void TForm1::showBasePoint(int item)
{
    m_parts->comboBox2.setItemIndex(item);
}

void TForm1::closePalette()
{
    SendMessageW(m_window, WM_CLOSE, 0, 0);
}

void TForm1::flushExchangeFileIn(std::chrono::milliseconds delay)
{
    SetTimer(m_window, kFlushTimer, static_cast<UINT>(delay.count()), nullptr);
}

// The application window bears the title, has no owner and is shown before
// the palette's first showing, so the count finds it.
bool TForm1::listsItself() const
{
    return IsWindowVisible(GetWindow(m_window, GW_OWNER)) != FALSE;
}

void TForm1::ComboBox1Change()
{
    m_session.TextChanged(0, m_parts->comboBox1.bytes());
}

void TForm1::ComboBox2Select()
{
    m_session.BasePointPicked(m_parts->comboBox2.itemIndex());
}

void TForm1::ComboBox3Change()
{
    m_session.TextChanged(1, m_parts->comboBox3.bytes());
}

void TForm1::ComboBox4Change()
{
    m_session.TextChanged(2, m_parts->comboBox4.bytes());
}

void TForm1::ComboBox5Change()
{
    m_session.TextChanged(3, m_parts->comboBox5.bytes());
}

// The dialog is owned by the application window, not by the palette: under
// Wine a window that owns another is never made topmost again. While it is
// open the palette, disabled by it, is out of the topmost layer, so that the
// dialog lies above it; then the palette returns to that layer and is the
// active window again, its focused control kept.
void TForm1::Button1Click()
{
    if (!Form2)
        return;
    const ExchangeValues& values = m_session.currentValues();
    Form2->OffsetText = values.OffsetText;
    Form2->SizeText = values.SizeText;
    Form2->DivisionText = values.DivisionText;
    Form2->ChamferText = values.ChamferText;
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(m_window, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    Form2->ShowModal(m_window);
    SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, keep);
    SetActiveWindow(m_window);
    m_session.SettingsClosed(Form2->Accepted);
}

void TForm1::Button2Click()
{
    SendMessageW(m_window, WM_CLOSE, 0, 0);
}
