#include "Unit3z.h"

#include <array>

#include <QShowEvent>

#include "FormFont.h"
#include "ListItems.h"
#include "MyFunc.h"
#include "RadioGroup.h"
#include "Unit2z.h"
#include "ui_Unit3z.h"

TForm2* Form2 = nullptr;

namespace {

// Where the dialog opens until the preset file gives another place.
constexpr QPoint kDesignedPosition(193, 115);
// "追加登録" never makes a list longer than this.
constexpr int kMaxListItems = 32766;

// A refused entry: the field at fault takes the focus with its text selected.
void refuse(QLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ui(std::make_unique<Ui::TForm2>())
{
    setFont(FormFont());
    m_ui->setupUi(this);
    move(kDesignedPosition);
    setFixedSize(size());
    m_ui->Edit5->setAttribute(Qt::WA_InputMethodEnabled, false);

    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    for (QObject* button : { m_ui->Button3, m_ui->Button8, m_ui->Button13, m_ui->Button18 })
        wireSharedButton(button, &TForm2::Button3Click);
    for (QObject* button : { m_ui->Button4, m_ui->Button9, m_ui->Button14, m_ui->Button19 })
        wireSharedButton(button, &TForm2::Button4Click);
    for (QObject* button : { m_ui->Button5, m_ui->Button10, m_ui->Button15, m_ui->Button20 })
        wireSharedButton(button, &TForm2::Button5Click);
    wireListClick(m_ui->ListBox1, &TForm2::ListBox1Click);
    wireListClick(m_ui->ListBox2, &TForm2::ListBox2Click);
    wireListClick(m_ui->ListBox3, &TForm2::ListBox3Click);
    wireListClick(m_ui->ListBox4, &TForm2::ListBox4Click);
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

// A click, or a move of the selection with the keyboard; the program's own
// changes to a list are made with its selection's signals blocked.
void TForm2::wireListClick(QListView* list, void (TForm2::*handler)())
{
    SetUpList(list);
    connect(list, &QListView::clicked, this, handler);
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, handler);
}

void TForm2::ShowModal()
{
    exec();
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
    SetItemIndex(m_ui->RadioGroup1, ScreenType);
    for (const PresetList& preset : PresetLists)
        SetItems(listBox(preset), PresetEntries(preset));
    ShowOffsetItem(OffsetText);
    ShowSizeItem(SizeText);
    ShowDivisionItem(DivisionText);
    ShowChamferItem(ChamferText);
}

void TForm2::Button1Click()
{
    ScreenType = ItemIndex(m_ui->RadioGroup1);
    for (const PresetList& preset : PresetLists)
        StorePresets(preset, ItemsOf(listBox(preset)));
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
    SetItemIndex(tab.xUnit, unit);
    SetField(tab.x, value);
    SplitValueUnit(parts[1], value, unit);
    SetItemIndex(tab.yUnit, unit);
    SetField(tab.y, value);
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
    SetField(m_ui->Edit5, text);
}

void TForm2::ShowChamferItem(const std::string& text)
{
    showPairItem(chamferTab(), text);
}

QListView* TForm2::listOf(QObject* sender) const
{
    const QString name = QStringLiteral("ListBox") + QString::number(sender->property("Tag").toInt());
    return findChild<QListView*>(name);
}

QListView* TForm2::listBox(const PresetList& preset) const
{
    return findChild<QListView*>(QLatin1StringView(preset.listBox));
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
void TForm2::moveSelected(QListView* list, int step)
{
    if (!list || ItemCount(list) < 2)
        return;
    const int row = SelectedRow(list);
    const int target = row + step;
    if (row < 0 || target < 0 || target >= ItemCount(list))
        return;
    SwapItems(list, row, target);
    SelectRow(list, target);
}

void TForm2::Button5Click(QObject* sender)
{
    QListView* list = listOf(sender);
    if (!list || ItemCount(list) == 0)
        return;
    const int row = SelectedRow(list);
    if (row < 0)
        return;
    RemoveItem(list, row);
    SelectRow(list, -1);
}

void TForm2::ListBox1Click()
{
    if (const int row = SelectedRow(m_ui->ListBox1); row >= 0)
        ShowOffsetItem(ItemAt(m_ui->ListBox1, row));
}

void TForm2::ListBox2Click()
{
    if (const int row = SelectedRow(m_ui->ListBox2); row >= 0)
        ShowSizeItem(ItemAt(m_ui->ListBox2, row));
}

void TForm2::ListBox3Click()
{
    if (const int row = SelectedRow(m_ui->ListBox3); row >= 0)
        ShowDivisionItem(ItemAt(m_ui->ListBox3, row));
}

void TForm2::ListBox4Click()
{
    if (const int row = SelectedRow(m_ui->ListBox4); row >= 0)
        ShowChamferItem(ItemAt(m_ui->ListBox4, row));
}

// X is checked before Y; the first field refused takes the focus.
bool TForm2::pairItem(const PairTab& tab, std::string& item) const
{
    std::string x;
    std::string y;
    if (!JoinValueUnit(FieldBytes(tab.x), ItemIndex(tab.xUnit), x)) {
        refuse(tab.x);
        return false;
    }
    if (!JoinValueUnit(FieldBytes(tab.y), ItemIndex(tab.yUnit), y)) {
        refuse(tab.y);
        return false;
    }
    item = x + "," + y;
    return true;
}

// A whole number from 2 to 10000 in its plain decimal form, blanks dropped.
bool TForm2::divisionItem(std::string& item) const
{
    const std::string typed = FieldBytes(m_ui->Edit5);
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
    if (ItemCount(tab.list) < kMaxListItems && pairItem(tab, item))
        AppendItem(tab.list, item);
}

void TForm2::editPair(const PairTab& tab)
{
    const int row = SelectedRow(tab.list);
    std::string item;
    if (row >= 0 && pairItem(tab, item))
        ReplaceItem(tab.list, row, item);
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
    if (ItemCount(m_ui->ListBox3) < kMaxListItems && divisionItem(item))
        AppendItem(m_ui->ListBox3, item);
}

void TForm2::Button17Click()
{
    const int row = SelectedRow(m_ui->ListBox3);
    std::string item;
    if (row >= 0 && divisionItem(item))
        ReplaceItem(m_ui->ListBox3, row, item);
}
