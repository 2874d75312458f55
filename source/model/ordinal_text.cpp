// Ordinal numbers in the current language.
#include "base/text_helpers.h"
#include "text/game_text.h"

#include <string_view>

// English ordinals ("1st", "2nd") only when the language is exactly "English"; every other
// language puts its NUMBERSUFFIX text behind the number.
void ordinalText(char* buffer, std::size_t size, int n)
{
    formatOrdinal(buffer, size, n, std::string_view(LANGUAGE) == "English", NUMBERSUFFIX);
}
