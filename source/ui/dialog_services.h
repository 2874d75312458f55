// What the main window and the presentation ask of the dialog framework: offering messages to the
// stack of open dialogs, refreshing them and drawing them over the screen.
#pragma once

#include "graphics/shell_hooks.h"
#include "platform/geometry.h"
#include "platform/window_types.h"

#include <cstdint>
#include <vector>

// Offers a message to the open dialogs, top first; true when one of them consumed it.
bool offerMessageToDialogs(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam);
// Refreshes every visible dialog whose refresh flag is set (after a consumed message).
void refreshFlaggedDialogs();
// Refreshes the visible non-modal dialogs, bottom to top; with `onlyDirty` only those that need it.
void refreshNonModalDialogs(bool onlyDirty);
// Refreshes the top dialog when it is modal (the status lines emptied first).
void refreshTopDialog();
// Every visible dialog draws its picture over the composition buffer: map-side panels first.
void presentNonModalDialogs();
void presentModalDialogs();
// The dialogs draw their existing pictures again without rebuilding them.
void presentDialogPictures();
// The same for the dialogs whose picture meets the rectangle (and those without a size, whose
// drawing cannot be placed), map-side panels first.
void presentDialogPicturesWithin(int x, int y, int width, int height);
// The parts of `r` where what lies beneath the dialogs shows: `r` itself, or `r` without the
// picture of a visible dialog that meets it, the picture's corners (within `r`) left in.
std::vector<platform::Rect> uncoveredParts(const platform::Rect& r);
// The picture of the dialog laid last over `r` (in the order the compositions lay them), when that
// picture alone is what a composition shows within `r`.
PictureOnScreen pictureAloneWithin(const platform::Rect& r);
// Closes every open dialog, the top one first.
void closeAllDialogs();
// The top dialog of the stack is modal.
bool topDialogIsModal();
