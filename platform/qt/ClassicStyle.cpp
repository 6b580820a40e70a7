#include "ClassicStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace {

// Push buttons as the classic control draws them. The default button is
// framed by one line of the shadow colour, with its bevel inside and, while
// it is held down, flat; any other button has its bevel on its whole
// rectangle. The focus rectangle lies two pixels inside the bevel. Qt's
// style keeps one pixel free round every button that can become the default
// one and draws its frame there on the top and left edges only.
class ClassicButtonStyle final : public QProxyStyle {
public:
    ClassicButtonStyle()
        : QProxyStyle(QStringLiteral("Windows"))
    {
    }

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const auto plain
            = QStyleOptionButton::Flat | QStyleOptionButton::HasMenu | QStyleOptionButton::CommandLinkButton;
        if (element == CE_PushButton && button && !(button->features & plain))
            drawPushButton(*button, painter, widget);
        else
            QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    void drawPushButton(const QStyleOptionButton& button, QPainter* painter, const QWidget* widget) const
    {
        QStyleOptionButton bevel = button;
        if (button.features & QStyleOptionButton::DefaultButton) {
            painter->save();
            painter->setPen(button.palette.shadow().color());
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(button.rect.adjusted(0, 0, -1, -1));
            painter->restore();
            bevel.rect.adjust(1, 1, -1, -1);
        }
        // The classic style's panel, flat inside the frame when held down.
        drawPrimitive(PE_PanelButtonCommand, &bevel, painter, widget);
        QStyleOptionButton label = button;
        label.rect = subElementRect(SE_PushButtonContents, &button, widget);
        drawControl(CE_PushButtonLabel, &label, painter, widget);
        if (button.state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(button);
            focus.rect = bevel.rect.adjusted(2, 2, -2, -2);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
    }
};

} // namespace

void UseClassicStyle()
{
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(new ClassicButtonStyle);
}
