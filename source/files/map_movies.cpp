// Map movies: the numbered JPEG pictures become the frames of an AVI movie as they are.
#include "files/map_movies.h"

#include "files/avi_movie.h"
#include "base/game_host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kMaxFrames = 1000;  // the pictures are numbered with three digits
// A map picture of the largest map at the best quality stays far below this.
constexpr std::uintmax_t kLargestFrameFile = 64u * 1024 * 1024;

enum class FrameRead { ok, missing, unreadable };

FrameRead readFrame(const fs::path& path, std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return FrameRead::missing;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kLargestFrameFile)
        return FrameRead::unreadable;
    bytes.resize(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return FrameRead::unreadable;
    return FrameRead::ok;
}

std::string frameName(const std::string& baseName, int number)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string(baseName).append(digits).append(".jpg");
}

}  // namespace

MapMovieResult createMapMovie(const std::string& baseName)
{
    MapMovieResult result;
    const fs::path moviePath = fs::u8path(baseName + ".avi");
    const fs::path partPath = fs::u8path(baseName + ".avi.part");
    std::error_code ec;
    fs::remove(partPath, ec);
    {
        CAVIFile movie(partPath.string());
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < kMaxFrames && result.problem.empty(); ++i) {
            const std::string name = frameName(baseName, i);
            const FrameRead read = readFrame(fs::u8path(name), bytes);
            if (read == FrameRead::missing)
                break;
            const std::optional<JpegSize> size =
                read == FrameRead::ok ? jpegFrameSize(bytes) : std::optional<JpegSize>();
            if (!size) {
                result.problem = name + " is not a readable JPEG picture";
                break;
            }
            switch (movie.AddFrame(bytes, *size)) {
            case CAVIFile::FrameResult::added:
                ++result.frames;
                break;
            case CAVIFile::FrameResult::otherSize:
                result.problem = name + " has another size than the first picture";
                break;
            case CAVIFile::FrameResult::tooLarge:
                result.problem = "the movie would grow past the largest AVI file at " + name;
                break;
            case CAVIFile::FrameResult::failed:
                result.problem = "cannot write " + partPath.string();
                result.failed = true;
                break;
            }
        }
        if (!movie.finish() && !result.failed) {
            result.problem = "cannot write " + partPath.string();
            result.failed = true;
        }
    }
    const bool writeFailed = result.failed;
    if (!result.problem.empty()) {
        gameHost().logLine("General  :", std::string("Map movie ").append(baseName).append(".avi: ").append(result.problem));
        result.failed = true;
    }
    // A movie cut short by a bad picture still shows the turns before it; one that could not be
    // written is dropped and the old one kept. Without a first picture there is no movie at all.
    if (writeFailed || result.frames == 0) {
        fs::remove(partPath, ec);
        if (!writeFailed)
            fs::remove(moviePath, ec);
        result.frames = 0;
        return result;
    }
    fs::rename(partPath, moviePath, ec);
    if (ec) {
        fs::remove(partPath, ec);
        result.frames = 0;
        result.failed = true;
        result.problem = "cannot replace " + moviePath.string();
        gameHost().logLine("General  :", std::string("Map movie: ").append(result.problem));
    }
    return result;
}
