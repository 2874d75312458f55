// The main window's messages while the computer player moves.
#include "app/computer_run_input.h"

#include "opponent/computer_interrupt.h"
#include "platform/message_queue.h"
#include "platform/messages.h"

RunInput takeComputerRunInput(platform::WindowHandle mainWindow)
{
    platform::Message message;
    if (!platform::peekMessage(message, mainWindow, 0, 0, platform::PM_REMOVE))
        return RunInput::None;
    switch (message.message) {
    case platform::WM_LBUTTONDOWN:
        return RunInput::LeftClick;
    case platform::WM_CLOSE:
    case platform::WM_DESTROY:
    case platform::WM_ENDSESSION:
        platform::dispatchMessage(message);
        return RunInput::WindowClosed;
    case platform::WM_COMMAND:
        // Opening, saving, ending the turn or undoing would pull the game from under the planner.
        if (commandRefusedDuringComputerRun(platform::loWord(message.wParam)))
            return RunInput::Handled;
        break;
    default:
        if (message.message >= platform::WM_MOUSEMOVE && message.message <= platform::WM_MOUSELAST)
            return RunInput::Handled;
        break;
    }
    platform::translateMessage(message);
    platform::dispatchMessage(message);
    return RunInput::Handled;
}

void discardComputerRunInput(platform::WindowHandle mainWindow, int limit)
{
    discardQueuedInput(mainWindow, limit);
}
