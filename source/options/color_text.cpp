// The colour texts of the option editors.
#include "options/color_text.h"

#include <cstdio>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Works only for characters isHexDigit has accepted: whatever is not 0-9 or a-f is worked out as
// A-F.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Exchanges the low and third bytes and drops the top one: 0x112233 becomes 0x332211. Doing it
// twice restores the 24-bit value, so formatting and parsing share it.
std::uint32_t swapRedBlue(std::uint32_t value)
{
    return ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

}  // namespace

std::string formatColorText(std::uint32_t rrggbb)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(rrggbb & 0xFFFFFFu));
    return text;
}

std::string formatRgbColorText(std::uint32_t color) { return formatColorText(swapRedBlue(color)); }

std::uint32_t parseRgbColorText(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // Eight digits fill the number; the colour is its low three bytes, so "00RRGGBB" reads as
    // "0xRRGGBB" does.
    std::uint32_t value = 0;
    // Reading stops at the first character that is no digit: "0x12G4" gives 0x12, held as
    // 0x120000.
    for (std::size_t i = 0; i < text.size() && i < 8 && isHexDigit(text[i]); ++i)
        value = value * 16 + static_cast<std::uint32_t>(hexValue(text[i]));
    return swapRedBlue(value & 0xFFFFFFu);
}

bool isHexColorText(std::string_view text)
{
    // The length is tested first, so indexes 1 to 7 exist below.
    if (text.size() < 8 || (text[1] != '0' && text[1] != 'X' && text[1] != 'x'))
        return false;
    for (std::size_t i = 2; i < 8; ++i)
        if (!isHexDigit(text[i]))
            return false;
    return true;
}

std::optional<std::uint32_t> acceptColorEntry(std::string_view text)
{
    if (text.empty() || text[0] != '0' || !isHexColorText(text))
        return std::nullopt;
    // Cut to eight characters because the parser would read on: "0x11223344" would keep its low
    // bytes 223344 instead of 112233.
    return parseRgbColorText(text.substr(0, 8));
}
