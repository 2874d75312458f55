// Decompression of the DCL format, checked at every step against the input and the output so far.
#include "files/dcl_codec.h"
#include "files/dcl_tables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

using namespace dcl_format;

namespace {

constexpr std::size_t kInputPiece = 16384;
constexpr std::size_t kHistory = 4096;       // the largest dictionary
constexpr std::size_t kOutputPiece = 32768;  // handed out at a time

class BitReader {
public:
    explicit BitReader(const DclReadFunction& read) : read_(read) {}

    // Tops the bit buffer up to at least `wanted` bits, or as far as the input goes.
    // Returns false only when the read function misbehaved.
    bool fill(unsigned wanted)
    {
        if (count_ >= wanted) {
            return true;
        }
        // Whole bytes up to 56 bits at one step while the piece has them: the byte loop below costs
        // a check per byte, which the instrumented builds that fuzz the readers pay many times over.
        if (size_ - position_ >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, buffer_ + position_, sizeof word);
            if constexpr (std::endian::native == std::endian::big) {
                word = __builtin_bswap64(word);
            }
            // Never more than 7 bytes, so that the bits already held fit beside them.
            const unsigned take = (63 - count_) / 8;
            bits_ |= (word & ((std::uint64_t{1} << (8 * take)) - 1)) << count_;
            position_ += take;
            count_ += 8 * take;
            return true;
        }
        while (count_ < wanted) {
            if (position_ == size_) {
                if (done_) {
                    return true;
                }
                const std::size_t got = read_(buffer_, kInputPiece);
                if (got > kInputPiece) {
                    return false;
                }
                position_ = 0;
                size_ = got;
                if (got == 0) {
                    done_ = true;
                    return true;
                }
            }
            bits_ |= static_cast<std::uint64_t>(buffer_[position_++]) << count_;
            count_ += 8;
        }
        return true;
    }

    unsigned available() const { return count_; }
    std::uint32_t peek(unsigned n) const { return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << n) - 1)); }
    void drop(unsigned n)
    {
        bits_ >>= n;
        count_ -= n;
    }

private:
    const DclReadFunction& read_;
    std::uint8_t buffer_[kInputPiece];
    std::size_t position_ = 0;
    std::size_t size_ = 0;
    bool done_ = false;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
};

// Writes either into a window handed out in pieces, or straight into the caller's buffer, which
// then is its own history: a block read whole into place is never copied a second time.
class Exploder {
public:
    Exploder(const DclReadFunction& read, const DclWriteFunction& write)
        : in_(read), write_(&write), window_(new std::uint8_t[kHistory + kOutputPiece]), out_(window_.get()),
          capacity_(kHistory + kOutputPiece)
    {
    }
    Exploder(const DclReadFunction& read, std::uint8_t* out, std::size_t capacity)
        : in_(read), out_(out), capacity_(capacity)
    {
    }

    DclResult run();
    std::uint64_t produced() const { return produced_; }

private:
    // Takes n plain bits; false when the input ends first.
    bool bits(unsigned n, std::uint32_t& value);
    // Decodes one symbol of a prefix code; false when the input ends inside the code.
    bool decode(const DecodeEntry* table, unsigned tableBits, unsigned& symbol);
    bool flush();
    bool slideIfFull();
    // Whether `n` more bytes fit; a window always has room after its slide.
    bool roomFor(std::size_t n) const { return n <= capacity_ - used_; }

    BitReader in_;
    const DclWriteFunction* write_ = nullptr;  // null: the output is the caller's buffer
    std::unique_ptr<std::uint8_t[]> window_;
    std::uint8_t* out_;
    std::size_t capacity_;
    std::size_t used_ = 0;     // bytes in out_
    std::size_t flushed_ = 0;  // out_ below this has been handed out
    std::uint64_t produced_ = 0;
    bool readFailed_ = false;
};

bool Exploder::bits(unsigned n, std::uint32_t& value)
{
    if (!in_.fill(n)) {
        readFailed_ = true;
        return false;
    }
    if (in_.available() < n) {
        return false;
    }
    value = in_.peek(n);
    in_.drop(n);
    return true;
}

bool Exploder::decode(const DecodeEntry* table, unsigned tableBits, unsigned& symbol)
{
    if (!in_.fill(tableBits)) {
        readFailed_ = true;
        return false;
    }
    // Near the end of the input fewer bits than the longest code may be left; the missing
    // ones read as zero, and the code found must fit in the bits that are really there.
    const DecodeEntry entry = table[in_.peek(tableBits)];
    if (entry.length == 0 || entry.length > in_.available()) {
        return false;
    }
    symbol = entry.symbol;
    in_.drop(entry.length);
    return true;
}

