#include "diagram/description.h"
#include "diagram/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
// Two decimals with a decimal comma; a negative value read as "minus".
std::string spoken(double value)
{
    const long long hundredths = std::llround(value * 100.0);
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld,%02lld", magnitude / 100, magnitude % 100);
    return hundredths < 0 ? "minus " + std::string(digits) : std::string(digits);
}

std::string spokenWhole(int value)
{
    const long long v = value;
    return value < 0 ? "minus " + std::to_string(-v) : std::to_string(v);
}

// Where the pointer stands in its turn, and whether the displacement grows.
std::string quadrantAndMotion(int phase, double velocity)
{
    const int inTurn = degreesInTurn(phase);
    std::string where;
    switch (inTurn) {
    case 0: where = "Zeiger waagerecht nach rechts"; break;
    case 90: where = "Zeiger senkrecht nach oben"; break;
    case 180: where = "Zeiger waagerecht nach links"; break;
    case 270: where = "Zeiger senkrecht nach unten"; break;
    default: {
        const char* names[] = {"erster", "zweiter", "dritter", "vierter"};
        where = std::string(names[inTurn / 90]) + " Quadrant";
    }
    }
    const long long v = std::llround(velocity * 100.0);
    const char* motion = v > 0 ? "die Auslenkung nimmt zu"
                         : v < 0 ? "die Auslenkung nimmt ab"
                                 : "Umkehrpunkt, die Geschwindigkeit ist null";
    return where + ", " + motion;
}
} // namespace

std::string shortDescription(const PictureView& view)
{
    const PhaseAngle angle(view.phase);
    const double y = std::sin(angle.radians), v = std::cos(angle.radians), a = -y;
    std::string text = "Phase " + spokenWhole(view.phase) + " Grad, " + spoken(view.phase / 180.0) +
                       " Pi, " + quadrantAndMotion(view.phase, v) + ". Auslenkung " + spoken(y) +
                       ", Geschwindigkeit " + spoken(v) + ", Beschleunigung " + spoken(a) +
                       ", jeweils als Anteil der Amplitude.";
    text += " Kurven: Auslenkung";
    if (view.velocity)
        text += ", Geschwindigkeit";
    if (view.acceleration)
        text += ", Beschleunigung";
    text += view.lineThrough ? ", durchgehend." : ", ab dem Zeiger.";
    if (const SecondOscillation* s = view.second) {
        const double phi2 = secondRadians(angle, *s);
        const double y2 = s->ratio() * std::sin(phi2);
        const double sx = std::cos(angle.radians) + s->ratio() * std::cos(phi2);
        const double sy = y + y2;
        const double d = s->phaseDifference * std::numbers::pi / 180.0;
        const double amplitude =
            std::sqrt(std::max(0.0, 1.0 + s->ratio() * s->ratio() + 2.0 * s->ratio() * std::cos(d)));
        text += " Zweite Schwingung: Phasendifferenz " + spokenWhole(s->phaseDifference) +
                " Grad, Amplitude " + spoken(s->ratio()) + " der ersten, Auslenkung " + spoken(y2) +
                ". Summe: Amplitude " + spoken(amplitude) + ", Auslenkung " + spoken(sy);
        if (std::hypot(sx, sy) < 0.005)
            text += ", keine Phase, die Zeiger heben sich auf.";
        else
            text += ", Phase " +
                    std::to_string(degreesInTurn(int(
                        std::lround(std::atan2(sy, sx) * 180.0 / std::numbers::pi)))) +
                    " Grad.";
    }
    return text;
}

std::string longDescription(const PictureView& view)
{
    std::string text =
        "Zeigerdiagramm und Liniendiagramm einer harmonischen Schwingung. Links ein Kreis, auf "
        "dem sich der rote Zeiger dreht; die rote Kugel an seiner Spitze zeigt die Phasenlage. "
        "Eine senkrechte Linie durch die Kugel führt zum Liniendiagramm rechts: die schwarze "
        "Kurve der Auslenkung y";
    if (view.velocity)
        text += ", die rote Kurve der Geschwindigkeit v, eine Viertelperiode voraus";
    if (view.acceleration)
        text += ", die blaue Kurve der Beschleunigung a, eine halbe Periode voraus";
    text += view.lineThrough ? ", durchgehend gezeichnet." : ", ab dem Zeiger gezeichnet.";
    if (view.second)
        text += " Dazu der grüne Zeiger der zweiten Schwingung an der Spitze des roten, ihre "
                "grüne Kurve, und der violette Summenzeiger mit der violetten Kurve der Summe.";
    if (view.labels)
        text += " Beschriftet: Zeitachse t mit Viertelperioden ab der Kugel, Achse y, die "
                "Winkel am Kreis und eine Legende der Kurven.";
    return text + " " + shortDescription(view);
}

std::optional<std::string> Announcer::next(const std::string& text, bool animating, bool dragging)
{
    if (animating || dragging || text == m_last)
        return std::nullopt;
    m_last = text;
    return text;
}
