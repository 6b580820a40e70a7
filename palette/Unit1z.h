#pragma once

// The palette: a small always-on-top window with the five drawing parameters.
// Every change the user makes is written at once to the exchange file.

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "ExchangeFile.h"
#include "WindowList.h"

namespace Ui {
class TForm1;
}
class FramePlacement;

class TForm1 final : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The start-up of the palette's first showing, for this executable.
    void FormShow();
    void formShowFor(const std::string& executablePath);

    void ReadExchangeFile(const std::string& path);
    void WriteExchangeFile(const std::string& path);
    void LoadPresetFile(const std::string& path);
    void SavePresetFile(const std::string& path);
    void ArrangePalette();
    void ShowCurrentValues();

    const ExchangeValues& currentValues() const { return m_current; }

signals:
    // The palette has closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
    void Button1Click();
    void Button2Click();
    void ComboBox1Change();
    void ComboBox2Select();
    void ComboBox3Change();
    void ComboBox4Change();
    void ComboBox5Change();

    static bool CountTitleWindows(platform::WindowHandle window, std::intptr_t param);
    void countTitleWindows();
    void showInPlace();
    FramePlacement* dialogPlacement();
    void setStaysOnTop(bool onTop);
    std::string presetFileToUse() const;

    std::unique_ptr<Ui::TForm1> m_ui;
    std::string ExchangeFileName;
    std::string m_presetFileName;
    // A preset file that loading could read only in part, which this run must not replace.
    std::string m_presetFileReadInPart;
    bool m_exchangeWritten = false; // by this run, which must put it on the disk at the end
    ExchangeValues m_current; // OffsetText, BasePoint, SizeText, DivisionText, ChamferText
    std::int32_t TitleCount = 0;
    std::string m_caption; // the caption's bytes, as the window list reports titles
    FramePlacement* m_placement; // owned by the palette
    QPointer<FramePlacement> m_dialogPlacement; // owned by the dialog
};

extern TForm1* Form1;
