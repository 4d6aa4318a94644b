// The numbers every figure is computed from: the four settings of the
// settings dialog, the circle geometry taken once from the drawing's size,
// and the current phase. Plain data, read and written by the handlers.
#pragma once

#include "diagram/superposition.h"

struct DiagramState
{
    // Settings (all zero until the windows set them at start-up).
    int Strichstaerke = 0; // pen width of the curves; 0 draws one pixel wide
    int Schrittweite = 0;  // pixels between curve points, never 0 once set
    int Winkelschritt = 0; // degrees per animation tick
    double Frequenz = 0.0; // one period spans 2 * Frequenz * Radius pixels

    // Geometry of the drawing, fixed after start-up.
    int Bildbreite = 0;
    int Bildhoehe = 0;
    int Radius = 0;
    int MitteX = 0;
    int MitteY = 0;

    // The phase in whole degrees, any 32-bit value.
    int Phase = 0;

    // The second oscillation, drawn when its menu item is checked.
    SecondOscillation second;
};
