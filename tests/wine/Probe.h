#pragma once

// The Linux side of k731_probe.exe: one probe, started under Wine in the
// tests' prefix and kept for the whole run, asked one line at a time
// about the windows of the programs under test. Texts go both ways as
// code page 932 bytes.

#include <string>
#include <vector>

#include "ProgramRun.h"

// A window's handle as the probe writes it (hexadecimal); "0" for none.
using Hwnd = std::string;

struct WindowInfo {
    std::string windowClass;
    int id = 0;
    bool visible = false;
    bool enabled = false;
    bool topmost = false;
    Hwnd owner;
    Hwnd parent;
    int left = 0, top = 0, right = 0, bottom = 0; // the window, on the screen
    int clientX = 0, clientY = 0, clientWidth = 0, clientHeight = 0;
};

// A combo box's or a list box's items and its selected one.
struct ListState {
    int count = 0;
    int current = -1;
    std::vector<std::string> items;
};

class Probe final {
public:
    explicit Probe(const std::vector<std::string>& command);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    bool running() const { return m_out != nullptr; }
    // One answer; empty when the probe did not answer within ten seconds.
    std::string ask(const std::string& line);

    // The top-level windows of that title (code page 932) and class ("*": any).
    std::vector<Hwnd> find(const std::string& title, const std::string& windowClass = "*");
    // The visible top-level windows without owner of that title.
    int count(const std::string& title);
    Hwnd child(const Hwnd& window, int id);
    WindowInfo info(const Hwnd& window);
    std::string text(const Hwnd& window);
    // The same in UTF-8, as the window holds it: a character code page 932
    // lacks is itself, not "?".
    std::string utf8Text(const Hwnd& window);
    // Its items from row `from` on: a cross-process read of every row of
    // a long list would take Wine seconds.
    ListState list(const Hwnd& window, int from = 0);
    // An edit's selection, or a combo box field's: start and end.
    std::pair<int, int> selection(const Hwnd& window);
    int check(const Hwnd& window);
    int tab(const Hwnd& window);
    // The window of the thread of this one that has the keyboard focus, and
    // the thread's active window.
    Hwnd focus(const Hwnd& window);
    Hwnd active(const Hwnd& window);
    // Whether the window lies above the other among the top-level windows.
    bool above(const Hwnd& window, const Hwnd& other);
    // The X window Wine shows the window in, as xdotool names it (decimal).
    std::string xWindow(const Hwnd& window);
    // Posts a command of the window menu, as the task bar does: "close",
    // "minimize" or "restore".
    void sysCommand(const Hwnd& window, const std::string& command);
    // Moves the window's outer corner, as the window system does at the end of a drag.
    void move(const Hwnd& window, int x, int y);
    // Puts a UTF-8 text on the Wine session's clipboard.
    void putOnClipboard(const std::string& utf8);

private:
    // The next line it answers, without its line end; empty after the timeout.
    std::string readLine(int timeoutMs);

    pid_t m_pid = -1;
    int m_in = -1;
    std::FILE* m_out = nullptr;
};

std::string Hex(const std::string& bytes);
std::string Unhex(const std::string& text);
