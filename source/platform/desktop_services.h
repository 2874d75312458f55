// Services of the desktop around the program: opening a document with the program the desktop
// associates with it, and waiting while the window keeps being painted.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Opens the file with the desktop's associated program. The path is handed over as a file
// address, never through a shell command line. False when the file does not exist or the
// desktop refused.
bool openWithDesktop(const std::string& utf8Path);

// Waits `ms` milliseconds while the toolkit goes on painting the windows; input arriving meanwhile
// stays queued for later and no message is dispatched. Under the test clock it only advances it.
void sleepWhilePainting(std::uint32_t ms);

}  // namespace platform
