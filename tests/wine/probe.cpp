// k731_probe.exe: reads the windows and controls of other processes from
// outside, with standard messages only, for the Wine process tests. It
// answers one line for each line it is given on its standard input:
//
//   find TITLE CLASS   the top-level windows of that title and class ("*"
//                      for any): "N HWND..."
//   count TITLE        the visible top-level windows without owner of that
//                      title, as the one-running-copy rule counts them: "N"
//   child HWND ID      the descendant with that control id, or 0
//   info HWND          "class=NAME id=N visible=0|1 enabled=0|1 topmost=0|1
//                      owner=HWND parent=HWND rect=L,T,R,B client=X,Y,W,H"
//   text HWND          WM_GETTEXT
//   wtext HWND         WM_GETTEXT as UTF-16LE, each code unit's two bytes
//                      in hexadecimal: a character code page 932 lacks too
//   list HWND [FROM]   a combo or list box: "COUNT CURSEL TEXT...", the
//                      texts of the rows from FROM on (0 unless given)
//   selection HWND     an edit, or a combo box's field: "START END"
//   check HWND         BM_GETCHECK
//   tab HWND           a tab control: "CURSEL COUNT"
//   focus HWND         the focused and the active window of the window's
//                      thread: "FOCUS ACTIVE"
//   above HWND OTHER   whether the window lies above the other in the
//                      order of the top-level windows: 1 or 0
//   xwindow HWND       the X window that Wine shows the window in
//                      (hexadecimal), or 0
//   syscommand HWND C  posts the window menu's command C (close, minimize
//                      or restore), as the task bar does: "ok"
//   move HWND X Y      moves the window's outer corner to X, Y: "ok"
//   clipboard TEXT     puts the text, UTF-8 in hexadecimal, on the clipboard
//                      of the Wine session: "ok"
//
// Handles are hexadecimal. Texts are given and answered as their code page
// 932 bytes in hexadecimal, "-" for the empty text. A window that does not
// answer within five seconds gives "error timeout".

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include "Cp932.h"

