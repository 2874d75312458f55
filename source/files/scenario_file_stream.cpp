// The two stream objects of every game and side file: plain files with imploded blocks, or gzip.
#include "files/scenario_file_stream.h"

#include "files/imploded_block.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <zlib.h>

namespace {

// zlib counts in unsigned int; larger requests go in pieces.
constexpr std::size_t kGzipPiece = std::size_t{1} << 30;

}  // namespace

ScenarioFileWriter::~ScenarioFileWriter()
{
    close();
}

bool ScenarioFileWriter::open(const std::filesystem::path& path, bool plainMode)
{
    discard();
    if (!target_.create(path)) {
        return false;
    }
    if (plainMode) {
        file_.attachForWriting(target_.descriptor());
    } else {
        // zlib closes what it was given; the original descriptor stays ours for the final sync.
        const int copy = ::fcntl(target_.descriptor(), F_DUPFD_CLOEXEC, 0);
        gzip_ = copy >= 0 ? gzdopen(copy, "wb") : nullptr;
        if (gzip_ == nullptr) {
            if (copy >= 0) {
                ::close(copy);
            }
            target_.discard();
            return false;
        }
    }
    open_ = true;
    plainMode_ = plainMode;
    failed_ = false;
    path_ = path;
    return true;
}

bool ScenarioFileWriter::fail()
{
    failed_ = true;
    return false;
}

bool ScenarioFileWriter::write(const void* bytes, std::size_t n)
{
    if (!open_ || failed_) {
        return false;
    }
    if (plainMode_) {
        return file_.write(bytes, n) || fail();
    }
    int errnum = Z_OK;
    gzerror(gzip_, &errnum);
    if (errnum != Z_OK) {
        return fail();
    }
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    while (n > 0) {
        const auto piece = static_cast<unsigned>(std::min(n, kGzipPiece));
        if (gzwrite(gzip_, p, piece) != static_cast<int>(piece)) {
            return fail();
        }
        p += piece;
        n -= piece;
    }
    return true;
}

bool ScenarioFileWriter::writeBlock(const void* bytes, std::size_t n)
{
    if (!open_ || failed_) {
        return false;
    }
    if (plainMode_) {
        return writeImplodedBlock(file_, bytes, n) || fail();
    }
    return write(bytes, n);
}

bool ScenarioFileWriter::close()
{
    if (!open_) {
        return false;
    }
    bool complete = !failed_;
    if (plainMode_) {
        complete = file_.close() && complete;
    } else {
        complete = gzclose_w(gzip_) == Z_OK && complete;
        gzip_ = nullptr;
    }
    complete = complete ? target_.commit() : (target_.discard(), false);
    open_ = false;
    path_.clear();
    return complete;
}

void ScenarioFileWriter::discard()
{
    if (!open_) {
        return;
    }
    failed_ = true;
    close();
}

// The gzip side of the reader: one member inflated straight from the plain file, so that the
// reader knows where the member ends and what follows it (zlib's own file reading would go on into
// a second member and pass over bytes after the last one).
struct GzipInput {
    z_stream stream{};
    bool started = false;
    bool ended = false;  // the member and its trailer are through
    bool failed = false;
    int peeked = -1;  // a byte the end test inflated, handed out first by the next read
    std::unique_ptr<std::uint8_t[]> input = std::make_unique<std::uint8_t[]>(kGzipInputSize);

    static constexpr std::size_t kGzipInputSize = 65536;

    GzipInput() { started = inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK; }
    ~GzipInput()
    {
        if (started) {
            inflateEnd(&stream);
        }
    }
    GzipInput(const GzipInput&) = delete;
    GzipInput& operator=(const GzipInput&) = delete;

    void reset()
    {
        inflateReset(&stream);
        stream.avail_in = 0;
        ended = failed = false;
        peeked = -1;
    }

