// Whole numbers from text, the way every field of the program reads them,
// and the error raised when a text is not a whole number.
#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// An error whose message is shown to the user as it stands.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Raised when a text is not a whole number.
class ConversionError : public UserError
{
public:
    explicit ConversionError(const QString& text);
};

// Leading blanks are skipped; then an optional sign and decimal digits within
// the 32-bit range, or "$" and up to FFFFFFFF in hexadecimal (two's
// complement). Nothing may follow. Anything else gives no value.
std::optional<int> parseWholeNumber(const QString& text);

// The same, raising ConversionError for a text that is not a whole number.
int toWholeNumber(const QString& text);
