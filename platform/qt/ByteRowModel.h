#pragma once

// A list model whose rows are code page 932 texts: each row keeps the exact
// bytes it stands for, and shows them converted when a view asks, so that a
// long list is held as bytes alone. Where the bytes are kept is the concern
// of the kind of list: ByteListModel holds its own; another can show bytes
// held elsewhere.

#include <string>

#include <QAbstractListModel>
#include <QString>

class ByteRowModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    virtual int count() const = 0;
    // The bytes of a row; an empty text for a row that is not there.
    virtual const std::string& entry(int row) const = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};
