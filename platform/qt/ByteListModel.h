#pragma once

// A list of code page 932 texts, as the dialog's list boxes hold their
// working copies: a whole list is shown where it lies, without a copy, so
// that long preset lists cost neither an update per row nor a second copy
// while they are only looked at; the first change of a single row (added,
// replaced, exchanged or removed) takes a copy of its own.

#include <span>
#include <string>
#include <vector>

#include "ByteRowModel.h"

class ByteListModel final : public ByteRowModel {
    Q_OBJECT
public:
    using ByteRowModel::ByteRowModel;

    // The entries must stay as they are until the next setEntries or the
    // first change of a row.
    void setEntries(std::span<const std::string> entries);
    std::span<const std::string> entries() const { return m_entries; }

    void append(const std::string& entry);
    void replace(int row, const std::string& entry);
    void swap(int row, int otherRow);
    void remove(int row);

    int count() const override;
    const std::string& entry(int row) const override;

private:
    std::vector<std::string>& own();

    std::span<const std::string> m_entries; // the shown entries: m_own's, or those given
    std::vector<std::string> m_own;
    bool m_owned = false;
};
