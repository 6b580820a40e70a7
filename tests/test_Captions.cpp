// Every caption of both windows can be drawn by the font that renders it,
// so that no caption shows empty boxes.

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QTabWidget>

#include "SettingsFixture.h"

namespace {

QStringList captionsOf(const QWidget* window)
{
    QStringList captions = { window->windowTitle() };
    for (const auto* label : window->findChildren<QLabel*>())
        captions << label->text();
    for (const auto* button : window->findChildren<QAbstractButton*>())
        captions << button->text();
    for (const auto* group : window->findChildren<QGroupBox*>())
        captions << group->title();
    for (const auto* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
    }
    for (const auto* memo : window->findChildren<QPlainTextEdit*>())
        captions << memo->toPlainText();
    return captions;
}

void expectFontHoldsCaptions(const QWidget* window)
{
    const QRawFont font = QRawFont::fromFont(window->font());
    ASSERT_TRUE(font.isValid());
    SCOPED_TRACE(QFontInfo(window->font()).family().toStdString());
    for (const QString& caption : captionsOf(window)) {
        for (const char32_t c : caption.toUcs4()) {
            if (c == u'&' || c == u'\n')
                continue;
            EXPECT_TRUE(font.supportsCharacter(c))
                << "U+" << std::hex << static_cast<unsigned>(c) << " in " << caption.toStdString();
        }
    }
}

class Captions : public Settings { };

// The dialog builds its controls when it is first shown, so it is looked at open.
TEST_F(Captions, AreHeldByTheFontThatRendersThem)
{
    start();
    expectFontHoldsCaptions(m_palette.get());
    withSettings([&] {
        EXPECT_GT(captionsOf(m_settings.get()).size(), 40);
        expectFontHoldsCaptions(m_settings.get());
    });
}

} // namespace
