// Incomplete: the custom tooltip arrives with the dialog framework; until then there is no tooltip
// window and these do nothing.
#include "ui/tooltip_services.h"

#include "model/stand_in_calls.h"

void createTooltipWindow() { noteStandInCall("createTooltipWindow"); }
void destroyTooltipWindow() { noteStandInCall("destroyTooltipWindow"); }
void hideTooltip() { noteStandInCall("hideTooltip"); }
void rearmTooltip() { noteStandInCall("rearmTooltip"); }
void tellTooltipMouse() { noteStandInCall("tellTooltipMouse"); }
void pollTooltipTimers() { noteStandInCall("pollTooltipTimers"); }
