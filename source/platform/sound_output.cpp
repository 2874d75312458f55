// The sound output through SDL_mixer.
#include "platform/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

// Plays effects, music and a movie's sound through SDL_mixer; a non-null soundDevice means the
// output is open. An effect stream is tied to the mixer channel of its slot, music streams take
// turns on the mixer's single music player, and movie sound has the channel after the effects. The
// end of a track comes back from the mixer's thread through musicEnded. Streams in the slots have
// to be released before the mixer closes, which closeSoundOutput does in that order.
struct SoundDevice {
    SDL_AudioFormat format = 0;
    int rate = 0;
    int channels = 0;
};

// One of chunk and music is set, and that tells the two kinds apart. The channel is the slot
// number for an effect and stays -1 for music. Whoever opened the stream ends it with
// releaseSoundStream.
struct SoundStream {
    Mix_Chunk* chunk = nullptr;  // an effect
    Mix_Music* music = nullptr;  // a background track
    int channel = -1;
};

namespace platform {

namespace {

SoundDevice openDevice;
// The track started last, not owned. It stays set after the track ends or is stopped and is
// cleared when that stream is released.
SoundStream* currentMusic = nullptr;
// Set on the mixer's thread when a track ends; read on ours.
std::atomic<bool> musicEnded{true};

void onMusicFinished() { musicEnded.store(true); }

bool sizeAcceptable(const std::string& path, std::string& error)
{
    // With an error code, a missing or unreadable file comes back as a message instead of an
    // exception. The path is taken as UTF-8.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    if (ec) {
        error = "cannot read " + path;
        return false;
    }
    if (size > kLargestSoundFile) {
        error = std::string(path).append(" is too large to be a sound (").append(std::to_string(size)).append(" bytes)");
        return false;
    }
    return true;
}

// Sides above 1 count as full: 1.25 gives 255, 0.75 gives 191 and 0 gives silence.
Uint8 panLevel(float side) { return static_cast<Uint8>(std::lround(255.0f * std::clamp(side, 0.0f, 1.0f))); }

}  // namespace

bool openSoundOutput(std::string& error)
{
    if (soundDevice != nullptr)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Balances the successful SDL_InitSubSystem, so a failed opening leaves no audio subsystem
        // running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at other settings than those requested, so the actual ones are read back
    // for soundOutputFormat.
    Mix_QuerySpec(&rate, &format, &channels);
    openDevice = SoundDevice{format, rate, channels};
    Mix_AllocateChannels(kEffectSlots + 1);  // the last one carries a movie's sound
    musicEnded.store(true);
    Mix_HookMusicFinished(onMusicFinished);
    // Set last, so the output counts as open only once the channels and the music hook are in
    // place.
    soundDevice = &openDevice;
    return true;
}

void closeSoundOutput()
{
    if (soundDevice == nullptr)
        return;
    // The streams go while soundDevice is still set, because releaseSoundStream frees mixer data
    // only then. The slots keep their paths.
    for (SoundSlot& slot : effectSlots())
        releaseSoundStream(slot.stream);
    for (SoundSlot& slot : musicSlots())
        releaseSoundStream(slot.stream);
    stopMovieSound();
    Mix_HookMusicFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    soundDevice = nullptr;
}

bool soundOutputOpen() { return soundDevice != nullptr; }

SoundOutputFormat soundOutputFormat()
{
    if (soundDevice == nullptr)
        return {};
    return {soundDevice->rate, soundDevice->channels, soundDevice->format == AUDIO_S16SYS};
}

SoundStream* openEffectStream(const std::string& path, int slot, std::string& error)
{
    if (soundDevice == nullptr) {
        error = "no sound output";
        return nullptr;
    }
    if (slot < 0 || slot >= kEffectSlots) {
        error = "no such effect slot";
        return nullptr;
    }
    if (!sizeAcceptable(path, error))
        return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        error = std::string(path).append(": ").append(Mix_GetError());
        return nullptr;
    }
    return new SoundStream{chunk, nullptr, slot};
}

