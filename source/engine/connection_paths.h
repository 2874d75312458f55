// Connection tests: whether two hexes are joined by land or by sea, answered by a search of
// limited reach or from the hexes the last such search expanded.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/path_search.h"

// A search reaches this far (in steps) before a connection test gives up.
constexpr int kConnectionSearchLimit = 260;

// Whether each hex may be entered, as far as one search has asked. A connection step depends on
// the entered hex alone, and a hex is asked for from each of its expanded neighbours.
class EnteredHexMemo {
public:
    // Forgets every answer (a new search).
    void clear();
    // 1 or 0 when known in this search, -1 when not asked yet.
    int known(int index) const
    {
        const unsigned mark = stamp_ != 0 ? marks_[index] : 0;
        return (mark >> 1) == stamp_ ? static_cast<int>(mark & 1) : -1;
    }
    void remember(int index, bool enterable)
    {
        marks_[index] = static_cast<std::uint16_t>((stamp_ << 1) | (enterable ? 1 : 0));
    }

private:
    std::vector<std::uint16_t> marks_;
    unsigned stamp_ = 0;
};

// Land connection: every hex that allows land movement, or a water line the force can cross.
class CQRLandPath : public CQRPath {
public:
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request, int& tier,
                      int spentBefore) override;
    void reset(int startColumn, int startRow, int goalColumn, int goalRow, int force) override;

private:
    EnteredHexMemo memo_;
};

// Sea connection: deep water, shallow water without a crossing, and ports of the side to move.
class CQRNavalPath : public CQRPath {
public:
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request, int& tier,
                      int spentBefore) override;
    void reset(int startColumn, int startRow, int goalColumn, int goalRow, int force) override;

private:
    EnteredHexMemo memo_;
};

// The last question a connection object searched for.
struct ConnectionQuery {
    std::int16_t column = -1;
    std::int16_t row = -1;
    std::int16_t column2 = -1;
    std::int16_t row2 = -1;
};

CQRLandPath& landConnectionPath();
CQRNavalPath& seaConnectionPath();
ConnectionQuery& landConnectionQuery();
ConnectionQuery& seaConnectionQuery();

// True when the two hexes are joined by land (by sea) within the search limit. Two hexes that
// the last search of the same object expanded are joined without a new search.
bool isLandReachable(int column, int row, int column2, int row2);
bool isSeaReachable(int column, int row, int column2, int row2);
