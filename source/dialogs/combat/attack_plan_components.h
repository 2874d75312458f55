// The tactical picture of the attack planner: the terrain of a hex, a neighbour hex with the
// stack that may attack from it, the target with its defenders, the share of the turn the attack
// uses and the grid of supporting units. Clicks on them give or cancel attack orders; after every
// click the dialog's change function rebuilds the dialog from the new unit states.
#pragma once

#include "ui/base_component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AttackPlan;
class UnitStackComponent;
struct CUnitType;

using PlanChangedFunction = std::function<void()>;

inline constexpr int kTerrainPictureWidth = 152;
inline constexpr int kTerrainPictureHeight = 102;
// With the terrain pictures off a tile shows the map's hex at 2d Huge, whose box fits the tile.
inline constexpr int kPlannerTileViewMode = 5;
inline constexpr int kSupportGridWidth = 101;
inline constexpr int kSupportGridHeight = 287;
inline constexpr int kDurationBarWidth = 130;
inline constexpr int kDurationBarHeight = 12;
inline constexpr int kTileUnits = 9;
inline constexpr int kSupportEntries = 27;
inline constexpr int kEmphasisKey = 76;  // L

// A hit box inside a component; both edges count.
struct PlanBox {
    int left;
    int top;
    int right;
    int bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The cell (0..8 of a 3 x 3 grid, row by row) of the k-th unit of a tile: the ninth unit takes
// the centre. -1 for k outside 0..8.
int attackTileCell(int k);
// The k-th unit's counter box and cooperation marker box inside its tile.
PlanBox attackTileCounterBox(int k);
PlanBox attackTileMarkerBox(int k);
// The hit box of support entry i (0..26) inside the grid.
PlanBox supportEntryBox(int i);
// The box of the target's first defender inside an objective tile of the given size.
PlanBox defenderBox(int width, int height);

// The units a tile shows: the hex's stack in stack order, only units with equipment on the map,
// at most nine.
std::vector<CUnitType*> attackTileUnits(int column, int row);
// The unit of support entry i (a held-back entry is negative); null for an empty entry or one
// that names no valid unit with equipment on the map.
CUnitType* supportEntryUnit(const AttackPlan& plan, int i);

// The unit a click last acted on; the plan's own first attacker until then.
CUnitType* planLeadingUnit(const AttackPlan& plan);
void setPlanLeadingUnit(AttackPlan& plan, const CUnitType* unit);

// Whether the unit could join an attack on the plan's target (assault or fire), and whether it
// holds an attack order on it.
bool canJoinPlannedAttack(CUnitType* unit, const AttackPlan& plan);
bool attacksPlanTarget(const CUnitType* unit, const AttackPlan& plan);

// A left click orders the unit to attack (column, row) and makes it the plan's leading unit; a
// right click asks the order menu and carries out the answer (4 leaves the unit alone).
void joinPlannedAttack(AttackPlan& plan, CUnitType* unit, int column, int row, int button);
// A left click makes the unit the leading one and cancels its attack order; a right click asks
// the order menu and carries out the answer.
void leavePlannedAttack(AttackPlan& plan, CUnitType* unit, int button);

// The hover texts: the status line of an own unit on a tile or in the grid, its help line, and
// the location line of a hex ("Location c,r: description.").
std::string tileUnitStatusText(const AttackPlan& plan, CUnitType* unit);
std::string supportUnitStatusText(const AttackPlan& plan, CUnitType* unit);
std::string attackUnitHelpText(const AttackPlan& plan, CUnitType* unit);
std::string cooperationStatusText(const AttackPlan& plan, const CUnitType* unit);
std::string planLocationText(int column, int row);

// The terrain picture of one hex.
class MacroTerrainComponent : public BaseComponent {
public:
    MacroTerrainComponent(int column, int row, const char* name);
    const char* typeName() const override { return "MacroTerrain"; }
    void draw(int parentX, int parentY, int layer) override;
    std::string locationTooltip() const { return planLocationText(hexColumn, hexRow); }

    int hexColumn;
    int hexRow;

protected:
    // The terrain picture at (x, y) of the surface, or the plain map hex at the offset given
    // when the terrain pictures are switched off. True when the picture was drawn.
    bool drawTerrain(int x, int y, int hexOffsetX, int hexOffsetY) const;
    // Hover outside any unit: the hex's location line, no help. Always false.
    bool hoverLocation();
};

// A neighbour hex of the target with the stack that stands there.
class MacroTerrainWithUnit : public MacroTerrainComponent {
public:
    MacroTerrainWithUnit(AttackPlan& plan, int column, int row, const char* name, PlanChangedFunction changed);
    const char* typeName() const override { return "MacroTerrainUnit"; }
    void draw(int parentX, int parentY, int layer) override;
    bool handleHotKey(const ComponentPtr& self, int key) override;

    // (x, y) relative to the component, in screen pixels.
    bool hoverTest(int x, int y);
    bool click(int button, int x, int y);
    // Key L: with Shift the first unit's tolerance goes to the whole stack, else the tolerance
    // of the own unit under (x, y) steps. False when nothing changed.
    bool stepEmphasis(bool shift, int x, int y);

    AttackPlan* plan;
    PlanChangedFunction changed;

private:
    CUnitType* ownUnitAt(int x, int y) const;
};

// The target hex with its defenders.
class ObjectiveComponent : public MacroTerrainComponent {
public:
    ObjectiveComponent(AttackPlan& plan, const char* name, PlanChangedFunction changed);
    const char* typeName() const override { return "ObjectiveComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    bool hoverTest(int x, int y);
    // Rotates the defenders by one when there are two or more.
    bool click();

    static constexpr int kStackX = 112;
    static constexpr int kStackY = 26;
    AttackPlan* plan;
    PlanChangedFunction changed;
    std::shared_ptr<UnitStackComponent> defenders;
};

// The rounds the attack will take, as a row of cells.
class DurationBar : public BaseComponent {
public:
    explicit DurationBar(const AttackPlan& plan);
    const char* typeName() const override { return "DurationBar"; }
    void draw(int parentX, int parentY, int layer) override;

    const AttackPlan* plan;
};

// The units that may support the attack, three to a row.
class SupportComponent : public BaseComponent {
public:
    SupportComponent(AttackPlan& plan, const char* name, PlanChangedFunction changed);
    const char* typeName() const override { return "SupportComponent"; }
    void draw(int parentX, int parentY, int layer) override;

    bool hoverTest(int x, int y);
    bool click(int button, int x, int y);

    AttackPlan* plan;
    PlanChangedFunction changed;
};
