// Start-up of the toolkit behind the platform layer: one application object for the process.
#pragma once

namespace platform {

// Creates the toolkit's application object when none exists yet (QApplication under the hood).
// Every platform service that needs the toolkit calls this first; tests call it freely.
// argc/argv are used only by the first call.
void ensureToolkit(int argc = 0, char** argv = nullptr);

// Ends the toolkit's application object before the program returns from main (windows must be
// destroyed by then). Without it the object simply lives until the process ends.
void shutdownToolkit();

// True when the toolkit runs without a display (QT_QPA_PLATFORM=offscreen or minimal).
bool isHeadless();

}  // namespace platform
