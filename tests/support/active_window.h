// Window tests that click or type need the main window active: the dialogs answer the pointer
// only there, and the offscreen toolkit activates a shown window only as its events run.
#pragma once

#include "graphics/screen_buffers.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"

namespace zarvonne::test {

// Shows the main window and runs the toolkit's events until it is active (a few rounds at most);
// true once it is.
inline bool activateMainWindow()
{
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    platform::Message m;
    for (int i = 0; i < 20 && platform::activeWindow() != mainWindow; ++i)
        platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    return platform::activeWindow() == mainWindow;
}

}  // namespace zarvonne::test
