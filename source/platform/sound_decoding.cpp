// Sound files decoded through SDL_mixer.
#include "platform/sound_decoding.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace platform {

namespace {

// The library's output for the length of a call: the open one, or one opened here and closed
// again at the end.
class OutputForCall {
public:
    OutputForCall()
    {
        if (Mix_QuerySpec(&rate_, &format_, &channels_) != 0) {
            open_ = true;
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return;
        if (Mix_OpenAudio(22050, AUDIO_F32SYS, 1, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        ownsOutput_ = true;
        open_ = Mix_QuerySpec(&rate_, &format_, &channels_) != 0;
    }
    ~OutputForCall()
    {
        if (ownsOutput_) {
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    OutputForCall(const OutputForCall&) = delete;
    OutputForCall& operator=(const OutputForCall&) = delete;

    bool open() const { return open_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    Uint16 format() const { return format_; }

private:
    bool open_ = false;
    bool ownsOutput_ = false;
    int rate_ = 0;
    int channels_ = 0;
    Uint16 format_ = 0;
};

}  // namespace

std::optional<DecodedSound> decodeSoundFile(const std::string& path)
{
    OutputForCall output;
    if (!output.open())
        return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
        return std::nullopt;
    DecodedSound sound;
    sound.rate = output.rate();
    sound.channels = output.channels();
    // The chunk holds the output's format: floats, or 16-bit integers on an output opened so.
    if (output.format() == AUDIO_F32SYS) {
        sound.samples.resize(chunk->alen / sizeof(float));
        std::memcpy(sound.samples.data(), chunk->abuf, sound.samples.size() * sizeof(float));
    } else if (output.format() == AUDIO_S16SYS) {
        sound.samples.resize(chunk->alen / sizeof(Sint16));
        for (std::size_t i = 0; i < sound.samples.size(); ++i) {
            Sint16 v = 0;
            std::memcpy(&v, chunk->abuf + i * sizeof(Sint16), sizeof v);
            sound.samples[i] = float(v) / 32768.0f;
        }
    } else {
        Mix_FreeChunk(chunk);
        return std::nullopt;
    }
    Mix_FreeChunk(chunk);
    return sound;
}

}  // namespace platform
