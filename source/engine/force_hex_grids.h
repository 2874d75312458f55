// Per force and hex, what step prices read of the stacks: the force's own units, its vehicles and
// the units that carry them, the traffic control of everyone in the hex and the fording
// strengths. Route searches price a hex from up to six neighbours and, inside a sharing window,
// for every unit of the force; walking the stack each time was most of a fresh price.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The figures of one hex for one force. Each is worked out at its first reading (its bit in
// `known`) and kept while the movement state they were read in holds.
struct HexStackFigures {
    static constexpr std::uint8_t kOwnUnits = 1;
    static constexpr std::uint8_t kTraffic = 2;
    static constexpr std::uint8_t kTrafficControl = 4;
    static constexpr std::uint8_t kMajorFording = 8;
    static constexpr std::uint8_t kMinorFording = 16;

    std::uint32_t stamp = 0;
    std::uint8_t known = 0;
    std::uint8_t ownUnits = 0;      // the force's units, up to 255 (a full stack is 9)
    std::uint8_t contributors = 0;  // the force's units with vehicles, up to 255 (2 make traffic)
    std::uint8_t spare = 0;
    std::int32_t vehicles = 0;        // the force's vehicles
    std::int32_t trafficControl = 0;  // police strength of every unit in the hex
    std::int64_t majorFording = 0;    // the force's strengths
    std::int64_t minorFording = 0;
};
static_assert(sizeof(HexStackFigures) == 32);

// Both forces' figures for every hex of the largest map, kept for one epoch of the movement
// state: a new epoch makes every hex stale at once (a stamp), and a stale hex starts empty when
// it is next read.
class ForceHexGrids {
public:
    // Starts a new epoch unless the figures already hold for this one.
    void holdFor(std::uint64_t epoch)
    {
        if (epoch != epoch_)
            begin(epoch);
    }
    // The figures of the hex (by hexIndex) for the force (0 or 1), empty when stale.
    HexStackFigures& at(int force, int index)
    {
        HexStackFigures& figures = cells_[static_cast<std::size_t>(index) * 2 + static_cast<std::size_t>(force)];
        if (figures.stamp != stamp_) {
            figures = HexStackFigures{};
            figures.stamp = stamp_;
        }
        return figures;
    }
    // Memory held.
    std::size_t bytes() const { return cells_.capacity() * sizeof(HexStackFigures); }

private:
    void begin(std::uint64_t epoch);

    std::vector<HexStackFigures> cells_;
    std::uint64_t epoch_ = 0;
    std::uint32_t stamp_ = 0;
};
