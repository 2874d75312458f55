// Ordinal numbers in the current language.
#include "model/text_helpers.h"

// English until the text table is linked in; the LANGUAGE and NUMBERSUFFIX texts then decide.
void ordinalText(char* buffer, std::size_t size, int n)
{
    formatOrdinal(buffer, size, n, true, {});
}
