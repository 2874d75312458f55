// Incomplete: the classic unit box arrives with the unit panels; until then it gives no help and
// takes no clicks.
#include "panels/classic_unit_box.h"

#include "model/stand_in_calls.h"

bool stackHoverTexts(std::string&, std::string&)
{
    noteStandInCall("stackHoverTexts");
    return false;
}
bool unitBoxHoverTexts(std::string&, std::string&)
{
    noteStandInCall("unitBoxHoverTexts");
    return false;
}
void unitBoxClick() { noteStandInCall("unitBoxClick"); }
