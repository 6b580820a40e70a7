#pragma once

// The palette for Windows: a small always-on-top window with the five
// drawing parameters. Every change the user makes is written at once to the
// exchange file; the rules are the session's, and this window is their
// native Win32 front end.

#include <memory>
#include <string>

#include <windows.h>

#include "PaletteSession.h"
#include "PaletteView.h"

class TForm1 final : private PaletteView {
public:
    // Hidden, at its designed place; owner = the application window.
    TForm1(HINSTANCE instance, HWND owner);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND handle() const { return m_window; }
    // The start-up of the palette's first showing; a copy that does not run
    // closes without ever appearing.
    void FormShow();

private:
    struct Parts;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void create(HINSTANCE instance, HWND owner);
    void close();
    void fitToDpi(UINT dpi, const RECT& suggested);

    void Button1Click();
    void Button2Click();
    void ComboBox1Change();
    void ComboBox2Select();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();

    void moveWindow(PaletteWindow window, std::optional<std::int32_t> left, std::optional<std::int32_t> top) override;
    WindowPlaces places() const override;
    PanelSizes panelSizes() const override;
    void placePanels(const PaletteArrangement& arrangement) override;
    void reloadList(std::size_t list) override;
    void showText(std::size_t list, const std::string& text) override;
    void showBasePoint(int item) override;
    void closePalette() override;
    void flushExchangeFileIn(std::chrono::milliseconds delay) override;
    bool listsItself() const override;

    HWND m_window = nullptr;
    std::unique_ptr<Parts> m_parts;
    PaletteSession m_session;
};

extern TForm1* Form1;
