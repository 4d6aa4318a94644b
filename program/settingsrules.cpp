#include "program/settingsrules.h"

#include "program/wholenumber.h"

std::string rangeRefusal(std::string_view text, std::string_view what, int low, int high)
{
    return "'" + quotedAsTyped(text) + "' ist als " + std::string(what) +
           " nicht möglich: erlaubt sind ganze Zahlen von " + std::to_string(low) + " bis " +
           std::to_string(high);
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

PenAndStep judgePenAndStep(std::string_view pen, std::string_view step)
{
    using Outcome = PenAndStep::Outcome;
    const std::optional<int> penValue = parseWholeNumber(pen);
    if (!penValue)
        return {Outcome::PenNotNumber, 0, 0, {}};
    if (*penValue < minPenWidth || *penValue > maxPenWidth)
        return {Outcome::Refused, 0, 0, rangeRefusal(pen, "Strichstärke", minPenWidth, maxPenWidth)};
    const std::optional<int> stepValue = parseWholeNumber(step);
    if (!stepValue)
        return {Outcome::StepNotNumber, *penValue, 0, {}};
    if (*stepValue < minStepWidth || *stepValue > maxStepWidth)
        return {Outcome::Refused, 0, 0, rangeRefusal(step, "Schrittweite", minStepWidth, maxStepWidth)};
    return {Outcome::Accepted, *penValue, *stepValue, {}};
}

double frequencyForIndex(int index)
{
    const double f = double(index);
    return f == 0.0 ? 0.5 : f;
}

int indexForFrequency(double frequenz)
{
    return int(frequenz);
}

std::optional<int> parseAmplitudeTenths(std::string_view text)
{
    std::size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    std::size_t digits = 0;
    int whole = 0;
    while (i + digits < end && isDigit(text[i + digits])) {
        if (digits < 3)
            whole = whole * 10 + (text[i + digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 2)
        return std::nullopt;
    i += digits;
    int tenth = 0;
    if (i < end) {
        if ((text[i] != ',' && text[i] != '.') || i + 2 != end || !isDigit(text[i + 1]))
            return std::nullopt;
        tenth = text[i + 1] - '0';
    }
    const int tenths = whole * 10 + tenth;
    if (tenths < 1 || tenths > 10)
        return std::nullopt;
    return tenths;
}

std::string amplitudeText(int tenths)
{
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

std::string amplitudeRefusal(std::string_view typed)
{
    return "'" + quotedAsTyped(typed) +
           "' ist als Amplitude nicht möglich: erlaubt sind 0,1 bis 1,0 in Schritten von 0,1";
}
