#pragma once

// Turns what the user does to an editable drop-down list into one signal per
// change: each character typed or deleted, each paste or cut, each item
// picked. It is raised after inline completion, so the text it reports is
// what the field then shows; changes made by the program never raise it.

#include <QObject>

class QComboBox;

class UserChange final : public QObject {
    Q_OBJECT
public:
    explicit UserChange(QComboBox* comboBox);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editPending();
    void flush();

    bool m_pending = false;
};
