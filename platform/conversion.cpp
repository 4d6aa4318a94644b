#include "platform/conversion.h"

#include <cstdint>

ConversionError::ConversionError(const QString& text)
    : UserError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text))
{
}

std::optional<int> parseWholeNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype len = text.size();
    while (i < len && text[i] == u' ')
        ++i;
    if (i == len)
        return std::nullopt;

    if (text[i] == u'$') {
        ++i;
        if (i == len)
            return std::nullopt;
        std::uint64_t value = 0;
        for (; i < len; ++i) {
            const char16_t c = text[i].unicode();
            int digit;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + std::uint64_t(digit);
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') {
        negative = text[i] == u'-';
        ++i;
        if (i == len)
            return std::nullopt;
    }
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < len; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

int toWholeNumber(const QString& text)
{
    if (const auto value = parseWholeNumber(text))
        return *value;
    throw ConversionError(text);
}
