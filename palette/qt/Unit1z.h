#pragma once

// The palette: a small always-on-top window with the five drawing parameters.
// Every change the user makes is written at once to the exchange file; the
// rules are the session's, and this window is their Qt front end.

#include <array>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "PaletteSession.h"
#include "PaletteView.h"

namespace Ui {
class TForm1;
}
class ByteComboBox;
class QFrame;
class FramePlacement;

class TForm1 final : public QWidget, private PaletteView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The start-up of the palette's first showing, for this executable.
    void FormShow();
    void formShowFor(const std::string& executablePath);

    void SavePresetFile(const std::string& path) { m_session.SavePresetFile(path); }
    void ArrangePalette() { m_session.ArrangePalette(); }

    const ExchangeValues& currentValues() const { return m_session.currentValues(); }
    // The close path, once, when the X server can no longer be asked.
    void closeWithoutDisplay() { m_session.ClosingWithoutDisplay(); }

signals:
    // The palette has closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    ByteComboBox* presetList(std::size_t list) const;
    std::array<QFrame*, 6> panels() const;
    void showInPlace();
    FramePlacement* dialogPlacement() const;
    void setStaysOnTop(bool onTop);

    std::unique_ptr<Ui::TForm1> m_ui;
    PaletteSession m_session;
    FramePlacement* m_placement; // owned by the palette
    mutable QPointer<FramePlacement> m_dialogPlacement; // owned by the dialog
    bool m_placesAsked = false; // the session is to learn the windows' places
};

extern TForm1* Form1;
