// The program's check of itself: the drawing must equal the scene drawn
// afresh for the state on screen, pixel for pixel, and the ball must stand
// where its phase puts it. Tests use it after every action; the browser
// page offers it to its tests.
#pragma once

#include "program/mainlogic.h"

#include <string>

// Empty when the drawing is what it must be, else why not.
std::string differsFromFresh(MainLogic& logic);
