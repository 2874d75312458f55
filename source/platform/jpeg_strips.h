// A JPEG writer fed in horizontal bands of rows, so a picture far larger than memory allows can be
// encoded without ever being held whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The largest side a JPEG file can describe.
inline constexpr int kMaxJpegSide = 65535;

class JpegStripWriter {
public:
    JpegStripWriter();
    // An unfinished picture is abandoned: its temporary file goes, an old file of the name stays.
    ~JpegStripWriter();
    JpegStripWriter(const JpegStripWriter&) = delete;
    JpegStripWriter& operator=(const JpegStripWriter&) = delete;

    // Starts a picture of the size at the quality (0..100) into a temporary file beside the path.
    // False, with the reason, for a size outside 1..kMaxJpegSide or a file that cannot be made.
    bool begin(const std::string& utf8Path, int width, int height, int quality, std::string* error = nullptr);
    // The next `rows` rows, each `width` pixels of 3 bytes red, green, blue, rows packed one after
    // another. False once anything failed or when more rows come than the picture has.
    bool writeRows(const std::uint8_t* rgb, int rows, std::string* error = nullptr);
    // After the last row: completes the file and puts it in place of any old one.
    bool finish(std::string* error = nullptr);
    // Drops the picture written so far.
    void abandon();

    int rowsWritten() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace platform
