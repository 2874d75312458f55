// What the command routing knows of a command number without running it.
#pragma once

// The number is one of the routed commands (an unlisted one reaches the default procedure).
bool isRoutedCommand(int id);
// The command is refused in play by e-mail.
bool isPbemGuardedCommand(int id);

// Opens the manual with the desktop; a missing manual is no error.
void openManual();
