// What the title screen says about the thing under the mouse: a welcome, the information panel,
// or the hot spot's command with the finger cursor.
#include "dialogs/title_screen_hover.h"

#include "dialogs/title_screen.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "text/game_text.h"
#include "graphics/game_cursors.h"

namespace {

bool overInformationPanel(int x, int y)
{
    const LayoutRect& r = statusLineRect;
    if (r.width <= 0 || r.height <= 0)
        return false;
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// The status line of each hot spot, left to right.
const char* const* const kHotSpotTexts[kTitleHotSpotCount] = {
    &INIT_BUTTON_CHOICE_5, &INIT_BUTTON_CHOICE_0, &INIT_BUTTON_CHOICE_1,
    &INIT_BUTTON_CHOICE_2, &INIT_BUTTON_CHOICE_3, &INIT_BUTTON_CHOICE_4,
};

}  // namespace

const platform::Cursor* titleScreenHoverTexts(std::string& first, std::string& second)
{
    const int x = cursorPos.x;
    const int y = cursorPos.y;
    second = INIT_INFO;
    if (overInformationPanel(x, y)) {
        second = INFO_PANEL_HELP;
        first.clear();
        return gameCursor(CursorId::pointer);
    }
    const int spot = titleHotSpotAt(x, y);
    if (spot < 0)
        return gameCursor(CursorId::pointer);
    first = *kHotSpotTexts[spot];
    return gameCursor(CursorId::finger);
}
