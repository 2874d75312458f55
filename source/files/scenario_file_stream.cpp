// The two stream objects of every game and side file: plain files with imploded blocks, or gzip.
#include "files/scenario_file_stream.h"

#include "files/imploded_block.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

// zlib counts in unsigned int; larger requests go in pieces.
constexpr std::size_t kGzipPiece = std::size_t{1} << 30;

}  // namespace

// The gzip side of the writer: one member deflated into the plain file. A saved game is mostly
// zero bytes (the unused records and hexes of its fixed-size tables), and deflate spends as long on
// a zero as on any byte; a long run of zeros is therefore not deflated here but copied in as the
// deflated form of its size, made once, so that a save costs in proportion to what the game holds.
struct GzipOutput {
    z_stream stream{};
    bool started = false;
    uLong crc = crc32(0, nullptr, 0);
    uLong size = 0;                 // bytes taken in, modulo 2^32 as the trailer keeps them
    std::uint64_t pendingZeros = 0; // zeros taken in and not yet given to the stream
    std::unique_ptr<std::uint8_t[]> out = std::make_unique<std::uint8_t[]>(kOutputSize);

    static constexpr std::size_t kOutputSize = 65536;
    // Tested for zeros a piece at a time; a run shorter than the window is deflated as it is,
    // since the data after it may refer back into the bytes before it.
    static constexpr std::size_t kZeroTest = 4096;
    static constexpr std::uint64_t kCopiedRun = 65536;
    static constexpr int kLargestCopiedPower = 18;

    // The deflated form of 2^power zero bytes, referring to nothing before them, ending on a byte
    // boundary in a block that is not the last.
    struct ZeroRun {
        std::vector<std::uint8_t> deflated;
        uLong crc = 0;
    };

    static const std::uint8_t* zeros()
    {
        static const std::uint8_t block[kCopiedRun] = {};
        return block;
    }

