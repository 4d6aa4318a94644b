// The picture in words, for screen readers: what is drawn and the values it
// shows, in the terms of the live values and the help text. A short form to
// be spoken when the picture changes, a long one as the drawing's
// description; and the rule that decides when the short form is spoken.
#pragma once

#include "diagram/superposition.h"

#include <optional>
#include <string>

// What the drawing shows.
struct PictureView
{
    int phase = 0;
    bool velocity = false;                     // the velocity curve
    bool acceleration = false;                 // the acceleration curve
    bool lineThrough = true;                   // "Linie durchgehend", else "Linie ab Zeiger"
    const SecondOscillation* second = nullptr; // the second oscillation, when on
    bool labels = false;                       // "Beschriftung"
};

// "Phase 135 Grad, 0,75 Pi, zweiter Quadrant, die Auslenkung nimmt ab.
// Auslenkung 0,71, Geschwindigkeit minus 0,71, Beschleunigung minus 0,71,
// jeweils als Anteil der Amplitude. Kurven: ..." and, with the second
// oscillation, its difference, amplitude and the sum's amplitude and phase.
std::string shortDescription(const PictureView& view);
// What is drawn, then the short form.
std::string longDescription(const PictureView& view);

// Speaks a short form when the picture has settled into a new one: not while
// the animation runs (its end is spoken) nor while the ball is dragged (the
// drag's end is), and never the same text twice in a row.
class Announcer
{
public:
    std::optional<std::string> next(const std::string& text, bool animating, bool dragging);

    // For a picture that has settled: the short form to speak (when it
    // changed) and the drawing's long description (whenever it changed,
    // also where only what is drawn changed, such as the labels).
    struct Update
    {
        std::optional<std::string> spoken;
        std::optional<std::string> description;
    };
    Update settled(const PictureView& view);

private:
    std::string m_last;
    bool m_labels = false; // whether the last description named the labels
};
