// Compression into the DCL format: a hash-chain match finder with one step of lazy matching.
#include "files/dcl_codec.h"
#include "files/dcl_tables.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace dcl_format;

namespace {

// Output is handed to the caller in pieces of this size.
constexpr std::size_t kOutputPiece = 16384;

class BitWriter {
public:
    explicit BitWriter(const DclWriteFunction& write) : write_(write) {}

    void put(std::uint32_t value, unsigned bits)
    {
        accumulator_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += bits;
        while (count_ >= 8) {
            buffer_[used_++] = static_cast<std::uint8_t>(accumulator_);
            accumulator_ >>= 8;
            count_ -= 8;
            if (used_ == kOutputPiece) {
                flush();
            }
        }
    }

    // Pads the last byte with zero bits and hands out what is left.
    bool finish()
    {
        if (count_ > 0) {
            put(0, 8 - count_);
        }
        flush();
        return !failed_;
    }

    bool failed() const { return failed_; }

private:
    void flush()
    {
        if (used_ > 0 && !failed_) {
            failed_ = !write_(buffer_, used_);
        }
        used_ = 0;
    }

    const DclWriteFunction& write_;
    std::uint64_t accumulator_ = 0;
    unsigned count_ = 0;
    std::uint8_t buffer_[kOutputPiece];
    std::size_t used_ = 0;
    bool failed_ = false;
};

struct Match {
    unsigned length = 0;
    unsigned distance = 0;
};

class Imploder {
public:
    Imploder(const DclReadFunction& read, const DclWriteFunction& write, DclLiteralMode mode, unsigned dictBits)
        : read_(read), out_(write), mode_(mode), dictBits_(dictBits), dictSize_(64u << dictBits),
          window_(2 * kHalf), head_(kHashSize, 0), prev_(kChainSize, 0)
    {
    }

    DclResult run();

private:
    // The window holds two halves; when the current position runs into the end of the second half,
    // the second half moves down. Positions in the chains are absolute stream positions.
    static constexpr std::size_t kHalf = 32768;
    static constexpr std::size_t kChainSize = 8192;  // a power of two above every dictionary size
    static constexpr unsigned kHashBits = 14;
    static constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
    // Chains hold positions as 32-bit offsets from origin_, plus one (0 is none); past 2 GiB the
    // chains start afresh from a new origin.
    static constexpr std::int64_t kRebaseDistance = std::int64_t{1} << 31;

    static unsigned hashOf(const std::uint8_t* p) { return ((p[0] | (p[1] << 8)) * 2654435761u) >> (32 - kHashBits); }
    std::int64_t positionOf(std::uint32_t entry) const { return entry == 0 ? -1 : origin_ + entry - 1; }
    // Chain depth trades speed for size: at 512 map blocks come out smaller than the reference
    // implementation's and still faster.
    static constexpr unsigned kMaxChain = 512;
    static constexpr unsigned kLazyLimit = 64;  // matches this long are taken at once

    bool fill();
    std::uint8_t at(std::int64_t position) const { return window_[static_cast<std::size_t>(position - base_)]; }
    void insert(std::int64_t position);
    Match findMatch(std::int64_t position) const;
    unsigned literalCost(std::uint8_t byte) const;
    unsigned matchCost(const Match& match) const;
    void putLiteral(std::uint8_t byte);
    void putMatch(const Match& match);

