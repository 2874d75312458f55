// The sound output over SDL_mixer: one device, a mixer channel per effect slot, one music stream
// at a time. Every call is harmless while the output is closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound_slots.h"

namespace platform {

// Opens the default output (or the one SDL_AUDIODRIVER names) with a channel per effect slot.
// False with the reason when it cannot be opened; sound then stays silent.
bool openSoundOutput(std::string& error);
void closeSoundOutput();
bool soundOutputOpen();

// The output's format as opened, for callers that check what was played.
struct SoundOutputFormat {
    int rate = 0;
    int channels = 0;
    bool signed16 = false;
};
SoundOutputFormat soundOutputFormat();

// Files larger than this are refused before they are read: no effect or track the game plays
// comes near it, and a corrupt or hostile file must not fill the memory.
inline constexpr std::uintmax_t kLargestSoundFile = 64u * 1024 * 1024;

// An effect decoded from its file for effect slot `slot` (its mixer channel). Null with the reason
// when the file is missing, too large or not a sound the mixer knows.
SoundStream* openEffectStream(const std::string& path, int slot, std::string& error);
// Plays from the start. Volume 0 … 1, pan −1 (left only) … 1 (right only).
void playEffectStream(SoundStream* stream, float volume, float pan);
void stopEffectStream(SoundStream* stream);
bool effectStreamPlaying(const SoundStream* stream);

// A background track, read from its file while it plays.
SoundStream* openMusicStream(const std::string& path, std::string& error);
void playMusicStream(SoundStream* stream, float volume);
void stopMusicStream(SoundStream* stream);
// True while the track started last has not ended. The mixer reports the end on its own thread,
// which only sets a flag that this reads.
bool musicStreamPlaying(const SoundStream* stream);

// A movie's sound track, 16-bit samples in the output's format (soundOutputFormat), on a mixer
// channel of its own; the samples are copied. Stopping frees them.
void playMovieSound(const std::vector<std::int16_t>& samples);
void stopMovieSound();

// Stops the stream and frees it; the pointer becomes null.
void releaseSoundStream(SoundStream*& stream);

}  // namespace platform
