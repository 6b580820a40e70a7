/*
 * Declares a dialog that carries its four preset texts in public strings, with an accepted flag
 * beside them. Buttons that serve one list have a handler each; the three handlers that take a
 * QObject* are shared and tell their lists apart by the sender. The form and the control adapter
 * are held through types only declared here, so including this header pulls in neither definition.
 */
#pragma once

// The settings dialog: the palette's orientation and the four preset lists,
// edited on copies and stored back into the preset store only on OK.

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace Ui {
class TForm2;
}
class ListControl;
class QtDialogControls;
struct DialogControls;

class TForm2 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    // Must be defined where Ui::TForm2 and QtDialogControls are complete, since the unique
    // pointers delete them there.
    ~TForm2() override;
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Shows the dialog and returns once it is closed.
    void ShowModal();

    void ShowOffsetItem(const std::string& text);
    void ShowSizeItem(const std::string& text);
    void ShowDivisionItem(const std::string& text);
    void ShowChamferItem(const std::string& text);

    bool Accepted = false;
    std::string OffsetText;
    std::string SizeText;
    std::string DivisionText;
    std::string ChamferText;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click(QObject* sender);
    void Button4Click(QObject* sender);
    void Button5Click(QObject* sender);
    void ListBox1Click();
    void ListBox2Click();
    void ListBox3Click();
    void ListBox4Click();
    void Button6Click();
    void Button7Click();
    void Button11Click();
    void Button12Click();
    void Button16Click();
    void Button17Click();
    void Button21Click();
    void Button22Click();

    const DialogControls& controls() const;
    ListControl* listOf(QObject* sender) const;
    void wireSharedButton(QObject* button, void (TForm2::*handler)(QObject*));

    std::unique_ptr<Ui::TForm2> m_ui;
    // Declared after m_ui, so it is destroyed first.
    std::unique_ptr<QtDialogControls> m_controls;
};

extern TForm2* Form2;
