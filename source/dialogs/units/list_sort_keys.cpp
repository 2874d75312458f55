// Sort keys kept in one block, with the words most comparisons settle on.
#include "dialogs/units/list_sort_keys.h"

#include "dialogs/units/alphanum_compare.h"

#include <cstring>
#include <numeric>

namespace {

std::uint64_t bigEndianWord(const unsigned char* p)
{
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = (word << 8) | p[i];
    return word;
}

}  // namespace

SortText SortTexts::addNatural(std::string_view text)
{
    const std::size_t start = bytes.size();
    // Names are short: the key is written on the stack and copied once.
    char key[128];
    if (alphanumSortKeyBound(text.size()) <= sizeof key)
        bytes.append(key, writeAlphanumSortKey(text, key));
    else
        appendAlphanumSortKey(text, bytes);
    return finish(start);
}

SortText SortTexts::addBytes(std::string_view text)
{
    const std::size_t start = bytes.size();
    bytes.append(text);
    return finish(start);
}

SortText SortTexts::finish(std::size_t start)
{
    SortText t;
    t.offset = static_cast<std::uint32_t>(start);
    t.size = static_cast<std::uint32_t>(bytes.size() - start);
    unsigned char first[kWordBytes] = {};
    std::memcpy(first, bytes.data() + start, std::min(t.size, kWordBytes));
    t.high = bigEndianWord(first);
    t.low = bigEndianWord(first + 8);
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
        if (i > 0 && block.compare(texts[order[i - 1]], texts[order[i]]) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}
