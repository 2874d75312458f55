// Incomplete: the title screen's hover texts arrive with the game information screens; until then
// the texts stay empty and the cursor unchanged.
#include "dialogs/title_screen_hover.h"

#include "model/stand_in_calls.h"

const platform::Cursor* titleScreenHoverTexts(std::string&, std::string&)
{
    noteStandInCall("titleScreenHoverTexts");
    return nullptr;
}
