// Map movies: the AVI read back chunk by chunk (headers, frames, index), the end of the series,
// pictures of another size or that are not JPEGs, the old movie, and the size limit.
#include "files/map_movies.h"

#include "files/avi_movie.h"
#include "files_test_support.h"
#include "base/game_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A JPEG's markers around a small made-up scan: enough for the frame header reader and for the
// movie, which stores the bytes as they are.
Bytes jpeg(int width, int height, std::uint8_t fill = 0x11)
{
    // Height comes before width, each as two bytes with the high byte first, so 320 x 200 is
    // stored as 00 C8 01 40. The frame header starts at byte 10, with its type at 11 and its
    // length at 12 and 13. Tests below patch or cut those bytes by position, so a segment added or
    // moved here breaks them.
    Bytes b = {0xFF, 0xD8,                                      // start
               0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F',      // an application segment
               0xFF, 0xC0, 0x00, 0x0B, 0x08,                    // baseline frame header
               static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
               static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
               0x01, 0x01, 0x11, 0x00,
               0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};  // scan header
    // The 33 bytes above, 37 of scan and the 2-byte end mark make 72, an even length, so a picture
    // needs no pad byte in the movie unless a test adds to it.
    for (int i = 0; i < 37; ++i)
        b.push_back(fill);
    b.push_back(0xFF);
    b.push_back(0xD9);
    return b;
}

using files_test::readWholeFile;
using files_test::writeWholeFile;

std::uint32_t u32(const Bytes& b, std::size_t at)
{
    // AVI numbers are stored low byte first: 20 A1 07 00 reads as 500000. Each byte is widened
    // before its shift, since a plain int would overflow when a high byte is shifted by 24. There
    // is no bounds check, so the four bytes must exist.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::string tag(const Bytes& b, std::size_t at) { return std::string(b.begin() + long(at), b.begin() + long(at) + 4); }

// What a player reads from the movie, walking its chunks rather than trusting fixed places.
struct MovieFacts {
    // Everything starts as zero, empty or false, so a chunk that is absent shows up as a failed
    // comparison in the test.
    bool wellFormed = false;
    std::uint32_t microsecondsPerFrame = 0, totalFrames = 0, width = 0, height = 0;
    std::uint32_t scale = 0, rate = 0, length = 0;
    std::string streamType, handler, compression;
    std::vector<Bytes> frames;
    std::vector<std::uint32_t> indexFlags;
    // Becomes true only through an idx1 chunk, so a movie without an index fails the check too.
    bool indexMatchesFrames = false;
};

MovieFacts readMovie(const Bytes& b)
{
    MovieFacts f;
    // The length test must come first, as tag and u32 index without checking. The RIFF size leaves
    // out its own 8-byte header, hence the file size less 8.
    if (b.size() < 12 || tag(b, 0) != "RIFF" || tag(b, 8) != "AVI " || u32(b, 4) != b.size() - 8)
        return f;
    // Position of the letters "movi", not of the first chunk after them. Index offsets count from
    // here, so the first frame's offset is 4.
    std::size_t moviData = 0;
    std::vector<std::pair<std::size_t, std::uint32_t>> chunks;  // frame chunk offsets from "movi"
    // Calls itself for nested lists, which is why it is a named std::function. It fills f as it
    // goes, so a movie that turns out malformed can still leave some facts set.
    std::function<bool(std::size_t, std::size_t)> walk = [&](std::size_t at, std::size_t end) {
        while (at + 8 <= end) {
            const std::string id = tag(b, at);
            const std::uint32_t size = u32(b, at + 4);
            // A chunk must end inside the list that holds it, not merely inside the file.
            if (at + 8 + size > end)
                return false;
            const std::size_t data = at + 8;
            if (id == "LIST") {
                if (tag(b, data) == "movi")
                    moviData = data;
                // A list's data begins with its 4-letter type, and its chunks follow that.
                if (!walk(data + 4, data + size))
                    return false;
            } else if (id == "avih") {
                f.microsecondsPerFrame = u32(b, data);
                f.totalFrames = u32(b, data + 16);
                f.width = u32(b, data + 32);
                f.height = u32(b, data + 36);
            } else if (id == "strh") {
                f.streamType = tag(b, data);
                f.handler = tag(b, data + 4);
                f.scale = u32(b, data + 20);
                f.rate = u32(b, data + 24);
                f.length = u32(b, data + 32);
            } else if (id == "strf") {
                f.compression = tag(b, data + 16);
            } else if (id == "00dc") {
                f.frames.emplace_back(b.begin() + long(data), b.begin() + long(data + size));
                chunks.emplace_back(at - moviData, size);
            } else if (id == "idx1") {
                // Each index entry takes 16 bytes: id, flags, offset and size. The comparison
                // needs the frames already collected, so it works only when idx1 comes after the
                // movi list.
                f.indexMatchesFrames = size == 16 * chunks.size();
                for (std::size_t e = 0; e < size / 16 && e < chunks.size(); ++e) {
                    const std::size_t entry = data + 16 * e;
                    f.indexFlags.push_back(u32(b, entry + 4));
                    f.indexMatchesFrames = f.indexMatchesFrames && tag(b, entry) == "00dc" &&
                                           u32(b, entry + 8) == chunks[e].first &&
                                           u32(b, entry + 12) == chunks[e].second;
                }
            }
            // Chunks start at even offsets, but the stored size leaves out the pad byte: a 73-byte
            // picture takes 8 + 73 + 1 = 82 bytes.
            at = data + size + (size & 1);
        }
        // Stray bytes at the end of a list, or a last pad byte that the list's size does not
        // count, make the two differ and the movie malformed.
        return at == end;
    };
    f.wellFormed = walk(12, b.size());
    return f;
}

class MapMoviesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name has a dot of its own, so code that replaced an extension instead of appending
        // to the name would lose ".Northm" and miss the pictures.
        base_ = (root_ / "Verrin Crossing.Northm").string();
        setGameHost(nullptr);
        headlessHost().log.clear();
    }

    fs::path frame(int n) const
    {
        char digits[8];
        // Three digits with leading zeros: picture 2 is "Verrin Crossing.Northm002.jpg".
        std::snprintf(digits, sizeof digits, "%03d", n);
        return base_ + digits + ".jpg";
    }
    fs::path movie() const { return base_ + ".avi"; }

    // Must stay declared before root_, which is bound to this folder's path while the fixture is
    // being constructed.
    files_test::TempFolder folder_;
    const fs::path& root_ = folder_.path();
    std::string base_;
};

