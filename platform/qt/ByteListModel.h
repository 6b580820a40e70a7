#pragma once

// A list of code page 932 texts for the drop-down lists and list boxes: each
// row shows its text and keeps the exact bytes it was given. A whole list is
// put in as one change, so long preset lists cost no update per row. Rows
// hold their bytes alone; the text is made when a view asks for it, so a long
// list is not held twice.

#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QString>

class ByteListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return m_bytes; }
    const std::string& entry(int row) const { return m_bytes[static_cast<std::size_t>(row)]; }
    // The first row that shows exactly this text, or -1.
    int find(const QString& text) const;

    void append(const std::string& entry);
    void replace(int row, const std::string& entry);
    void swap(int row, int otherRow);
    void remove(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> m_bytes;
};