    const DclReadFunction& read_;
    BitWriter out_;
    DclLiteralMode mode_;
    unsigned dictBits_;
    unsigned dictSize_;
    std::vector<std::uint8_t> window_;
    std::vector<std::uint32_t> head_;  // by the hash of the two bytes at a position: the latest such position
    std::vector<std::uint32_t> prev_;  // by position: the previous position with the same hash
    std::int64_t origin_ = 0;
    std::int64_t base_ = 0;           // stream position of window_[0]
    std::int64_t end_ = 0;            // stream position after the last byte read
    std::int64_t inserted_ = 0;       // positions below this are in the chains
    bool inputDone_ = false;
    bool readFailed_ = false;
};

bool Imploder::fill()
{
    while (!inputDone_ && end_ - base_ < static_cast<std::int64_t>(window_.size())) {
        const std::size_t used = static_cast<std::size_t>(end_ - base_);
        const std::size_t room = window_.size() - used;
        const std::size_t got = read_(window_.data() + used, room);
        if (got > room) {
            readFailed_ = true;
            return false;
        }
        if (got == 0) {
            inputDone_ = true;
        }
        end_ += static_cast<std::int64_t>(got);
    }
    return true;
}

void Imploder::insert(std::int64_t position)
{
    if (position + 1 >= end_) {
        return;  // the key needs two bytes
    }
    if (position - origin_ >= kRebaseDistance) {
        std::fill(head_.begin(), head_.end(), 0);
        std::fill(prev_.begin(), prev_.end(), 0);
        origin_ = position;
    }
    const unsigned key = hashOf(&window_[static_cast<std::size_t>(position - base_)]);
    prev_[static_cast<std::size_t>(position) & (kChainSize - 1)] = head_[key];
    head_[key] = static_cast<std::uint32_t>(position - origin_ + 1);
}

Match Imploder::findMatch(std::int64_t position) const
{
    Match best;
    const std::int64_t available = end_ - position;
    if (available < kMinMatch) {
        return best;
    }
    const unsigned limit = static_cast<unsigned>(std::min<std::int64_t>(available, kMaxMatch));
    const std::uint8_t* here = &window_[static_cast<std::size_t>(position - base_)];
    std::int64_t candidate = positionOf(head_[hashOf(here)]);
    unsigned chain = kMaxChain;
    while (candidate >= 0 && chain-- > 0) {
        const std::int64_t distance = position - candidate;
        if (distance > dictSize_ || distance <= 0 || candidate < base_) {
            break;
        }
        const std::uint8_t* there = &window_[static_cast<std::size_t>(candidate - base_)];
        if (there[best.length] == here[best.length] || best.length == 0) {
            unsigned length = 0;
            while (length < limit && there[length] == here[length]) {
                ++length;
            }
            const bool usable = length >= 3 || (length == 2 && distance <= kMaxShortMatchDistance);
            if (usable && length > best.length) {
                best.length = length;
                best.distance = static_cast<unsigned>(distance);
                if (length == limit) {
                    break;
                }
            }
        }
        candidate = positionOf(prev_[static_cast<std::size_t>(candidate) & (kChainSize - 1)]);
    }
    return best;
}

unsigned Imploder::literalCost(std::uint8_t byte) const
{
    return 1 + (mode_ == DclLiteralMode::binary ? 8u : literalCode().length[byte]);
}

unsigned Imploder::matchCost(const Match& match) const
{
    const unsigned symbol = lengthSymbol(match.length);
    const unsigned lowBits = match.length == 2 ? 2 : dictBits_;
    const unsigned distanceSymbol = (match.distance - 1) >> lowBits;
    return 1 + lengthCode().length[symbol] + kLengthExtraBits[symbol] + distanceCode().length[distanceSymbol] +
           lowBits;
}

void Imploder::putLiteral(std::uint8_t byte)
{
    out_.put(0, 1);
    if (mode_ == DclLiteralMode::binary) {
        out_.put(byte, 8);
    } else {
        out_.put(literalCode().bits[byte], literalCode().length[byte]);
    }
}

void Imploder::putMatch(const Match& match)
{
    const unsigned symbol = lengthSymbol(match.length);
    out_.put(1, 1);
    out_.put(lengthCode().bits[symbol], lengthCode().length[symbol]);
    out_.put(match.length - kLengthBase[symbol], kLengthExtraBits[symbol]);
    if (match.length == kEndMarkerLength) {
        return;
    }
    const unsigned lowBits = match.length == 2 ? 2 : dictBits_;
    const unsigned value = match.distance - 1;
    const unsigned distanceSymbol = value >> lowBits;
    out_.put(distanceCode().bits[distanceSymbol], distanceCode().length[distanceSymbol]);
    out_.put(value & ((1u << lowBits) - 1), lowBits);
}

DclResult Imploder::run()
{
    out_.put(static_cast<unsigned>(mode_), 8);
    out_.put(dictBits_, 8);

    std::int64_t position = 0;
    Match pending;  // the match found at `position` by the previous step's lookahead, if any
    bool havePending = false;
    for (;;) {
        // Keep a full match plus one byte of lookahead in the window, and the dictionary behind.
        if (!inputDone_ && end_ - position <= static_cast<std::int64_t>(kMaxMatch) + 1) {
            // Slide only once a whole dictionary lies behind the position in the upper half.
            if (position - base_ >= static_cast<std::int64_t>(kHalf + dictSize_)) {
                std::memmove(window_.data(), window_.data() + kHalf, window_.size() - kHalf);
                base_ += static_cast<std::int64_t>(kHalf);
            }
            if (!fill()) {
                return DclResult::readFailed;
            }
        }
        if (out_.failed()) {
            return DclResult::writeRefused;
        }
        if (position >= end_) {
            break;
        }

        // Matches found before more input arrived may be too short now; they stay valid though.
        Match match = havePending ? pending : findMatch(position);
        havePending = false;
        if (match.length == 2 && matchCost(match) >= literalCost(at(position)) + literalCost(at(position + 1))) {
            match.length = 0;
        }
        if (match.length >= kMinMatch && match.length < kLazyLimit && position + 1 < end_) {
            insert(position);
            inserted_ = position + 1;
            const Match next = findMatch(position + 1);
            if (next.length > match.length) {
                putLiteral(at(position));
                ++position;
                pending = next;
                havePending = true;
                continue;
            }
        }
        if (match.length >= kMinMatch) {
            putMatch(match);
            for (std::int64_t p = std::max(position, inserted_); p < position + match.length; ++p) {
                insert(p);
            }
            position += match.length;
            inserted_ = position;
        } else {
            if (inserted_ <= position) {
                insert(position);
                inserted_ = position + 1;
            }
            putLiteral(at(position));
            ++position;
        }
    }

    putMatch(Match{kEndMarkerLength, 0});
    return out_.finish() ? DclResult::ok : DclResult::writeRefused;
}

}  // namespace

DclResult dclImplode(const DclReadFunction& read, const DclWriteFunction& write, DclLiteralMode mode,
                     unsigned dictionarySize)
{
    const unsigned dictBits = dictionaryBitsFor(dictionarySize);
    if (dictBits == 0 || (mode != DclLiteralMode::binary && mode != DclLiteralMode::ascii) || !read || !write) {
        return DclResult::badParameters;
    }
    auto imploder = std::make_unique<Imploder>(read, write, mode, dictBits);
    return imploder->run();
}

const char* dclResultText(DclResult result)
{
    switch (result) {
    case DclResult::ok: return "ok";
    case DclResult::badParameters: return "unknown literal mode or dictionary size";
    case DclResult::badHeader: return "not an imploded stream (bad header)";
    case DclResult::corruptData: return "corrupt compressed data";
    case DclResult::truncatedData: return "compressed data ends before its end marker";
    case DclResult::readFailed: return "the input function misbehaved";
    case DclResult::writeRefused: return "the output was refused";
    }
    return "unknown";
}
