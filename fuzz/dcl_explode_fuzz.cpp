// Fuzz target: explode of arbitrary bytes must fail cleanly or succeed; implode must round-trip.
#include "files/dcl_codec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Output beyond this is refused, as the game refuses output beyond a block's size.
constexpr std::size_t kOutputLimit = 1 << 18;

DclReadFunction readerOf(const std::uint8_t* data, std::size_t size, std::size_t& position)
{
    return [=, &position](std::uint8_t* buffer, std::size_t capacity) {
        const std::size_t n = std::min(capacity, size - position);
        if (n > 0) {
            std::memcpy(buffer, data + position, n);
        }
        position += n;
        return n;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t position = 0;
    std::vector<std::uint8_t> pieces;
    const DclResult inPieces = dclExplode(readerOf(data, size, position), [&](const std::uint8_t* p, std::size_t n) {
        pieces.insert(pieces.end(), p, p + n);
        return pieces.size() <= kOutputLimit;
    });
    // Straight into a buffer of the same limit: a stream taken either way gives the same bytes.
    static std::vector<std::uint8_t> flat(kOutputLimit);
    std::size_t produced = 0;
    position = 0;
    const DclResult inPlace = dclExplodeInto(readerOf(data, size, position), flat.data(), flat.size(), produced);
    if ((inPieces == DclResult::ok) != (inPlace == DclResult::ok) ||
        (inPlace == DclResult::ok &&
         (produced != pieces.size() || (produced > 0 && std::memcmp(flat.data(), pieces.data(), produced) != 0)))) {
        std::abort();
    }

    if (size < 1) {
        return 0;
    }
    // The first byte picks the implode parameters for a round trip of the rest.
    const auto mode = static_cast<DclLiteralMode>(data[0] & 1);
    const unsigned dictionary = kDclDictionarySizes[(data[0] >> 1) % 3];
    std::vector<std::uint8_t> packed;
    position = 1;
    if (dclImplode(readerOf(data, size, position),
                   [&](const std::uint8_t* p, std::size_t n) {
                       packed.insert(packed.end(), p, p + n);
                       return true;
                   },
                   mode, dictionary) != DclResult::ok) {
        std::abort();
    }
    std::vector<std::uint8_t> back;
    position = 0;
    if (dclExplode(readerOf(packed.data(), packed.size(), position),
                   [&](const std::uint8_t* p, std::size_t n) {
                       back.insert(back.end(), p, p + n);
                       return true;
                   }) != DclResult::ok ||
        back.size() != size - 1 || (size > 1 && std::memcmp(back.data(), data + 1, size - 1) != 0)) {
        std::abort();
    }
    return 0;
}