    // Inflates into out (avail_out bytes); false when the stream cannot give them all.
    bool inflateInto(PlainFile& file, std::uint8_t* out, std::size_t n)
    {
        if (n > 0 && peeked >= 0) {
            *out++ = static_cast<std::uint8_t>(peeked);
            peeked = -1;
            --n;
        }
        while (n > 0) {
            if (!started || failed || ended) {
                return false;
            }
            const auto piece = static_cast<uInt>(std::min(n, kGzipPiece));
            stream.next_out = out;
            stream.avail_out = piece;
            while (stream.avail_out > 0 && !ended) {
                if (stream.avail_in == 0) {
                    const std::size_t got = file.readSome(input.get(), kGzipInputSize);
                    if (got == 0) {
                        failed = true;  // the file ends inside the member
                        return false;
                    }
                    stream.next_in = input.get();
                    stream.avail_in = static_cast<uInt>(got);
                }
                const int result = inflate(&stream, Z_NO_FLUSH);
                if (result == Z_STREAM_END) {
                    ended = true;
                } else if (result != Z_OK) {
                    failed = true;
                    return false;
                }
            }
            const std::size_t done = piece - stream.avail_out;
            out += done;
            n -= done;
            if (done < piece) {
                return false;  // the member ended before n bytes
            }
        }
        return true;
    }

    // A large read (the map grids, mostly clear) goes through a piece of its own, and a piece is
    // written only where it differs from what is there: a clear page left unwritten costs no memory.
    static constexpr std::size_t kComparedPiece = 16384;
    std::unique_ptr<std::uint8_t[]> piece;

    bool inflateWhereChanged(PlainFile& file, std::uint8_t* out, std::size_t n)
    {
        if (n < 4 * kComparedPiece) {
            return inflateInto(file, out, n);
        }
        if (piece == nullptr) {
            piece = std::make_unique<std::uint8_t[]>(kComparedPiece);
        }
        while (n > 0) {
            const std::size_t size = std::min(n, kComparedPiece);
            if (!inflateInto(file, piece.get(), size)) {
                return false;
            }
            if (std::memcmp(out, piece.get(), size) != 0) {
                std::memcpy(out, piece.get(), size);
            }
            out += size;
            n -= size;
        }
        return true;
    }
};

ScenarioFileReader::ScenarioFileReader() = default;

ScenarioFileReader::~ScenarioFileReader()
{
    close();
}

bool ScenarioFileReader::open(const std::filesystem::path& path, bool forcePlain)
{
    close();
    if (!plain_.openForReading(path)) {
        return false;
    }
    path_ = path;
    plainMode_ = true;
    if (forcePlain) {
        return true;
    }
    unsigned char first[3];
    const std::size_t got = plain_.readSome(first, sizeof first);
    if (got < sizeof first || !plain_.rewind()) {
        close();
        return false;
    }
    if (std::memcmp(first, kPlainFileSignature, sizeof first) == 0) {
        return true;
    }
    plainMode_ = false;
    // Anything but gzip data is read as it is.
    if (first[0] == 0x1F && first[1] == 0x8B) {
        gzip_ = std::make_unique<GzipInput>();
        if (!gzip_->started) {
            close();
            return false;
        }
    }
    return true;
}

bool ScenarioFileReader::read(void* bytes, std::size_t n)
{
    if (gzip_ != nullptr) {
        return gzip_->inflateWhereChanged(plain_, static_cast<std::uint8_t*>(bytes), n);
    }
    return plain_.readExact(bytes, n);
}

bool ScenarioFileReader::readBlock(void* bytes, std::size_t n)
{
    if (plainMode_) {
        return plain_.isOpen() && readImplodedBlock(plain_, bytes, n);
    }
    return read(bytes, n);
}

bool ScenarioFileReader::rewind()
{
    if (gzip_ != nullptr) {
        gzip_->reset();
    }
    return plain_.rewind();
}

bool ScenarioFileReader::atEnd()
{
    if (gzip_ == nullptr) {
        return plain_.atEnd();
    }
    if (gzip_->peeked >= 0) {
        return false;
    }
    if (!gzip_->ended) {
        // The last data may be out while the trailer is still to be checked: one more byte must
        // not come, and the member must end. A byte that does come is kept for the next read.
        std::uint8_t more = 0;
        if (gzip_->inflateInto(plain_, &more, 1)) {
            gzip_->peeked = more;
            return false;
        }
        if (!gzip_->ended) {
            return false;
        }
    }
    return gzip_->stream.avail_in == 0 && plain_.atEnd();
}

std::uint64_t ScenarioFileReader::remainingFileBytes()
{
    return plain_.remainingBytes() + (gzip_ != nullptr ? gzip_->stream.avail_in : 0);
}

void ScenarioFileReader::close()
{
    plain_.close();
    gzip_.reset();
    plainMode_ = false;
    path_.clear();
}