    static const ZeroRun* zeroRuns()
    {
        static const auto runs = [] {
            std::array<ZeroRun, kLargestCopiedPower + 1> made;
            std::vector<std::uint8_t> input(std::size_t{1} << kLargestCopiedPower, 0);
            for (int power = 0; power <= kLargestCopiedPower; ++power) {
                const std::size_t n = std::size_t{1} << power;
                ZeroRun& run = made[static_cast<std::size_t>(power)];
                run.crc = crc32(0, input.data(), static_cast<uInt>(n));
                z_stream z{};
                // Run-length matching finds the same form as the full search, in a third of the time.
                if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_RLE) != Z_OK) {
                    continue;  // left empty: runs are then deflated as they are
                }
                run.deflated.resize(deflateBound(&z, static_cast<uLong>(n)) + 16);
                z.next_in = input.data();
                z.avail_in = static_cast<uInt>(n);
                z.next_out = run.deflated.data();
                z.avail_out = static_cast<uInt>(run.deflated.size());
                const bool whole = deflate(&z, Z_SYNC_FLUSH) == Z_OK && z.avail_in == 0 && z.avail_out > 0;
                run.deflated.resize(whole ? run.deflated.size() - z.avail_out : 0);
                deflateEnd(&z);
            }
            return made;
        }();
        return runs.data();
    }

    explicit GzipOutput(GzipEffort effort)
    {
        const int level = effort == GzipEffort::quickest ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION;
        started = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~GzipOutput()
    {
        if (started) {
            deflateEnd(&stream);
        }
    }
    GzipOutput(const GzipOutput&) = delete;
    GzipOutput& operator=(const GzipOutput&) = delete;

    static bool writeHeader(PlainFile& file)
    {
        // No name, no time, unknown system: the same bytes for the same game.
        const std::uint8_t header[10] = {0x1F, 0x8B, Z_DEFLATED, 0, 0, 0, 0, 0, 0, 0xFF};
        return file.write(header, sizeof header);
    }

    // Gives n bytes to the stream (flush: how to end) and writes out what it makes.
    bool deflateInto(PlainFile& file, const std::uint8_t* p, std::size_t n, int flush)
    {
        while (true) {
            const auto piece = static_cast<uInt>(std::min(n, kGzipPiece));
            stream.next_in = const_cast<std::uint8_t*>(p);
            stream.avail_in = piece;
            const int pieceFlush = piece == n ? flush : Z_NO_FLUSH;
            do {
                stream.next_out = out.get();
                stream.avail_out = static_cast<uInt>(kOutputSize);
                const int result = deflate(&stream, pieceFlush);
                if (result == Z_STREAM_ERROR ||
                    !file.write(out.get(), kOutputSize - stream.avail_out)) {
                    return false;
                }
            } while (stream.avail_out == 0);
            if (stream.avail_in != 0) {
                return false;
            }
            n -= piece;
            if (n == 0) {
                return true;
            }
            p += piece;
        }
    }

    void count(uLong pieceCrc, std::uint64_t n)
    {
        crc = crc32_combine(crc, pieceCrc, static_cast<z_off_t>(n));
        size = (size + static_cast<uLong>(n)) & 0xFFFFFFFFu;
    }

    bool takeData(PlainFile& file, const std::uint8_t* p, std::size_t n)
    {
        crc = crc32_z(crc, p, n);
        size = (size + static_cast<uLong>(n)) & 0xFFFFFFFFu;
        return deflateInto(file, p, n, Z_NO_FLUSH);
    }

    // The zeros taken in since the last data.
    bool giveZeros(PlainFile& file)
    {
        std::uint64_t n = pendingZeros;
        pendingZeros = 0;
        const ZeroRun* runs = n >= kCopiedRun ? zeroRuns() : nullptr;
        if (runs != nullptr && std::any_of(runs, runs + kLargestCopiedPower + 1,
                                           [](const ZeroRun& r) { return r.deflated.empty(); })) {
            runs = nullptr;
        }
        if (runs == nullptr) {
            while (n > 0) {
                const auto piece = static_cast<std::size_t>(std::min(n, kCopiedRun));
                if (!takeData(file, zeros(), piece)) {
                    return false;
                }
                n -= piece;
            }
            return true;
        }
        // Everything before the run out, up to a byte boundary; then the run's pieces; then the
        // stream goes on as if it had deflated them, its window full of zeros.
        if (!deflateInto(file, nullptr, 0, Z_SYNC_FLUSH)) {
            return false;
        }
        for (int power = kLargestCopiedPower; power >= 0; --power) {
            const std::uint64_t length = std::uint64_t{1} << power;
            const ZeroRun& run = runs[power];
            for (; power == kLargestCopiedPower ? n >= length : (n & length) != 0; n -= length) {
                if (!file.write(run.deflated.data(), run.deflated.size())) {
                    return false;
                }
                count(run.crc, length);
            }
        }
        return deflateSetDictionary(&stream, zeros(), 1u << MAX_WBITS) == Z_OK;
    }

    bool take(PlainFile& file, const std::uint8_t* p, std::size_t n)
    {
        const std::uint8_t* data = p;
        std::size_t dataSize = 0;  // pieces with some byte set, waiting after the pending zeros
        while (n > 0) {
            const std::size_t piece = std::min(n, kZeroTest);
            if (std::memcmp(p, zeros(), piece) == 0) {
                if (dataSize > 0 && !takeData(file, data, dataSize)) {
                    return false;
                }
                dataSize = 0;
                pendingZeros += piece;
            } else {
                if (dataSize == 0) {
                    if (pendingZeros > 0 && !giveZeros(file)) {
                        return false;
                    }
                    data = p;
                }
                dataSize += piece;
            }
            p += piece;
            n -= piece;
        }
        return dataSize == 0 || takeData(file, data, dataSize);
    }

    bool finish(PlainFile& file)
    {
        if (pendingZeros > 0 && !giveZeros(file)) {
            return false;
        }
        std::uint8_t trailer[8];
        for (int i = 0; i < 4; ++i) {
            trailer[i] = static_cast<std::uint8_t>(crc >> (8 * i));
            trailer[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        }
        return deflateInto(file, nullptr, 0, Z_FINISH) && file.write(trailer, sizeof trailer);
    }
};

ScenarioFileWriter::ScenarioFileWriter() = default;

ScenarioFileWriter::~ScenarioFileWriter()
{
    close();
}

bool ScenarioFileWriter::open(const std::filesystem::path& path, bool plainMode, GzipEffort effort)
{
    discard();
    if (!target_.create(path)) {
        return false;
    }
    file_.attachForWriting(target_.descriptor());
    if (!plainMode) {
        gzip_ = std::make_unique<GzipOutput>(effort);
        if (!gzip_->started || !GzipOutput::writeHeader(file_)) {
            gzip_.reset();
            file_.close();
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
    return gzip_->take(file_, static_cast<const std::uint8_t*>(bytes), n) || fail();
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
    if (!plainMode_) {
        complete = complete && gzip_->finish(file_);
        gzip_.reset();
    }
    complete = file_.close() && complete;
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
        if (!readGzipStatedSize()) {
            close();
            return false;
        }
    }
    return true;
}

// The member must end with the file, so its trailer is the file's last 4 bytes; read before a byte is
// inflated. A file too short for a whole member is left to the inflating to refuse.
bool ScenarioFileReader::readGzipStatedSize()
{
    constexpr std::uint64_t kSmallestMember = 18;  // header and trailer
    const std::uint64_t size = plain_.remainingBytes();
    std::uint8_t tail[4];
    if (size >= kSmallestMember && plain_.skip(size - sizeof tail) && plain_.readExact(tail, sizeof tail)) {
        gzipStatedSize_ = static_cast<std::int64_t>(tail[0] | (std::uint32_t{tail[1]} << 8) |
                                                    (std::uint32_t{tail[2]} << 16) | (std::uint32_t{tail[3]} << 24));
    }
    return plain_.rewind();
}

bool ScenarioFileReader::mayHoldExactly(std::uint64_t total) const
{
    return gzip_ == nullptr || gzipStatedSize_ < 0 ||
           static_cast<std::uint64_t>(gzipStatedSize_) == (total & 0xFFFFFFFFu);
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

bool ScenarioFileReader::readBlockInPieces(std::size_t n, const BlockPieceSink& take)
{
    if (!plain_.isOpen() || n == 0) {
        return false;
    }
    if (plainMode_) {
        return readImplodedBlockInPieces(plain_, n, take);
    }
    constexpr std::size_t kPiece = 16384;
    std::uint8_t piece[kPiece];
    while (n > 0) {
        const std::size_t size = std::min(n, kPiece);
        if (!read(piece, size) || !take(piece, size)) {
            return false;
        }
        n -= size;
    }
    return true;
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
    gzipStatedSize_ = -1;
    plainMode_ = false;
    path_.clear();
}
