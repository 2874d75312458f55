// The online password's scrambling key: empty until set, never built in.
#include "pbem/password_scramble_key.h"

namespace {

std::string& scrambleKey()
{
    static std::string key;
    return key;
}

}  // namespace

const std::string& passwordScrambleKey()
{
    return scrambleKey();
}

void setPasswordScrambleKey(std::string_view key)
{
    scrambleKey().assign(key);
}

bool passwordScrambleKeyIsEmpty()
{
    return scrambleKey().empty();
}
