// Whole numbers from text, the way every field of the program reads them, and
// the message shown when a text is not one. Texts are UTF-8.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Leading blanks are skipped; then an optional sign and decimal digits within
// the 32-bit range, or "$" and up to FFFFFFFF in hexadecimal (two's
// complement). Nothing may follow. Anything else gives no value.
std::optional<int> parseWholeNumber(std::string_view text);

// A spin edit's rules, the same in every front-end: it takes typed digits,
// "+", "-" and the decimal sign and refuses every other character; its text
// reads as the whole number it is, or as the minimum (reading reports no
// error); leaving the field puts a value outside the range at the nearer
// bound.
bool spinEditTakes(char32_t typed, char decimalSign);
int spinEditValue(std::string_view text, int minimum);
// The text the field shows once left: the typed text itself, or the nearer
// bound for a whole number outside minimum..maximum.
std::string spinEditLeft(std::string_view text, int minimum, int maximum);
// The value after the arrow buttons or the Up and Down keys: the value read,
// plus steps, within minimum..maximum.
int spinEditStepped(std::string_view text, int minimum, int maximum, int steps);

// The message for a text that is not a whole number, naming it as typed.
std::string notWholeNumberMessage(std::string_view text);

// A typed text as a message quotes it: a zero byte (typed, or %00 in a link)
// as the symbol for it, so that no message is cut short where it is read
// as a C string.
std::string quotedAsTyped(std::string_view text);

// Raised for a text that is not a whole number; what() is the message.
class NotWholeNumber : public std::runtime_error
{
public:
    explicit NotWholeNumber(std::string_view text) : std::runtime_error(notWholeNumberMessage(text))
    {
    }
};
