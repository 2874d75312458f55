// Incomplete: the dialog stack's dispatch, refresh and drawing arrive with the dialog framework;
// until then no dialog is ever open, so nothing is consumed, refreshed or drawn.
#include "ui/dialog_services.h"

#include "model/stand_in_calls.h"

bool offerMessageToDialogs(platform::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)
{
    return standInAnswer("offerMessageToDialogs", 0) != 0;
}

void refreshFlaggedDialogs() { noteStandInCall("refreshFlaggedDialogs"); }
void refreshNonModalDialogs(bool) { noteStandInCall("refreshNonModalDialogs"); }
void refreshTopDialog() { noteStandInCall("refreshTopDialog"); }
void presentNonModalDialogs() { noteStandInCall("presentNonModalDialogs"); }
void presentModalDialogs() { noteStandInCall("presentModalDialogs"); }
void presentDialogPictures() { noteStandInCall("presentDialogPictures"); }
void closeAllDialogs() { noteStandInCall("closeAllDialogs"); }

bool topDialogIsModal()
{
    return standInAnswer("topDialogIsModal", 0) != 0;
}
