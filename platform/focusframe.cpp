/*
 * Gives a single button its own proxy style, which lets the base style draw the button and then
 * adds a dotted frame while it has the focus.
 */
#include "platform/focusframe.h"

#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace {
class FocusFrameStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        // An eighth of the height: 40 gives 5, anything under 32 gives 3.
        const int inset = std::max(3, option->rect.height() / 8);
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }
};
} // namespace

void showFocusFrame(QPushButton* button)
{
    // setStyle takes no ownership, so the button is made the parent and deletes the style.
    auto* style = new FocusFrameStyle();
    style->setParent(button);
    button->setStyle(style);
}
