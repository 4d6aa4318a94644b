/*
 * Puts a picture's state into translatable sentences and decides when they are worth handing out.
 * The values are worked out afresh from the phase on each call, with the first oscillation's
 * amplitude taken as 1. The long description ends with the short one, so both give the same
 * numbers. Announcer keeps the last text it gave out, and its two methods share that memory: a
 * text returned by next also counts as known to settled.
 */
#include "diagram/description.h"
#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "language/translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {
// Two decimals as the live values show them; a negative value read as "minus".
std::string spoken(double value)
{
    bool negative = false;
    const std::string digits = twoDecimals(value, negative);
    return negative ? trf("minus %1", {digits}) : digits;
}

std::string spokenWhole(int value)
{
    // Widened before the sign is turned, because the phase may be any 32-bit value and negating
    // the smallest int would overflow.
    const long long v = value;
    return value < 0 ? trf("minus %1", {std::to_string(-v)}) : std::to_string(v);
}

// Where the pointer stands in its turn, and whether the displacement grows.
std::string quadrantAndMotion(int phase, double velocity)
{
    // Brings any phase into 0 to 359, so that the cases match whole turns too (450 becomes 90) and
    // the index below stays within 0 to 3.
    const int inTurn = degreesInTurn(phase);
    std::string where;
    switch (inTurn) {
    case 0:
        where = tr("Zeiger waagerecht nach rechts");
        break;
    case 90:
        where = tr("Zeiger senkrecht nach oben");
        break;
    case 180:
        where = tr("Zeiger waagerecht nach links");
        break;
    case 270:
        where = tr("Zeiger senkrecht nach unten");
        break;
    default: {
        // Multiples of 90 are handled above, so the division gives the quadrant: 135 / 90 is 1,
        // the second. The names are only marked here; tr looks up the chosen one on each call.
        const char* names[] = {N_("erster Quadrant"), N_("zweiter Quadrant"),
                               N_("dritter Quadrant"), N_("vierter Quadrant")};
        where = tr(names[inTurn / 90]);
    }
    }
    // In floating point the cosine of 90 degrees is a tiny number rather than zero, so the sign is
    // taken after rounding to hundredths. Among whole degrees only 90 and 270 round to zero: at 89
    // the cosine is 0.017, which gives 2.
    const long long v = std::llround(velocity * 100.0);
    const std::string motion = v > 0   ? tr("die Auslenkung nimmt zu")
                               : v < 0 ? tr("die Auslenkung nimmt ab")
                                       : tr("Umkehrpunkt, die Geschwindigkeit ist null");
    return where + ", " + motion;
}
} // namespace

