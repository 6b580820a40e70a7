#pragma once

// The dialog's controls as its rules see them. Each front end implements
// these over its own controls; every change made through them is the
// program's and raises no event of the user's.

#include <span>
#include <string>
#include <vector>

// A list box of code page 932 items, one selected at most.
class ListControl {
public:
    virtual ~ListControl() = default;
    virtual int count() const = 0;
    virtual std::string item(int row) const = 0;
    virtual std::vector<std::string> items() const = 0;
    // Fills the list with no item selected. A list may read the items where
    // they lie until its first change, so they stay as they are until then
    // or until the next setItems.
    virtual void setItems(std::span<const std::string> items) = 0;
    virtual void append(const std::string& item) = 0;
    virtual void replace(int row, const std::string& item) = 0;
    virtual void swap(int row, int otherRow) = 0;
    virtual void remove(int row) = 0;
    // -1 when no item is selected; selecting -1 selects none.
    virtual int selectedRow() const = 0;
    virtual void selectRow(int row) = 0;
};

// A single-line edit field.
class FieldControl {
public:
    virtual ~FieldControl() = default;
    virtual std::string bytes() const = 0;
    virtual void setBytes(const std::string& bytes) = 0;
    // A refused entry: the field takes the focus with its whole text selected.
    virtual void refuse() = 0;
};

// A radio group: the index of its selected item, -1 for none.
class ChoiceControl {
public:
    virtual ~ChoiceControl() = default;
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
};

// One X,Y list tab: the list, and the item panel's fields and unit groups.
struct PairTab {
    ListControl& list;
    FieldControl& x;
    ChoiceControl& xUnit;
    FieldControl& y;
    ChoiceControl& yUnit;
};

// The division tab: the list and the division field.
struct DivisionTab {
    ListControl& list;
    FieldControl& field;
};

struct DialogControls {
    ChoiceControl& screenType; // RadioGroup1
    PairTab offset; // ListBox1
    PairTab size; // ListBox2
    DivisionTab division; // ListBox3
    PairTab chamfer; // ListBox4
};
