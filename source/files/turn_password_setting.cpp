// The turn password that a new or freshly started play-by-e-mail game gives both forces.
#include "files/turn_password_setting.h"

#include "base/text_conversion.h"

namespace {
// The value that the format's other copies of the game expect in a new game; a setting so that an
// installation can choose its own.
std::string password = "kelvadro";
}

const std::string& defaultTurnPassword()
{
    return password;
}

void setDefaultTurnPassword(std::string_view text)
{
    std::string typed;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            typed += c;
        }
    }
    password = cutUtf8(typed, 16);
}
