#pragma once

// A list of code page 932 texts that holds its own bytes, as the dialog's
// list boxes hold their working copies: a whole list is put in as one
// change, so long preset lists cost no update per row, and single rows are
// added, replaced, exchanged and removed.

#include <string>
#include <vector>

#include "ByteRowModel.h"

class ByteListModel final : public ByteRowModel {
    Q_OBJECT
public:
    using ByteRowModel::ByteRowModel;

    void setEntries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return m_bytes; }

    void append(const std::string& entry);
    void replace(int row, const std::string& entry);
    void swap(int row, int otherRow);
    void remove(int row);

    int count() const override;
    const std::string& entry(int row) const override;

private:
    std::vector<std::string> m_bytes;
};
