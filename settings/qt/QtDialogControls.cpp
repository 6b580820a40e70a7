#include "QtDialogControls.h"

#include <array>

#include "ByteLineEdit.h"
#include "ByteListBox.h"
#include "ClassicRadioGroup.h"
#include "ui_Unit3z.h"

namespace {

class ListBoxControl final : public ListControl {
public:
    explicit ListBoxControl(ByteListBox* box)
        : m_box(*box)
    {
    }
    int count() const override { return m_box.count(); }
    std::string item(int row) const override { return m_box.item(row); }
    std::vector<std::string> items() const override
    {
        const auto items = m_box.items();
        return { items.begin(), items.end() };
    }
    void setItems(std::span<const std::string> items) override { m_box.setItems(items); }
    void append(const std::string& item) override { m_box.append(item); }
    void replace(int row, const std::string& item) override { m_box.replace(row, item); }
    void swap(int row, int otherRow) override { m_box.swap(row, otherRow); }
    void remove(int row) override { m_box.remove(row); }
    int selectedRow() const override { return m_box.selectedRow(); }
    void selectRow(int row) override { m_box.selectRow(row); }

private:
    ByteListBox& m_box;
};

class LineEditControl final : public FieldControl {
public:
    explicit LineEditControl(ByteLineEdit* field)
        : m_field(*field)
    {
    }
    std::string bytes() const override { return m_field.bytes(); }
    void setBytes(const std::string& bytes) override { m_field.setBytes(bytes); }
    void refuse() override
    {
        m_field.setFocus(Qt::OtherFocusReason);
        m_field.selectAll();
    }

private:
    ByteLineEdit& m_field;
};

class RadioGroupControl final : public ChoiceControl {
public:
    explicit RadioGroupControl(ClassicRadioGroup* group)
        : m_group(*group)
    {
    }
    int itemIndex() const override { return m_group.itemIndex(); }
    void setItemIndex(int index) override { m_group.setItemIndex(index); }

private:
    ClassicRadioGroup& m_group;
};

} // namespace

struct QtDialogControls::Adapters {
    explicit Adapters(Ui::TForm2& ui)
        : lists { ListBoxControl(ui.ListBox1), ListBoxControl(ui.ListBox2), ListBoxControl(ui.ListBox3),
            ListBoxControl(ui.ListBox4) }
        , fields { LineEditControl(ui.Edit1), LineEditControl(ui.Edit2), LineEditControl(ui.Edit3),
            LineEditControl(ui.Edit4), LineEditControl(ui.Edit5), LineEditControl(ui.Edit6), LineEditControl(ui.Edit7) }
        , groups { RadioGroupControl(ui.RadioGroup1), RadioGroupControl(ui.RadioGroup2),
            RadioGroupControl(ui.RadioGroup3), RadioGroupControl(ui.RadioGroup4), RadioGroupControl(ui.RadioGroup5),
            RadioGroupControl(ui.RadioGroup6), RadioGroupControl(ui.RadioGroup7) }
    {
    }

    // ListBox1 to ListBox4, Edit1 to Edit7, RadioGroup1 to RadioGroup7.
    std::array<ListBoxControl, 4> lists;
    std::array<LineEditControl, 7> fields;
    std::array<RadioGroupControl, 7> groups;
};

QtDialogControls::QtDialogControls(Ui::TForm2& ui)
    : m_adapters(std::make_unique<Adapters>(ui))
{
    auto& [lists, fields, groups] = *m_adapters;
    m_controls = std::make_unique<DialogControls>(DialogControls {
        groups[0],
        { lists[0], fields[0], groups[1], fields[1], groups[2] },
        { lists[1], fields[2], groups[3], fields[3], groups[4] },
        { lists[2], fields[4] },
        { lists[3], fields[5], groups[5], fields[6], groups[6] },
    });
}

QtDialogControls::~QtDialogControls() = default;
