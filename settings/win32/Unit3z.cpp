#include "Unit3z.h"

#include <functional>
#include <utility>
#include <vector>

#include "ByteListBox.h"
#include "Colours.h"
#include "ControlTable.h"
#include "DefaultButton.h"
#include "DialogFrame.h"
#include "Dpi.h"
#include "FocusKeeper.h"
#include "FormFont.h"
#include "InputMethod.h"
#include "Memo.h"
#include "MessageLoop.h"
#include "PageControl.h"
#include "PresetEditing.h"
#include "PushButton.h"
#include "Unit3zForm.h"
#include "WideText.h"
#include "Win32DialogControls.h"
#include "WindowTitle.h"

TForm2* Form2 = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"K731zSettings";
constexpr int kIconResource = 1;

// A button's Tag, as the move and delete buttons carry their list's number.
void setTag(HWND button, int tag)
{
    SetWindowLongPtrW(button, GWLP_USERDATA, tag);
}

int tagOf(HWND button)
{
    return static_cast<int>(GetWindowLongPtrW(button, GWLP_USERDATA));
}

} // namespace

struct TForm2::Window {
    HWND handle = nullptr;
    UINT dpi = winui::kDesignedDpi;
    // The controls are made at the first showing, since most runs never
    // open the dialog.
    std::unique_ptr<winui::FormFont> font;
    winui::Controls controls;
    std::unique_ptr<winui::PageControl> pages;
    std::unique_ptr<winui::Memo> memo;
    std::unique_ptr<Win32DialogControls> dialog;
    std::vector<std::unique_ptr<winui::PushButton>> buttons;
    std::unique_ptr<form2::DefaultButton> defaultButton;
    // Where the frame stood when it was last not minimised.
    POINT place = form2::kDesignedPlace;
    bool closing = false;

    void rescale(UINT newDpi);
};

// Hidden, at the designed place until the preset file gives another, with
// what the window system sees of it set now: title, frame and icon.
TForm2::TForm2(HINSTANCE instance, HWND owner)
    : m_window(std::make_unique<Window>())
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hbrBackground = winui::BrushOf(winui::kWhite);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    CreateWindowExW(form2::kExStyle, kClassName, winui::WideOf(kWindowTitle).c_str(), form2::kStyle,
        form2::kDesignedPlace.x, form2::kDesignedPlace.y, 0, 0, owner, nullptr, instance, this);
    m_window->rescale(winui::DpiOf(m_window->handle));
}

TForm2::~TForm2()
{
    if (m_window->handle)
        DestroyWindow(m_window->handle);
}

HWND TForm2::handle() const
{
    return m_window->handle;
}

