// The colour texts the option editors show and take: "0x" and six upper-case hexadecimal digits,
// red first, for a colour held red-in-the-low-byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A held colour as "0xRRGGBB" (red and blue exchanged back); 0 gives "0x000000".
std::string formatRgbColorText(std::uint32_t color);
// The same print without the exchange, for a value that is already 0xRRGGBB.
std::string formatColorText(std::uint32_t rrggbb);
// The text read as a hexadecimal number ("0x" allowed) with red and blue exchanged into the held
// order; at most eight digits are read and the colour is their low 24 bits; no digit gives 0.
std::uint32_t parseRgbColorText(std::string_view text);
// The second character is "0", "X" or "x" and the third to eighth are hexadecimal digits; what
// follows the eighth is not looked at.
bool isHexColorText(std::string_view text);
// A typed colour as the editors take it: it must also start with "0". The held colour, or none.
std::optional<std::uint32_t> acceptColorEntry(std::string_view text);
