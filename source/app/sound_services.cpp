// Sound effects: the device, the file lookup, the effect slots and the pan of a hex.
#include "app/sound_services.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "app/program_startup.h"
#include "files/data_file_lookup.h"
#include "graphics/map_geometry.h"
#include "graphics/screen_layout.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "platform/sound_output.h"
#include "platform/timers.h"
#include "ui/dialog_stack.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

// Plays sound effects by turning a name into a file, the file into one of a fixed set of slots,
// and the slot into a playing stream. A slot remembers its path even after its stream is released,
// which lets a repeated effect return to the same slot. The two sound modes in the shell
// preferences decide whether anything is played or stopped, and "no sound" is written into both
// when the device is opened with sound disabled. Dialogs reach the same playback through callbacks
// that have to be installed first.
int lastEffectSlot = 0;

namespace {

constexpr int kEffectsOn = 3;
constexpr int kEffectsOff = 4;
constexpr int kNoSound = 5;

// A file the sound library may open: an ordinary file, not a folder or a device.
bool soundFileExists(const std::string& path)
{
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

}  // namespace

void logUnplayableSound(const std::string& path, const std::string& reason)
{
    // Lives as long as the program, so each path is reported once per run, whatever the later
    // reasons are.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
        gameHost().logLine("General  :", std::string("Sound not played: ").append(reason));
}

// With sound disabled both modes are set and the output is never opened; the other functions test
// these modes and return early. A failed opening only logs, leaving the modes as they were.
void openSoundDevice()
{
    if (shellFileOptions.noSound) {
        shellPreferences.backgroundSoundMode = kNoSound;
        shellPreferences.soundEffectsMode = kNoSound;
        return;
    }
    std::string error;
    if (!platform::openSoundOutput(error))
        gameHost().logLine("General  :", std::string("No sound: the sound output cannot be opened: ").append(error));
}

// Streams are released before the output they play on is closed. The output is closed in every
// mode, while the wait is skipped when the background mode is "no sound".
void closeSound()
{
    if (shellPreferences.backgroundSoundMode != kNoSound) {
        // The last effect (a click on "Exit") is heard to its end.
        platform::sleepMs(500);
        stopAllEffects();
        stopMusic();
    }
    platform::closeSoundOutput();
}

bool soundEffectsOn() { return shellPreferences.soundEffectsMode == kEffectsOn; }

// Replaces the dialogs' two callbacks. A null effect name becomes an empty one, because a
// string_view cannot be built from null; an empty track name stops the music here, although
// playMusic itself takes it as a request for the next track.
void installDialogSounds()
{
    dialogSounds().playEffect = [](const char* name) { playSound(name != nullptr ? name : "", 0.0f); };
    dialogSounds().playMusic = [](const std::string& track) {
        if (track.empty())
            stopMusic();
        else
            playMusic(track, platform::WindowHandle::none);
    };
}

// Tries the most specific file first and returns a path only after checking that it is an ordinary
// file. For "click" and side 0 the order is "1click.ogg", then "click.ogg" through the data
// folders, then the year folder, then the sound folder.
std::string findSoundFile(std::string_view name)
{
    const std::string file = std::string(name).append(".ogg");
    std::string candidate;
    if (!shellFileOptions.oldSound) {
        const char side = currentSide == 0 ? '1' : '2';
        DataFileResult found = findDataFile(std::string(1, side).append(file));
        if (!found.found)
            found = findDataFile(file);
        if (found.found)
            candidate = found.path;
    }
    // Reached when the data folders gave nothing or the old sounds are selected. If a candidate
    // was found there but is not an ordinary file, the year folder is passed over and only the
    // plain sound folder remains.
    if (candidate.empty())
        candidate = yearFolder(soundFolder) + file;
    if (soundFileExists(candidate))
        return candidate;
    if (const std::string plain = soundFolder + file; soundFileExists(plain))
        return plain;
    return {};
}

// Picks a slot without opening anything; playSound does that. A slot is matched by path even when
// its stream was released or is still playing, so the same effect never occupies two slots.
int chooseEffectSlot(const std::string& path)
{
    auto& slots = effectSlots();
    for (int i = 0; i < kEffectSlots; ++i)
        if (slots[i].path == path)
            return i;
    for (int i = 0; i < kEffectSlots; ++i)
        if (slots[i].path.empty())
            return i;
    // Every slot has been used: free the ones that have finished and take the first of them.
    for (SoundSlot& slot : slots)
        if (slot.stream != nullptr && !platform::effectStreamPlaying(slot.stream))
            platform::releaseSoundStream(slot.stream);
    // The test is on the stream, not the path, because a released slot keeps its old path.
    for (int i = 0; i < kEffectSlots; ++i)
        if (slots[i].stream == nullptr)
            return i;
    return -1;
}

// Returns silently when effects are off, no file is found or all slots are busy; lastEffectSlot
// changes only past those checks.
void playSound(std::string_view name, float pan)
{
    const int mode = shellPreferences.soundEffectsMode;
    if (mode == kEffectsOff || mode == kNoSound)
        return;
    const std::string path = findSoundFile(name);
    if (path.empty())
        return;
    const int slotIndex = chooseEffectSlot(path);
    if (slotIndex < 0)
        return;
    SoundSlot& slot = effectSlots()[slotIndex];
    // A stream is reused when the slot still holds this very file. It is opened again after a
    // release, or when the slot is taken over from another effect, whose stream is then released
    // first.
    if (slot.stream == nullptr || slot.path != path) {
        platform::releaseSoundStream(slot.stream);
        slot.path = path;
        std::string error;
        slot.stream = platform::openEffectStream(path, slotIndex, error);
        // Without an output there is nothing to report: the device failure was logged once.
        if (slot.stream == nullptr && platform::soundOutputOpen())
            logUnplayableSound(path, error);
    }
    // The option is a percentage: 75 gives 0.75, and values outside 0 to 100 are limited before
    // scaling.
    const float volume = static_cast<float>(std::clamp(playerOptions.effectsVolume, 0, 100)) * 0.01f;
    platform::playEffectStream(slot.stream, volume, pan);
    lastEffectSlot = slotIndex;
}

void playSoundEffect(std::string_view name, float pan)
{
    if (shellPreferences.soundEffectsMode == kNoSound)
        return;
    // Wraps to 0 after the last slot. If playSound then plays the effect, it overwrites this value
    // with the slot really used.
    lastEffectSlot = lastEffectSlot + 1 >= kEffectSlots ? 0 : lastEffectSlot + 1;
    playSound(name, pan);
}

// Maps the hex's left edge to a pan. With a map 1000 wide and a hex box 100 wide, half is 450:
// offset 0 gives -1, offset 450 gives 0.05, and offset 900 gives 1.1, cut to 1.
float soundPanForScreenX(int column, int row)
{
    const LayoutPoint box = hexToScreen(column, row);
    const int half = (mapAreaRect.width - hexBoxWidth()) / 2;
    // Avoids a division by zero when the map area is no wider than a hex box.
    if (half == 0)
        return 0.0f;
    const float pan = static_cast<float>(box.x - mapAreaRect.x) * 1.05f / static_cast<float>(half) - 1.0f;
    return std::clamp(pan, -1.0f, 1.0f);
}

std::string getSoundMultifireName() { return "multifire hvy"; }

// Releases the streams but leaves the slots' paths, so the next playSound of the same file returns
// to its slot and opens it again.
void stopAllEffects()
{
    if (shellPreferences.soundEffectsMode == kNoSound)
        return;
    for (SoundSlot& slot : effectSlots())
        platform::releaseSoundStream(slot.stream);
}
