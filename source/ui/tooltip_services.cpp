// Incomplete: the custom tooltip arrives with the dialog framework; until then there is no tooltip
// window; these do nothing, and the two lines are only kept.
#include "ui/tooltip_services.h"

#include "model/stand_in_calls.h"

void createTooltipWindow() { noteStandInCall("createTooltipWindow"); }
void destroyTooltipWindow() { noteStandInCall("destroyTooltipWindow"); }
void hideTooltip() { noteStandInCall("hideTooltip"); }
void rearmTooltip() { noteStandInCall("rearmTooltip"); }
void tellTooltipMouse() { noteStandInCall("tellTooltipMouse"); }
void pollTooltipTimers() { noteStandInCall("pollTooltipTimers"); }

namespace {
TooltipWindowTexts shownTexts;
}

const TooltipWindowTexts& tooltipWindowTexts() { return shownTexts; }

void setToolTipWindowText(std::string_view line1)
{
    noteStandInCall("setToolTipWindowText");
    shownTexts.line1 = line1;
}

void setToolTipWindowText2(std::string_view line2)
{
    noteStandInCall("setToolTipWindowText2");
    shownTexts.line2 = line2;
}

void setToolTipWindowTexts(std::string_view line2, std::string_view line1)
{
    noteStandInCall("setToolTipWindowTexts");
    shownTexts.line1 = line1;
    shownTexts.line2 = line2;
}
