#include "colorvalue.h"

#include <QGuiApplication>
#include <QPalette>

QColor colorFromValue(std::uint32_t value)
{
    if (value & 0x80000000u) {
        // System colours by index. Qt has no scroll-bar colour (index 0); the
        // palette's mid-light tone is what its styles paint scroll bars with.
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 0:
            return palette.color(QPalette::Midlight);
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 15:
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::Mid);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
