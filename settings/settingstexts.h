// What "Übernehmen" makes of the typed pen width and step width: taken,
// refused before anything is drawn (a whole number outside the accepted
// range), or a conversion error (not a whole number).
#pragma once

#include <QString>

// Every offered value, and nothing that could hang the drawing or make a
// curve meaningless.
inline constexpr int minPenWidth = 1;
inline constexpr int maxPenWidth = 20;
inline constexpr int minStepWidth = 1;
inline constexpr int maxStepWidth = 100;

struct PenAndStep
{
    enum class Outcome {
        Accepted,      // both are taken
        Refused,       // a whole number out of range: nothing is drawn or changed
        PenNotNumber,  // the pen width fails its conversion
        StepNotNumber, // the pen width is taken, the step width fails its conversion
    };
    Outcome outcome;
    int pen = 0;
    int step = 0;
    QString message; // for Refused
};

// The texts are judged in the order of the fields: the first problem counts.
PenAndStep judgePenAndStep(const QString& pen, const QString& step);
