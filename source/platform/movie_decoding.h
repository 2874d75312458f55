// Movie files decoded for playback: the pictures one after the other with their times, and the
// whole sound track for the mixer. Any container and codec the system's FFmpeg reads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Movies larger than this on a side are refused before anything is allocated for their pictures.
inline constexpr int kLargestMovieSide = 4096;
// A sound track decodes to at most this many bytes (about six minutes at 44.1 kHz stereo);
// the rest of a longer track is not played.
inline constexpr std::size_t kLargestMovieSound = 64u * 1024 * 1024;

class Movie {
public:
    virtual ~Movie() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Decodes the next picture. False at the end of the stream, and on a broken stream (the
    // movie then simply ends there).
    virtual bool nextFrame() = 0;
    // The picture decoded last: width × height opaque 0xAARRGGBB pixels, rows top down.
    virtual const std::uint32_t* framePixels() const = 0;
    // When the picture is due, in milliseconds from the start of the movie.
    virtual std::int64_t frameTimeMs() const = 0;
    // The sound track as 16-bit samples interleaved for `channels` at `rate`; empty when the
    // movie has none or it cannot be decoded.
    virtual std::vector<std::int16_t> decodeSound(int rate, int channels) = 0;
};

// Opens a movie file. Null with the reason when it is missing, not a movie, has no picture
// stream, or its pictures are empty or larger than kLargestMovieSide.
std::unique_ptr<Movie> openMovie(const std::string& utf8Path, std::string& error);

}  // namespace platform