void TForm2::moveTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top)
{
    const POINT now = place();
    SetWindowPos(m_window->handle, nullptr, left.value_or(now.x), top.value_or(now.y), 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT TForm2::place() const
{
    RECT frame;
    if (IsIconic(m_window->handle) || !GetWindowRect(m_window->handle, &frame))
        return m_window->place;
    return { frame.left, frame.top };
}

// The palette takes no input meanwhile. It is enabled and activated again
// before the dialog is hidden: the activation would otherwise go to the
// dialog's owner, the application window, and keys would reach no form.
void TForm2::ShowModal(HWND palette)
{
    Window& window = *m_window;
    form2::BringWithinReach(window.handle);
    // Sized for the monitor it is now on.
    const UINT dpi = winui::DpiOf(window.handle);
    if (dpi != window.dpi)
        window.rescale(dpi);
    buildControls();
    FormShow();
    EnableWindow(palette, FALSE);
    // Restored if something other than its minimise box left it minimised.
    ShowWindow(window.handle, SW_SHOWNORMAL);
    runModalLoop();
    EnableWindow(palette, TRUE);
    if (IsWindowVisible(palette))
        SetActiveWindow(palette);
    ShowWindow(window.handle, SW_HIDE);
}

void TForm2::runModalLoop()
{
    Window& window = *m_window;
    window.closing = false;
    MSG message;
    while (!window.closing) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // The program ends: the main loop is to see the quit too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        winui::Dispatch(message);
        window.defaultButton->followFocus();
    }
}

void TForm2::close()
{
    m_window->closing = true;
}

void TForm2::buildControls()
{
    Window& window = *m_window;
    if (window.dialog)
        return;
    window.font = std::make_unique<winui::FormFont>(window.dpi);
    form2::AddControls(window.handle, window.controls, window.font->handle());
    window.pages = std::make_unique<winui::PageControl>(
        window.controls.find("PageControl1"), form2::TabCaptions(), form2::Pages(window.controls));
    window.memo = std::make_unique<winui::Memo>(window.controls.find("Memo1"));
    window.memo->setLines(form2::MemoLines());
    window.dialog = std::make_unique<Win32DialogControls>(window.controls);
    winui::DisableInputMethod(window.controls.find("Edit5"));
    window.defaultButton = std::make_unique<form2::DefaultButton>(window.handle, window.controls.find("Button1"));
    wireButtons();
    window.dialog->listBox(1).onUserSelected([this](int) { ListBox1Click(); });
    window.dialog->listBox(2).onUserSelected([this](int) { ListBox2Click(); });
    window.dialog->listBox(3).onUserSelected([this](int) { ListBox3Click(); });
    window.dialog->listBox(4).onUserSelected([this](int) { ListBox4Click(); });
}

void TForm2::wireButtons()
{
    Window& window = *m_window;
    const auto wire = [&](const char* name, std::function<void()> handler) {
        window.buttons.push_back(std::make_unique<winui::PushButton>(window.controls.find(name), std::move(handler)));
    };
    const auto wireShared = [&](std::span<const form2::TaggedButton> buttons, void (TForm2::*handler)(HWND)) {
        for (const form2::TaggedButton& button : buttons) {
            const HWND sender = window.controls.find(button.name);
            setTag(sender, button.tag);
            wire(button.name, [this, sender, handler] { (this->*handler)(sender); });
        }
    };
    wire("Button1", [this] { Button1Click(); });
    wire("Button2", [this] { Button2Click(); });
    wireShared(form2::UpButtons(), &TForm2::Button3Click);
    wireShared(form2::DownButtons(), &TForm2::Button4Click);
    wireShared(form2::DeleteButtons(), &TForm2::Button5Click);
    wire("Button6", [this] { Button6Click(); });
    wire("Button7", [this] { Button7Click(); });
    wire("Button11", [this] { Button11Click(); });
    wire("Button12", [this] { Button12Click(); });
    wire("Button16", [this] { Button16Click(); });
    wire("Button17", [this] { Button17Click(); });
    wire("Button21", [this] { Button21Click(); });
    wire("Button22", [this] { Button22Click(); });
}

LRESULT CALLBACK TForm2::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm2*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->m_window->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm2*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->onMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm2::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    Window& window = *m_window;
    if (winui::KeepFocus(window.handle, message, wParam))
        return 0;
    switch (message) {
    // The dialog keys: Enter (IDOK, or the focused push button's own) and Escape.
    case WM_COMMAND: {
        const auto sender = reinterpret_cast<HWND>(lParam);
        if (LOWORD(wParam) == IDOK)
            Button1Click();
        else if (LOWORD(wParam) == IDCANCEL)
            Button2Click();
        else if (sender && IsChild(window.handle, sender) && HIWORD(wParam) == BN_CLICKED)
            SendMessageW(GetParent(sender), WM_COMMAND, wParam, lParam);
        return 0;
    }
    // Minimised, the program goes to its task bar button, the application
    // window, with the dialog and the palette, and comes back as it was.
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(GetWindow(window.handle, GW_OWNER), SW_MINIMIZE);
            return 0;
        }
        break;
    // The close box and the system menu only hide the dialog.
    case WM_CLOSE:
        close();
        return 0;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
            winui::ColourChild(window.handle, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    case WM_DPICHANGED:
        window.rescale(HIWORD(wParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (!IsIconic(window.handle)) {
            const auto& position = *reinterpret_cast<const WINDOWPOS*>(lParam);
            if ((position.flags & SWP_NOMOVE) == 0)
                window.place = { position.x, position.y };
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window.handle, message, wParam, lParam);
}

// Every control at its place for the DPI, in the font for it, and the frame
// around them; the frame's corner stays where it stands.
void TForm2::Window::rescale(UINT newDpi)
{
    dpi = newDpi;
    if (font) {
        auto scaled = std::make_unique<winui::FormFont>(dpi);
        controls.rescale(dpi, scaled->handle());
        font = std::move(scaled);
    }
    form2::FitFrame(handle, dpi);
}

void TForm2::FormShow()
{
    Accepted = false;
    FillDialog(m_window->dialog->controls(), OffsetText, SizeText, DivisionText, ChamferText);
}

void TForm2::Button1Click()
{
    StoreDialog(m_window->dialog->controls());
    Accepted = true;
    close();
}

void TForm2::Button2Click()
{
    Accepted = false;
    close();
}

void TForm2::Button3Click(HWND sender)
{
    MoveSelected(ListOfTag(m_window->dialog->controls(), tagOf(sender)), -1);
}

void TForm2::Button4Click(HWND sender)
{
    MoveSelected(ListOfTag(m_window->dialog->controls(), tagOf(sender)), 1);
}

void TForm2::Button5Click(HWND sender)
{
    DeleteSelected(ListOfTag(m_window->dialog->controls(), tagOf(sender)));
}

void TForm2::ListBox1Click()
{
    ShowSelected(m_window->dialog->controls().offset);
}

void TForm2::ListBox2Click()
{
    ShowSelected(m_window->dialog->controls().size);
}

void TForm2::ListBox3Click()
{
    ShowSelected(m_window->dialog->controls().division);
}

void TForm2::ListBox4Click()
{
    ShowSelected(m_window->dialog->controls().chamfer);
}

void TForm2::Button6Click()
{
    AddPair(m_window->dialog->controls().offset);
}

void TForm2::Button7Click()
{
    EditPair(m_window->dialog->controls().offset);
}

void TForm2::Button11Click()
{
    AddPair(m_window->dialog->controls().size);
}

void TForm2::Button12Click()
{
    EditPair(m_window->dialog->controls().size);
}

void TForm2::Button16Click()
{
    AddDivision(m_window->dialog->controls().division);
}

void TForm2::Button17Click()
{
    EditDivision(m_window->dialog->controls().division);
}

void TForm2::Button21Click()
{
    AddPair(m_window->dialog->controls().chamfer);
}

void TForm2::Button22Click()
{
    EditPair(m_window->dialog->controls().chamfer);
}
