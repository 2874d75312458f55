// Buffered reading or writing of a plain game file through its descriptor.
#include "base/plain_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads a regular file, or writes to a descriptor, through one buffer. An object has one mode at a
// time: openForReading owns its descriptor, attachForWriting borrows one, and both first close
// what was in use. When reading, the bytes from consumed_ to used_ are fetched but not yet handed
// out; when writing, the first used_ bytes wait for flush. A failed write sets failed_, which
// refuses later writes and makes close return false. The destructor drops that result, so a writer
// that needs it must call close.
PlainFile::~PlainFile()
{
    close();
}

bool PlainFile::openForReading(const std::filesystem::path& path)
{
    close();
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; it is switched off
    // again once the type is known.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // Testing the open descriptor, not the path, ensures that the file checked is the file read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    owned_ = true;
    writing_ = false;
    failed_ = false;
    used_ = consumed_ = 0;
    buffer_ = std::make_unique<std::uint8_t[]>(kBufferSize);
    return true;
}

void PlainFile::attachForWriting(int fd)
{
    close();
    fd_ = fd;
    owned_ = false;
    writing_ = true;
    failed_ = false;
    used_ = consumed_ = 0;
    // Counting starts at zero, while pwrite counts from the start of the file, so writeAt needs a
    // descriptor attached at position 0.
    written_ = 0;
    buffer_ = std::make_unique<std::uint8_t[]>(kBufferSize);
}

bool PlainFile::close()
{
    if (fd_ < 0) {
        return true;
    }
    bool ok = true;
    if (writing_) {
        // After an earlier failure the buffer is empty and flush succeeds, so failed_ must be
        // tested too.
        ok = flush() && !failed_;
    }
    if (owned_) {
        ::close(fd_);
    }
    fd_ = -1;
    owned_ = false;
    buffer_.reset();
    used_ = consumed_ = 0;
    return ok;
}

// A short count means the end of the file, a read error or an object not open for reading; the
// caller cannot tell which.
std::size_t PlainFile::readSome(void* bytes, std::size_t n)
{
    if (fd_ < 0 || writing_) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(bytes);
    std::size_t done = 0;
    while (done < n) {
        if (consumed_ == used_) {
            // Large reads go straight to the caller's buffer.
            if (n - done >= kBufferSize) {
                // The buffer is drained at this point, so bypassing it keeps the bytes in order.
                const ssize_t got = ::read(fd_, out + done, n - done);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(got);
                continue;
            }
            const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            used_ = static_cast<std::size_t>(got);
            consumed_ = 0;
        }
        const std::size_t take = std::min(n - done, used_ - consumed_);
        std::memcpy(out + done, buffer_.get() + consumed_, take);
        consumed_ += take;
        done += take;
    }
    return done;
}

bool PlainFile::readExact(void* bytes, std::size_t n)
{
    return readSome(bytes, n) == n;
}

bool PlainFile::skip(std::uint64_t n)
{
    // Reads instead of seeking, because a seek past the end would succeed. 10,000 bytes go in
    // steps of 4096, 4096 and 1808.
    std::uint8_t scratch[4096];
    while (n > 0) {
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(n, sizeof scratch));
        if (!readExact(scratch, step)) {
            return false;
        }
        n -= step;
    }
    return true;
}

bool PlainFile::rewind()
{
    if (fd_ < 0 || writing_) {
        return false;
    }
    // Bytes left from the old position would otherwise be handed out first.
    used_ = consumed_ = 0;
    return ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool PlainFile::atEnd()
{
    if (fd_ < 0 || writing_) {
        return false;
    }
    if (consumed_ < used_) {
        return false;
    }
    for (;;) {
        // Only a read can show the end. Bytes it fetches stay buffered for the next read, and an
        // error answers false.
        const ssize_t got = ::read(fd_, buffer_.get(), kBufferSize);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got > 0) {
            used_ = static_cast<std::size_t>(got);
            consumed_ = 0;
        }
        return got == 0;
    }
}

std::uint64_t PlainFile::remainingBytes() const
{
    struct stat info {};
    // The descriptor stands beyond the buffered bytes, so the unread ones are added back: size
    // 1000, position 600 and 100 unread give 500.
    const off_t at = fd_ >= 0 && !writing_ ? ::lseek(fd_, 0, SEEK_CUR) : -1;
    if (at < 0 || ::fstat(fd_, &info) != 0 || info.st_size < at) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size - at) + (used_ - consumed_);
}

bool PlainFile::flush()
{
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t put = ::write(fd_, buffer_.get() + done, used_ - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            failed_ = true;
            // Dropping the rest keeps close from trying these bytes again.
            used_ = 0;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    written_ += used_;
    used_ = 0;
    return true;
}

bool PlainFile::write(const void* bytes, std::size_t n)
{
    if (fd_ < 0 || !writing_ || failed_) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    while (n > 0) {
        const std::size_t take = std::min(n, kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, in, take);
        used_ += take;
        in += take;
        n -= take;
        // Flushing as soon as the buffer is full leaves room for the next pass; with none, take
        // would be 0 and the loop would not end.
        if (used_ == kBufferSize && !flush()) {
            return false;
        }
    }
    return true;
}

bool PlainFile::writeAt(std::uint64_t offset, const void* bytes, std::size_t n)
{
    if (fd_ < 0 || !writing_ || failed_ || offset + n > writeOffset()) {
        return false;
    }
    // Waiting bytes may cover the range to be replaced, and flushing them later would overwrite
    // the new content.
    if (!flush()) {
        return false;
    }
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    while (n > 0) {
        // pwrite leaves the descriptor's position alone, so later flushes go on from the end of
        // the written data.
        const ssize_t put = ::pwrite(fd_, in, n, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            failed_ = true;
            return false;
        }
        in += put;
        n -= static_cast<std::size_t>(put);
        offset += static_cast<std::uint64_t>(put);
    }
    return true;
}
