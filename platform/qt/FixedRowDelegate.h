#pragma once

// Rows of a classic list: every item is as high as the designed row, so a
// list of 185 pixels shows 13 whole items of 13 pixels.

#include <QStyledItemDelegate>

class FixedRowDelegate final : public QStyledItemDelegate {
public:
    explicit FixedRowDelegate(int rowHeight, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_rowHeight;
};

// The designed row of the list boxes and drop-down lists.
constexpr int kItemRowHeight = 13;
