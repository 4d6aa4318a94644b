#include "platform/colorvalue.h"

#include <QGuiApplication>
#include <QPalette>

QColor colorFromValue(std::uint32_t value)
{
    // A system colour: the program only ever names index 0, the scroll-bar
    // colour; Qt has none, and its styles paint scroll bars in mid-light.
    if (value & 0x80000000u)
        return QGuiApplication::palette().color(QPalette::Midlight);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