TEST_F(MapMoviesTest, FiveFrames_MakeAFiveFrameTwoPerSecondMovie_WithTheJpegBytesAsTheyAre)
{
    std::vector<Bytes> pictures;
    for (int i = 0; i < 5; ++i) {
        // A different fill for each picture lets the comparison of frames below catch swapped or
        // repeated ones.
        pictures.push_back(jpeg(320, 200, static_cast<std::uint8_t>(0x20 + i)));
        // An odd length needs the chunk's pad byte.
        if (i == 2)
            pictures.back().insert(pictures.back().end() - 2, 0x5A);
        writeWholeFile(frame(i), pictures.back());
    }
    writeWholeFile(frame(6), jpeg(320, 200));  // after the gap: not part of the movie
    const MapMovieResult result = createMapMovie(base_);
    EXPECT_EQ(result.frames, 5);
    EXPECT_FALSE(result.failed);
    const MovieFacts f = readMovie(readWholeFile(movie()));
    ASSERT_TRUE(f.wellFormed);
    EXPECT_EQ(f.microsecondsPerFrame, 500000u);
    EXPECT_EQ(f.totalFrames, 5u);
    EXPECT_EQ(f.length, 5u);
    // Only the quotient is fixed, so a rate of 2 with scale 1 passes as well as 50 with 25.
    EXPECT_EQ(f.rate / double(f.scale), 2.0);
    EXPECT_EQ(f.width, 320u);
    EXPECT_EQ(f.height, 200u);
    EXPECT_EQ(f.streamType, "vids");
    EXPECT_EQ(f.handler, "MJPG");
    EXPECT_EQ(f.compression, "MJPG");
    EXPECT_EQ(f.frames, pictures);
    EXPECT_TRUE(f.indexMatchesFrames);
    // 0x10 is the AVI key frame flag; every JPEG frame can be decoded by itself.
    EXPECT_EQ(f.indexFlags, std::vector<std::uint32_t>(5, 0x10u));
    // The movie is built under a temporary name, which must be gone after success.
    EXPECT_FALSE(fs::exists(base_ + ".avi.part"));
}

