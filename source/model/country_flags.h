// The national flag of an equipment type, found from the country named in its group text.
#pragma once

#include <string_view>

// The flags of flagNames are 0..129; this value means "no flag" and names no flag.
inline constexpr int kNoCountryFlag = 130;

// The flag of the first record of countryFlagKeys, in table order, whose current text occurs in
// `text` (case-sensitive); kNoCountryFlag when none does. The order is the point: "East Germany"
// and the dated German keys stand before "Germany". A record whose text a language file left
// empty matches nothing (an empty text would otherwise occur in every text).
int iconIndexForName(std::string_view text);

// True for a flag that flagNames holds (0..129).
constexpr bool isCountryFlag(int flag)
{
    return flag >= 0 && flag < kNoCountryFlag;
}

// The name of a flag; "" for kNoCountryFlag and any other value outside 0..129, so the result
// of iconIndexForName can be shown without a check.
const char* countryFlagName(int flag);
