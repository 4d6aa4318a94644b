// A picture for a lesson written as a link: the part after "#" of an address,
// e.g. "phase=30&v=1&zweite=1&dphi=180", read into the program's state through
// the same handlers and rules as typed values, and written back from the
// state on screen.
//
// Keys: phase (whole degrees), v, a, messwerte, beschriftung, zweite (0 or 1),
// linie (durchgehend or abzeiger), strich (pen width), schritt (step width),
// winkel (angle step), frequenz (gross, mittel, klein), dphi (the second
// oscillation's phase difference), amp (its amplitude, 0,1 to 1,0).
#pragma once

#include "program/mainlogic.h"

#include <string>
#include <string_view>
#include <vector>

// Applies a preset to a logic whose first figure is drawn. A value that is
// out of range or unreadable is refused with the message a typed one gets,
// and the rest is applied; the messages are returned in the keys' order.
// Unknown keys are left alone.
// A value longer than maxPresetValueLength is refused by its length.
std::vector<std::string> applyPreset(MainLogic& logic, std::string_view fragment);
inline constexpr std::size_t maxPresetValueLength = 1000;

// The preset that gives the picture on screen (without "#").
std::string presetOf(const MainLogic& logic);

// "%xx" sequences decoded, "+" read as a blank.
std::string percentDecoded(std::string_view text);
