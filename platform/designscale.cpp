/*
 * Turns design pixels into screen pixels by one factor, rounding to the nearest whole pixel;
 * positions, sizes and fonts all pass through operator().
 */
#include "platform/designscale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

DesignScale DesignScale::forScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // 96 DPI gives 0.8, also used when the DPI is not positive.
    return DesignScale(dpi > 0 ? dpi / 120.0 : 0.8);
}

int DesignScale::operator()(int designPixels) const
{
    return int(std::lround(designPixels * m_factor));
}

QRect DesignScale::rect(int left, int top, int width, int height) const
{
    return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QFont DesignScale::font(const QString& family, int characterHeight) const
{
    QFont f(family);
    // At least 1, as QFont rejects a pixel size of zero.
    f.setPixelSize(std::max(1, (*this)(characterHeight)));
    return f;
}
