// Routes of moving units: the land unit and naval unit path objects, their step prices and the
// entry points that reuse a remembered search.
#pragma once

#include "engine/path_search.h"
#include "model/unit_record.h"

// A land unit's movement: landMoveCost with the unit's reconnaissance as the zone-of-control
// allowance, the search cost twice the effective cost.
class CQRLandUnitPath final : public CQRPath {
public:
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request, int& tier,
                      int spentBefore) override;

protected:
    bool sharesSearches() const override { return true; }
    bool neverEntered(int column, int row, const PathSearchRequest& request) const override;
    // The loop prices the steps directly, with what every step shares settled once.
    void runSearchLoop(const PathSearchRequest& request) override;
};

// A ship's movement: navalMoveCost for all three costs.
class CQRNavalUnitPath : public CQRPath {
public:
    MoveCost stepCost(int fromColumn, int fromRow, int toColumn, int toRow, const PathSearchRequest& request, int& tier,
                      int spentBefore) override;

protected:
    bool sharesSearches() const override { return true; }
};

// Path kinds 3, 4 and 5 have an instance each (5: units in naval transport); every other kind
// shares the fourth. Each instance remembers its own last search.
CQRLandUnitPath& landUnitPathForKind(int pathKind);
CQRNavalUnitPath& navalUnitPath();

// The route of a land unit from the start to the goal into the step list (entries 1..n and the
// terminator; entry 0 is the caller's); true when the goal was reached. The route stops before
// an exclusion-zone hex. The cost limit is the unit's movement left; for a force the computer
// plays it is at least twice the distance.
bool landUnitPathTo(CQRLandUnitPath& path, int startColumn, int startRow, int goalColumn, int goalRow, int force,
                    const CUnitType* unit, bool enemyTest, int pathKind);
// The same on the one naval unit path object.
bool navalUnitPathTo(int startColumn, int startRow, int goalColumn, int goalRow, int force, const CUnitType* unit,
                     bool enemyTest);

// The cost of a ship's step into the adjacent hex: 1, 19998 (blocked by a seen enemy) or 19999.
// A class of 0 takes the unit's own.
int navalMoveCost(int fromColumn, int fromRow, int toColumn, int toRow, const CUnitType* unit, int force,
                  bool enemyTest, int movementClass);

// Drops the remembered searches of every unit and connection path object (a new scenario).
void forgetRememberedPaths();
// Makes every unit path object search afresh at its next question: a unit has entered a hex, and
// a route remembered from before may run through ground that has since changed hands or filled.
void dropRememberedUnitRoutes();
// The open list every unit and connection path object searches with.
void setPathOpenQueueKind(OpenQueueKind kind);
