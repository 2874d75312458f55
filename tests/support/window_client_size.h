// The main window brought to a given client size, as a player's resize leaves it: shown normal,
// resized, and waited for until the window system reports the new size.
#pragma once

#include "platform/main_window.h"
#include "platform/message_queue.h"

#include <gtest/gtest.h>

// Call through ASSERT_NO_FATAL_FAILURE.
inline void resizeMainWindowClient(platform::WindowSize size)
{
    platform::showWindow(mainWindow, platform::ShowMode::normal);
    ASSERT_TRUE(platform::setClientSize(mainWindow, size));
    platform::Message m;
    for (int i = 0; i < 50 && platform::clientSize(mainWindow) != size; ++i)
        platform::peekMessage(m, platform::WindowHandle::none, 0, 0, platform::PM_NOREMOVE);
    ASSERT_EQ(platform::clientSize(mainWindow), size);
}
