#include "Unit1z.h"

#include <span>
#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "ByteComboBox.h"
#include "FormFont.h"
#include "LineFile.h"
#include "PresetFile.h"
#include "QtText.h"
#include "Unit2z.h"
#include "Unit3z.h"
#include "ui_Unit1z.h"

TForm1* Form1 = nullptr;

namespace {

// GetWindowTextA into a buffer of 256 bytes, 255 of them offered.
constexpr int kTitleBufferCount = 255;
// Where the palette stands until the preset file gives another place.
constexpr QPoint kDesignedPosition(196, 104);
// How long a copy waits for the window system to show its own window.
constexpr int kShowTimeoutMs = 5000;

bool windowSystemListsWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QStringLiteral("xcb") || platform == QStringLiteral("windows");
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::TForm1>())
{
    // The font first: set after the controls, it would lay every one out again.
    setFont(FormFont());
    m_ui->setupUi(this);
    m_caption = ToCp932(windowTitle());
    move(kDesignedPosition);
    setFixedSize(size());
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(m_ui->ComboBox1, &ByteComboBox::userChanged, this, &TForm1::ComboBox1Change);
    connect(m_ui->ComboBox2, &ByteComboBox::userChanged, this, &TForm1::ComboBox2Select);
    connect(m_ui->ComboBox3, &ByteComboBox::userChanged, this, &TForm1::ComboBox3Change);
    connect(m_ui->ComboBox4, &ByteComboBox::userChanged, this, &TForm1::ComboBox4Change);
    connect(m_ui->ComboBox5, &ByteComboBox::userChanged, this, &TForm1::ComboBox5Change);
}

TForm1::~TForm1() = default;

void TForm1::FormShow()
{
    formShowFor(ExecutablePath());
}

void TForm1::formShowFor(const std::string& executablePath)
{
    ExeDir = FolderOf(executablePath);
    ExchangeFileName = ExeDir + kExchangeFileName;
    m_presetFileName = ReplaceExtension(executablePath, ".dat");
    // A copy that finds another already running closes before it ever appears.
    countTitleWindows();
    if (TitleCount > 0) {
        ++TitleCount;
        close();
        return;
    }
    showForCount();
    countTitleWindows();
    if (TitleCount >= 2) {
        close();
        return;
    }
    LoadPresetFile(presetFileToUse());
    ArrangePalette();
    ReadExchangeFile(ExchangeFileName);
    ShowCurrentValues();
}

// Every running copy is counted by its palette, so this one must be visible
// to the window system before it counts. It is shown outside the screen; its
// moves to its place, and its size, reach the window system together once
// start-up is done, so it appears once, where it belongs.
void TForm1::showForCount()
{
    const QPoint designed = pos();
    const QRect desktop = screen()->virtualGeometry();
    move(desktop.right() + 1, desktop.bottom() + 1);
    show();
    bool visible = !windowSystemListsWindows();
    QElapsedTimer waited;
    waited.start();
    while (!visible && waited.elapsed() < kShowTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        visible = platform::IsWindowVisible(static_cast<platform::WindowHandle>(winId()));
        if (!visible)
            QThread::msleep(1);
    }
    move(designed);
}

void TForm1::countTitleWindows()
{
    TitleCount = 0;
    platform::EnumWindows(&TForm1::CountTitleWindows, 0);
}

bool TForm1::CountTitleWindows(platform::WindowHandle window, std::intptr_t)
{
    if (platform::GetWindowOwner(window) != 0 || !platform::IsWindowVisible(window))
        return true;
    if (platform::GetWindowTextA(window, kTitleBufferCount) == Form1->m_caption)
        ++Form1->TitleCount;
    return true;
}

// The exchange file would be the preset file under an executable named k731;
// it then stays the drawing command's, and no presets are kept.
std::string TForm1::presetFileToUse() const
{
    return m_presetFileName == ExchangeFileName ? std::string() : m_presetFileName;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
    emit Closed();
}

void TForm1::FormClose()
{
    if (TitleCount != 1)
        return;
    SavePresetFile(presetFileToUse());
    ClearPresets();
}

