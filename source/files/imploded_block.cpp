// Compressed blocks of plain game files: a 4-byte length, then the imploded bytes.
#include "files/imploded_block.h"

#include "files/dcl_codec.h"
#include "base/plain_file.h"

#include <algorithm>
#include <cstring>

namespace {

void putLittleEndian32(std::uint8_t* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

bool writeImplodedBlock(PlainFile& file, const void* bytes, std::size_t n)
{
    // The compressed length goes first, so it is patched in once the block is written.
    const std::uint64_t lengthOffset = file.writeOffset();
    std::uint8_t length[4] = {};
    if (!file.write(length, sizeof length)) {
        return false;
    }
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    std::size_t position = 0;
    std::uint64_t total = 0;
    const DclResult result = dclImplode(
        [&](std::uint8_t* buffer, std::size_t capacity) {
            const std::size_t take = std::min(capacity, n - position);
            if (take > 0) {
                std::memcpy(buffer, source + position, take);
                position += take;
            }
            return take;
        },
        [&](const std::uint8_t* piece, std::size_t size) {
            total += size;
            return total <= kImplodeBufferSize && file.write(piece, size);
        },
        DclLiteralMode::binary, kBlockDictionarySize);
    if (result != DclResult::ok) {
        return false;
    }
    putLittleEndian32(length, static_cast<std::uint32_t>(total));
    return file.writeAt(lengthOffset, length, sizeof length);
}

namespace {

// The stored length of the block at the read position, checked against the limit and the rest of
// the file before a byte of the block is exploded.
bool readBlockLength(PlainFile& file, std::uint32_t& length)
{
    std::uint8_t lengthBytes[4];
    if (!file.readExact(lengthBytes, sizeof lengthBytes)) {
        return false;
    }
    length = static_cast<std::uint32_t>(lengthBytes[0]) | (static_cast<std::uint32_t>(lengthBytes[1]) << 8) |
             (static_cast<std::uint32_t>(lengthBytes[2]) << 16) | (static_cast<std::uint32_t>(lengthBytes[3]) << 24);
    // A block longer than what is left of the file is cut short: refused before a byte of it is
    // exploded, where reading on would fill the target with 35 MB from the part that is there.
    return length <= kImplodeBufferSize && length <= file.remainingBytes();
}

// Explodes the block's `length` compressed bytes through `explode`, which is given the read
// function; whatever the stream did not use still belongs to the block and must be in the file.
template <typename Explode>
bool explodeBlock(PlainFile& file, std::uint32_t length, Explode explode)
{
    // The compressed bytes are read straight from the file, never more than the stored length.
    std::uint32_t remaining = length;
    const DclResult result = explode([&](std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t got = file.readSome(buffer, std::min<std::size_t>(capacity, remaining));
        remaining -= static_cast<std::uint32_t>(got);
        return got;
    });
    return result == DclResult::ok && file.skip(remaining);
}

}  // namespace

bool readImplodedBlock(PlainFile& file, void* target, std::size_t n)
{
    std::uint32_t length = 0;
    if (!readBlockLength(file, length)) {
        return false;
    }
    std::size_t total = 0;
    const bool read = explodeBlock(file, length, [&](const DclReadFunction& in) {
        return dclExplodeInto(in, static_cast<std::uint8_t*>(target), n, total);
    });
    return read && total == n && n != 0;
}

bool readImplodedBlockInPieces(PlainFile& file, std::size_t n, const BlockPieceSink& take)
{
    std::uint32_t length = 0;
    if (!readBlockLength(file, length)) {
        return false;
    }
    std::size_t total = 0;
    const bool read = explodeBlock(file, length, [&](const DclReadFunction& in) {
        return dclExplode(in, [&](const std::uint8_t* bytes, std::size_t size) {
            // Never past n: a stream that goes on is refused at the piece that would overrun.
            if (size > n - total) {
                return false;
            }
            total += size;
            return take(bytes, size);
        });
    });
    return read && total == n && n != 0;
}
