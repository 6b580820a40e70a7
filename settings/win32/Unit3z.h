#pragma once

// The settings dialog for Windows: the palette's orientation and the four
// preset lists, edited on copies and stored back into the preset store
// only on OK.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

class TForm2 final {
public:
    TForm2(HINSTANCE instance, HWND owner); // hidden; owner = the application window
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;
    HWND handle() const;
    // Modal above the palette (disabled meanwhile); returns once closed by OK, Cancel, Esc or the
    // close box. Brings the dialog on screen by the reachability rule at each showing.
    void ShowModal(HWND palette);
    bool Accepted = false;
    std::string OffsetText, SizeText, DivisionText, ChamferText;
    // The frame's outer corner in screen pixels: moved (a coordinate not given stays), and where it
    // stands shown, or last stood.
    void moveTo(std::optional<std::int32_t> left, std::optional<std::int32_t> top);
    POINT place() const;

private:
    struct Window;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void buildControls();
    void wireButtons();
    void runModalLoop();
    void close();

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click(HWND sender);
    void Button4Click(HWND sender);
    void Button5Click(HWND sender);
    void ListBox1Click();
    void ListBox2Click();
    void ListBox3Click();
    void ListBox4Click();
    void Button6Click();
    void Button7Click();
    void Button11Click();
    void Button12Click();
    void Button16Click();
    void Button17Click();
    void Button21Click();
    void Button22Click();

    std::unique_ptr<Window> m_window;
};
extern TForm2* Form2;
