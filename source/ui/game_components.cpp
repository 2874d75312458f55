// Incomplete: the game components arrive with their own work; until then the vertical tab keeps
// its caption and selection, takes the size of a tab and draws nothing.
#include "ui/game_components.h"

#include "model/stand_in_calls.h"

TabbarComponentVertical::TabbarComponentVertical(const std::string& caption, bool isSelectedTab)
    : BaseButtonComponent(false, "TabbarComponentVertical"), caption(caption), isSelectedTab(isSelectedTab)
{
    setPreferredSize(46, static_cast<int>(caption.size()) * 8 + 8);
    if (isSelectedTab)
        drawLayer = 1;
}

void TabbarComponentVertical::draw(int, int, int) { noteStandInCall("TabbarComponentVertical::draw"); }
