// Map movies as AVI files: a RIFF file with one Motion-JPEG video stream at two frames a second,
// whose frames are JPEG files' bytes as they are, and an index of the frames at the end.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct JpegSize {
    int width = 0;
    int height = 0;
};

// The picture size from a JPEG's frame header; none when the bytes are not a complete baseline or
// progressive JPEG (no start, no frame header, no scan, or no end mark).
std::optional<JpegSize> jpegFrameSize(std::span<const std::uint8_t> bytes);

// The largest movie file: the RIFF sizes are 32-bit and many readers take them as signed.
inline constexpr std::uint64_t kLargestAviFile = 0x7FFFFFFFu;

class CAVIFile {
public:
    enum class FrameResult { added, otherSize, tooLarge, failed };

    // Nothing is written until the first frame.
    explicit CAVIFile(std::string path, std::uint64_t largestFile = kLargestAviFile);
    // Finishes the file (index and sizes) when frames were written.
    virtual ~CAVIFile();
    CAVIFile(const CAVIFile&) = delete;
    CAVIFile& operator=(const CAVIFile&) = delete;

    // Appends one JPEG picture. The first fixes the movie's size; a picture of another size or
    // one that would take the file past its largest size is refused and the movie stays as it was.
    // Any write failure makes this and every later call do nothing.
    virtual FrameResult AddFrame(std::span<const std::uint8_t> jpeg, JpegSize size);
    virtual bool IsOK() const { return ok_; }
    int frames() const { return static_cast<int>(index_.size()); }
    // Writes the index and the sizes; false when that fails. Called by the destructor otherwise.
    bool finish();

private:
    struct IndexEntry {
        std::uint32_t offset;  // from the "movi" list's type
        std::uint32_t size;
    };
    bool writeHeaders();
    bool patch(std::uint64_t at, std::uint32_t value);

    std::string path_;
    std::uint64_t largestFile_;
    std::fstream file_;
    int width_ = -1;
    int height_ = -1;
    std::uint32_t largestFrame_ = 0;
    std::vector<IndexEntry> index_;
    std::uint64_t moviStart_ = 0;   // offset of the "movi" list's type
    std::uint64_t end_ = 0;         // bytes written
    bool ok_ = true;
    bool finished_ = false;
};
