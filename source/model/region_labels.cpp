// Region labels of the map: non-playable areas, land areas, seas, lakes and shore codes.
//
// A layer is labelled over runs: the member hexes of one column that follow each other are one run,
// runs that touch across neighbouring columns are joined, and each joined area that holds a seed
// takes the next label in the order of its first seed, column by column and row by row. That is
// the numbering a hex-by-hex flood from each seed in that order gives, at a fraction of the work.
#include "model/region_labels.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <numeric>
#include <vector>

#include "model/hex_geometry.h"
#include "model/scenario_state.h"

std::uint16_t regionLabels[kRegionLayers][kHexCount];

namespace {

// What the labelling reads of a hex, one bit each.
enum HexClass : std::uint8_t {
    kClassNonPlayable = 0x01,
    kClassLand = 0x02,      // allows land movement
    kClassExcluded = 0x04,  // in an exclusion zone
    kClassWater = 0x08,     // playable water
    kClassDeep = 0x10,
    kClassShallow = 0x20,
};

// The classes the labels were last built from, and the bounds they were built for.
std::uint8_t labelledClasses[kHexCount];
bool labelledClassesValid = false;
int labelledClassColumns = 0;
int labelledClassRows = 0;

std::uint16_t& label(int layer, int c, int r)
{
    return regionLabels[layer][hexIndex(c, r)];
}

// Columns and rows the last labelling reached: labels are written only inside the bounds, so the
// rest of each layer is still clear and a small map is cleared in proportion to its size. None
// before the first labelling: the layers start clear, and clearing pages never written would
// cost their memory.
int labelledColumns = 0;
int labelledRows = 0;

int sideOf(int bound)
{
    return std::clamp(bound, -1, kLargestMapIndex) + 1;
}

bool weatherRulesApply()
{
    return gameOptions.option[kOptionEnvironment] != 0 && !advancedRulesAreOff();
}

// The class of an on-map hex. Most hexes are answered from their bytes; a hex whose land movement
// hangs on roads over water or on frozen water asks the full rule.
std::uint8_t classOf(int c, int r, bool weather)
{
    const TerrainTile& t = terrainGrid[hexIndex(c, r)];
    std::uint8_t k = (t.turnState & (kHexExclusionZone1 | kHexExclusionZone2)) != 0 ? kClassExcluded : 0;
    // Most hexes are playable land without a byte that blocks it: found by two word tests.
    static_assert(std::endian::native == std::endian::little, "byte 7 is the lowest of the word from 7");
    static_assert(kFeatureAlpine == 7 && kFeatureFloodedMarsh == 9 && kFeatureShallowWater == 10 &&
                  kFeatureDeepWater == 11 && kFeatureSuperRiver == 23 && kFeatureSuezCanal == 25);
    std::uint64_t from7;
    std::uint64_t from23;
    std::memcpy(&from7, &t.features[kFeatureAlpine - 1], sizeof from7);
    std::memcpy(&from23, &t.features[kFeatureSuperRiver - 1], sizeof from23);
    constexpr std::uint64_t kBlockingFrom7 = 0xFF'FF'FF'00'FFull;  // bytes 7, 9, 10, 11
    constexpr std::uint64_t kBlockingFrom23 = 0xFF'00'FFull;       // bytes 23, 25
    if ((t.conditionFlags & kHexNonPlayable) == 0 && (from7 & kBlockingFrom7) == 0 && (from23 & kBlockingFrom23) == 0)
        return k | kClassLand;
    if ((t.conditionFlags & kHexNonPlayable) != 0)
        return k | kClassNonPlayable;
    const bool shallow = t.has(kFeatureShallowWater);
    const bool deep = t.has(kFeatureDeepWater);
    if (shallow || deep)
        k |= kClassWater;
    if (deep)
        k |= kClassDeep;
    if (shallow)
        k |= kClassShallow;
    const bool blocked = shallow || deep || t.has(kFeatureAlpine) || t.has(kFeatureFloodedMarsh) ||
                         t.has(kFeatureSuperRiver) || t.has(kFeatureSuezCanal);
    bool land = !blocked;
    if (blocked && (t.has(kFeatureRoad) || t.has(kFeatureImprovedRoad) || (weather && shallow)))
        land = makeHexRef(c, r).hexAllowsLandMovement();
    return land ? k | kClassLand : k;
}

struct Extent {
    int columns;
    int rows;
};

Extent boundsExtent()
{
    return {sideOf(mapMaxColumn), sideOf(mapMaxRow)};
}

struct Run {
    int first;  // hex index of its first row
    int last;   // hex index of its last row
    int parent;
    int seed;  // hex index of its first seed, INT_MAX when it holds none
};

int rootOf(std::vector<Run>& runs, int i)
{
    while (runs[static_cast<std::size_t>(i)].parent != i) {
        Run& run = runs[static_cast<std::size_t>(i)];
        run.parent = runs[static_cast<std::size_t>(run.parent)].parent;
        i = run.parent;
    }
    return i;
}

void join(std::vector<Run>& runs, int a, int b)
{
    a = rootOf(runs, a);
    b = rootOf(runs, b);
    if (a == b)
        return;
    // The lower index stays the root; the seed of the joined area is the earlier one.
    if (b < a)
        std::swap(a, b);
    runs[static_cast<std::size_t>(b)].parent = a;
    runs[static_cast<std::size_t>(a)].seed =
        std::min(runs[static_cast<std::size_t>(a)].seed, runs[static_cast<std::size_t>(b)].seed);
}

// Sixteen hexes of a column at a time, as 128-bit vectors (every x86-64 has them; left to
// itself the compiler works these loops hex by hex).
using ByteLanes = std::uint8_t __attribute__((vector_size(16)));
using WordLanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int kByteLanes = sizeof(ByteLanes);
constexpr int kWordLanes = sizeof(WordLanes) / sizeof(std::uint16_t);

template <typename Lanes, typename T>
Lanes loadLanes(const T* from)
{
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

// The first row from `row` on, below `rows`, whose class has some of `bits` (`with`) or none of
// them; `rows` when there is none. Sixteen rows are looked at per step: long runs of land or water
// are the rule.
int nextRowWhere(const std::uint8_t* column, int row, int rows, std::uint8_t bits, bool with)
{
    const ByteLanes none{};
    for (; row + kByteLanes <= rows; row += kByteLanes) {
        ByteLanes found = static_cast<ByteLanes>((loadLanes<ByteLanes>(column + row) & bits) != none);
        if (!with)
            found = ~found;
        std::uint64_t words[2];
        std::memcpy(words, &found, sizeof words);
        for (int w = 0; w < 2; ++w)
            if (words[w] != 0)
                return row + w * 8 + std::countr_zero(words[w]) / 8;
    }
    for (; row < rows; ++row)
        if (((column[row] & bits) != 0) == with)
            return row;
    return rows;
}

// Labels one layer of the bounds from scratch: its hexes are those whose class has some of
// `bits`; seed(column, row, index).
template <typename Seed>
void labelLayer(int layer, Extent e, const std::uint8_t* k, std::uint8_t bits, Seed seed)
{
    static std::vector<Run> runs;
    static std::vector<int> columnStart;
    runs.clear();
    columnStart.assign(static_cast<std::size_t>(e.columns) + 1, 0);
    for (int c = 0; c < e.columns; ++c) {
        columnStart[static_cast<std::size_t>(c)] = static_cast<int>(runs.size());
        const int base = hexIndex(c, 0);
        for (int r = nextRowWhere(k + base, 0, e.rows, bits, true); r < e.rows;
             r = nextRowWhere(k + base, r, e.rows, bits, true)) {
            Run run{base + r, 0, static_cast<int>(runs.size()), INT_MAX};
            // Hexes are asked for a seed until the first one; the rest of the run is found at speed.
            for (; run.seed == INT_MAX && r < e.rows && (k[base + r] & bits) != 0; ++r)
                if (seed(c, r, base + r))
                    run.seed = base + r;
            r = nextRowWhere(k + base, r, e.rows, bits, false);
            run.last = base + r - 1;
            runs.push_back(run);
        }
    }
    columnStart[static_cast<std::size_t>(e.columns)] = static_cast<int>(runs.size());
    // A hex of an odd column touches rows r - 1 and r of the next column, of an even one r and r + 1.
    for (int c = 0; c + 1 < e.columns; ++c) {
        const int shift = (c & 1) != 0 ? -1 : 0;
        int j = columnStart[static_cast<std::size_t>(c) + 1];
        const int jEnd = columnStart[static_cast<std::size_t>(c) + 2];
        for (int i = columnStart[static_cast<std::size_t>(c)]; i < columnStart[static_cast<std::size_t>(c) + 1]; ++i) {
            const Run& left = runs[static_cast<std::size_t>(i)];
            const int lo = left.first - hexIndex(c, 0) + shift;
            const int hi = left.last - hexIndex(c, 0) + shift + 1;
            while (j < jEnd && runs[static_cast<std::size_t>(j)].last - hexIndex(c + 1, 0) < lo)
                ++j;
            for (int k = j; k < jEnd && runs[static_cast<std::size_t>(k)].first - hexIndex(c + 1, 0) <= hi; ++k)
                join(runs, i, k);
        }
    }
    // Labels in the order of the first seeds; 16 bits wide, so the last one is shared.
    static std::vector<int> order;
    order.clear();
    for (int i = 0; i < static_cast<int>(runs.size()); ++i)
        if (rootOf(runs, i) == i && runs[static_cast<std::size_t>(i)].seed != INT_MAX)
            order.push_back(i);
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return runs[static_cast<std::size_t>(a)].seed < runs[static_cast<std::size_t>(b)].seed;
    });
    static std::vector<std::uint16_t> value;
    value.assign(runs.size(), 0);
    for (std::size_t n = 0; n < order.size(); ++n)
        value[static_cast<std::size_t>(order[n])] = static_cast<std::uint16_t>(std::min<std::size_t>(n + 1, 0xFFFF));
    // Every hex of the bounds is written: the runs with their labels, the gaps between with 0.
    std::uint16_t* out = regionLabels[layer];
    for (int c = 0; c < e.columns; ++c) {
        int at = hexIndex(c, 0);
        for (int i = columnStart[static_cast<std::size_t>(c)]; i < columnStart[static_cast<std::size_t>(c) + 1]; ++i) {
            const Run& run = runs[static_cast<std::size_t>(i)];
            std::fill(&out[at], &out[run.first], std::uint16_t{0});
            std::fill(&out[run.first], &out[run.last] + 1, value[static_cast<std::size_t>(rootOf(runs, i))]);
            at = run.last + 1;
        }
        std::fill(out + at, out + hexIndex(c, e.rows), std::uint16_t{0});
    }
}

