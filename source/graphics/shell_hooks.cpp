// What the lower layers ask of the layers above them, as registered.
#include "graphics/shell_hooks.h"

// Holds one set of callbacks for the whole program and forwards the lower layers' calls to them.
// The set is built on the first call to shellHooks and handed out by reference, so an assignment
// through it is what later calls see. Each forwarder tests its member first, because calling an
// empty std::function throws; those that return a value then give a neutral answer instead.
ShellHooks& shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}

namespace shell_hook {

void setStatusLines(std::string_view line1, std::string_view line2)
{
    if (shellHooks().setStatusLines)
        shellHooks().setStatusLines(line1, line2);
}

void storeStatusTexts(std::string_view line1, std::string_view line2)
{
    if (shellHooks().storeStatusTexts)
        shellHooks().storeStatusTexts(line1, line2);
}

void clearStatusLines()
{
    if (shellHooks().clearStatusLines)
        shellHooks().clearStatusLines();
}

void redrawBackdrop(bool panelsOnly)
{
    if (shellHooks().redrawBackdrop)
        shellHooks().redrawBackdrop(panelsOnly);
}

bool modalDialogOpen()
{
    return shellHooks().modalDialogOpen ? shellHooks().modalDialogOpen() : false;
}

void refreshNonModalDialogs(bool onlyDirty)
{
    if (shellHooks().refreshNonModalDialogs)
        shellHooks().refreshNonModalDialogs(onlyDirty);
}

void refreshTopDialog()
{
    if (shellHooks().refreshTopDialog)
        shellHooks().refreshTopDialog();
}

void presentDialogPictures()
{
    if (shellHooks().presentDialogPictures)
        shellHooks().presentDialogPictures();
}

void presentDialogPicturesWithin(int x, int y, int width, int height)
{
    if (shellHooks().presentDialogPicturesWithin)
        shellHooks().presentDialogPicturesWithin(x, y, width, height);
}

std::vector<platform::Rect> uncoveredParts(const platform::Rect& r)
{
    if (shellHooks().uncoveredParts)
        return shellHooks().uncoveredParts(r);
    // With no hook the whole rectangle counts as uncovered; an empty list would say that nothing
    // beneath shows.
    return {r};
}

PictureOnScreen pictureAloneWithin(const platform::Rect& r)
{
    if (shellHooks().pictureAloneWithin)
        return shellHooks().pictureAloneWithin(r);
    // The default result has a null picture, so test that before using it.
    return {};
}

void fitMapPanelsToLayout()
{
    if (shellHooks().fitMapPanelsToLayout)
        shellHooks().fitMapPanelsToLayout();
}

}  // namespace shell_hook
