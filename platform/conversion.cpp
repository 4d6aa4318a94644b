#include "platform/conversion.h"

#include "program/wholenumber.h"

// The rules and the message are the program's; these take Qt's strings.
ConversionError::ConversionError(const QString& text)
    : UserError(QString::fromStdString(notWholeNumberMessage(text.toStdString())))
{
}

std::optional<int> parseWholeNumber(const QString& text)
{
    return parseWholeNumber(std::string_view(text.toStdString()));
}

int toWholeNumber(const QString& text)
{
    if (const auto value = parseWholeNumber(text))
        return *value;
    throw ConversionError(text);
}
