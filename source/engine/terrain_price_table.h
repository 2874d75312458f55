// Entry prices that depend on a hex's terrain alone, kept across units and searches. A route
// search keeps its prices only while the stacks and the moving unit stay the same; most hexes
// hold no unit, and there the price of entering follows from the terrain, the side crossed and
// a few traits of the mover. Each kept price carries the terrain signature of the hex it was
// worked out from and serves only while the hex still shows that signature, so no writer of the
// map has to announce its changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct TerrainTile;

// What a terrain price reads of the tile: which feature bytes are set, the condition flags and
// the temperature bits. Equal signatures give equal prices for the same mover and side.
std::uint64_t terrainSignature(const TerrainTile& tile);

// Kept prices per mover key (class and the traits that change a terrain price), hex and side
// variant. A few keys are kept at once; the least recently used one gives way and its memory
// serves the new key. How many are kept depends on the map's width: a key's lines over a
// 700-column map take 15.7 MB, and the table keeps within kMemoryBudget there.
class TerrainPriceTable {
public:
    static constexpr int kVariants = 6;
    static constexpr int kKeys = 16;
    static constexpr std::size_t kMemoryBudget = std::size_t{48} << 20;

    struct Price {
        std::uint8_t kind = 0;  // 0: nothing kept
        std::int16_t cost = 0;
    };

    TerrainPriceTable();
    ~TerrainPriceTable();
    TerrainPriceTable(const TerrainPriceTable&) = delete;
    TerrainPriceTable& operator=(const TerrainPriceTable&) = delete;

    // The figures of the whole map a price reads (road cost, weather rules): when they differ
    // from the ones the prices were kept under, everything is dropped.
    void holdFor(std::uint64_t world)
    {
        if (world != world_)
            dropAll(world);
    }
    // The kept price of the hex (hexIndex) for the key and side variant, kind 0 when none is kept
    // or the hex no longer shows the signature.
    Price find(std::uint32_t key, int index, int variant, std::uint64_t signature);
    // Keeps a price; other variants kept under another signature are dropped.
    void keep(std::uint32_t key, int index, int variant, std::uint64_t signature, Price price);
    // Memory the kept lines can take on the current map, for the benchmarks.
    std::size_t bytes() const;
    // Drops every kept price and releases the memory.
    void clear() { dropAll(world_); }
    // How many keys are kept at once on the current map (2..kKeys).
    static int keyLimit();

private:
    // A line counts only while its generation is its slot's: a slot handed to another key moves
    // to a new generation instead of clearing 15.7 MB.
    struct alignas(32) Line {
        std::uint64_t signature;
        std::uint32_t generation;
        std::array<std::int16_t, kVariants> cost;
        std::array<std::uint8_t, kVariants> kind;
    };
    static_assert(sizeof(Line) == 32);
    struct FreeMemory {
        void operator()(void* memory) const;
    };
    struct Slot {
        std::uint32_t key = 0;
        std::uint64_t lastUse = 0;
        std::uint32_t generation = 0;
        std::unique_ptr<void, FreeMemory> memory;
        Line* lines = nullptr;  // inside memory, on a cache line's start
    };

    Slot* slotOf(std::uint32_t key, bool create);
    void dropAll(std::uint64_t world);

    std::array<Slot, kKeys> slots_;
    std::uint64_t world_ = 0;
    std::uint64_t uses_ = 0;
    std::uint32_t generations_ = 0;
    Slot* last_ = nullptr;
};
