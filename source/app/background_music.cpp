// The background track: the entry screen's theme, music by the scenario's year, battle noise,
// and the watch that asks for the next track when one has ended.
#include "app/sound_services.h"

#include "options/player_options.h"
#include "app/preferences.h"
#include "app/program_startup.h"
#include "files/data_file_lookup.h"
#include "graphics/main_window_messages.h"
#include "graphics/screen_buffers.h"
#include "graphics/sound_names.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "platform/message_queue.h"
#include "platform/sound_output.h"
#include "platform/timers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kMusicOnly = 0;
constexpr int kBattleOnly = 1;
constexpr int kMusicAndBattle = 2;
constexpr int kNoBackground = 4;
constexpr int kNoSound = 5;
constexpr int kMusicAttempts = 10000;
constexpr std::uint32_t kMusicWatchMs = 2000;

int musicPathChecks = 0;
int nextMusicSlot = 0;

bool trackExists(const std::string& path)
{
    ++musicPathChecks;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

std::string trackPath(const std::string& folder, std::string_view name)
{
    return std::string(folder).append(name).append(".ogg");
}

// The entry screen runs on this calendar.
bool entryScreenCalendar()
{
    return scenarioCalendar.startDay == 1 && scenarioCalendar.startMonth == 1 && scenarioCalendar.startYear == 1939;
}

// One draw of a random track for the mode; the draws are those the game has always made, so a
// replay's random numbers stay in step.
std::string drawTrack(int mode)
{
    const auto music = musicTrackNames();
    const auto battle = battleNoiseTrackNames();
    const int musicCount = static_cast<int>(music.size());
    int index = 0;
    if (mode == kMusicOnly)
        index = rndAlt(0, musicCount - 1);
    else if (mode == kBattleOnly)
        index = rndAlt(musicCount, musicCount + static_cast<int>(battle.size()) - 1);
    else
        index = rndAlt(0, musicCount + static_cast<int>(battle.size()) - 1);
    if (index >= musicCount)
        return trackPath(musicFolder, battle[static_cast<std::size_t>(index - musicCount)]);
    return trackPath(yearFolder(musicFolder), music[static_cast<std::size_t>(index)]);
}

void musicWatch(platform::WindowHandle window, std::uint32_t, std::uint32_t);

void armMusicWatch(platform::WindowHandle window)
{
    platform::setTimer(window, kTimerMusic, kMusicWatchMs, musicWatch);
}

void musicWatch(platform::WindowHandle window, std::uint32_t, std::uint32_t)
{
    platform::killTimer(window, kTimerMusic);
    for (const SoundSlot& slot : musicSlots())
        if (platform::musicStreamPlaying(slot.stream)) {
            armMusicWatch(window);
            return;
        }
    platform::postMessage(window, kMsgNextMusic);
}

}  // namespace

int lastMusicPathChecks() { return musicPathChecks; }

std::string chooseMusicPath(const std::string& name)
{
    musicPathChecks = 0;
    const int mode = shellPreferences.backgroundSoundMode;
    // A fixed name is there or not: asking again cannot change the answer.
    if (!name.empty() || entryScreenCalendar()) {
        const std::string path = trackPath(musicFolder, name.empty() ? std::string(kMainThemeTrack) : name);
        return trackExists(path) ? path : std::string();
    }
    if (mode != kMusicOnly && mode != kBattleOnly && mode != kMusicAndBattle)
        return {};
    for (int attempt = 0; attempt < kMusicAttempts; ++attempt)
        if (std::string path = drawTrack(mode); trackExists(path))
            return path;
    return {};
}

void playMusic(const std::string& name, platform::WindowHandle window)
{
    const int mode = shellPreferences.backgroundSoundMode;
    if (mode == kNoBackground || mode == kNoSound)
        return;
    const std::string path = chooseMusicPath(name);
    if (path.empty())
        return;
    stopMusic();
    // Without an output nothing would ever end, and the watch would only draw track after track.
    if (!platform::soundOutputOpen())
        return;
    // The two slots take turns, so the track that ended is released as the new one starts.
    SoundSlot& slot = musicSlots()[static_cast<std::size_t>(nextMusicSlot)];
    nextMusicSlot = (nextMusicSlot + 1) % kMusicSlots;
    platform::releaseSoundStream(slot.stream);
    slot.path = path;
    std::string error;
    slot.stream = platform::openMusicStream(path, error);
    if (slot.stream == nullptr && platform::soundOutputOpen())
        logUnplayableSound(path, error);
    const float volume = static_cast<float>(std::clamp(playerOptions.backgroundVolume, 0, 100)) * 0.01f;
    platform::playMusicStream(slot.stream, volume);
    armMusicWatch(window == platform::WindowHandle::none ? mainWindow : window);
}

void stopMusic()
{
    if (shellPreferences.backgroundSoundMode == kNoSound)
        return;
    for (SoundSlot& slot : musicSlots())
        platform::stopMusicStream(slot.stream);
}
