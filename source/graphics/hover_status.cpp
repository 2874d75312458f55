// The hover update and the animation switch.
#include "graphics/hover_status.h"

#include "graphics/screen_buffers.h"
#include "model/pending_combat-support.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/virtual_keys.h"

// Keeps two pieces of shared hover state and decides, afresh on each call, whether animations are
// skipped.
std::uint8_t popupBoxOpen = 0;
std::string lastStatusText;

bool skipAnimations()
{
    // Shift counts while held, Caps Lock by its toggle bit.
    return platform::isMinimized(mainWindow) || noDelayOption ||
           platform::isKeyDown(platform::asyncKeyState(platform::VK_SHIFT)) ||
           (platform::keyState(platform::VK_CAPITAL) & 1) != 0;
}
