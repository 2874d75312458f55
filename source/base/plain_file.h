// Buffered reading or writing of a plain game file through its descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

// One direction at a time: a file opened for reading, or a descriptor lent for writing.
class PlainFile {
public:
    PlainFile() = default;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;
    ~PlainFile();

    // Opens an existing regular file for reading (never blocks on a pipe or device).
    bool openForReading(const std::filesystem::path& path);
    // Writes through `fd`, which stays owned by the caller; close() flushes but does not close it.
    void attachForWriting(int fd);
    // Flushes what is written; closes the descriptor when this object opened it. Safe to call twice.
    bool close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    // Reading: exactly n bytes, or false.
    bool readExact(void* bytes, std::size_t n);
    // Reading: up to n bytes; 0 at the end of the file or on an error.
    std::size_t readSome(void* bytes, std::size_t n);
    // Reading: passes over n bytes, all of which must be there.
    bool skip(std::uint64_t n);
    // Reading: back to the first byte.
    bool rewind();
    // Reading: true when no byte is left (nothing is consumed); false also on a read error.
    bool atEnd();
    // Reading: bytes of the file after the next one to be handed out.
    std::uint64_t remainingBytes() const;

    // Writing: all n bytes, or false.
    bool write(const void* bytes, std::size_t n);
    // Writing: the offset the next byte will have.
    std::uint64_t writeOffset() const { return written_ + used_; }
    // Writing: overwrites bytes already written at `offset` (they must lie before writeOffset()).
    bool writeAt(std::uint64_t offset, const void* bytes, std::size_t n);

private:
    bool flush();

    static constexpr std::size_t kBufferSize = 65536;
    int fd_ = -1;
    bool owned_ = false;
    bool writing_ = false;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;      // writing: bytes waiting in the buffer; reading: bytes in the buffer
    std::size_t consumed_ = 0;  // reading: bytes of the buffer already handed out
    std::uint64_t written_ = 0; // writing: bytes that reached the descriptor
    bool failed_ = false;
};