// Calls visit(column, row) for each neighbour inside the extent, in the order of anyNeighbour.
template <typename Visit>
bool anyNeighbourIn(Extent e, int c, int r, Visit visit)
{
    const int upper = (c & 1) != 0 ? r - 1 : r;
    const int n[6][2] = {{c - 1, upper}, {c - 1, upper + 1}, {c, r - 1}, {c, r + 1}, {c + 1, upper}, {c + 1, upper + 1}};
    for (const auto& h : n)
        if (h[0] >= 0 && h[1] >= 0 && h[0] < e.columns && h[1] < e.rows && visit(h[0], h[1]))
            return true;
    return false;
}

void labelNonPlayable(Extent e, const std::uint8_t* k)
{
    labelLayer(kNonPlayableRegion, e, k, kClassNonPlayable, [](int, int, int) { return true; });
}

void labelLand(Extent e, const std::uint8_t* k)
{
    labelLayer(
        kLandRegion, e, k, kClassLand, [k](int, int, int i) { return (k[i] & kClassExcluded) == 0; });
}

void labelSeas(Extent e, const std::uint8_t* k)
{
    labelLayer(
        kSeaRegion, e, k, kClassWater, [e, k](int c, int r, int i) {
            if ((k[i] & kClassExcluded) != 0)
                return false;
            return c == 0 || c == mapMaxColumn || r == 0 || r == mapMaxRow ||
                   anyNeighbourIn(e, c, r, [k](int nc, int nr) { return (k[hexIndex(nc, nr)] & kClassNonPlayable) != 0; });
        });
}

