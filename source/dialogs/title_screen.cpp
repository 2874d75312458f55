// Incomplete: the title screen arrives with the game information dialogs; until then the entry
// screen shows the backdrop with the program's title.
#include "dialogs/title_screen.h"

#include "graphics/draw_target.h"
#include "graphics/screen_layout.h"
#include "model/stand_in_calls.h"
#include "platform/draw_context.h"
#include "text/game_text.h"

void drawTitleScreen()
{
    noteStandInCall("drawTitleScreen");
    if (DrawContext* dc = drawTargetDc) {
        dc->setBackgroundMode(platform::BackgroundMode::Transparent);
        dc->setTextColor(platform::rgb(214, 200, 150));
        dc->drawTextInBox(TITLE_STRING, platform::Rect::fromSize(0, 0, screenSize.width, screenSize.height / 2),
                          platform::TextCenter | platform::TextVCenter | platform::TextSingleLine);
    }
}
