// The two stream objects of every game and side file: plain files with imploded blocks, or gzip.
#include "files/scenario_file_stream.h"

#include "files/imploded_block.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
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
    if (forcePlain) {
        plainMode_ = true;
        return true;
    }
    char first[3];
    const std::size_t got = plain_.readSome(first, sizeof first);
    if (got < sizeof first || !plain_.rewind()) {
        close();
        return false;
    }
    if (std::memcmp(first, kPlainFileSignature, sizeof first) == 0) {
        plainMode_ = true;
        return true;
    }
    const int copy = ::fcntl(plain_.descriptor(), F_DUPFD_CLOEXEC, 0);
    plain_.close();
    if (copy < 0 || ::lseek(copy, 0, SEEK_SET) != 0) {
        if (copy >= 0) {
            ::close(copy);
        }
        close();
        return false;
    }
    gzip_ = gzdopen(copy, "rb");
    if (gzip_ == nullptr) {
        ::close(copy);
        close();
        return false;
    }
    plainMode_ = false;
    return true;
}

bool ScenarioFileReader::read(void* bytes, std::size_t n)
{
    if (plainMode_) {
        return plain_.readExact(bytes, n);
    }
    if (gzip_ == nullptr) {
        return false;
    }
    auto* p = static_cast<std::uint8_t*>(bytes);
    while (n > 0) {
        const auto piece = static_cast<unsigned>(std::min(n, kGzipPiece));
        const int got = gzread(gzip_, p, piece);
        if (got <= 0) {
            return false;
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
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
    if (plainMode_) {
        return plain_.rewind();
    }
    return gzip_ != nullptr && gzrewind(gzip_) == 0;
}

void ScenarioFileReader::close()
{
    plain_.close();
    if (gzip_ != nullptr) {
        gzclose_r(gzip_);
        gzip_ = nullptr;
    }
    path_.clear();
}