TEST_F(MapMoviesTest, TheSeriesEnds_AtTheFirstMissingOrBadPicture)
{
    struct Case {
        const char* what;
        std::vector<Bytes> pictures;  // numbered from 000
        int frames;
        bool failed;
        const char* logged;  // part of the log line, or empty for none
    };
    Bytes truncated = jpeg(64, 48);
    // Cuts off the end mark and the last 8 scan bytes but leaves the frame header whole, so a
    // reader that stopped at the size would wrongly accept it.
    truncated.resize(truncated.size() - 10);
    Bytes lyingLength = jpeg(64, 48);
    // The length becomes 255 in a picture of 72 bytes.
    lyingLength[13] = 0xFF;  // the frame header claims to run past the end
    const Case cases[] = {
        {"no first picture", {}, 0, false, ""},
        {"another size ends it there", {jpeg(64, 48), jpeg(64, 48), jpeg(65, 48), jpeg(64, 48)}, 2, true,
         "002.jpg has another size"},
        {"a truncated picture ends it there", {jpeg(64, 48), truncated, jpeg(64, 48)}, 1, true,
         "001.jpg is not a readable JPEG"},
        {"a header that lies about its length", {jpeg(64, 48), jpeg(64, 48), lyingLength}, 2, true,
         "002.jpg is not a readable JPEG"},
        {"a bad first picture: no movie", {Bytes{'n', 'o', 't'}}, 0, true, "000.jpg is not a readable JPEG"},
    };
    for (const Case& c : cases) {
        // Pictures left from the case before would otherwise lengthen this case's series.
        for (int i = 0; i < 6; ++i)
            fs::remove(frame(i));
        // An old movie must not outlast a run: it is deleted when no frame is usable, even if
        // there were no pictures at all, and replaced otherwise. Left in place, its three bytes
        // would read back as no frames.
        writeWholeFile(movie(), Bytes{'o', 'l', 'd'});
        headlessHost().log.clear();
        for (std::size_t i = 0; i < c.pictures.size(); ++i)
            writeWholeFile(frame(int(i)), c.pictures[i]);
        const MapMovieResult result = createMapMovie(base_);
        EXPECT_EQ(result.frames, c.frames) << c.what;
        EXPECT_EQ(result.failed, c.failed) << c.what;
        // failed and frames are independent: a series cut short by a bad picture reports failure
        // and still leaves a movie of the good ones before it.
        if (c.frames == 0) {
            EXPECT_FALSE(fs::exists(movie())) << c.what;
        } else {
            EXPECT_EQ(readMovie(readWholeFile(movie())).frames.size(), std::size_t(c.frames)) << c.what;
        }
        if (*c.logged) {
            ASSERT_EQ(headlessHost().log.size(), 1u) << c.what;
            EXPECT_NE(headlessHost().log[0].line.find(c.logged), std::string::npos) << c.what;
        } else {
            EXPECT_TRUE(headlessHost().log.empty()) << c.what;
        }
    }
}

TEST_F(MapMoviesTest, AMovieThatCannotBeWritten_IsReported_AndKeepsTheOldOne)
{
    writeWholeFile(frame(0), jpeg(64, 48));
    writeWholeFile(movie(), Bytes{'o', 'l', 'd'});
    // The temporary file's name is taken by a folder.
    fs::create_directories(base_ + ".avi.part" + "/x");
    // The picture itself is good, so the failure can come only from writing. Unlike a series
    // without a usable picture, this must leave the old movie alone.
    const MapMovieResult result = createMapMovie(base_);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.frames, 0);
    EXPECT_NE(result.problem.find("cannot write"), std::string::npos);
    EXPECT_EQ(readWholeFile(movie()), (Bytes{'o', 'l', 'd'}));
}

