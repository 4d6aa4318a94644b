// The pictures of the header bar's speed buttons, drawn in code.
#pragma once

#include <QIcon>

namespace icons {
QIcon paintBrush();
QIcon letterV();
QIcon letterA();
QIcon sineThroughAxes();
QIcon sineFromAxis();
QIcon filmStrip();
QIcon walkOut();
QIcon tools();
QIcon twoPointers();
QIcon application();
} // namespace icons