namespace {

std::string hex(const std::string& bytes)
{
    if (bytes.empty())
        return "-";
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string unhex(const std::string& text)
{
    std::string bytes;
    if (text == "-")
        return bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string handle(HWND window)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

HWND toHandle(const std::string& text)
{
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(text.c_str(), nullptr, 16)));
}

std::string cp932(const std::wstring& text)
{
    return Utf16ToCp932(std::u16string(text.begin(), text.end()));
}

// A message to another process's window, given up on if it does not answer.
std::optional<LRESULT> ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

struct Timeout { };

LRESULT must(std::optional<LRESULT> result)
{
    if (!result)
        throw Timeout();
    return *result;
}

std::wstring windowText(HWND window)
{
    const auto length = static_cast<std::size_t>(must(ask(window, WM_GETTEXTLENGTH)));
    std::wstring text(length + 1, L'\0');
    const auto got = must(ask(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::string className(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool isComboBox(HWND window)
{
    return lstrcmpiA(className(window).c_str(), "ComboBox") == 0;
}

struct Found {
    std::optional<std::string> title; // bytes, or none for any
    std::string windowClass; // or "*"
    bool counting = false;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM param)
{
    auto& found = *reinterpret_cast<Found*>(param);
    if (found.counting && (GetWindow(window, GW_OWNER) || !IsWindowVisible(window)))
        return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if ((!found.title || cp932(text) == *found.title)
        && (found.windowClass == "*" || className(window) == found.windowClass))
        found.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> topLevel(const std::string& title, const std::string& windowClass, bool counting)
{
    Found found { title == "*" ? std::nullopt : std::optional<std::string>(unhex(title)), windowClass, counting, {} };
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK findChild(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<ChildSearch*>(param);
    if (GetDlgCtrlID(window) != search.id)
        return TRUE;
    search.found = window;
    return FALSE;
}

std::string info(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    RECT client {};
    GetClientRect(window, &client);
    POINT origin {};
    ClientToScreen(window, &origin);
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    std::ostringstream out;
    out << "class=" << className(window) << " id=" << GetDlgCtrlID(window)
        << " visible=" << (IsWindowVisible(window) ? 1 : 0) << " enabled=" << (IsWindowEnabled(window) ? 1 : 0)
        << " topmost=" << ((exStyle & WS_EX_TOPMOST) ? 1 : 0) << " owner=" << handle(GetWindow(window, GW_OWNER))
        << " parent=" << handle(GetAncestor(window, GA_PARENT)) << " rect=" << rect.left << ',' << rect.top << ','
        << rect.right << ',' << rect.bottom << " client=" << origin.x << ',' << origin.y << ',' << client.right << ','
        << client.bottom;
    return out.str();
}

std::string list(HWND window, LRESULT from)
{
    const bool combo = isComboBox(window);
    const UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT getCurrent = combo ? CB_GETCURSEL : LB_GETCURSEL;
    const UINT getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    const auto count = must(ask(window, getCount));
    std::string answer = std::to_string(count) + " " + std::to_string(must(ask(window, getCurrent)));
    for (LRESULT i = from; i < count; ++i) {
        const auto length = must(ask(window, getLength, static_cast<WPARAM>(i)));
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        const auto got = must(ask(window, getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data())));
        text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
        answer += " " + hex(cp932(text));
    }
    return answer;
}

// EM_GETSEL and CB_GETEDITSEL answer in their result when given no pointers.
std::string selection(HWND window)
{
    const auto packed = static_cast<DWORD>(must(ask(window, isComboBox(window) ? CB_GETEDITSEL : EM_GETSEL)));
    return std::to_string(LOWORD(packed)) + " " + std::to_string(HIWORD(packed));
}

std::string focus(HWND window)
{
    GUITHREADINFO thread {};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
        return "error no thread";
    return handle(thread.hwndFocus) + " " + handle(thread.hwndActive);
}

std::string above(HWND window, HWND other)
{
    for (HWND below = GetWindow(window, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT)) {
        if (below == other)
            return "1";
    }
    return "0";
}

// Wine keeps each window's X window in this property of the window.
std::string xWindow(HWND window)
{
    return handle(static_cast<HWND>(GetPropW(window, L"__wine_x11_whole_window")));
}

std::string sysCommand(HWND window, const std::string& command)
{
    const WPARAM code = command == "close" ? SC_CLOSE : command == "minimize" ? SC_MINIMIZE : SC_RESTORE;
    return PostMessageW(window, WM_SYSCOMMAND, code, 0) ? "ok" : "error not posted";
}

std::string move(HWND window, int x, int y)
{
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) ? "ok"
                                                                                                 : "error not moved";
}

// Wine's clipboard is the session's: a text put on an X display's clipboard
// from outside reaches a Wine program only when the session follows that
// display.
std::string putOnClipboard(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (static_cast<std::size_t>(length) + 1) * sizeof(wchar_t));
    if (!memory)
        return "error no memory";
    auto* text = static_cast<wchar_t*>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text, length);
    text[length] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return "error clipboard taken";
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(memory);
    return put ? "ok" : "error not put";
}

std::string joined(const std::vector<HWND>& windows)
{
    std::string answer = std::to_string(windows.size());
    for (const HWND window : windows)
        answer += " " + handle(window);
    return answer;
}

std::string answer(const std::string& line)
{
    std::istringstream in(line);
    std::string command;
    std::string first;
    std::string second;
    std::string third;
    in >> command >> first >> second >> third;
    if (command == "clipboard")
        return putOnClipboard(unhex(first));
    const HWND window = toHandle(first);
    if (command == "find")
        return joined(topLevel(first, second.empty() ? "*" : second, false));
    if (command == "count")
        return std::to_string(topLevel(first, "*", true).size());
    if (command == "child") {
        ChildSearch search { std::atoi(second.c_str()), nullptr };
        EnumChildWindows(window, findChild, reinterpret_cast<LPARAM>(&search));
        return handle(search.found);
    }
    if (!IsWindow(window))
        return "error no window " + first;
    if (command == "info")
        return info(window);
    if (command == "text")
        return hex(cp932(windowText(window)));
    if (command == "wtext") {
        const std::wstring text = windowText(window);
        std::string bytes;
        for (const wchar_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>((unit >> 8) & 0xFF);
        }
        return hex(bytes);
    }
    if (command == "list")
        return list(window, std::atoi(second.c_str()));
    if (command == "selection")
        return selection(window);
    if (command == "check")
        return std::to_string(must(ask(window, BM_GETCHECK)));
    if (command == "tab")
        return std::to_string(must(ask(window, TCM_GETCURSEL))) + " "
            + std::to_string(must(ask(window, TCM_GETITEMCOUNT)));
    if (command == "focus")
        return focus(window);
    if (command == "above")
        return above(window, toHandle(second));
    if (command == "xwindow")
        return xWindow(window);
    if (command == "syscommand")
        return sysCommand(window, second);
    if (command == "move")
        return move(window, std::atoi(second.c_str()), std::atoi(third.c_str()));
    return "error unknown command " + command;
}

} // namespace

int main()
{
    // Lines end with LF alone, as the Linux side reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        std::string reply;
        try {
            reply = answer(line);
        } catch (const Timeout&) {
            reply = "error timeout";
        }
        std::fputs((reply + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
