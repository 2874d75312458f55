// The online password's scrambling key.
#include "pbem/password_scramble_key.h"

namespace {

// Keeps one replaceable key string for the whole program; a function-local static builds it on
// first use.
std::string& scrambleKey()
{
    static std::string key = "Tarvelkin";
    return key;
}

}  // namespace

const std::string& passwordScrambleKey()
{
    return scrambleKey();
}

void setPasswordScrambleKey(std::string_view key)
{
    if (!key.empty())
        scrambleKey().assign(key);
}
