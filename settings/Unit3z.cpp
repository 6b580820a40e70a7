#include "Unit3z.h"

#include <array>

#include <QPixmap>
#include <QShowEvent>

#include "ByteLineEdit.h"
#include "ByteListBox.h"
#include "ClassicRadioGroup.h"
#include "FormFont.h"
#include "MyFunc.h"
#include "Unit2z.h"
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
// "追加登録" never makes a list longer than this.
constexpr int kMaxListItems = 32766;

// A refused entry: the field at fault takes the focus with its text selected.
void refuse(ByteLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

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
    setWindowTitle(QStringLiteral("[Tovel] k731：四角の作図"));
    setWindowIcon(QPixmap(settings_xpm));
    setFixedSize(kDesignedSize);
    move(kDesignedPosition);
}

void TForm2::buildControls()
{
    if (m_ui)
        return;
    m_ui = std::make_unique<Ui::TForm2>();
    m_ui->setupUi(this);
    m_ui->Edit5->setAttribute(Qt::WA_InputMethodEnabled, false);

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
    m_ui->RadioGroup1->setItemIndex(ScreenType);
    for (const PresetList& preset : PresetLists)
        listBox(preset)->setItems(PresetEntries(preset));
    ShowOffsetItem(OffsetText);
    ShowSizeItem(SizeText);
    ShowDivisionItem(DivisionText);
    ShowChamferItem(ChamferText);
}

void TForm2::Button1Click()
{
    ScreenType = m_ui->RadioGroup1->itemIndex();
    for (const PresetList& preset : PresetLists)
        StorePresets(preset, listBox(preset)->items());
    Accepted = true;
    accept();
}

void TForm2::Button2Click()
{
    Accepted = false;
    reject();
}

TForm2::PairTab TForm2::offsetTab() const
{
    return { m_ui->ListBox1, m_ui->Edit1, m_ui->RadioGroup2, m_ui->Edit2, m_ui->RadioGroup3 };
}

TForm2::PairTab TForm2::sizeTab() const
{
    return { m_ui->ListBox2, m_ui->Edit3, m_ui->RadioGroup4, m_ui->Edit4, m_ui->RadioGroup5 };
}

TForm2::PairTab TForm2::chamferTab() const
{
    return { m_ui->ListBox4, m_ui->Edit6, m_ui->RadioGroup6, m_ui->Edit7, m_ui->RadioGroup7 };
}

// A single value stands for X and Y alike.
void TForm2::showPairItem(const PairTab& tab, const std::string& text)
{
    std::array<std::string, 2> parts;
    if (SplitCommaText(text, parts) == 1)
        parts[1] = parts[0];
    std::string value;
    std::int32_t unit = 0;
    SplitValueUnit(parts[0], value, unit);
    tab.xUnit->setItemIndex(unit);
    tab.x->setBytes(value);
    SplitValueUnit(parts[1], value, unit);
    tab.yUnit->setItemIndex(unit);
    tab.y->setBytes(value);
}

void TForm2::ShowOffsetItem(const std::string& text)
{
    showPairItem(offsetTab(), text);
}

void TForm2::ShowSizeItem(const std::string& text)
{
    showPairItem(sizeTab(), text);
}

void TForm2::ShowDivisionItem(const std::string& text)
{
    m_ui->Edit5->setBytes(text);
}

void TForm2::ShowChamferItem(const std::string& text)
{
    showPairItem(chamferTab(), text);
}

ByteListBox* TForm2::listOf(QObject* sender) const
{
    const QString name = QStringLiteral("ListBox") + QString::number(sender->property("Tag").toInt());
    return findChild<ByteListBox*>(name);
}

ByteListBox* TForm2::listBox(const PresetList& preset) const
{
    return findChild<ByteListBox*>(QLatin1StringView(preset.listBox));
}

void TForm2::Button3Click(QObject* sender)
{
    moveSelected(listOf(sender), -1);
}

void TForm2::Button4Click(QObject* sender)
{
    moveSelected(listOf(sender), 1);
}

// The selected item changes place with its neighbour, and the selection
// follows it; at either end of the list nothing happens.
void TForm2::moveSelected(ByteListBox* list, int step)
{
    if (!list || list->count() < 2)
        return;
    const int row = list->selectedRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    list->swap(row, target);
    list->selectRow(target);
}

void TForm2::Button5Click(QObject* sender)
{
    ByteListBox* list = listOf(sender);
    if (!list || list->count() == 0)
        return;
    const int row = list->selectedRow();
    if (row < 0)
        return;
    list->remove(row);
    list->selectRow(-1);
}

void TForm2::ListBox1Click()
{
    if (const int row = m_ui->ListBox1->selectedRow(); row >= 0)
        ShowOffsetItem(m_ui->ListBox1->item(row));
}

void TForm2::ListBox2Click()
{
    if (const int row = m_ui->ListBox2->selectedRow(); row >= 0)
        ShowSizeItem(m_ui->ListBox2->item(row));
}

void TForm2::ListBox3Click()
{
    if (const int row = m_ui->ListBox3->selectedRow(); row >= 0)
        ShowDivisionItem(m_ui->ListBox3->item(row));
}

void TForm2::ListBox4Click()
{
    if (const int row = m_ui->ListBox4->selectedRow(); row >= 0)
        ShowChamferItem(m_ui->ListBox4->item(row));
}

// X is checked before Y; the first field refused takes the focus.
bool TForm2::pairItem(const PairTab& tab, std::string& item) const
{
    std::string x;
    std::string y;
    if (!JoinValueUnit(tab.x->bytes(), tab.xUnit->itemIndex(), x)) {
        refuse(tab.x);
        return false;
    }
    if (!JoinValueUnit(tab.y->bytes(), tab.yUnit->itemIndex(), y)) {
        refuse(tab.y);
        return false;
    }
    item = x + "," + y;
    return true;
}

// A whole number from 2 to 10000 in its plain decimal form, blanks dropped.
bool TForm2::divisionItem(std::string& item) const
{
    const std::string typed = m_ui->Edit5->bytes();
    item = RemoveBlanks(typed);
    const std::int32_t n = StrToIntZero(item);
    if (ExtractDigits(typed).empty() || item.empty() || std::to_string(n) != item || n < 2 || n > 10000) {
        refuse(m_ui->Edit5);
        return false;
    }
    return true;
}

void TForm2::addPair(const PairTab& tab)
{
    std::string item;
    if (tab.list->count() < kMaxListItems && pairItem(tab, item))
        tab.list->append(item);
}

void TForm2::editPair(const PairTab& tab)
{
    const int row = tab.list->selectedRow();
    std::string item;
    if (row >= 0 && pairItem(tab, item))
        tab.list->replace(row, item);
}

void TForm2::Button6Click()
{
    addPair(offsetTab());
}

void TForm2::Button7Click()
{
    editPair(offsetTab());
}

void TForm2::Button11Click()
{
    addPair(sizeTab());
}

void TForm2::Button12Click()
{
    editPair(sizeTab());
}

void TForm2::Button21Click()
{
    addPair(chamferTab());
}

void TForm2::Button22Click()
{
    editPair(chamferTab());
}

void TForm2::Button16Click()
{
    std::string item;
    if (m_ui->ListBox3->count() < kMaxListItems && divisionItem(item))
        m_ui->ListBox3->append(item);
}

void TForm2::Button17Click()
{
    const int row = m_ui->ListBox3->selectedRow();
    std::string item;
    if (row >= 0 && divisionItem(item))
        m_ui->ListBox3->replace(row, item);
}
