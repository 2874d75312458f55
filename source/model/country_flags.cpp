// The country lookup over countryFlagKeys and the bounds-checked flag names.
#include "model/country_flags.h"

#include <iterator>

#include "model/name_table_lookup.h"
#include "model/name_tables.h"

// Searches the country keys in table order and turns the outcome into a flag or a flag's name. The
// check here ties kNoCountryFlag to the table size, which isCountryFlag uses as its bound.
static_assert(std::size(flagNames) == kNoCountryFlag, "kNoCountryFlag is one past the last flag");

int iconIndexForName(std::string_view text)
{
    for (const CountryFlagKey& record : countryFlagKeys) {
        const char* key = record.text.get();
        if (key == nullptr || *key == '\0')
            continue;
        // The first match ends the search, even when its flag is out of range.
        if (text.find(key) != std::string_view::npos)
            return isCountryFlag(record.flag) ? record.flag : kNoCountryFlag;
    }
    return kNoCountryFlag;
}

const char* countryFlagName(int flag)
{
    return nameOrEmpty(flagNames, flag);
}
