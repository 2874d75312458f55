// The client rectangle of the main window for the dialogs.
#include "ui/screen_bounds.h"

#include "graphics/screen_layout.h"

ScreenBounds screenBounds()
{
    return {0, 0, screenSize.width, screenSize.height};
}
