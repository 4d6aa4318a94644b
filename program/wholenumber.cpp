/*
 * Turns typed text into 32-bit whole numbers and builds the spin edit rules on that one reading.
 * parseWholeNumber() reports failure as an empty optional, and its callers settle it differently:
 * reading and stepping fall back to the minimum, while leaving the field keeps the text. Nothing
 * is remembered between calls.
 */
#include "program/wholenumber.h"
#include "language/translate.h"

#include <algorithm>
#include <cstdint>

std::optional<int> parseWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t len = text.size();
    while (i < len && text[i] == ' ')
        ++i;
    if (i == len)
        return std::nullopt;

    // A sign cannot be combined with this form: both "-$5" and "$-5" are refused. "$2D" gives 2 *
    // 16 + 13 = 45.
    if (text[i] == '$') {
        ++i;
        if (i == len)
            return std::nullopt;
        std::uint64_t value = 0;
        for (; i < len; ++i) {
            const char c = text[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            // Checked after every digit, so value stays below 2^36 and cannot wrap, however long
            // the text is.
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        // The upper half becomes negative: $FFFFFFFF gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
        if (i == len)
            return std::nullopt;
    }
    // The negative side reaches one further: -2147483648 is read, 2147483648 is refused.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < len; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

bool spinEditTakes(char32_t typed, char decimalSign)
{
    return (typed >= U'0' && typed <= U'9') || typed == U'+' || typed == U'-' ||
           typed == char32_t(static_cast<unsigned char>(decimalSign));
}

int spinEditValue(std::string_view text, int minimum)
{
    return parseWholeNumber(text).value_or(minimum);
}

std::string spinEditLeft(std::string_view text, int minimum, int maximum)
{
    // A text that is no whole number, such as "4,5", stays as typed, although spinEditValue()
    // reads it as the minimum.
    const std::optional<int> typed = parseWholeNumber(text);
    if (typed && *typed < minimum)
        return std::to_string(minimum);
    if (typed && *typed > maximum)
        return std::to_string(maximum);
    return std::string(text);
}

int spinEditStepped(std::string_view text, int minimum, int maximum, int steps)
{
    // Added as long long because 2147483647 + 1 would overflow an int. With minimum 1, "abc" and
    // one step give 2.
    const long long next = static_cast<long long>(spinEditValue(text, minimum)) + steps;
    return int(std::clamp<long long>(next, minimum, maximum));
}

std::string quotedAsTyped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c == '\0')
            out += "\u2400";
        else
            out += c;
    return out;
}

std::string notWholeNumberMessage(std::string_view text)
{
    return trf("'%1' ist kein gültiger Integerwert", {quotedAsTyped(text)});
}