TEST_F(MapMoviesTest, CAVIFile_RefusesFramesPastItsLargestSize_AndKeepsTheMovie)
{
    const Bytes picture = jpeg(64, 48);
    const fs::path path = root_ / "small.avi";
    {
        // Room for the headers, two frames and their index, not a third.
        CAVIFile movie(path.string(), 224 + 2 * (8 + picture.size()) + 8 + 2 * 16);
        EXPECT_EQ(movie.AddFrame(picture, {64, 48}), CAVIFile::FrameResult::added);
        EXPECT_EQ(movie.AddFrame(picture, {64, 48}), CAVIFile::FrameResult::added);
        EXPECT_EQ(movie.AddFrame(picture, {64, 48}), CAVIFile::FrameResult::tooLarge);
        // The size passed in decides, not the one inside the JPEG, which is still 64 x 48. There
        // is no room left either, so this also shows that the size is compared before the space.
        EXPECT_EQ(movie.AddFrame(picture, {32, 48}), CAVIFile::FrameResult::otherSize);
        // A refused frame is not a write failure: the movie can still be finished with the frames
        // it has. Once finished, it takes no more.
        EXPECT_TRUE(movie.IsOK());
        EXPECT_TRUE(movie.finish());
        EXPECT_EQ(movie.AddFrame(picture, {64, 48}), CAVIFile::FrameResult::failed);
    }
    const MovieFacts f = readMovie(readWholeFile(path));
    EXPECT_TRUE(f.wellFormed);
    EXPECT_EQ(f.frames.size(), 2u);
}

TEST_F(MapMoviesTest, CAVIFile_AWriteFailure_MakesEveryLaterCallDoNothing)
{
    CAVIFile movie((root_ / "no-such-folder" / "m.avi").string());
    EXPECT_EQ(movie.AddFrame(jpeg(64, 48), {64, 48}), CAVIFile::FrameResult::failed);
    EXPECT_FALSE(movie.IsOK());
    EXPECT_EQ(movie.AddFrame(jpeg(64, 48), {64, 48}), CAVIFile::FrameResult::failed);
    EXPECT_EQ(movie.frames(), 0);
}

TEST_F(MapMoviesTest, JpegFrameSize_ReadsTheFrameHeader_AndRefusesWhatIsNotAJpeg)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int width, height;  // 0: refused
    };
    Bytes progressive = jpeg(800, 600);
    // Turns the baseline frame header into a progressive one, which holds the size in the same
    // place.
    progressive[11] = 0xC2;
    Bytes noFrameHeader = jpeg(10, 10);
    // Removes exactly the 13 bytes of the frame header, so the scan header directly follows the
    // application segment.
    noFrameHeader.erase(noFrameHeader.begin() + 10, noFrameHeader.begin() + 23);
    Bytes zeroWidth = jpeg(0, 10);
    Bytes fillBytes = jpeg(7, 9);
    // JPEG allows extra FF bytes before a marker, so FF FF FF C0 must read the same as FF C0.
    fillBytes.insert(fillBytes.begin() + 10, {0xFF, 0xFF});
    const Case cases[] = {
        {"baseline", jpeg(1152, 864), 1152, 864},
        {"progressive", progressive, 800, 600},
        {"fill bytes before a mark", fillBytes, 7, 9},
        {"largest", jpeg(65535, 65535), 65535, 65535},
        {"no frame header", noFrameHeader, 0, 0},
        {"zero width", zeroWidth, 0, 0},
        {"empty", {}, 0, 0},
        {"only the start", {0xFF, 0xD8, 0xFF, 0xD9}, 0, 0},
        {"a PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<JpegSize> size = jpegFrameSize(c.bytes);
        EXPECT_EQ(size.has_value(), c.width != 0) << c.what;
        // The check above does not stop the test, so an unexpected refusal must not be
        // dereferenced here.
        if (size && c.width != 0) {
            EXPECT_EQ(size->width, c.width) << c.what;
            EXPECT_EQ(size->height, c.height) << c.what;
        }
    }
    // Every cut of a picture is refused without reading past its end.
    const Bytes whole = jpeg(64, 48);
    // The longest cut keeps 69 of 72 bytes, losing the end mark and one scan byte. From 23 bytes
    // on the frame header is complete, and the cut must be refused all the same.
    for (std::size_t n = 0; n + 2 < whole.size(); ++n) {
        const std::span<const std::uint8_t> cut(whole.data(), n);
        EXPECT_FALSE(jpegFrameSize(cut).has_value()) << n;
    }
}

}  // namespace
