#include "Unit1z.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QWindow>

#include "ByteComboBox.h"
#include "FormFont.h"
#include "FramePlacement.h"
#include "LineFile.h"
#include "PresetFile.h"
#include "PresetItems.h"
#include "QtText.h"
#include "SingleInstance.h"
#include "Unit2z.h"
#include "Unit3z.h"
#include "ui_Unit1z.h"

// The palette's icon as compiled-in image data: read from a file or a
// resource, it would load the toolkit's image format plugins to find its kind.
#include "palette.xpm"

TForm1* Form1 = nullptr;

namespace {

// GetWindowTextA into a buffer of 256 bytes, 255 of them offered.
constexpr int kTitleBufferCount = 255;
// Where the palette stands until the preset file gives another place.
constexpr QPoint kDesignedPosition(196, 104);

} // namespace

// Always on top from its first showing on (see showInPlace).
TForm1::TForm1(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_placement(new FramePlacement(this))
{
    // The font first: set after the controls, it would lay every one out again.
    setFont(FormFont());
    m_ui->setupUi(this);
    setWindowIcon(QPixmap(palette_xpm));
    m_caption = ToCp932(windowTitle());
    move(kDesignedPosition);
    setFixedSize(size());
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (const PresetList& preset : PresetLists) {
        auto* list = findChild<ByteComboBox*>(QLatin1StringView(preset.comboBox));
        list->setItemModel(new PresetItems(preset, list));
    }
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
    // Without the executable's folder no file is touched, rather than files
    // of the same names in the current folder.
    ExchangeFileName = ExeDir.empty() ? std::string() : ExeDir + kExchangeFileName;
    m_presetFileName = ExeDir.empty() ? std::string() : ReplaceExtension(executablePath, ".dat");
    // A copy that does not run closes before it ever appears.
    countTitleWindows();
    if (TitleCount >= 2) {
        close();
        return;
    }
    // Only the copy that runs removes them: to any other copy they may be
    // the running copy's, still being written.
    RemoveStaleTemporaries(ExeDir);
    LoadPresetFile(presetFileToUse());
    ArrangePalette();
    ReadExchangeFile(ExchangeFileName);
    ShowCurrentValues();
    showInPlace();
}

// The copies started on one desktop agree, atomically, on the one that
// runs; it counts for itself, and every other visible window without owner
// that bears the title counts too. Its own palette is not shown yet.
void TForm1::countTitleWindows()
{
    TitleCount = 0;
    const platform::InstanceClaim claim = platform::ClaimInstance(m_caption);
    if (claim == platform::InstanceClaim::Lost) {
        TitleCount = 2;
        return;
    }
    platform::EnumWindows(&TForm1::CountTitleWindows, 0);
    if (claim == platform::InstanceClaim::Won)
        ++TitleCount;
}

// Mapped once, already arranged, with its frame's corner on its place. The
// always-on-top state is asked for once the window is mapped, as a change
// that the window manager can undo while the dialog is open: IceWM keeps a
// state that a window bears when it is mapped.
void TForm1::showInPlace()
{
    m_placement->place(pos());
    show();
    setStaysOnTop(true);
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
    // Written to the cache on every change, the exchange file goes to the
    // disk once, when the palette closes, the session's end included.
    if (m_exchangeWritten)
        MakeDurable(ExchangeFileName);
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
    const PresetLoad loaded = LoadPresets(path);
    m_presetFileReadInPart = loaded.complete ? std::string() : path;
    const WindowPositions& positions = loaded.positions;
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
    if (path.empty() || path == m_presetFileReadInPart)
        return;
    const QPoint palette = m_placement->corner();
    const QPoint dialog = Form2 ? dialogPlacement()->corner() : QPoint();
    SavePresets(path, palette.x(), palette.y(), dialog.x(), dialog.y());
}

void TForm1::ReadExchangeFile(const std::string& path)
{
    m_current = path.empty() ? ExchangeValues() : ReadExchangeValues(path);
}

void TForm1::WriteExchangeFile(const std::string& path)
{
    if (path.empty())
        return;
    WriteExchangeValues(path, m_current);
    m_exchangeWritten = true;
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
    for (const PresetList& preset : PresetLists) {
        auto* list = findChild<ByteComboBox*>(QLatin1StringView(preset.comboBox));
        list->changeItems([list] { static_cast<PresetItems*>(list->model())->reload(); });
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
    // Placed again at every showing: the toolkit makes the dialog a new
    // native window each time. It lies above the palette while it is open.
    FramePlacement* placement = dialogPlacement();
    placement->place(placement->corner());
    setStaysOnTop(false);
    Form2->ShowModal();
    setStaysOnTop(true);
    if (Form2->Accepted)
        ArrangePalette();
}

// Through the window handle: changing the widget's flags would recreate the
// window. The widget's own flags only record it.
void TForm1::setStaysOnTop(bool onTop)
{
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
}

FramePlacement* TForm1::dialogPlacement()
{
    if (!m_dialogPlacement || m_dialogPlacement->window() != Form2)
        m_dialogPlacement = new FramePlacement(Form2);
    return m_dialogPlacement;
}

void TForm1::Button2Click()
{
    close();
}