void labelLakes(Extent e, const std::uint8_t* k)
{
    const std::uint16_t* sea = regionLabels[kSeaRegion];
    labelLayer(
        kLakeRegion, e, k, kClassWater, [k, sea](int, int, int i) { return (k[i] & kClassExcluded) == 0 && sea[i] == 0; });
}

// 3 beside a lake, 2 beside deep water, 1 beside shallow water, by the first such neighbour; 0 in
// a sea.
std::uint16_t shoreCodeIn(Extent e, const std::uint8_t* k, int c, int r)
{
    if (label(kSeaRegion, c, r) != 0)
        return 0;
    int code = 0;
    anyNeighbourIn(e, c, r, [&](int nc, int nr) {
        const int i = hexIndex(nc, nr);
        code = regionLabels[kLakeRegion][i] != 0 ? 3 : (k[i] & kClassDeep) != 0 ? 2 : (k[i] & kClassShallow) != 0 ? 1 : 0;
        return code != 0;
    });
    return static_cast<std::uint16_t>(code);
}

// 0 or all bits set in each byte lane, from the sixteen word lanes of two vectors.
ByteLanes narrowMasks(WordLanes low, WordLanes high)
{
    ByteLanes lowBytes;
    ByteLanes highBytes;
    std::memcpy(&lowBytes, &low, sizeof low);
    std::memcpy(&highBytes, &high, sizeof high);
    return __builtin_shufflevector(lowBytes, highBytes, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
}

// What a hex gives the shore code of a hex beside it: 3 in a lake, 2 in deep water, 1 in shallow.
std::uint8_t shoreGift(std::uint16_t lake, std::uint8_t k)
{
    return lake != 0 ? 3 : (k & kClassDeep) != 0 ? 2 : (k & kClassShallow) != 0 ? 1 : 0;
}

ByteLanes shoreGifts(WordLanes lakeLow, WordLanes lakeHigh, ByteLanes k)
{
    const ByteLanes inLake = narrowMasks(static_cast<WordLanes>(lakeLow != 0), static_cast<WordLanes>(lakeHigh != 0));
    const ByteLanes deep = static_cast<ByteLanes>((k & std::uint8_t{kClassDeep}) != 0);
    ByteLanes gift = static_cast<ByteLanes>((k & std::uint8_t{kClassShallow}) != 0) & 1;
    gift = (gift & ~deep) | (deep & 2);
    return (gift & ~inLake) | (inLake & 3);
}

void writeShoreCodes(Extent e, const std::uint8_t* k)
{
    // What each hex gives the shore code of a hex beside it, worked out once per hex; the border
    // of the extent is left to the whole rule, its inside reads its six neighbours straight.
    static std::vector<std::uint8_t> gives;
    gives.assign(kHexCount, 0);
    std::uint8_t* const g = gives.data();
    const std::uint16_t* lake = regionLabels[kLakeRegion];
    const std::uint16_t* sea = regionLabels[kSeaRegion];
    std::uint16_t* shore = regionLabels[kShoreCode];
    for (int c = 0; c < e.columns; ++c) {
        const int end = hexIndex(c, e.rows);
        int i = hexIndex(c, 0);
        for (; i + kByteLanes <= end; i += kByteLanes) {
            const ByteLanes gift = shoreGifts(loadLanes<WordLanes>(lake + i), loadLanes<WordLanes>(lake + i + kWordLanes),
                                              loadLanes<ByteLanes>(k + i));
            std::memcpy(g + i, &gift, sizeof gift);
        }
        for (; i < end; ++i)
            g[i] = shoreGift(lake[i], k[i]);
    }
    // Each hex of the inside takes the first gift of its six neighbours that is not 0, and 0 in a sea.
    const ByteLanes none{};
    for (int c = 0; c < e.columns && e.rows > 0; ++c) {
        const int top = hexIndex(c, 0);
        if (c == 0 || c + 1 == e.columns) {
            for (int r = 0; r < e.rows; ++r)
                shore[top + r] = shoreCodeIn(e, k, c, r);
            continue;
        }
        // Beside a hex of an odd column lie rows r - 1 and r of the columns either side, of an even
        // column r and r + 1: the same order as anyNeighbourIn.
        const int side = (c & 1) != 0 ? -1 : 0;
        const std::uint8_t* left = g + top - kMapSize + side;
        const std::uint8_t* own = g + top;
        const std::uint8_t* right = g + top + kMapSize + side;
        shore[top] = shoreCodeIn(e, k, c, 0);
        int r = 1;
        for (; r + kByteLanes < e.rows; r += kByteLanes) {
            ByteLanes code = loadLanes<ByteLanes>(left + r);
            for (const std::uint8_t* next : {left + r + 1, own + r - 1, own + r + 1, right + r, right + r + 1})
                code |= loadLanes<ByteLanes>(next) & static_cast<ByteLanes>(code == 0);
            // Widened to words by interleaving with zero bytes (the lanes are little-endian).
            const ByteLanes halves[2] = {
                __builtin_shufflevector(code, none, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
                __builtin_shufflevector(code, none, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31)};
            for (int h = 0; h < 2; ++h) {
                const int at = top + r + h * kWordLanes;
                WordLanes wide;
                std::memcpy(&wide, &halves[h], sizeof wide);
                wide &= static_cast<WordLanes>(loadLanes<WordLanes>(sea + at) == 0);
                std::memcpy(shore + at, &wide, sizeof wide);
            }
        }
        for (; r + 1 < e.rows; ++r) {
            std::uint8_t code = left[r];
            for (const std::uint8_t more : {left[r + 1], own[r - 1], own[r + 1], right[r], right[r + 1]})
                if (code == 0)
                    code = more;
            shore[top + r] = sea[top + r] != 0 ? 0 : code;
        }
        if (e.rows > 1)
            shore[top + e.rows - 1] = shoreCodeIn(e, k, c, e.rows - 1);
    }
}

}  // namespace

void clearRegionLabels()
{
    const int columns = std::max(labelledColumns, sideOf(mapMaxColumn));
    const int rows = std::max(labelledRows, sideOf(mapMaxRow));
    for (auto& layer : regionLabels) {
        for (int c = 0; c < columns; ++c) {
            std::memset(&layer[hexIndex(c, 0)], 0, sizeof layer[0] * static_cast<std::size_t>(rows));
        }
    }
    labelledColumns = sideOf(mapMaxColumn);
    labelledRows = sideOf(mapMaxRow);
    labelledClassesValid = false;
}

void floodLabelRegion(int column, int row, int value, const HexTest& memberTest, const HexLabelGet& getLabel,
                      const HexLabelSet& setLabel)
{
    if (!isOnMap(column, row)) {
        return;
    }
    std::vector<std::uint32_t> queue{static_cast<std::uint32_t>(hexIndex(column, row))};
    setLabel(column, row, value);
    while (!queue.empty()) {
        const std::uint32_t at = queue.back();
        queue.pop_back();
        anyNeighbour(static_cast<int>(at / kMapSize), static_cast<int>(at % kMapSize), [&](int nc, int nr) {
            if (getLabel(nc, nr) == 0 && memberTest(nc, nr)) {
                setLabel(nc, nr, value);
                queue.push_back(static_cast<std::uint32_t>(hexIndex(nc, nr)));
            }
            return false;
        });
    }
}

bool hasNonPlayableNeighbour(int column, int row)
{
    return anyNeighbour(column, row, [](int c, int r) { return label(kNonPlayableRegion, c, r) != 0; });
}

int shoreCodeOf(int column, int row)
{
    int code = 0;
    anyNeighbour(column, row, [&](int c, int r) {
        const HexRef hex = makeHexRef(c, r);
        code = label(kLakeRegion, c, r) != 0 ? 3 : hex.hexHasDeepWater() ? 2 : hex.hexHasShallowWater() ? 1 : 0;
        return code != 0;
    });
    return code;
}

RegionLabelling::RegionLabelling()
{
    // Every label inside the bounds is written again, so only those outside them left by the last
    // labelling are cleared.
    const Extent e = boundsExtent();
    const int columns = std::max(labelledColumns, e.columns);
    const int rows = std::max(labelledRows, e.rows);
    for (auto& layer : regionLabels)
        for (int c = 0; c < columns; ++c) {
            const int from = c < e.columns ? e.rows : 0;
            if (from < rows)
                std::memset(&layer[hexIndex(c, from)], 0, sizeof layer[0] * static_cast<std::size_t>(rows - from));
        }
    labelledColumns = e.columns;
    labelledRows = e.rows;
    labelledClassesValid = false;
    columns_ = e.columns;
    rows_ = e.rows;
    weather_ = weatherRulesApply();
    noted_.assign(static_cast<std::size_t>(columns_), false);
}

void RegionLabelling::noteColumn(int column)
{
    if (column < 0 || column >= columns_ || noted_[static_cast<std::size_t>(column)])
        return;
    noted_[static_cast<std::size_t>(column)] = true;
    for (int r = 0; r < rows_; ++r)
        labelledClasses[hexIndex(column, r)] = classOf(column, r, weather_);
}

void RegionLabelling::noteClearedColumn(int column)
{
    if (column < 0 || column >= columns_ || noted_[static_cast<std::size_t>(column)] || rows_ <= 0)
        return;
    noted_[static_cast<std::size_t>(column)] = true;
    std::memset(&labelledClasses[hexIndex(column, 0)], classOf(column, 0, weather_), static_cast<std::size_t>(rows_));
}

void RegionLabelling::finish()
{
    for (int c = 0; c < columns_; ++c)
        noteColumn(c);
    const Extent e{columns_, rows_};
    labelNonPlayable(e, labelledClasses);
    labelLand(e, labelledClasses);
    labelSeas(e, labelledClasses);
    labelLakes(e, labelledClasses);
    writeShoreCodes(e, labelledClasses);
    labelledClassesValid = true;
    labelledClassColumns = e.columns;
    labelledClassRows = e.rows;
}

void labelRegions()
{
    RegionLabelling labelling;
    labelling.finish();
}

RegionLabelUpdate::RegionLabelUpdate()
{
    const Extent e = boundsExtent();
    incremental_ = labelledClassesValid && e.columns == labelledClassColumns && e.rows == labelledClassRows;
    weather_ = weatherRulesApply();
    changedHexes().clear();
}

std::vector<int>& RegionLabelUpdate::changedHexes()
{
    static std::vector<int> changed;
    return changed;
}

void RegionLabelUpdate::noteColumn(int column, int rows)
{
    if (!incremental_ || column < 0 || column >= kMapSize)
        return;
    noteRun(column, 0, std::clamp(rows, 0, kMapSize) - 1);
}

void RegionLabelUpdate::noteRows(int column, int first, int last)
{
    if (!incremental_ || column < 0 || column >= kMapSize)
        return;
    noteRun(column, std::max(first, 0), std::min(last, kMapSize - 1));
}

void RegionLabelUpdate::noteHex(int column, int row)
{
    if (incremental_ && column >= 0 && column < kMapSize && row >= 0 && row < kMapSize)
        noteRun(column, row, row);
}

// A hex noted twice adds the bits of both changes: a layer may be built again that did not need
// it, which gives the same labels. A fill notes every hex of the map through here, so the members
// and the list of changes are read once a run, not once a hex.
void RegionLabelUpdate::noteRun(int column, int first, int last)
{
    std::vector<int>& changed = changedHexes();
    const bool weather = weather_;
    std::uint8_t differing = differing_;
    std::uint8_t* const classes = &labelledClasses[hexIndex(column, 0)];
    for (int r = first; r <= last; ++r) {
        const std::uint8_t k = classOf(column, r, weather);
        if (k != classes[r]) {
            differing |= static_cast<std::uint8_t>(k ^ classes[r]);
            classes[r] = k;
            changed.push_back(hexIndex(column, r));
        }
    }
    differing_ = differing;
}

void RegionLabelUpdate::finish()
{
    if (!incremental_) {
        labelRegions();
        return;
    }
    const std::vector<int>& changed = changedHexes();
    if (changed.empty())
        return;
    const Extent e = boundsExtent();
    // Each layer is built again only when what it reads changed: sea seeds read the non-playable
    // hexes, lake seeds the seas.
    const bool nonPlayable = (differing_ & kClassNonPlayable) != 0;
    const bool land = (differing_ & (kClassLand | kClassExcluded)) != 0;
    const bool seas = nonPlayable || (differing_ & (kClassWater | kClassExcluded)) != 0;
    if (nonPlayable)
        labelNonPlayable(e, labelledClasses);
    if (land)
        labelLand(e, labelledClasses);
    if (seas) {
        labelSeas(e, labelledClasses);
        labelLakes(e, labelledClasses);
        writeShoreCodes(e, labelledClasses);
        return;
    }
    // Seas and lakes stand: only the shores beside a changed hex can differ.
    for (const int i : changed) {
        const int c = i / kMapSize;
        const int r = i % kMapSize;
        label(kShoreCode, c, r) = shoreCodeIn(e, labelledClasses, c, r);
        anyNeighbourIn(e, c, r, [&](int nc, int nr) {
            label(kShoreCode, nc, nr) = shoreCodeIn(e, labelledClasses, nc, nr);
            return false;
        });
    }
}

void updateRegionLabels()
{
    RegionLabelUpdate update;
    if (update.incremental()) {
        const Extent e = boundsExtent();
        for (int c = 0; c < e.columns; ++c)
            update.noteColumn(c, e.rows);
    }
    update.finish();
}
