// Sound and movies as the start-up and the window procedure use them.
#pragma once

#include "platform/window_types.h"

#include <string>

void openSoundDevice();
// Waits a moment for the last effect and stops everything.
void closeSound();
// Starts the named track, or the next one for an empty name.
void playMusic(const std::string& name, platform::WindowHandle window);
// Stops the background music (the choice "No Background Sound").
void stopMusic();
void playIntroMovie(const std::string& name);
// The player option "Sound Effects On".
bool soundEffectsOn();
