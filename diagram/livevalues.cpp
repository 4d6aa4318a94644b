#include "diagram/livevalues.h"

#include <cmath>
#include <numbers>

namespace {
QString decimal(double value)
{
    const double hundredths = std::round(value * 100.0);
    QString digits = QString::number(std::abs(hundredths) / 100.0, 'f', 2);
    digits.replace(u'.', u',');
    return hundredths < 0 ? QString(QChar(0x2212)) + digits : digits;
}

QString whole(int value)
{
    const QString digits = QString::number(std::abs(qint64(value)));
    return value < 0 ? QString(QChar(0x2212)) + digits : digits;
}
} // namespace

QString liveValuesText(int phase, const SecondOscillation* second)
{
    // The same angles in radians as the drawing computes them.
    const PhaseAngle angle(phase);
    const double phi = angle.radians;
    // The velocity curve runs a quarter period ahead of the displacement, the
    // acceleration half a period.
    const double y = std::sin(phi), v = std::cos(phi), a = -std::sin(phi);
    const QString gap = QStringLiteral("   ");
    QString text = QStringLiteral("φ = %1° = %2 π").arg(whole(phase)).arg(decimal(phase / 180.0)) +
                   gap + QStringLiteral("y = %1 ŷ").arg(decimal(y)) + gap +
                   QStringLiteral("v = %1 v̂").arg(decimal(v)) + gap +
                   QStringLiteral("a = %1 â").arg(decimal(a));
    if (!second)
        return text;
    const double phi2 = secondRadians(angle, *second);
    const double y2 = second->ratio() * std::sin(phi2);
    const double sx = std::cos(phi) + second->ratio() * std::cos(phi2);
    const double sy = y + y2;
    text += gap + QStringLiteral("y₂ = %1 ŷ").arg(decimal(y2)) + gap +
            QStringLiteral("y + y₂ = %1 ŷ").arg(decimal(sy));
    if (std::hypot(sx, sy) < 0.005)
        return text + gap + QStringLiteral("φ(Summe) = –");
    const int degrees = int(std::lround(std::atan2(sy, sx) * 180.0 / std::numbers::pi));
    return text + gap + QStringLiteral("φ(Summe) = %1°").arg(degreesInTurn(degrees));
}
