#include "Unit3z.h"

#include <QShowEvent>

#include "ByteListBox.h"
#include "FormFont.h"
#include "PresetEditing.h"
#include "QtDialogControls.h"
#include "QtText.h"
#include "WindowIcon.h"
#include "WindowTitle.h"
#include "ui_Unit3z.h"

// The dialog's icon as compiled-in image data: read from a file or a
// resource, it would load the toolkit's image format plugins to find its kind.
#include "settings.xpm"

TForm2* Form2 = nullptr;

namespace {

// Where the dialog opens until the preset file gives another place, and its
// client area, as its form gives them.
constexpr QPoint kDesignedPosition(193, 115);
constexpr QSize kDesignedSize(338, 283);

} // namespace

// The controls are built at the first showing, since most runs never open
// the dialog; what the window system and the preset file see of it (its
// title, size, place and icon) is set now and stays the same.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setFont(FormFont());
    setWindowTitle(ToQString(kWindowTitle));
    setWindowIcon(WindowIcon(settings_xpm));
    setFixedSize(kDesignedSize);
    move(kDesignedPosition);
}

void TForm2::buildControls()
{
    if (m_ui)
        return;
    m_ui = std::make_unique<Ui::TForm2>();
    m_ui->setupUi(this);
    m_controls = std::make_unique<QtDialogControls>(*m_ui);

    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    for (QObject* button : { m_ui->Button3, m_ui->Button8, m_ui->Button13, m_ui->Button18 })
        wireSharedButton(button, &TForm2::Button3Click);
    for (QObject* button : { m_ui->Button4, m_ui->Button9, m_ui->Button14, m_ui->Button19 })
        wireSharedButton(button, &TForm2::Button4Click);
    for (QObject* button : { m_ui->Button5, m_ui->Button10, m_ui->Button15, m_ui->Button20 })
        wireSharedButton(button, &TForm2::Button5Click);
    connect(m_ui->ListBox1, &ByteListBox::userSelected, this, &TForm2::ListBox1Click);
    connect(m_ui->ListBox2, &ByteListBox::userSelected, this, &TForm2::ListBox2Click);
    connect(m_ui->ListBox3, &ByteListBox::userSelected, this, &TForm2::ListBox3Click);
    connect(m_ui->ListBox4, &ByteListBox::userSelected, this, &TForm2::ListBox4Click);
    connect(m_ui->Button6, &QPushButton::clicked, this, &TForm2::Button6Click);
    connect(m_ui->Button7, &QPushButton::clicked, this, &TForm2::Button7Click);
    connect(m_ui->Button11, &QPushButton::clicked, this, &TForm2::Button11Click);
    connect(m_ui->Button12, &QPushButton::clicked, this, &TForm2::Button12Click);
    connect(m_ui->Button16, &QPushButton::clicked, this, &TForm2::Button16Click);
    connect(m_ui->Button17, &QPushButton::clicked, this, &TForm2::Button17Click);
    connect(m_ui->Button21, &QPushButton::clicked, this, &TForm2::Button21Click);
    connect(m_ui->Button22, &QPushButton::clicked, this, &TForm2::Button22Click);
}

TForm2::~TForm2() = default;

void TForm2::wireSharedButton(QObject* button, void (TForm2::*handler)(QObject*))
{
    connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this,
        [this, button, handler] { (this->*handler)(button); });
}

void TForm2::ShowModal()
{
    exec();
}

// Before the toolkit shows the children, so that they are built by then.
void TForm2::setVisible(bool visible)
{
    if (visible)
        buildControls();
    QDialog::setVisible(visible);
}

void TForm2::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TForm2::FormShow()
{
    Accepted = false;
    FillDialog(controls(), OffsetText, SizeText, DivisionText, ChamferText);
}

void TForm2::Button1Click()
{
    StoreDialog(controls());
    Accepted = true;
    accept();
}

void TForm2::Button2Click()
{
    Accepted = false;
    reject();
}

const DialogControls& TForm2::controls() const
{
    return m_controls->controls();
}

void TForm2::ShowOffsetItem(const std::string& text)
{
    ShowPairItem(controls().offset, text);
}

void TForm2::ShowSizeItem(const std::string& text)
{
    ShowPairItem(controls().size, text);
}

void TForm2::ShowDivisionItem(const std::string& text)
{
    ::ShowDivisionItem(controls().division, text);
}

void TForm2::ShowChamferItem(const std::string& text)
{
    ShowPairItem(controls().chamfer, text);
}

ListControl* TForm2::listOf(QObject* sender) const
{
    return ListOfTag(controls(), sender->property("Tag").toInt());
}

void TForm2::Button3Click(QObject* sender)
{
    MoveSelected(listOf(sender), -1);
}

void TForm2::Button4Click(QObject* sender)
{
    MoveSelected(listOf(sender), 1);
}

void TForm2::Button5Click(QObject* sender)
{
    DeleteSelected(listOf(sender));
}

void TForm2::ListBox1Click()
{
    ShowSelected(controls().offset);
}

void TForm2::ListBox2Click()
{
    ShowSelected(controls().size);
}

void TForm2::ListBox3Click()
{
    ShowSelected(controls().division);
}

void TForm2::ListBox4Click()
{
    ShowSelected(controls().chamfer);
}

void TForm2::Button6Click()
{
    AddPair(controls().offset);
}

void TForm2::Button7Click()
{
    EditPair(controls().offset);
}

void TForm2::Button11Click()
{
    AddPair(controls().size);
}

void TForm2::Button12Click()
{
    EditPair(controls().size);
}

void TForm2::Button16Click()
{
    AddDivision(controls().division);
}

void TForm2::Button17Click()
{
    EditDivision(controls().division);
}

void TForm2::Button21Click()
{
    AddPair(controls().chamfer);
}

void TForm2::Button22Click()
{
    EditPair(controls().chamfer);
}