void playEffectStream(SoundStream* stream, float volume, float pan)
{
    if (soundDevice == nullptr || stream == nullptr || stream->chunk == nullptr)
        return;
    // Halting comes before the panning is set: the mixer drops a channel's effects, panning among
    // them, when its sound ends or is replaced.
    Mix_HaltChannel(stream->channel);
    Mix_Volume(stream->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Left full until the pan passes the middle, then fading out; the right the other way round.
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0 gives 255 on both sides; -0.25 keeps the left at 255 and lowers the right to 191.
    Mix_SetPanning(stream->channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    Mix_PlayChannel(stream->channel, stream->chunk, 0);
}

void stopEffectStream(SoundStream* stream)
{
    if (soundDevice != nullptr && stream != nullptr && stream->chunk != nullptr)
        Mix_HaltChannel(stream->channel);
}

bool effectStreamPlaying(const SoundStream* stream)
{
    // The channel may be busy with another stream opened for the same slot, so the chunk is
    // compared too.
    return soundDevice != nullptr && stream != nullptr && stream->chunk != nullptr &&
           Mix_Playing(stream->channel) != 0 && Mix_GetChunk(stream->channel) == stream->chunk;
}

SoundStream* openMusicStream(const std::string& path, std::string& error)
{
    if (soundDevice == nullptr) {
        error = "no sound output";
        return nullptr;
    }
    if (!sizeAcceptable(path, error))
        return nullptr;
    // Told by the content, not the name: a player's WAV under an ".ogg" name still plays.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the file to the mixer, which closes it; the track is read from it during play,
    // so it must not be closed here.
    Mix_Music* music = file != nullptr ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (music == nullptr) {
        error = std::string(path).append(": ").append(Mix_GetError());
        return nullptr;
    }
    return new SoundStream{nullptr, music, -1};
}

void playMusicStream(SoundStream* stream, float volume)
{
    if (soundDevice == nullptr || stream == nullptr || stream->music == nullptr)
        return;
    // Halting a playing track fires onMusicFinished, which sets musicEnded, so the flag is cleared
    // only after this call.
    Mix_HaltMusic();
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    currentMusic = stream;
    // Cleared before playing starts, so that the end of a very short track cannot be overwritten.
    musicEnded.store(false);
    // The count of 1 plays the track once. On failure no end would be reported, so the flag is set
    // by hand.
    if (Mix_PlayMusic(stream->music, 1) != 0)
        musicEnded.store(true);
}

void stopMusicStream(SoundStream* stream)
{
    // A stream that another has replaced is ignored, so stopping it does not cut off the newer
    // track.
    if (soundDevice == nullptr || stream == nullptr || stream != currentMusic)
        return;
    Mix_HaltMusic();
    musicEnded.store(true);
}

bool musicStreamPlaying(const SoundStream* stream)
{
    return soundDevice != nullptr && stream != nullptr && stream == currentMusic && !musicEnded.load();
}

void releaseSoundStream(SoundStream*& stream)
{
    if (stream == nullptr)
        return;
    if (soundDevice != nullptr) {
        if (stream->chunk != nullptr) {
            // The mixer's thread may be reading the chunk, so its channel is silenced before the
            // memory goes.
            Mix_HaltChannel(stream->channel);
            Mix_FreeChunk(stream->chunk);
        }
        if (stream->music != nullptr) {
            stopMusicStream(stream);
            Mix_FreeMusic(stream->music);
        }
    }
    if (stream == currentMusic)
        currentMusic = nullptr;
    delete stream;
    stream = nullptr;
}

namespace {

// Effects use channels 0 to 499, so this is 500, the extra one allocated in openSoundOutput.
constexpr int kMovieChannel = kEffectSlots;
std::vector<std::int16_t> movieSamples;
Mix_Chunk* movieChunk = nullptr;

}  // namespace

void playMovieSound(const std::vector<std::int16_t>& samples)
{
    // Runs before the checks, so an empty track still silences the previous one.
    stopMovieSound();
    if (soundDevice == nullptr || samples.empty() || samples.size() * sizeof(std::int16_t) > 0xFFFFFFFFu)
        return;
    // The chunk points into this vector without copying it, so the vector must not change until
    // stopMovieSound has freed the chunk.
    movieSamples = samples;
    movieChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(movieSamples.data()),
                                   static_cast<Uint32>(movieSamples.size() * sizeof(std::int16_t)));
    if (movieChunk == nullptr)
        return;
    Mix_Volume(kMovieChannel, MIX_MAX_VOLUME);
    Mix_PlayChannel(kMovieChannel, movieChunk, 0);
}

void stopMovieSound()
{
    if (movieChunk == nullptr)
        return;
    Mix_HaltChannel(kMovieChannel);
    // Frees the chunk alone; the samples belong to movieSamples and are dropped after it.
    Mix_FreeChunk(movieChunk);
    movieChunk = nullptr;
    movieSamples.clear();
    movieSamples.shrink_to_fit();
}

}  // namespace platform
