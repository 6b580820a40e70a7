#pragma once

// A drop-down list of code page 932 texts that answers as the classic
// control does. userChanged is raised once for every change that the user
// makes: each character typed or deleted, each cut or paste, a completion
// that Enter applies, and each item picked, with the mouse or with the arrow
// keys, in the closed list and in the open one. It is raised after inline
// completion, so the text the field then shows is the text reported. What
// the program sets through changeItems and setBytes, and a fixed list's
// setCurrentIndex, raises nothing; nor does an input method's composition
// until it is committed or cancelled. The field takes what ClassicFieldValidator
// lets in, so that it shows what the files will hold, and every item keeps
// the exact bytes it was given.

#include <functional>
#include <string>

#include <QComboBox>

#include "ProgramChange.h"

class ByteRowModel;
class QLineEdit;

class ByteComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit ByteComboBox(QWidget* parent = nullptr);

    // Hides Qt's, which the form calls: the same field without the popup
    // and the completer that Qt's builds at once.
    void setEditable(bool editable);

    // Its items: the rows of a model of code page 932 texts, set once.
    void setItemModel(ByteRowModel* model);
    // Runs a change of the items (a reset of the model) as the program's:
    // the field keeps its text, its caret and its selection.
    void changeItems(const std::function<void()>& change);
    // Shows the text in the field from its start.
    void setBytes(const std::string& bytes);
    // The bytes of the text the field shows: those of the item picked or
    // completed into it while it shows exactly that item's text, else those
    // the program gave it while it is still unedited, else the text
    // converted.
    std::string bytes() const;

    void showPopup() override;

signals:
    void userChanged();

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramChange programChange();
    void makeField();
    void useField();
    int completedRow() const;
    void markChanged();
    void flush();
    void pickFromList(int row);
    ByteRowModel* byteModel() const;

    QLineEdit* m_field = nullptr;
    bool m_ownView = false;
    bool m_pending = false;
    bool m_composing = false;
    ProgramChanges m_programChanges;
    std::string m_knownBytes;
};
