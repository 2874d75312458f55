// Incomplete: sound effects, music and the intro movies arrive with their own work; until then
// the program is silent and shows no movie.
#include "app/sound_services.h"

#include "model/stand_in_calls.h"

void openSoundDevice() { noteStandInCall("openSoundDevice"); }
void closeSound() { noteStandInCall("closeSound"); }
void playMusic(const std::string&, platform::WindowHandle) { noteStandInCall("playMusic"); }
void stopMusic() { noteStandInCall("stopMusic"); }
void playIntroMovie(const std::string&) { noteStandInCall("playIntroMovie"); }
bool soundEffectsOn() { return standInAnswer("soundEffectsOn", 1) != 0; }
