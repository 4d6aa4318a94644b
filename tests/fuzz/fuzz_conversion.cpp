// Fuzz target: the whole-number conversion against a plain reference model.
#include "platform/conversion.h"
#include "program/wholenumber.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Reference: the rules read directly, on the UTF-8 bytes of the text.
std::optional<long long> reference(const std::string& s)
{
    // Only leading spaces are skipped; one after the number fails the digit check, so "12 " is no
    // number.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string rest = s.substr(i);
    if (rest.empty())
        return std::nullopt;
    if (rest[0] == '$') {
        std::string digits = rest.substr(1);
        if (digits.empty() ||
            digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        // Leading zeros do not count towards the length: "$00000000FF" is 255. Eight digits at
        // most then fit 32 bits.
        const std::size_t nz = digits.find_first_not_of('0');
        digits = nz == std::string::npos ? "0" : digits.substr(nz);
        if (digits.size() > 8)
            return std::nullopt;
        const unsigned long v = std::stoul(digits, nullptr, 16);
        // The 32 bits are read as signed, so "$FFFFFFFF" is -1.
        return static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    // A sign belongs to decimals only: in "-$5" the dollar fails the digit check.
    bool negative = false;
    if (rest[0] == '+' || rest[0] == '-') {
        negative = rest[0] == '-';
        rest = rest.substr(1);
    }
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t nz = rest.find_first_not_of('0');
    rest = nz == std::string::npos ? "0" : rest.substr(nz);
    // Ten digits fit a long long, so stoll cannot overflow and the exact limits are checked
    // afterwards, with the sign: -2147483648 passes, 2147483648 does not.
    if (rest.size() > 10)
        return std::nullopt;
    const long long v = std::stoll(rest) * (negative ? -1 : 1);
    if (v < -2147483648LL || v > 2147483647LL)
        return std::nullopt;
    return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Both sides judge this decoded text, not the raw bytes, so invalid UTF-8 cannot make them
    // differ.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<int> got = parseWholeNumber(text);
    const std::optional<long long> want = reference(text.toStdString());
    if (got.has_value() != want.has_value() || (got && *got != *want))
        std::abort();
    // For refused text the throwing variant has to throw as well; returning normally reaches the
    // abort.
    if (!got) {
        try {
            toWholeNumber(text);
            std::abort();
        } catch (const ConversionError& e) {
            // The message names the text as typed, a zero byte as its symbol.
            if (!e.message().contains(QString::fromStdString(quotedAsTyped(text.toStdString()))))
                std::abort();
        }
    }
    return 0;
}
