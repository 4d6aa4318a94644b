/*
 * Judges typed texts against the ranges the program offers and words the refusals; it keeps no
 * state and changes no setting. Some functions report a bad text in their result, for callers that
 * must tell the cases apart. Others throw Refused or NotWholeNumber with the message ready for the
 * user. Links and dialog fields can thus share the same limits and the same wording.
 */
#include "program/settingsrules.h"
#include "language/translate.h"

#include "diagram/superposition.h"
#include "program/wholenumber.h"

std::string rangeRefusal(std::string_view text, const char* what, int low, int high)
{
    return trf("'%1' ist als %2 nicht möglich: erlaubt sind ganze Zahlen von %3 bis %4",
               {quotedAsTyped(text), tr(what), std::to_string(low), std::to_string(high)});
}

// Both bounds are allowed. With 1 to 20, "20" is returned, "21" throws Refused and "2x" throws
// NotWholeNumber.
int wholeNumberIn(std::string_view text, const char* what, int low, int high)
{
    const std::optional<int> value = parseWholeNumber(text);
    if (!value)
        throw NotWholeNumber(text);
    if (*value < low || *value > high)
        throw Refused(rangeRefusal(text, what, low, high));
    return *value;
}

int phaseDifferenceFromText(std::string_view text)
{
    return wholeNumberIn(text, N_("Phasendifferenz"), minPhaseDifference, maxPhaseDifference);
}

FrequencyRatio frequencyRatioFromText(std::string_view text)
{
    if (const std::optional<FrequencyRatio> ratio = parseFrequencyRatio(text))
        return *ratio;
    // The list comes from the table of offered ratios, so the message follows a change to that
    // table.
    std::string offered;
    for (const FrequencyRatio& r : frequencyRatios)
        offered += (offered.empty() ? "" : ", ") + frequencyRatioText(r);
    throw Refused(trf("'%1' ist als %2 nicht möglich: erlaubt sind %3",
                      {quotedAsTyped(text), tr(N_("Frequenzverhältnis")), offered}));
}

namespace {

// Unlike std::isspace this does not depend on the locale, and it accepts negative char values,
// which bytes of UTF-8 text can be.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

// The pen is judged completely before the step is read: pen "0" with step "x" is refused for the
// pen. Pen "5" with step "x" gives StepNotNumber and carries the 5, so the caller can still take
// it; a step out of range carries no pen.
PenAndStep judgePenAndStep(std::string_view pen, std::string_view step)
{
    using Outcome = PenAndStep::Outcome;
    const std::optional<int> penValue = parseWholeNumber(pen);
    if (!penValue)
        return {Outcome::PenNotNumber, 0, 0, {}};
    if (*penValue < minPenWidth || *penValue > maxPenWidth)
        return {Outcome::Refused, 0, 0,
                rangeRefusal(pen, N_("Strichstärke"), minPenWidth, maxPenWidth)};
    const std::optional<int> stepValue = parseWholeNumber(step);
    if (!stepValue)
        return {Outcome::StepNotNumber, *penValue, 0, {}};
    if (*stepValue < minStepWidth || *stepValue > maxStepWidth)
        return {Outcome::Refused, 0, 0,
                rangeRefusal(step, N_("Schrittweite"), minStepWidth, maxStepWidth)};
    return {Outcome::Accepted, *penValue, *stepValue, {}};
}

double frequencyForIndex(int index)
{
    const double f = double(index);
    return f == 0.0 ? 0.5 : f;
}

// Relies on truncation: 0.5 becomes 0, while 1.0 and 2.0 keep their number. Rounding would turn
// 0.5 into 1 and break the way back from frequencyForIndex.
int indexForFrequency(double frequenz)
{
    return int(frequenz);
}

std::optional<int> parseAmplitudeTenths(std::string_view text, char decimalSign)
{
    std::size_t i = 0, end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;
    std::size_t digits = 0;
    int whole = 0;
    while (i + digits < end && isDigit(text[i + digits])) {
        // Further digits are counted but not added up, so a long run cannot overflow whole; more
        // than two are refused below.
        if (digits < 3)
            whole = whole * 10 + (text[i + digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 2)
        return std::nullopt;
    i += digits;
    int tenth = 0;
    if (i < end) {
        // The decimal comma also takes a point, as German keyboards' number pads type it.
        const bool sign = text[i] == decimalSign || (decimalSign == ',' && text[i] == '.');
        // Exactly one digit must follow the sign and end the text: "0,5" passes, "0," and "0,50"
        // do not. The length is tested before text[i + 1] is read.
        if (!sign || i + 2 != end || !isDigit(text[i + 1]))
            return std::nullopt;
        tenth = text[i + 1] - '0';
    }
    // "0,5" gives 5, "1" gives 10. "0,0" gives 0 and "1,1" gives 11, both out of range.
    const int tenths = whole * 10 + tenth;
    if (tenths < 1 || tenths > 10)
        return std::nullopt;
    return tenths;
}

int amplitudeTenthsFromText(std::string_view text, char decimalSign)
{
    const std::optional<int> tenths = parseAmplitudeTenths(text, decimalSign);
    if (!tenths)
        throw Refused(amplitudeRefusal(text));
    return *tenths;
}

// The way back from parseAmplitudeTenths for 1 to 10: 5 gives "0,5" and 10 gives "1,0".
std::string amplitudeText(int tenths, char decimalSign)
{
    return std::to_string(tenths / 10) + decimalSign + std::to_string(tenths % 10);
}

std::string amplitudeRefusal(std::string_view typed)
{
    return trf(
        "'%1' ist als Amplitude nicht möglich: erlaubt sind 0,1 bis 1,0 in Schritten von 0,1",
        {quotedAsTyped(typed)});
}
