#include "Win32DialogControls.h"

#include <array>
#include <string>
#include <utility>

#include "ByteEdit.h"
#include "ByteListBox.h"
#include "ControlTable.h"
#include "RadioGroup.h"
#include "Unit3zForm.h"

namespace {

class ListBoxControl final : public ListControl {
public:
    explicit ListBoxControl(HWND list)
        : m_box(list)
    {
    }
    winui::ByteListBox& box() { return m_box; }

    int count() const override { return m_box.count(); }
    std::string item(int row) const override { return m_box.item(row); }
    std::vector<std::string> items() const override { return m_box.items(); }
    void setItems(std::span<const std::string> items) override { m_box.setItems(items); }
    void append(const std::string& item) override { m_box.append(item); }
    void replace(int row, const std::string& item) override { m_box.replace(row, item); }
    void swap(int row, int otherRow) override { m_box.swap(row, otherRow); }
    void remove(int row) override { m_box.remove(row); }
    int selectedRow() const override { return m_box.selectedRow(); }
    void selectRow(int row) override { m_box.selectRow(row); }

private:
    winui::ByteListBox m_box;
};

class EditControl final : public FieldControl {
public:
    explicit EditControl(HWND edit)
        : m_edit(edit)
    {
    }
    std::string bytes() const override { return m_edit.bytes(); }
    void setBytes(const std::string& bytes) override { m_edit.setBytes(bytes); }
    // The focus given from the program selects nothing by itself.
    void refuse() override
    {
        SetFocus(m_edit.handle());
        SendMessageW(m_edit.handle(), EM_SETSEL, 0, -1);
    }

private:
    winui::ByteEdit m_edit;
};

class RadioGroupControl final : public ChoiceControl {
public:
    explicit RadioGroupControl(std::vector<HWND> items)
        : m_group(std::move(items))
    {
    }
    int itemIndex() const override { return m_group.itemIndex(); }
    void setItemIndex(int index) override { m_group.setItemIndex(index); }

private:
    winui::RadioGroup m_group;
};

} // namespace

// The kit's controls take their windows' messages from here on, so they
// are made in place and never move.
struct Win32DialogControls::Adapters {
    explicit Adapters(const winui::Controls& form)
        : lists { ListBoxControl(form.find("ListBox1")), ListBoxControl(form.find("ListBox2")),
            ListBoxControl(form.find("ListBox3")), ListBoxControl(form.find("ListBox4")) }
        , fields { EditControl(form.find("Edit1")), EditControl(form.find("Edit2")), EditControl(form.find("Edit3")),
            EditControl(form.find("Edit4")), EditControl(form.find("Edit5")), EditControl(form.find("Edit6")),
            EditControl(form.find("Edit7")) }
        , groups { RadioGroupControl(form2::RadioItems(form, 1)), RadioGroupControl(form2::RadioItems(form, 2)),
            RadioGroupControl(form2::RadioItems(form, 3)), RadioGroupControl(form2::RadioItems(form, 4)),
            RadioGroupControl(form2::RadioItems(form, 5)), RadioGroupControl(form2::RadioItems(form, 6)),
            RadioGroupControl(form2::RadioItems(form, 7)) }
    {
    }

    // ListBox1 to ListBox4, Edit1 to Edit7, RadioGroup1 to RadioGroup7.
    std::array<ListBoxControl, 4> lists;
    std::array<EditControl, 7> fields;
    std::array<RadioGroupControl, 7> groups;
};

Win32DialogControls::Win32DialogControls(const winui::Controls& form)
    : m_adapters(std::make_unique<Adapters>(form))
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

Win32DialogControls::~Win32DialogControls() = default;

winui::ByteListBox& Win32DialogControls::listBox(int number) const
{
    return m_adapters->lists.at(static_cast<std::size_t>(number - 1)).box();
}
