// What the settings dialog and the second oscillation's dialog accept: the
// typed pen width and step width (taken, refused before anything is drawn, or
// not a whole number), the frequency's radio index, the typed amplitude.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A typed value the program refuses; what() is the message for the user.
class Refused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Every offered value, and nothing that could hang the drawing or make a
// curve meaningless.
inline constexpr int minPenWidth = 1;
inline constexpr int maxPenWidth = 20;
inline constexpr int minStepWidth = 1;
inline constexpr int maxStepWidth = 100;
inline constexpr int minWinkelschritt = 1;
inline constexpr int maxWinkelschritt = 90;
inline constexpr int minPhaseDifference = -180;
inline constexpr int maxPhaseDifference = 180;

struct PenAndStep
{
    enum class Outcome {
        Accepted,      // both are taken
        Refused,       // a whole number out of range: nothing is drawn or changed
        PenNotNumber,  // the pen width fails its conversion
        StepNotNumber, // the pen width is taken, the step width fails its conversion
    };
    Outcome outcome;
    int pen = 0;
    int step = 0;
    std::string message; // for Refused
};

// The message for a whole number outside low..high, naming the field.
// what: the field's German name, translated here.
std::string rangeRefusal(std::string_view text, const char* what, int low, int high);

// A whole number within low..high; else Refused with the message naming the
// field (what: its German name) or NotWholeNumber.
int wholeNumberIn(std::string_view text, const char* what, int low, int high);

// The second oscillation's phase difference as typed: a whole number from
// -180 to 180, else refused with its message.
int phaseDifferenceFromText(std::string_view text);

// The texts are judged in the order of the fields: the first problem counts.
PenAndStep judgePenAndStep(std::string_view pen, std::string_view step);

// The second oscillation's frequency ratio as chosen ("5 : 4"): one of the
// offered ratios, else refused with its message.
struct FrequencyRatio;
FrequencyRatio frequencyRatioFromText(std::string_view text);

// The radio index and the factor of the period length, both ways.
double frequencyForIndex(int index);
int indexForFrequency(double frequenz);

// What the settings dialog hands over on "Übernehmen".
struct TypedSettings
{
    std::string pen, step; // as typed
    int winkelschritt = 0;
    int frequencyIndex = 1;
};

// The amplitude in tenths of the first oscillation's (1 to 10) from "0,5",
// "1" and the like with the given decimal sign, blanks around it allowed;
// nothing else. The decimal comma also takes a point ("0.5"). Links always
// write and read the comma.
std::optional<int> parseAmplitudeTenths(std::string_view text, char decimalSign = ',');
// The same, refused (Refused) with its message when it is no amplitude.
int amplitudeTenthsFromText(std::string_view text, char decimalSign = ',');
std::string amplitudeText(int tenths, char decimalSign = ',');
// The message for an amplitude that is refused.
std::string amplitudeRefusal(std::string_view typed);
