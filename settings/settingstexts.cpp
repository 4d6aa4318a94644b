#include "settings/settingstexts.h"

#include "platform/conversion.h"

namespace {
QString refusal(const QString& text, const QString& what, int low, int high)
{
    return QStringLiteral("'%1' ist als %2 nicht möglich: erlaubt sind ganze Zahlen von %3 bis %4")
        .arg(text, what)
        .arg(low)
        .arg(high);
}
} // namespace

PenAndStep judgePenAndStep(const QString& pen, const QString& step)
{
    using Outcome = PenAndStep::Outcome;
    const std::optional<int> penValue = parseWholeNumber(pen);
    if (!penValue)
        return {Outcome::PenNotNumber, 0, 0, {}};
    if (*penValue < minPenWidth || *penValue > maxPenWidth)
        return {Outcome::Refused, 0, 0,
                refusal(pen, QStringLiteral("Strichstärke"), minPenWidth, maxPenWidth)};
    const std::optional<int> stepValue = parseWholeNumber(step);
    if (!stepValue)
        return {Outcome::StepNotNumber, *penValue, 0, {}};
    if (*stepValue < minStepWidth || *stepValue > maxStepWidth)
        return {Outcome::Refused, 0, 0,
                refusal(step, QStringLiteral("Schrittweite"), minStepWidth, maxStepWidth)};
    return {Outcome::Accepted, *penValue, *stepValue, {}};
}
