// The AVI writer of the map movies and the JPEG frame-header reader it sizes frames by.
#include "files/avi_movie.h"

#include <array>
#include <cstring>

namespace {

// Where the header values that are known only at the end lie in the file.
constexpr std::uint64_t kRiffSizeAt = 4;
// These offsets follow from the order of fields in writeHeaders and must change with it. The avih
// data starts at byte 32, so its fifth word, the frame count, lies at 32 + 4 * 4 = 48.
constexpr std::uint64_t kTotalFramesAt = 48;
constexpr std::uint64_t kMainBufferAt = 60;
constexpr std::uint64_t kMaxBytesPerSecondAt = 36;
constexpr std::uint64_t kStreamLengthAt = 140;
constexpr std::uint64_t kStreamBufferAt = 144;
constexpr std::uint64_t kMoviSizeAt = 216;
// Position of the "movi" tag, from which index offsets are counted. The first frame's chunk lies
// at byte 224 and so gets offset 4.
constexpr std::uint64_t kMoviStart = 220;

constexpr std::uint32_t kFramesPerSecond = 2;
constexpr std::uint32_t kKeyFrame = 0x10;  // every MJPEG frame stands alone
constexpr std::uint32_t kHasIndex = 0x10;

// Collects header bytes with the low byte first, whatever the machine's own order. Each call
// returns the object, so chained calls read in file order.
class Bytes {
public:
    // The parameter type admits only four-character literals; their terminator is not stored.
    Bytes& tag(const char (&four)[5])
    {
        data_.insert(data_.end(), four, four + 4);
        return *this;
    }
    Bytes& u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& u16(std::uint16_t v)
    {
        data_.push_back(static_cast<std::uint8_t>(v));
        data_.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

// The caller must make sure that both at and at + 1 lie inside the data.
std::uint16_t bigEndian16(std::span<const std::uint8_t> b, std::size_t at)
{
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// Start-of-frame marks: C0..CF without DHT (C4), JPG (C8) and DAC (CC).
bool frameHeaderMark(std::uint8_t mark) { return mark >= 0xC0 && mark <= 0xCF && mark != 0xC4 && mark != 0xC8 && mark != 0xCC; }

}  // namespace

// Walks the segments from the start mark to the scan and reads the size from the frame header on
// the way. A scan reached before any frame header gives no size.
std::optional<JpegSize> jpegFrameSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    // The end mark must be the very last two bytes, so a cut-off picture or one with bytes behind
    // it is refused.
    if (bytes[bytes.size() - 2] != 0xFF || bytes[bytes.size() - 1] != 0xD9)
        return std::nullopt;
    std::optional<JpegSize> size;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        std::uint8_t mark = bytes[at + 1];
        ++at;
        // Fill bytes before a mark.
        while (mark == 0xFF && at + 1 < bytes.size())
            mark = bytes[++at];
        ++at;
        // These marks stand alone, without a length or data, so the next mark follows at once.
        if (mark == 0x01 || (mark >= 0xD0 && mark <= 0xD7))
            continue;
        if (mark == 0xD9 || at + 2 > bytes.size())
            return std::nullopt;
        // The length counts its own two bytes: less than 2 is invalid, and adding it to `at` leads
        // straight to the next mark.
        const std::size_t length = bigEndian16(bytes, at);
        if (length < 2 || at + length > bytes.size())
            return std::nullopt;
        if (frameHeaderMark(mark)) {
            // Eight bytes cover length (2), precision (1), height (2), width (2) and component
            // count (1). Height therefore starts at offset 3 and width at 5; the bytes 01 E0 02 80
            // there mean 480 high and 640 wide.
            if (length < 8)
                return std::nullopt;
            const int height = bigEndian16(bytes, at + 3);
            const int width = bigEndian16(bytes, at + 5);
            if (width == 0 || height == 0)
                return std::nullopt;
            size = JpegSize{width, height};
        }
        // The scan's data runs to the end mark, checked above.
        if (mark == 0xDA)
            return size;
        at += length;
    }
    return std::nullopt;
}

// Creates no file yet; that waits for the first frame, whose size the headers need.
CAVIFile::CAVIFile(std::string path, std::uint64_t largestFile) : path_(std::move(path)), largestFile_(largestFile) {}

// Completes a movie the caller left open. The result is lost here, so a caller who needs it calls
// finish() first.
CAVIFile::~CAVIFile() { finish(); }

// Writes 224 bytes of headers, with zeros where finish() later patches in sizes and counts.
bool CAVIFile::writeHeaders()
{
    const auto w = static_cast<std::uint32_t>(width_);
    const auto h = static_cast<std::uint32_t>(height_);
    Bytes b;
    b.tag("RIFF").u32(0).tag("AVI ");
    b.tag("LIST").u32(192).tag("hdrl");
    b.tag("avih").u32(56).u32(1000000 / kFramesPerSecond).u32(0).u32(0).u32(kHasIndex).u32(0).u32(0).u32(1).u32(0)
        .u32(w).u32(h).u32(0).u32(0).u32(0).u32(0);
    b.tag("LIST").u32(116).tag("strl");
    b.tag("strh").u32(56).tag("vids").tag("MJPG").u32(0).u16(0).u16(0).u32(0).u32(1).u32(kFramesPerSecond).u32(0)
        .u32(0).u32(0).u32(0xFFFFFFFFu).u32(0).u16(0).u16(0).u16(static_cast<std::uint16_t>(w))
        .u16(static_cast<std::uint16_t>(h));
    b.tag("strf").u32(40).u32(40).u32(w).u32(h).u16(1).u16(24).tag("MJPG").u32(w * h * 3).u32(0).u32(0).u32(0).u32(0);
    b.tag("LIST").u32(0).tag("movi");
    // Opened for reading and writing with truncation: an old file at the path is emptied and a
    // missing one is created.
    file_.open(path_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    if (!file_)
        return false;
    file_.write(reinterpret_cast<const char*>(b.data().data()), static_cast<std::streamsize>(b.data().size()));
    end_ = b.data().size();
    moviStart_ = kMoviStart;
    // The length check ties the fields written above to the offsets that patch() is given.
    return static_cast<bool>(file_) && end_ == kMoviStart + 4;
}

CAVIFile::FrameResult CAVIFile::AddFrame(std::span<const std::uint8_t> jpeg, JpegSize size)
{
    if (!ok_ || finished_)
        return FrameResult::failed;
    // The first frame fixes the size for the whole movie. A frame of another size is turned away
    // without harm to the movie, and further frames can follow.
    if (width_ >= 0 && (size.width != width_ || size.height != height_))
        return FrameResult::otherSize;
    // Chunks start at even positions, so an odd frame gets a zero byte behind it. The chunk's size
    // field keeps the true length: 1001 is written for a frame that takes up 1002.
    const std::uint64_t padded = jpeg.size() + (jpeg.size() & 1);
    // The frame, its index entry and the index's own header must all still fit.
    const std::uint64_t endWithFrame = std::max<std::uint64_t>(end_, kMoviStart + 4) + 8 + padded;
    // A first frame of 1001 bytes ends at 224 + 8 + 1002 = 1234 and needs 8 + 16 more for the
    // index, 1258 in all. Refusing here writes nothing, so the movie can still be finished within
    // the limit.
    if (endWithFrame + 8 + 16 * (index_.size() + 1) > largestFile_)
        return FrameResult::tooLarge;
    // Comes after the limit check, so a first frame that is too large creates no file.
    if (width_ < 0) {
        width_ = size.width;
        height_ = size.height;
        if (!writeHeaders()) {
            ok_ = false;
            return FrameResult::failed;
        }
    }
    Bytes chunk;
    chunk.tag("00dc").u32(static_cast<std::uint32_t>(jpeg.size()));
    file_.write(reinterpret_cast<const char*>(chunk.data().data()), 8);
    file_.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (jpeg.size() & 1)
        file_.put('\0');
    if (!file_) {
        ok_ = false;
        return FrameResult::failed;
    }
    // Must run before end_ moves on, while end_ is still the start of this chunk.
    index_.push_back({static_cast<std::uint32_t>(end_ - moviStart_), static_cast<std::uint32_t>(jpeg.size())});
    largestFrame_ = std::max(largestFrame_, static_cast<std::uint32_t>(jpeg.size()));
    end_ += 8 + padded;
    return FrameResult::added;
}

// Moves the write position, so it is used only after the index has been written.
bool CAVIFile::patch(std::uint64_t at, std::uint32_t value)
{
    std::array<char, 4> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    file_.seekp(static_cast<std::streamoff>(at));
    file_.write(bytes.data(), 4);
    return static_cast<bool>(file_);
}

bool CAVIFile::finish()
{
    // A second call, such as the destructor's, repeats the first result and writes nothing.
    if (finished_)
        return ok_;
    finished_ = true;
    // No file was opened: that counts as success only when nothing failed and no frame was taken.
    if (!file_.is_open())
        return ok_ && index_.empty();
    if (ok_) {
        Bytes idx;
        idx.tag("idx1").u32(static_cast<std::uint32_t>(16 * index_.size()));
        for (const IndexEntry& e : index_)
            idx.tag("00dc").u32(kKeyFrame).u32(e.offset).u32(e.size);
        file_.seekp(static_cast<std::streamoff>(end_));
        file_.write(reinterpret_cast<const char*>(idx.data().data()), static_cast<std::streamsize>(idx.data().size()));
        const std::uint64_t total = end_ + idx.data().size();
        const auto frames = static_cast<std::uint32_t>(index_.size());
        // The buffer a reader needs for the largest frame with its chunk header.
        const std::uint32_t buffer = largestFrame_ + 8;
        // With the single 1001-byte frame above, total is 1258, so the RIFF size is 1250, leaving
        // out its own first 8 bytes. The movi size is 1234 - 220 = 1014, which counts the tag but
        // not the index.
        ok_ = static_cast<bool>(file_) && patch(kRiffSizeAt, static_cast<std::uint32_t>(total - 8)) &&
              patch(kMaxBytesPerSecondAt, largestFrame_ * kFramesPerSecond) &&
              patch(kTotalFramesAt, frames) && patch(kMainBufferAt, buffer) && patch(kStreamLengthAt, frames) &&
              patch(kStreamBufferAt, buffer) && patch(kMoviSizeAt, static_cast<std::uint32_t>(end_ - moviStart_));
    }
    // Closing flushes what is still buffered, so a late write error shows only in the test after
    // it.
    file_.close();
    ok_ = ok_ && !file_.fail();
    return ok_;
}
