#pragma once

// A group of radio buttons that is one control, as the classic radio group
// is: its items are the group's radio buttons in the order they were made,
// laid out in columns filled one after the other, with the caption in the
// frame's top line. The group is one Tab stop, entered at its checked item
// (the first when none is), and the four arrow keys step to the previous or
// next item in item order, wrapping, and check it. Its items take no typed
// characters: a plain letter or digit is an access key there.

#include <QGroupBox>
#include <QList>

class QRadioButton;

class ClassicRadioGroup final : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int columns READ columns WRITE setColumns)
public:
    explicit ClassicRadioGroup(QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The checked item, or -1 when none is.
    int itemIndex() const;
    // An index past the last item checks the last one; a negative one, none.
    void setItemIndex(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QRadioButton*> items() const;
    void takeInItems();
    void arrange();
    void updateTabStop();
    void step(QRadioButton* from, int by);

    int m_columns = 1;
};
