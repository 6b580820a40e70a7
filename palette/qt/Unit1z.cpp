#include "Unit1z.h"

#include <array>
#include <utility>

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>

#include "ByteComboBox.h"
#include "FormFont.h"
#include "FramePlacement.h"
#include "LineFile.h"
#include "PresetItems.h"
#include "QtText.h"
#include "Unit2z.h"
#include "Unit3z.h"
#include "WindowIcon.h"
#include "WindowTitle.h"
#include "ui_Unit1z.h"

// The palette's icon as compiled-in image data: read from a file or a
// resource, it would load the toolkit's image format plugins to find its kind.
#include "palette.xpm"

TForm1* Form1 = nullptr;

namespace {

// Where the palette stands until the preset file gives another place.
constexpr QPoint kDesignedPosition(196, 104);

} // namespace

// Always on top from its first showing on (see showInPlace).
TForm1::TForm1(QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_session(*this)
    , m_placement(new FramePlacement(this))
{
    // The font first: set after the controls, it would lay every one out again.
    setFont(FormFont());
    m_ui->setupUi(this);
    setWindowTitle(ToQString(kWindowTitle));
    setWindowIcon(WindowIcon(palette_xpm));
    move(kDesignedPosition);
    setFixedSize(size());
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (std::size_t list = 0; list < PresetLists.size(); ++list)
        presetList(list)->setItemModel(new PresetItems(PresetLists[list], presetList(list)));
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

// A copy that does not run closes before it ever appears.
void TForm1::formShowFor(const std::string& executablePath)
{
    if (!m_session.FormShow(executablePath))
        return;
    showInPlace();
    installEventFilter(this);
    if (Form2)
        Form2->installEventFilter(this);
    m_session.WindowsMoved();
}

// The drop-down lists of the store's lists, in the store's order.
ByteComboBox* TForm1::presetList(std::size_t list) const
{
    const std::array<ByteComboBox*, 4> lists = { m_ui->ComboBox1, m_ui->ComboBox3, m_ui->ComboBox4, m_ui->ComboBox5 };
    return lists.at(list);
}

// Mapped once, already arranged, with its frame's corner on its place. The
// always-on-top state is asked for once the window is mapped, as a change
// that the window manager can undo while the dialog is open: IceWM keeps a
// state that a window bears when it is mapped.
void TForm1::showInPlace()
{
    m_placement->place();
    show();
    setStaysOnTop(true);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    m_session.Closing();
    QWidget::closeEvent(event);
    emit Closed();
}

// The session keeps the windows' places as they change, for a close once the
// X server is gone. Asked from the event loop, once the placements that
// watch the same events have taken them in.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide) && !std::exchange(m_placesAsked, true))
        QTimer::singleShot(0, this, [this] {
            m_placesAsked = false;
            m_session.WindowsMoved();
        });
    return QWidget::eventFilter(watched, event);
}

void TForm1::moveWindow(PaletteWindow window, std::optional<std::int32_t> left, std::optional<std::int32_t> top)
{
    FramePlacement* target = window == PaletteWindow::Palette ? m_placement : Form2 ? dialogPlacement() : nullptr;
    if (target)
        target->setCorner(left, top);
}

WindowPlaces TForm1::places() const
{
    const platform::ScreenPoint palette = m_placement->corner();
    const platform::ScreenPoint dialog = Form2 ? dialogPlacement()->corner() : platform::ScreenPoint();
    return { { palette.x, palette.y }, { dialog.x, dialog.y } };
}

std::array<QFrame*, 6> TForm1::panels() const
{
    return { m_ui->Panel1, m_ui->Panel2, m_ui->Panel3, m_ui->Panel4, m_ui->Panel5, m_ui->Panel6 };
}

PanelSizes TForm1::panelSizes() const
{
    PanelSizes sizes;
    const auto all = panels();
    for (std::size_t i = 0; i < all.size(); ++i)
        sizes[i] = { all[i]->width(), all[i]->height() };
    return sizes;
}

// The window system keeps the frame; the client area takes the panels.
void TForm1::placePanels(const PaletteArrangement& arrangement)
{
    const auto all = panels();
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->move(arrangement.panels[i].left, arrangement.panels[i].top);
    setFixedSize(arrangement.client.width, arrangement.client.height);
}

void TForm1::reloadList(std::size_t list)
{
    ByteComboBox* box = presetList(list);
    box->changeItems([box] { static_cast<PresetItems*>(box->model())->reload(); });
}

void TForm1::showText(std::size_t list, const std::string& text)
{
    presetList(list)->setBytes(text);
}

void TForm1::showBasePoint(int item)
{
    m_ui->ComboBox2->setCurrentIndex(item);
}

void TForm1::closePalette()
{
    close();
}

void TForm1::flushExchangeFileIn(std::chrono::milliseconds delay)
{
    QTimer::singleShot(delay, this, [this] { m_session.FlushExchangeFile(); });
}

// Its own palette is not shown yet when the copies are counted.
bool TForm1::listsItself() const
{
    return false;
}

void TForm1::ComboBox1Change()
{
    m_session.TextChanged(0, m_ui->ComboBox1->bytes());
}

void TForm1::ComboBox2Select()
{
    m_session.BasePointPicked(m_ui->ComboBox2->currentIndex());
}

void TForm1::ComboBox3Change()
{
    m_session.TextChanged(1, m_ui->ComboBox3->bytes());
}

void TForm1::ComboBox4Change()
{
    m_session.TextChanged(2, m_ui->ComboBox4->bytes());
}

void TForm1::ComboBox5Change()
{
    m_session.TextChanged(3, m_ui->ComboBox5->bytes());
}

void TForm1::Button1Click()
{
    const ExchangeValues& values = m_session.currentValues();
    Form2->OffsetText = values.OffsetText;
    Form2->SizeText = values.SizeText;
    Form2->DivisionText = values.DivisionText;
    Form2->ChamferText = values.ChamferText;
    // Placed again at every showing: the toolkit makes the dialog a new
    // native window each time. It lies above the palette while it is open.
    dialogPlacement()->place();
    setStaysOnTop(false);
    Form2->ShowModal();
    setStaysOnTop(true);
    m_session.SettingsClosed(Form2->Accepted);
}

// Through the window handle: changing the widget's flags would recreate the
// window. The widget's own flags only record it.
void TForm1::setStaysOnTop(bool onTop)
{
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
}

FramePlacement* TForm1::dialogPlacement() const
{
    if (!m_dialogPlacement || m_dialogPlacement->window() != Form2)
        m_dialogPlacement = new FramePlacement(Form2);
    return m_dialogPlacement;
}

void TForm1::Button2Click()
{
    close();
}
