// 32-bit colour values as the program stores them: 0x00BBGGRR for a plain
// colour; with the top bit set, the low byte names a system colour.
#pragma once

#include <QColor>

#include <cstdint>

inline constexpr std::uint32_t colorValueRed = 0x000000FFu;

QColor colorFromValue(std::uint32_t value);