bool Exploder::flush()
{
    if (write_ != nullptr && used_ > flushed_) {
        if (!(*write_)(out_ + flushed_, used_ - flushed_)) {
            return false;
        }
        flushed_ = used_;
    }
    return true;
}

// Keeps room for the longest match: hands out the window and keeps only the history.
bool Exploder::slideIfFull()
{
    if (write_ == nullptr || used_ + kEndMarkerLength <= capacity_) {
        return true;
    }
    if (!flush()) {
        return false;
    }
    std::memmove(out_, out_ + used_ - kHistory, kHistory);
    used_ = kHistory;
    flushed_ = kHistory;
    return true;
}

DclResult Exploder::run()
{
    std::uint32_t mode = 0;
    std::uint32_t dictBits = 0;
    if (!bits(8, mode) || !bits(8, dictBits)) {
        return readFailed_ ? DclResult::readFailed : DclResult::truncatedData;
    }
    if (mode > 1 || dictBits < 4 || dictBits > 6) {
        return DclResult::badHeader;
    }
    const bool ascii = mode == 1;
    const auto ended = [this] { return readFailed_ ? DclResult::readFailed : DclResult::truncatedData; };

    for (;;) {
        if (!slideIfFull()) {
            return DclResult::writeRefused;
        }
        // Most tokens of binary data are literals: flag and byte come in one 9-bit step.
        if (!in_.fill(9)) {
            return DclResult::readFailed;
        }
        if (!ascii && in_.available() >= 9 && (in_.peek(1) == 0)) {
            if (!roomFor(1)) {
                return DclResult::writeRefused;
            }
            out_[used_++] = static_cast<std::uint8_t>(in_.peek(9) >> 1);
            in_.drop(9);
            ++produced_;
            continue;
        }
        std::uint32_t isMatch = 0;
        if (!bits(1, isMatch)) {
            return ended();
        }
        if (isMatch == 0) {
            std::uint32_t literal = 0;
            if (ascii) {
                unsigned symbol = 0;
                if (!decode(literalDecodeTable(), kLongestLiteralCode, symbol)) {
                    return ended();
                }
                literal = symbol;
            } else if (!bits(8, literal)) {
                return ended();
            }
            if (!roomFor(1)) {
                return DclResult::writeRefused;
            }
            out_[used_++] = static_cast<std::uint8_t>(literal);
            ++produced_;
            continue;
        }

        unsigned symbol = 0;
        std::uint32_t extra = 0;
        if (!decode(lengthDecodeTable(), kLongestLengthCode, symbol) || !bits(kLengthExtraBits[symbol], extra)) {
            return ended();
        }
        const unsigned length = kLengthBase[symbol] + extra;
        if (length == kEndMarkerLength) {
            break;
        }
        unsigned distanceSymbol = 0;
        std::uint32_t low = 0;
        const unsigned lowBits = length == 2 ? 2 : dictBits;
        if (!decode(distanceDecodeTable(), kLongestDistanceCode, distanceSymbol) || !bits(lowBits, low)) {
            return ended();
        }
        const std::size_t distance = ((static_cast<std::size_t>(distanceSymbol) << lowBits) | low) + 1;
        // The format cannot name more than 4096 back; the output may be shorter than that yet.
        if (distance > produced_ || distance > used_) {
            return DclResult::corruptData;
        }
        if (!roomFor(length)) {
            return DclResult::writeRefused;
        }
        std::uint8_t* to = out_ + used_;
        const std::uint8_t* from = to - distance;
        if (distance >= length) {
            std::memcpy(to, from, length);
        } else if (distance == 1) {
            std::memset(to, *from, length);
        } else {
            // A match nearer than its length repeats its last `distance` bytes. The first period is
            // copied, then what is written so far, doubling: every copy starts at a whole number of
            // periods, so a blank record's short repeats cost a few copies instead of one a period.
            std::memcpy(to, from, distance);
            for (std::size_t done = distance; done < length;) {
                const std::size_t step = done < length - done ? done : length - done;
                std::memcpy(to + done, to, step);
                done += step;
            }
        }
        used_ += length;
        produced_ += length;
    }
    return flush() ? DclResult::ok : DclResult::writeRefused;
}

}  // namespace

DclResult dclExplode(const DclReadFunction& read, const DclWriteFunction& write)
{
    if (!read || !write) {
        return DclResult::badParameters;
    }
    auto exploder = std::make_unique<Exploder>(read, write);
    return exploder->run();
}

DclResult dclExplodeInto(const DclReadFunction& read, std::uint8_t* out, std::size_t capacity, std::size_t& produced)
{
    produced = 0;
    if (!read || (out == nullptr && capacity > 0)) {
        return DclResult::badParameters;
    }
    auto exploder = std::make_unique<Exploder>(read, out, capacity);
    const DclResult result = exploder->run();
    produced = static_cast<std::size_t>(exploder->produced());
    return result;
}
