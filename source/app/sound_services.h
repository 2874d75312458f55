// Sound effects, background tracks and the intro movies as the start-up, the window procedure
// and the game's host use them.
#pragma once

#include "platform/window_types.h"

#include <string>
#include <string_view>

// Opens the output once unless "nosound" is on; with it, both sound modes become 5. An output
// that cannot be opened leaves everything silent (one log line).
void openSoundDevice();
// Waits a moment for the last effect and stops everything.
void closeSound();

// The effect "name" (looked up as findSoundFile says) in its slot, pan −1 left … 1 right.
void playSound(std::string_view name, float pan);
// playSound that first moves lastEffectSlot on, even while effects are off.
void playSoundEffect(std::string_view name, float pan);
// The pan of the hex's place across the map view, −1 … 1.
float soundPanForScreenX(int column, int row);
// The effect of massed fire.
std::string getSoundMultifireName();
void stopAllEffects();
// The slot of the effect played last, for code that changes that effect afterwards.
extern int lastEffectSlot;

// Starts the named track, or the next one for an empty name; the music watch (timer 1 of the
// window, none for the main window) asks for the next track when it has ended.
void playMusic(const std::string& name, platform::WindowHandle window);
void stopMusic();

// The player option "Sound Effects On".
bool soundEffectsOn();
// The dialogs' button clicks play through playSound from here on.
void installDialogSounds();

// The decisions behind the calls above, for the tests.
// The file of the effect: per side and plain through the data folders (unless "oldsound"), then
// the sound folder's year folder, then the sound folder itself; empty when there is none.
std::string findSoundFile(std::string_view name);
// The slot for a file: the one that holds it, else the first unused, else the first freed after
// releasing every slot not playing; -1 when all are playing.
int chooseEffectSlot(const std::string& path);
// The track playMusic would start now (drawing as it does); empty when there is none.
std::string chooseMusicPath(const std::string& name);
// How many existence checks the last chooseMusicPath made.
int lastMusicPathChecks();
// One log line per file that cannot be played, not one per attempt: effects repeat in combat and
// the music watch asks again every two seconds.
void logUnplayableSound(const std::string& path, const std::string& reason);
