// Conversions between UTF-8 (the program's texts) and UTF-16 (the platform's wide strings).
#pragma once

#include <string>
#include <string_view>

// Both convert the whole text by its length (embedded zero bytes included); every sequence that is
// not valid becomes U+FFFD, so neither can fail.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// isValidUtf8 lives with the other text conversions.
#include "base/text_conversion.h"
