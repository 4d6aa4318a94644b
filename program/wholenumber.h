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
