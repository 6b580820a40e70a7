#pragma once

// The settings dialog as the user reaches it: through the palette's settings
// button, with the dialog's controls found by their names.

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Cp932.h"
#include "PaletteFixture.h"
#include "QtText.h"

class Settings : public PaletteFixture {
protected:
    // Presses the palette's settings button and acts on the modal dialog;
    // a dialog still open afterwards is cancelled.
    void withSettings(const std::function<void()>& whileOpen)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_settings.get()));
            // A failed lookup must not unwind through Qt's event loop.
            try {
                whileOpen();
            } catch (const LookupFailed& failed) {
                ADD_FAILURE() << failed.what();
            }
            if (m_settings->isVisible())
                click("Button2");
        });
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(m_settings->isVisible());
    }

    template <typename T> T* dialog(const std::string& name) const
    {
        return Require(m_settings->findChild<T*>(QString::fromStdString(name)), name);
    }
    void click(const std::string& button) const { QTest::mouseClick(dialog<QPushButton>(button), Qt::LeftButton); }
    void clickUnit(const std::string& group, int index) const
    {
        QTest::mouseClick(dialog<QRadioButton>(group + "Item" + std::to_string(index)), Qt::LeftButton);
    }
    int unitOf(const std::string& group) const
    {
        for (int i = 0; i < 4; ++i) {
            auto* button
                = m_settings->findChild<QRadioButton*>(QString::fromStdString(group + "Item" + std::to_string(i)));
            if (button && button->isChecked())
                return i;
        }
        return -1;
    }
    void typeInto(const std::string& field, const QString& text) const
    {
        QLineEdit* edit = dialog<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Qt Test types ASCII only; other characters come in as an input method would put them.
        if (IsAscii(Utf16Of(text)))
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    QString fieldText(const std::string& field) const { return dialog<QLineEdit>(field)->text(); }
    QStringList items(const std::string& list) const
    {
        QStringList texts;
        const QAbstractItemModel* model = dialog<QListView>(list)->model();
        for (int i = 0; i < model->rowCount(); ++i)
            texts << model->index(i, 0).data().toString();
        return texts;
    }
    int selectedRow(const std::string& list) const
    {
        auto* box = dialog<QListView>(list);
        const QModelIndex current = box->currentIndex();
        return current.isValid() && box->selectionModel()->isSelected(current) ? current.row() : -1;
    }
    void clickItem(const std::string& list, int row) const
    {
        auto* box = dialog<QListView>(list);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->model()->index(row, 0)).center());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void showPage(int page) const { dialog<QTabWidget>("PageControl1")->setCurrentIndex(page); }
};
