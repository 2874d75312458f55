// What the pictures, the map view and the toolkit ask of the layers above them. They stand below
// the panels and the shell and never include them: the program registers these at start-up
// (`registerShellHooks`, app/program_startup.cpp) and a test registers them when it looks at what
// they do. A hook nobody registered does nothing.
#pragma once

#include "platform/geometry.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform {
class Surface;
}

// A picture that alone is what the composition shows within a rectangle, and the screen position
// of its corner; no picture when the rectangle shows anything else.
struct PictureOnScreen {
    const platform::Surface* picture = nullptr;
    int x = 0;
    int y = 0;
};

struct ShellHooks {
    // The two status lines (panels/status_line.h): line 1 the lower, line 2 the upper.
    std::function<void(std::string_view line1, std::string_view line2)> setStatusLines;
    // Both texts stored without drawing them: the next comparing setter draws whatever differs.
    std::function<void(std::string_view line1, std::string_view line2)> storeStatusTexts;
    std::function<void()> clearStatusLines;
    // The whole screen backdrop redrawn (app/backdrop.h); `panelsOnly` leaves the map area alone.
    std::function<void(bool panelsOnly)> redrawBackdrop;
    // A modal dialog is on top of the dialog stack; false when nobody registered it.
    std::function<bool()> modalDialogOpen;
    // The dialog stack's pictures (ui/dialog_services.h): redrawn (only the flagged non-modal ones
    // with `onlyDirty`), the top one redrawn, and all of them or those meeting a rectangle
    // composed over the map view.
    std::function<void(bool onlyDirty)> refreshNonModalDialogs;
    std::function<void()> refreshTopDialog;
    std::function<void()> presentDialogPictures;
    std::function<void(int x, int y, int width, int height)> presentDialogPicturesWithin;
    // The parts of the rectangle where what lies beneath the dialogs still shows: all of it, or
    // all but the picture of a dialog that meets it, the picture's rounded corners left in.
    std::function<std::vector<platform::Rect>(const platform::Rect& r)> uncoveredParts;
    // The dialog picture laid last over the rectangle, when it fills the rectangle whole and
    // nothing else is drawn over it there.
    std::function<PictureOnScreen(const platform::Rect& r)> pictureAloneWithin;
    // After a picture set laid the screen out: the map-side panels fitted to it.
    std::function<void()> fitMapPanelsToLayout;
};

// The registered hooks; assign members to register, assign `ShellHooks{}` to drop them all.
ShellHooks& shellHooks();

// The lower layers' calls through the hooks, one per member.
namespace shell_hook {
void setStatusLines(std::string_view line1, std::string_view line2);
void storeStatusTexts(std::string_view line1, std::string_view line2);
void clearStatusLines();
void redrawBackdrop(bool panelsOnly);
bool modalDialogOpen();
void refreshNonModalDialogs(bool onlyDirty);
void refreshTopDialog();
void presentDialogPictures();
void presentDialogPicturesWithin(int x, int y, int width, int height);
std::vector<platform::Rect> uncoveredParts(const platform::Rect& r);
PictureOnScreen pictureAloneWithin(const platform::Rect& r);
void fitMapPanelsToLayout();
}  // namespace shell_hook
