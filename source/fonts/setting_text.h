// The text forms of font and colour settings: colours, integers, flags and fractions, read with
// range checks and written in the fonts ini file's own notation.
#pragma once

#include "platform/color.h"

#include <cstdint>
#include <string>
#include <string_view>

// The leading number of a text as the C library's strtol reads it in base 0: white space, a
// sign, then "0x"/"0X" for hexadecimal, a leading 0 for octal, otherwise decimal, up to the first
// character that is not a digit. `decimalOnly` reads as atoi does (no prefixes).
struct LeadingNumber {
    enum class Kind { None, Value, TooLarge };
    Kind kind = Kind::None;   // None: no digit at the start; TooLarge: beyond 64 bits
    std::int64_t value = 0;
};
LeadingNumber readLeadingNumber(std::string_view text, bool decimalOnly);

// A colour text ("0xRRGGBB", or any integer literal): the number's low 24 bits as 0xRRGGBB. A
// text without a number is black. False, with `rrggbb` untouched, when the number lies outside
// the 32-bit range (it would be nonsense, not a colour).
bool readColorNumber(std::string_view text, std::uint32_t& rrggbb);
// The same as a game colour (red in the low byte): the bytes exchanged.
bool readColorText(std::string_view text, platform::ColorRef& color);
// A colour text as a game colour; 0 for a text that holds no usable number.
platform::ColorRef parseColorText(std::string_view text);

// An integer key: the leading number (decimal only, or any base) within [min, max]. False, with
// `value` untouched, for a text without a number or a number outside the range.
bool readIntegerText(std::string_view text, bool decimalOnly, std::int32_t min, std::int32_t max, std::int32_t& value);

// A decimal fraction such as "1.00" (leading blanks, sign, digits, point, exponent), finite and
// within [min, max]. Read the same whatever the process's locale says about decimal points.
bool readFractionText(std::string_view text, double min, double max, double& value);

// Flags: only the exact text "N" is no.
inline bool readFlagText(std::string_view text) { return text != "N"; }
inline const char* flagText(bool value) { return value ? "Y" : "N"; }

// "0x" and six upper-case hexadecimal digits, red first (the colour's bytes exchanged back).
std::string colorText(platform::ColorRef color);
// The same print of a number that is already 0xRRGGBB (the tooltip colour), without exchange.
std::string rrggbbText(std::uint32_t rrggbb);
// Two decimals, as "%3.2f" in the C locale: 1 gives "1.00".
std::string fractionText(double value);
