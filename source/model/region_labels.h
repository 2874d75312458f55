// Region labels of the map: connected non-playable areas, land areas, seas and lakes, and the shore
// code of every hex outside the seas. Rebuilt after every change that can alter them.
// Reachability through the connection searches is in region_reach.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/hex_map.h"

enum RegionLayer : int {
    kNonPlayableRegion = 0,
    kLandRegion = 1,
    kSeaRegion = 2,
    kLakeRegion = 3,
    kShoreCode = 4,
};
constexpr int kRegionLayers = 5;

// Five layers of 700 x 700 labels, indexed like the map; 0 is unlabelled.
extern std::uint16_t regionLabels[kRegionLayers][kHexCount];

// Clears the layers and labels them in order 0, 1, 2, 3, then writes the shore codes. Linear in
// the hexes of the map.
void labelRegions();
// The same labels after edits of the map: every hex is read once, and only the layers that what
// changed can alter are built again (the shores beside the changed hexes when the seas and lakes
// stand). Assumes the labels were last written by the labelling here; after clearRegionLabels or a
// change of bounds it labels the whole map.
void updateRegionLabels();
void clearRegionLabels();

// The whole labelling for a caller that rewrites the map column by column (a shift of the map):
// each column noted once it holds its last bytes is read while still in the cache; finish() reads
// the columns not noted and labels. The bounds are those when it starts.
class RegionLabelling {
public:
    RegionLabelling();
    void noteColumn(int column);
    // A column the caller has just cleared to zero bytes: every hex takes the class of its first.
    void noteClearedColumn(int column);
    void finish();

private:
    int columns_ = 0;
    int rows_ = 0;
    bool weather_ = false;
    std::vector<bool> noted_;
};

// The same update for a caller that rewrites the map column by column, as a fill does: each
// column of the bounds is noted once (its rows 0..rows - 1), after its last change and while it is
// still in the cache (a hex changed after its column was noted is noted again with noteHex), then
// finish() relabels. When the labels cannot be updated (see
// updateRegionLabels) notes are not needed, and finish() labels the whole map.
class RegionLabelUpdate {
public:
    RegionLabelUpdate();
    bool incremental() const { return incremental_; }
    void noteColumn(int column, int rows);
    // One hex of the bounds that changed after its column was noted; it may be noted again.
    void noteHex(int column, int row);
    // Rows first..last of a column that hold their last bytes, noted while they are still in the
    // cache. A column whose every row of the bounds was noted this way needs no noteColumn.
    void noteRows(int column, int first, int last);
    void finish();

private:
    static std::vector<int>& changedHexes();
    // Rows first..last of a column of the grid, already clamped to it.
    void noteRun(int column, int first, int last);
    bool incremental_ = false;
    bool weather_ = false;
    std::uint8_t differing_ = 0;
};

using HexTest = std::function<bool(int column, int row)>;
using HexLabelGet = std::function<int(int column, int row)>;
using HexLabelSet = std::function<void(int column, int row, int label)>;
// Labels the connected component of member hexes that holds the seed (six neighbours).
void floodLabelRegion(int column, int row, int label, const HexTest& memberTest, const HexLabelGet& getLabel,
                      const HexLabelSet& setLabel);

bool hasNonPlayableNeighbour(int column, int row);
// 3 beside a lake, 2 beside deep water, 1 beside shallow water, by the first such neighbour.
int shoreCodeOf(int column, int row);
