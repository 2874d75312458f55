// Terrain entry prices kept per mover key, checked against the hex's signature on every read.
#include "engine/terrain_price_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "model/hex_map.h"
#include "model/terrain_tile.h"

namespace {

constexpr std::uint64_t kFeatureBits = ((std::uint64_t{1} << (kLastTerrainFeature + 1)) - 1) & ~std::uint64_t{1};
constexpr std::uint8_t kTemperatureBits = kHexVeryCold | kHexCold | kHexWarm | kHexHot;

// One bit per byte of the word, set where the byte is not zero (bit i for the word's byte i in
// memory order).
std::uint64_t nonZeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t high = 0x8080808080808080ULL;
    const std::uint64_t marks = (((word & low7) + low7) | word) & high;
    return ((marks >> 7) * 0x0102040810204080ULL) >> 56;
}

}  // namespace

std::uint64_t terrainSignature(const TerrainTile& tile)
{
    std::uint64_t present = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Read at every kept-price miss: the feature bytes eight at a time.
        std::array<std::uint64_t, 5> words{};
        std::memcpy(words.data(), &tile, sizeof words);
        for (std::size_t i = 0; i < words.size(); ++i)
            present |= nonZeroBytes(words[i]) << (8 * i);
    } else {
        for (int feature = 1; feature <= kLastTerrainFeature; ++feature)
            present |= static_cast<std::uint64_t>(tile.byteAt(feature) != 0) << feature;
    }
    return (present & kFeatureBits) | (static_cast<std::uint64_t>(tile.conditionFlags) << 40) |
           (static_cast<std::uint64_t>(tile.ownerAndWeather & kTemperatureBits) << 48);
}

TerrainPriceTable::TerrainPriceTable() = default;
TerrainPriceTable::~TerrainPriceTable() = default;

void TerrainPriceTable::FreeMemory::operator()(void* memory) const
{
    std::free(memory);
}

int TerrainPriceTable::keyLimit()
{
    const std::size_t columns = static_cast<std::size_t>(std::clamp(mapMaxColumn + 1, 1, kMapSize));
    const std::size_t perKey = columns * static_cast<std::size_t>(kMapSize) * sizeof(Line);
    return static_cast<int>(std::clamp<std::size_t>(kMemoryBudget / perKey, 2, kKeys));
}

TerrainPriceTable::Slot* TerrainPriceTable::slotOf(std::uint32_t key, bool create)
{
    if (last_ != nullptr && last_->key == key && last_->lines != nullptr) {
        last_->lastUse = ++uses_;
        return last_;
    }
    const auto limit = static_cast<std::size_t>(keyLimit());
    Slot* oldest = &slots_[0];
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.lines != nullptr && slot.key == key) {
            slot.lastUse = ++uses_;
            last_ = &slot;
            return &slot;
        }
        // Slots past the limit (kept while the map was narrower) are only ever found, not filled.
        if (i < limit && (slot.lines == nullptr || (oldest->lines != nullptr && slot.lastUse < oldest->lastUse)))
            oldest = &slot;
    }
    if (!create)
        return nullptr;
    // A new generation makes every line of the slot read as empty. Generation 0 is the zeroed
    // memory's; when the counter wraps the memory is taken afresh.
    if (++generations_ == 0) {
        dropAll(world_);
        generations_ = 1;
        oldest = &slots_[0];
    }
    if (oldest->lines == nullptr) {
        // Zeroed pages from the system: a small map touches few of them. The lines start on a
        // cache line, which calloc does not promise.
        constexpr std::size_t kCacheLine = 64;
        std::size_t size = static_cast<std::size_t>(kHexCount) * sizeof(Line) + kCacheLine;
        void* memory = std::calloc(size, 1);
        if (memory == nullptr)
            return nullptr;
        void* first = memory;
        if (std::align(kCacheLine, static_cast<std::size_t>(kHexCount) * sizeof(Line), first, size) == nullptr) {
            std::free(memory);
            return nullptr;
        }
        oldest->memory.reset(memory);
        oldest->lines = static_cast<Line*>(first);
    }
    oldest->key = key;
    oldest->generation = generations_;
    oldest->lastUse = ++uses_;
    last_ = oldest;
    return oldest;
}

TerrainPriceTable::Price TerrainPriceTable::find(std::uint32_t key, int index, int variant, std::uint64_t signature)
{
    const Slot* slot = slotOf(key, false);
    if (slot == nullptr || index < 0 || index >= kHexCount || variant < 0 || variant >= kVariants)
        return {};
    const Line& line = slot->lines[index];
    if (line.generation != slot->generation || line.signature != signature)
        return {};
    const auto v = static_cast<std::size_t>(variant);
    return {line.kind[v], line.cost[v]};
}

void TerrainPriceTable::keep(std::uint32_t key, int index, int variant, std::uint64_t signature, Price price)
{
    if (index < 0 || index >= kHexCount || variant < 0 || variant >= kVariants)
        return;
    Slot* slot = slotOf(key, true);
    if (slot == nullptr)
        return;
    Line& line = slot->lines[index];
    if (line.generation != slot->generation || line.signature != signature) {
        line.signature = signature;
        line.generation = slot->generation;
        line.kind.fill(0);
    }
    const auto v = static_cast<std::size_t>(variant);
    line.kind[v] = price.kind;
    line.cost[v] = price.cost;
}

std::size_t TerrainPriceTable::bytes() const
{
    // Only the lines of the map's columns are ever touched; the rest of a block stays unbacked.
    const std::size_t columns = static_cast<std::size_t>(std::clamp(mapMaxColumn + 1, 1, kMapSize));
    std::size_t total = 0;
    for (const Slot& slot : slots_)
        if (slot.lines != nullptr)
            total += columns * static_cast<std::size_t>(kMapSize) * sizeof(Line);
    return total;
}

void TerrainPriceTable::dropAll(std::uint64_t world)
{
    for (Slot& slot : slots_) {
        slot.memory.reset();
        slot.lines = nullptr;
        slot.lastUse = 0;
    }
    last_ = nullptr;
    world_ = world;
}