void TForm1::LoadPresetFile(const std::string& path)
{
    if (path.empty()) {
        ClearPresets();
        return;
    }
    const WindowPositions positions = LoadPresets(path);
    if (positions.paletteLeft)
        move(*positions.paletteLeft, y());
    if (positions.paletteTop)
        move(x(), *positions.paletteTop);
    if (Form2 && positions.dialogLeft)
        Form2->move(*positions.dialogLeft, Form2->y());
    if (Form2 && positions.dialogTop)
        Form2->move(Form2->x(), *positions.dialogTop);
}

void TForm1::SavePresetFile(const std::string& path)
{
    if (path.empty())
        return;
    const QPoint dialog = Form2 ? Form2->pos() : QPoint();
    SavePresets(path, x(), y(), dialog.x(), dialog.y());
}

void TForm1::ReadExchangeFile(const std::string& path)
{
    m_current = ReadExchangeValues(path);
}

void TForm1::WriteExchangeFile(const std::string& path)
{
    WriteExchangeValues(path, m_current);
}

// The window system keeps the frame; the client area takes the panels,
// stacked when vertical, side by side when horizontal.
void TForm1::ArrangePalette()
{
    const bool vertical = ScreenType != 0;
    int left = 0;
    int top = 0;
    int widest = 0;
    int tallest = 0;
    for (QFrame* panel : { m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5, m_ui->Panel6 }) {
        panel->move(vertical ? 0 : left, vertical ? top : 0);
        left += panel->width();
        top += panel->height();
        widest = std::max(widest, panel->width());
        tallest = std::max(tallest, panel->height());
    }
    setFixedSize(vertical ? QSize(widest, top) : QSize(left, tallest));
    // Each list is "(無指定)" and then its presets.
    for (const PresetList& preset : PresetLists) {
        const std::span<const std::string> entries = PresetEntries(preset);
        std::vector<std::string> items;
        items.reserve(entries.size() + 1);
        items.push_back(kUnspecified);
        items.insert(items.end(), entries.begin(), entries.end());
        findChild<ByteComboBox*>(QLatin1StringView(preset.comboBox))->setItems(std::move(items));
    }
}

void TForm1::ShowCurrentValues()
{
    m_ui->ComboBox1->setBytes(m_current.OffsetText);
    m_ui->ComboBox2->setCurrentIndex(m_current.BasePoint >= 0 && m_current.BasePoint <= 8 ? m_current.BasePoint : -1);
    m_ui->ComboBox3->setBytes(m_current.SizeText);
    m_ui->ComboBox4->setBytes(m_current.DivisionText);
    m_ui->ComboBox5->setBytes(m_current.ChamferText);
}

void TForm1::ComboBox1Change()
{
    m_current.OffsetText = m_ui->ComboBox1->bytes();
    WriteExchangeFile(ExchangeFileName);
}

void TForm1::ComboBox2Select()
{
    m_current.BasePoint = m_ui->ComboBox2->currentIndex();
    WriteExchangeFile(ExchangeFileName);
}

void TForm1::ComboBox3Change()
{
    m_current.SizeText = m_ui->ComboBox3->bytes();
    WriteExchangeFile(ExchangeFileName);
}

void TForm1::ComboBox4Change()
{
    m_current.DivisionText = m_ui->ComboBox4->bytes();
    WriteExchangeFile(ExchangeFileName);
}

void TForm1::ComboBox5Change()
{
    m_current.ChamferText = m_ui->ComboBox5->bytes();
    WriteExchangeFile(ExchangeFileName);
}

void TForm1::Button1Click()
{
    Form2->OffsetText = m_current.OffsetText;
    Form2->SizeText = m_current.SizeText;
    Form2->DivisionText = m_current.DivisionText;
    Form2->ChamferText = m_current.ChamferText;
    // The dialog lies above the palette while it is open.
    setStaysOnTop(false);
    Form2->ShowModal();
    setStaysOnTop(true);
    if (Form2->Accepted)
        ArrangePalette();
}

// Through the window handle: changing the widget's flags would recreate the window.
void TForm1::setStaysOnTop(bool onTop)
{
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void TForm1::Button2Click()
{
    close();
}