std::string shortDescription(const PictureView& view)
{
    const PhaseAngle angle(view.phase);
    const double y = std::sin(angle.radians), v = std::cos(angle.radians), a = -y;
    // The phase is spoken as it stands, not reduced to one turn: 450 is read as 450 degrees and
    // 2.5 Pi, while the pointer's place is that of 90 degrees.
    std::string text = trf("Phase %1 Grad, %2 Pi, %3. Auslenkung %4, Geschwindigkeit %5, "
                           "Beschleunigung %6, jeweils als Anteil der Amplitude.",
                           {spokenWhole(view.phase), spoken(view.phase / 180.0),
                            quadrantAndMotion(view.phase, v), spoken(y), spoken(v), spoken(a)});
    // The curves' names inside a sentence (the menu's items are names of their own).
    std::string curves = trc("description", "Auslenkung");
    if (view.velocity)
        curves += ", " + trc("description", "Geschwindigkeit");
    if (view.acceleration)
        curves += ", " + trc("description", "Beschleunigung");
    text += " " + (view.lineThrough ? trf("Kurven: %1, durchgehend.", {curves})
                                    : trf("Kurven: %1, ab dem Zeiger.", {curves}));
    if (const SecondOscillation* s = view.second) {
        const double phi2 = secondRadians(angle, *s);
        const double y2 = s->ratio() * std::sin(phi2);
        // The sum pointer's components, the two pointers added tip to tail; its length and
        // direction below come from these.
        const double sx = std::cos(angle.radians) + s->ratio() * std::cos(phi2);
        const double sy = y + y2;
        const double d = s->phaseDifference * std::numbers::pi / 180.0;
        const bool ownFrequency = s->frequency != FrequencyRatio{};
        // With the same frequency the sum's amplitude holds; with another
        // it is the sum pointer's length now.
        const double length = std::hypot(sx, sy); // the sum pointer's, now
        // For equal frequencies this is the law of cosines: ratio 1 and a difference of 90 degrees
        // give the root of 2, 1.41. Near ratio 1 and 180 degrees the terms cancel, and max keeps a
        // rounding error below zero out of the root, which would otherwise yield NaN.
        const double amplitude = ownFrequency
                                     ? length
                                     : std::sqrt(std::max(0.0, 1.0 + s->ratio() * s->ratio() +
                                                                   2.0 * s->ratio() * std::cos(d)));
        text += " " + trf("Zweite Schwingung: Phasendifferenz %1 Grad, Amplitude %2 der ersten, "
                          "Auslenkung %3.",
                          {spokenWhole(s->phaseDifference), spoken(s->ratio()), spoken(y2)});
        if (ownFrequency) {
            const FrequencyRatio& r = s->frequency;
            text += " " + trf("Frequenzverhältnis f₂ zu f₁ gleich %1 zu %2.",
                              {std::to_string(r.f2), std::to_string(r.f1)});
            // The difference of the two numbers is a divisor here, so beat() must not hold when
            // they are equal. With f1 = 10 and f2 = 11 the text says f₁ divided by 10.
            if (r.beat())
                text += " " + trf("Schwebung: die Summe schwillt an und ab mit der Frequenz f₂ "
                                  "minus f₁, gleich f₁ geteilt durch %1.",
                                  {std::to_string(r.f1 / std::abs(r.f2 - r.f1))});
        }
        text += " " + trf("Summe: Amplitude %1, Auslenkung %2", {spoken(amplitude), spoken(sy)});
        // Below half a hundredth the length would round to 0.00, and the direction of so short a
        // pointer is mostly rounding error, so no phase is given. Otherwise atan2's range of -180
        // to 180 is brought into one turn: -45 is spoken as 315.
        if (length < 0.005)
            text += ", " + tr("keine Phase, die Zeiger heben sich auf.");
        else
            text += ", " + trf("Phase %1 Grad.",
                               {std::to_string(degreesInTurn(int(
                                   std::lround(std::atan2(sy, sx) * 180.0 / std::numbers::pi))))});
    }
    return text;
}

std::string longDescription(const PictureView& view)
{
    std::string text =
        tr("Zeigerdiagramm und Liniendiagramm einer harmonischen Schwingung. Links ein Kreis, auf "
           "dem sich der rote Zeiger dreht; die rote Kugel an seiner Spitze zeigt die Phasenlage. "
           "Eine senkrechte Linie durch die Kugel führt zum Liniendiagramm rechts: die schwarze "
           "Kurve der Auslenkung y");
    if (view.velocity)
        text += ", " + tr("die rote Kurve der Geschwindigkeit v, eine Viertelperiode voraus");
    if (view.acceleration)
        text += ", " + tr("die blaue Kurve der Beschleunigung a, eine halbe Periode voraus");
    text +=
        ", " + (view.lineThrough ? tr("durchgehend gezeichnet.") : tr("ab dem Zeiger gezeichnet."));
    if (view.second)
        text += " " +
                tr("Dazu der grüne Zeiger der zweiten Schwingung an der Spitze des roten, ihre "
                   "grüne Kurve, und der violette Summenzeiger mit der violetten Kurve der Summe.");
    // The pointer is tested again before its frequency is read, as it is null while the second
    // oscillation is off.
    if (view.second && view.second->frequency.beat())
        text += " " + tr("Gestrichelt die Hüllkurve der Summe: die Länge des Summenzeigers.");
    if (view.labels)
        text += " " + tr("Beschriftet: Zeitachse t mit Viertelperioden ab der Kugel, Achse y, die "
                         "Winkel am Kreis und eine Legende der Kurven.");
    return text + " " + shortDescription(view);
}

std::optional<std::string> Announcer::next(const std::string& text, bool animating, bool dragging)
{
    // A text held back here is not remembered, so the first call after the animation or drag ends
    // still returns it if it differs from the last one given out.
    if (animating || dragging || text == m_last)
        return std::nullopt;
    m_last = text;
    return text;
}

Announcer::Update Announcer::settled(const PictureView& view)
{
    // The long form is what is drawn and the short form: the short form
    // names everything drawn but the labels.
    Update u;
    u.spoken = next(shortDescription(view), false, false);
    // The labels are compared separately because the short form does not mention them: switching
    // them renews the description with nothing to speak. On a new Announcer the first call fills
    // both, since m_last is still empty.
    if (u.spoken || view.labels != m_labels) {
        m_labels = view.labels;
        u.description = longDescription(view);
    }
    return u;
}
