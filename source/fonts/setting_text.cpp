// The text forms of font and colour settings: reading with range checks, and writing.
#include "fonts/setting_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

bool isCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than any base in use, so the digit loop stops at this character.
    return 99;
}

}  // namespace

LeadingNumber readLeadingNumber(std::string_view text, bool decimalOnly)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (!decimalOnly && i < text.size() && text[i] == '0') {
        // "0x" counts as a prefix only when a hexadecimal digit follows; "0x" alone reads as 0.
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    LeadingNumber result;
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            break;
        anyDigit = true;
        // The test is made before multiplying, so the sum cannot wrap round. Once set, the flag
        // stays set while the remaining digits are passed over.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
            tooLarge = true;
        else
            magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    if (!anyDigit)
        return result;
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // One limit serves both signs, so negating the magnitude cannot overflow; the lowest 64-bit
    // value therefore counts as too large.
    if (tooLarge || magnitude > kLimit) {
        result.kind = LeadingNumber::Kind::TooLarge;
        return result;
    }
    result.kind = LeadingNumber::Kind::Value;
    result.value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return result;
}

bool readColorNumber(std::string_view text, std::uint32_t& rrggbb)
{
    const LeadingNumber n = readLeadingNumber(text, false);
    if (n.kind == LeadingNumber::Kind::TooLarge)
        return false;
    // No number at all is accepted as black, whereas a number too large is refused.
    if (n.kind == LeadingNumber::Kind::None) {
        rrggbb = 0;
        return true;
    }
    // Any 32-bit pattern is taken (a written "0xFFFFFFFF" or "-1" is white), as the files have
    // always been read; the top byte is not part of the colour.
    if (n.value < std::numeric_limits<std::int32_t>::min() || n.value > std::numeric_limits<std::uint32_t>::max())
        return false;
    // "-1" becomes 0xFFFFFFFF and then 0xFFFFFF; 0x12FF8000 leaves 0xFF8000.
    rrggbb = static_cast<std::uint32_t>(n.value) & 0xFFFFFFu;
    return true;
}

bool readColorText(std::string_view text, platform::ColorRef& color)
{
    std::uint32_t rrggbb = 0;
    if (!readColorNumber(text, rrggbb))
        return false;
    color = platform::colorFromRrggbb(rrggbb);
    return true;
}

platform::ColorRef parseColorText(std::string_view text)
{
    platform::ColorRef c = 0;
    // Zero stands both for black and for a refused number; a caller that must tell them apart
    // needs readColorText.
    return readColorText(text, c) ? c : 0;
}

bool readIntegerText(std::string_view text, bool decimalOnly, std::int32_t min, std::int32_t max, std::int32_t& value)
{
    const LeadingNumber n = readLeadingNumber(text, decimalOnly);
    // The range is checked on the 64-bit value before narrowing, so 4294967297 is refused rather
    // than becoming 1. Text after the number is ignored: "12pt" reads as 12.
    if (n.kind != LeadingNumber::Kind::Value || n.value < min || n.value > max)
        return false;
    value = static_cast<std::int32_t>(n.value);
    return true;
}

bool readFractionText(std::string_view text, double min, double max, double& value)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    // from_chars takes a minus sign but no plus sign.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-')
        ++i;
    double v = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", and a NaN would slip through both range
    // comparisons, hence the finite test. Text after the number is ignored here as well.
    if (ec != std::errc() || end == first || !std::isfinite(v) || v < min || v > max)
        return false;
    value = v;
    return true;
}

std::string colorText(platform::ColorRef color)
{
    return rrggbbText(platform::rrggbbFromColor(color));
}

std::string rrggbbText(std::uint32_t rrggbb)
{
    char buffer[16];
    // Six digits is a minimum width: a number above 0xFFFFFF prints up to eight, which the buffer
    // still holds.
    std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned>(rrggbb));
    return buffer;
}

std::string fractionText(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // A value with too many digits for the buffer, such as 1e100, is written as "1.00".
    if (ec != std::errc())
        return "1.00";
    return std::string(buffer, end);
}
