// Sort keys kept in one block, with the words most comparisons settle on.
#include "dialogs/units/list_sort_keys.h"

#include "dialogs/units/alphanum_compare.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace {

// Packs texts into one growing byte block and describes each by offset, size and its first 16
// bytes as two big-endian words, whose integer order is the byte order. room() makes space at the
// end of the block, the text is written there, and finish() reads the words and moves the end on,
// so the two must come in pairs. Records hold offsets, not pointers, so they stay valid when the
// block moves.
std::uint64_t bigEndianWord(const char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

}  // namespace

SortText SortTexts::addNatural(std::string_view text)
{
    // The bound only reserves space; finish() gets the size really written.
    return finish(writeAlphanumSortKey(text, room(alphanumSortKeyBound(text.size()))));
}

SortText SortTexts::addBytes(std::string_view text)
{
    char* out = room(text.size());
    // An empty view may have a null pointer, which memcpy must not be given.
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    return finish(text.size());
}

char* SortTexts::room(std::size_t extra)
{
    const std::size_t needed = used + extra + kWordBytes;
    if (needed > capacity) {
        // At least doubling keeps the number of copies low as texts are added.
        const std::size_t grown = std::max(needed, 2 * capacity);
        auto larger = std::make_unique_for_overwrite<char[]>(grown);
        if (used != 0)
            std::memcpy(larger.get(), bytes.get(), used);
        bytes = std::move(larger);
        capacity = grown;
    }
    return bytes.get() + used;
}

SortText SortTexts::finish(std::size_t size)
{
    char* text = bytes.get() + used;
    // A text shorter than the two words reads zeros past its end.
    std::memset(text + size, 0, kWordBytes);
    SortText t;
    t.offset = static_cast<std::uint32_t>(used);
    t.size = static_cast<std::uint32_t>(size);
    t.high = bigEndianWord(text);
    t.low = bigEndianWord(text + 8);
    used += size;
    return t;
}

std::vector<std::uint32_t> rankTexts(const SortTexts& block, const std::vector<SortText>& texts)
{
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return block.compare(texts[a], texts[b]) < 0; });
    std::vector<std::uint32_t> ranks(texts.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The texts b, a, b get the ranks 1, 0, 1.
        if (i > 0 && block.compare(texts[order[i - 1]], texts[order[i]]) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}
