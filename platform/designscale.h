// Both windows are laid out in pixels of a 120-pixels-per-inch design; this
// scales those numbers to the screen by one factor (logical DPI / 120).
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class DesignScale
{
public:
    explicit DesignScale(double factor) : m_factor(factor) {}
    // The factor for the primary screen.
    static DesignScale forScreen();

    double factor() const { return m_factor; }
    int operator()(int designPixels) const;
    QRect rect(int left, int top, int width, int height) const;
    // A font with the designed character height in pixels.
    QFont font(const QString& family, int characterHeight) const;

private:
    double m_factor;
};
