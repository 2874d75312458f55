// Objectives of units carried by ships, aircraft or helicopters, and the landmass tests.
#include "opponent/lift_objectives.h"

#include <algorithm>
#include <vector>

#include "engine/connection_paths.h"
#include "engine/move_path.h"
#include "engine/path_step_list.h"
#include "model/formation_objective_slot.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "engine/hex_rings.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/hex_texts.h"
#include "model/movement_allowance.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/region_labels.h"
#include "engine/region_reach.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "opponent/area_security.h"
#include "opponent/naval_basing.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

namespace {

// Picks destination hexes for units that travel by ship, aircraft or helicopter by walking the
// slots of their formation's objective track. The sea search embarks the unit on trial, looks for
// a slot on another landmass held by enemy ground units, and falls back to a forward slot when the
// orders push ahead. The air and helicopter searches choose between a secure slot and a scored
// drop zone near a contested one. The searches share one path probe: checkUnitEntry lays it and
// stopPoint reads where it ended, so a stop point must be read before another probe is laid.
// Selection, status and movement are changed temporarily and restored by destructors.
constexpr int kLastSlot = kObjectivesPerTrack - 1;

// The objective routines of the neighbours read the selected unit and the formation being moved;
// the lift objectives are asked for a given unit (often a trial one), so both are pointed at it
// for the duration of the question.
class UnitFocus {
public:
    // A unit without a formation leaves selectedFormation as it was, so routines that read it
    // never get a null from here. The destructor puts back both saved pointers, which also makes
    // nested focuses unwind correctly in reverse order.
    explicit UnitFocus(CUnitType* unit) : unit_(selectedUnit), formation_(selectedFormation)
    {
        selectedUnit = unit;
        if (FormationRecord* formation = getUnitFormation(unit))
            selectedFormation = formation;
    }
    ~UnitFocus()
    {
        selectedUnit = unit_;
        selectedFormation = formation_;
    }
    // Copying is ruled out because each copy would restore the old selection again when it is
    // destroyed, possibly in the middle of another question.
    UnitFocus(const UnitFocus&) = delete;
    UnitFocus& operator=(const UnitFocus&) = delete;

private:
    CUnitType* unit_;
    FormationRecord* formation_;
};

Objective hexObjective(int column, int row) { return Objective{column, row, 0}; }
bool onMap(const Objective& o) { return isOnMap(o.column, o.row); }
bool atUnit(const Objective& o, const CUnitType* unit) { return o.column == unit->column && o.row == unit->row; }

// The 99 slots of the track that the unit's force has chosen for its formation; null when none.
const Objective* unitTrack(const CUnitType* unit)
{
    // The answer may be null, so callers either test it or go through slotOf, which turns a
    // missing track into the no-objective value.
    return chosenObjectiveTrack(unitForce(unit), getUnitFormationIndex(unit));
}

// A slot of the unit's track, or no objective for an index outside the track.
Objective slotOf(const CUnitType* unit, int slot)
{
    const Objective* track = unitTrack(unit);
    if (track == nullptr || slot < 0 || slot > kLastSlot)
        return noObjective();
    return track[slot];
}

bool isPlayablePort(int column, int row)
{
    // The anchorage flag is read only after the hex is known to be playable, so the order of the
    // two tests matters for coordinates off the map.
    const HexRef hex = makeHexRef(column, row);
    return hex.isPlayableHex() && (hex.tile->conditionFlags & kHexAnchorage) != 0;
}
bool isPlayableDeepWater(int column, int row) { return makeHexRef(column, row).hexHasDeepWater(); }

// Force 0 gives 1 and force 1 gives 0. A force index of 2 or more belongs to neither side, and the
// opponent of the side to move is used instead.
int enemyOf(const CUnitType* unit)
{
    const int force = unitForce(unit);
    return force < 2 ? 1 - force : 1 - currentSide;
}

// Land regions. The region labels answer when they hold the hex; a land hex without a label (an
// area reached only through exclusion zones, or a map whose labels are not built yet) is flooded
// here, so that the answer is always that of a flood over hexes that allow land movement.
class LandRegion {
public:
    // Three outcomes are possible. A start hex that bars land movement leaves the label at 0 and
    // the flood empty, so the region contains nothing. A usable label is kept and answers by
    // comparison. A label of 0 or 0xFFFF counts as missing, and the region is flooded from the
    // start hex.
    LandRegion(int column, int row)
    {
        if (!makeHexRef(column, row).hexAllowsLandMovement())
            return;
        label_ = regionLabels[kLandRegion][hexIndex(column, row)];
        if (label_ != 0 && label_ != 0xFFFF)
            return;
        // The label must go back to 0 here, because contains() takes a nonzero label as the sign
        // to use the label map. A leftover 0xFFFF would make it ignore the flood and match other
        // hexes without a proper label.
        label_ = 0;
        // One byte per hex, 0 for not reached and 1 for reached. This allocation and the flood are
        // paid for with each region built, so build one region and ask it many times, as
        // forceHasGroundUnitsInRegion does, instead of building one per unit.
        flooded_.assign(kHexCount, 0);
        floodLabelRegion(
            column, row, 1, [](int c, int r) { return makeHexRef(c, r).hexAllowsLandMovement(); },
            [this](int c, int r) { return static_cast<int>(flooded_[hexIndex(c, r)]); },
            [this](int c, int r, int value) { flooded_[hexIndex(c, r)] = static_cast<std::uint8_t>(value); });
    }

    bool contains(int column, int row) const
    {
        if (!isOnMap(column, row))
            return false;
        // The terrain is tested again even when the labels match, so a hex that does not allow
        // land movement is not counted as part of the region on the strength of its label alone.
        if (label_ != 0)
            return regionLabels[kLandRegion][hexIndex(column, row)] == label_ &&
                   makeHexRef(column, row).hexAllowsLandMovement();
        return !flooded_.empty() && flooded_[hexIndex(column, row)] != 0;
    }

private:
    std::uint16_t label_ = 0;
    std::vector<std::uint8_t> flooded_;
};

bool isCountedGroundUnit(const CUnitType* unit)
{
    return isValidUnit(unit) && isGroundUnit(unit) && unitHasEquipment(unit);
}

bool isAttackStatus(int status)
{
    return status == kStatusAttack || status == kStatusLimitedAttack || status == kStatusNuclearAttack ||
           status == kStatusBridgeAttack || status == kStatusAirfieldAttack || status == kStatusPortAttack;
}

// Puts the unit provisionally into a carried status; the previous status goes to the high half
// except for an attack status, whose previous status stays.
void enterCarriedStatus(CUnitType* unit, int status)
{
    // The status word holds the present status in its low 16 bits and the previous one in the high
    // 16. With a present status of 3, entering status 7 gives 0x00030007. From an attack status
    // the high half is kept, so the status held before the attack remains the previous one.
    const int current = unitStatus(unit);
    if (isAttackStatus(current))
        unit->status = (unit->status & 0xFFFF0000u) | static_cast<std::uint32_t>(status);
    else
        unit->status = (static_cast<std::uint32_t>(current) << 16) | static_cast<std::uint32_t>(status);
}

// The unit provisionally embarked by sea, keeping its share of movement; everything it changes
// is put back when the trial ends.
class EmbarkTrial {
public:
    // All four fields are saved before anything is changed. A unit already at sea is left alone,
    // yet the destructor still writes the saved values back, so changes made to these fields
    // during the trial do not survive it.
    explicit EmbarkTrial(CUnitType* unit)
        : unit_(unit), status_(unit->status), left_(unit->movementLeft), full_(unit->fullMovement),
          percent_(unit->transportPercent)
    {
        if (unitStatus(unit) == kStatusAtSea)
            return;
        enterCarriedStatus(unit, kStatusAtSea);
        notifyUnitChanged(getUnitIndex(unit));
        changed_ = true;
        // The share is taken from the old figures before the allowance is recomputed for the sea.
        // With 6 of 8 points left the share is 75 percent, and a sea allowance of 20 then leaves
        // 15. A full allowance below 1 counts as 100 percent, which avoids a division by zero.
        // Both divisions round down.
        const long long share = full_ < 1 ? 100 : static_cast<long long>(left_) * 100 / full_;
        const int full = computeUnitMovementAllowance(unit);
        unit->fullMovement = full;
        unit->movementLeft = static_cast<int>(share * full / 100);
    }
    ~EmbarkTrial()
    {
        unit_->status = status_;
        unit_->movementLeft = left_;
        unit_->fullMovement = full_;
        unit_->transportPercent = percent_;
        // The notice goes out after the fields are restored, so that whoever handles it reads the
        // real status and not the trial one. It is skipped when the unit was already at sea, since
        // no change was announced then.
        if (changed_)
            notifyUnitChanged(getUnitIndex(unit_));
    }
    EmbarkTrial(const EmbarkTrial&) = delete;
    EmbarkTrial& operator=(const EmbarkTrial&) = delete;

private:
    CUnitType* unit_;
    std::uint32_t status_;
    std::int32_t left_;
    std::int32_t full_;
    std::int32_t percent_;
    bool changed_ = false;
};

// Reads the end of the most recent path probe. It is meaningful only right after a checkUnitEntry
// for the wanted hex, because any later probe replaces the path.
Objective stopPoint()
{
    const PoLocation stop = pathStopPoint(0);
    return hexObjective(stop.column, stop.row);
}

// The shared path stop works on the planning location type; the slot value stays.
void stopShort(Objective& objective, int type)
{
    PoLocation location{static_cast<std::int16_t>(objective.column), static_cast<std::int16_t>(objective.row), 0};
    stopShortOnPath(location, type);
    objective.column = location.column;
    objective.row = location.row;
}

// The returned pointer refers to the buffer of keep, so it is valid only while that string lives
// and is not changed. The searches therefore hold a local string and log from that.
const char* nameOf(const CUnitType* unit, std::string& keep)
{
    keep = std::string(unitName(unit));
    return keep.c_str();
}

// Transit search from slot `from` down to 0 (the unit is embarked).
bool transitSearch(CUnitType* unit, int from, Objective& found)
{
    std::string name;
    nameOf(unit, name);
    const int enemy = enemyOf(unit);
    for (int s = from; s >= 0; --s) {
        const Objective slot = slotOf(unit, s);
        if (!onMap(slot))
            continue;
        // Reaching the slot on which the unit already stands ends the search, since the remaining
        // slots come earlier in the track than the unit's own position.
        if (atUnit(slot, unit)) {
            unitPoLogf(8, "          PO unit %s found no seaborne objective 1.", name.c_str());
            break;
        }
        unitPoLogf(8, "          PO unit %s seeking transit seaborne objective at %d,%d.(2)", name.c_str(), slot.column,
                   slot.row);
        if (!isOtherLandmass(slot.column, slot.row, unit) ||
            !forceHasGroundUnitsInRegion(slot.column, slot.row, enemy))
            continue;
        if (hexDistanceAccumulate(unit->column, unit->row, slot.column, slot.row) != 1 &&
            !checkUnitEntry(unit, slot.column, slot.row, true))
            continue;
        const Objective stop = stopPoint();
        unitPoLogf(8, "            PO unit %s found transit seaborne objective at %d,%d.", name.c_str(), stop.column,
                   stop.row);
        // A port serves when no enemy is on top of it, or when the unit's own side still owns the
        // hex. Otherwise the search turns to the beaches around the slot.
        if (isPlayablePort(stop.column, stop.row) &&
            (!hexTopIsEnemyOf(stop.column, stop.row, unit) || hexOwner(stop.column, stop.row) == unitForce(unit))) {
            found = stop;
            return true;
        }
        // findLandingHex overwrites its coordinates, so it gets copies and the slot stays as read.
        int column = slot.column;
        int row = slot.row;
        if (findLandingHex(unit, column, row)) {
            found = hexObjective(column, row);
            return true;
        }
    }
    unitPoLogf(8, "          PO unit %s found no seaborne objective.", name.c_str());
    return false;
}

// The three tests of an eventual transit slot; on success the probe ends at it.
bool transitSlotUsable(CUnitType* unit, const Objective& slot)
{
    // The order matters twice over. The two landmass questions come before the path probe, which
    // is not laid for a slot that already failed, and the probe comes last so that stopPoint can
    // be read straight after a true answer.
    return isOtherLandmass(slot.column, slot.row, unit) &&
           forceHasGroundUnitsInRegion(slot.column, slot.row, enemyOf(unit)) &&
           checkUnitEntry(unit, slot.column, slot.row, false);
}

enum class Eventual { kNone, kFound, kSameLandmass };

// Runs from slot 0 up to the goal, opposite to transitSearch, so the earliest usable slot wins
// here. If the unit can already reach the goal by land it answers kSameLandmass, which makes
// seaborneObjective give up the sea altogether. With kNone the caller still goes on to the forward
// search.
Eventual eventualSearch(CUnitType* unit, int goal, Objective& found)
{
    std::string name;
    nameOf(unit, name);
    const Objective target = slotOf(unit, goal);
    if (isUnitOnMap(unit) && onMap(target) && isLandReachable(unit->column, unit->row, target.column, target.row)) {
        unitPoLogf(8, "PO unit %s on same landmass as eventual objective.", name.c_str());
        return Eventual::kSameLandmass;
    }
    unitPoLogf(8, "PO unit %s is isolated by water from %d,%d.", name.c_str(), target.column, target.row);
    for (int j = 0; j <= goal; ++j) {
        const Objective slot = slotOf(unit, j);
        if (!onMap(slot))
            continue;
        unitPoLogf(8, "          PO unit %s seeking transit seaborne objective at %d,%d.(3)", name.c_str(), slot.column,
                   slot.row);
        if (transitSlotUsable(unit, slot)) {
            found = stopPoint();
            unitPoLogf(8, "            PO unit %s found transit seaborne objective at %d,%d.", name.c_str(),
                       slot.column, slot.row);
            return Eventual::kFound;
        }
        if (!isLandReachable(unit->column, unit->row, slot.column, slot.row) && onMap(target) &&
            isLandReachable(slot.column, slot.row, target.column, target.row) &&
            (isPlayableDeepWater(slot.column, slot.row) || isPlayablePort(slot.column, slot.row))) {
            unitPoLogf(8, "            PO unit %s examining potential transit seaborne objective at %d,%d.",
                       name.c_str(), slot.column, slot.row);
            if (transitSlotUsable(unit, slot)) {
                found = stopPoint();
                unitPoLogf(8, "        PO unit %s found transit seaborne objective at %d,%d.", name.c_str(),
                           slot.column, slot.row);
                return Eventual::kFound;
            }
        }
    }
    unitPoLogf(8, "        PO unit %s found no seaborne objective.", name.c_str());
    return Eventual::kNone;
}

bool pushingForward() { return poLocalOrders == kLocalPushForward || poLocalOrders == kLocalLungeForward; }

// The forward slot of the push orders, or 99 when the orders do not look forward.
int forwardSlot(const CUnitType* unit)
{
    if (!pushingForward())
        return 99;
    // Both sources use 99 for no slot. The first insecure or marked slot has precedence, and the
    // formation's own objective slot stands in when there is none.
    int slot = firstInsecureOrMarkedSlot();
    if (slot == 99)
        slot = formationObjectiveSlot(unitForce(unit), getUnitFormationIndex(unit));
    // General orders of stand or lower still allow slot 0, but no later slot. For example, slot 4
    // is refused under stand and accepted under advance, while slot 0 passes in both cases.
    if ((poGeneralOrders > kPoStand || slot == 0) && slot >= 0 && slot < 99)
        return slot;
    return 99;
}

// Water slots and ports are probed and answered with the stop point. A coastal slot 0 has rules of
// its own for boarding trials. Any other slot is handed back as read, without a probe, so it may
// be off the map, in which case seaborneObjective moves on to lastChanceSearch.
Objective forwardSearch(CUnitType* unit, int slotIndex, bool nearOnly)
{
    std::string name;
    nameOf(unit, name);
    Objective objective = slotOf(unit, slotIndex);
    unitPoLogf(8, "        PO unit %s seeking forward seaborne objective at %d,%d.", name.c_str(), objective.column,
               objective.row);
    const HexRef hex = makeHexRef(objective.column, objective.row);
    if (isPlayableDeepWater(objective.column, objective.row) || isPlayablePort(objective.column, objective.row))
        return checkUnitEntry(unit, objective.column, objective.row, false) ? stopPoint() : noObjective();
    if (slotIndex == 0 && hex.isCoastalHex(false)) {
        if (nearOnly) {
            // A unit next to the coastal objective needs no ship to get there. The refusal also
            // holds in lastChanceSearch, because this slot 0 is neither deep water nor a port and
            // there is no earlier slot to try.
            if (areHexesAdjacent(unit->column, unit->row, objective.column, objective.row))
                return noObjective();
            // The probe is laid whatever the test answers: its stop point is as near as the
            // ships get.
            checkUnitEntry(unit, objective.column, objective.row, false);
            return stopPoint();
        }
        return checkUnitEntry(unit, objective.column, objective.row, false) ? stopPoint() : noObjective();
    }
    return objective;
}

// Accepts only deep water or a port that the unit can enter, and goes back from the given slot to
// 0. No landmass or enemy test is made, so this can yield a staging hex that transitSearch would
// have refused.
Objective lastChanceSearch(CUnitType* unit, int slotIndex)
{
    std::string name;
    nameOf(unit, name);
    for (int s = slotIndex; s >= 0; --s) {
        const Objective slot = slotOf(unit, s);
        unitPoLogf(8, "          Last Chance PO unit %s seeking forward seaborne objective at %d,%d.", name.c_str(),
                   slot.column, slot.row);
        if (!onMap(slot) ||
            !(isPlayableDeepWater(slot.column, slot.row) || isPlayablePort(slot.column, slot.row)) ||
            !checkUnitEntry(unit, slot.column, slot.row, false))
            continue;
        const Objective found = stopPoint();
        unitPoLogf(8, "            Last Chance PO unit %s found forward seaborne objective at %d,%d.", name.c_str(),
                   found.column, found.row);
        return found;
    }
    return noObjective();
}

// Terrain that makes a poor drop zone.
bool isRoughDropTerrain(const HexRef& hex)
{
    constexpr int kRough[] = {kFeatureDunes,     kFeatureBadlands,   kFeatureMountains,       kFeatureMarsh,
                              kFeatureBocage,    kFeatureDenseUrban, kFeatureDenseUrbanRuin,  kFeatureEvergreenForest,
                              kFeatureForest,    kFeatureJungle};
    return std::any_of(std::begin(kRough), std::end(kRough), [&](int f) { return hex.tile->has(f); });
}

bool sameFormation(const CUnitType* a, const CUnitType* b)
{
    // The bound on the index keeps units without a proper formation from matching: two units that
    // carry the same out-of-range index are not in the same formation.
    const int index = getUnitFormationIndex(a);
    return unitForce(a) == unitForce(b) && index < kFormationsPerForce && index == getUnitFormationIndex(b);
}

// Which bits of the hex's side marks belong to a force.
std::uint8_t sideMarkBits(int force) { return force == 0 ? 0x05 : 0x0A; }

// Could the unit, set down and moving on its own with its full allowance, reach the hex this turn?
bool reachableOnFoot(CUnitType* unit, int column, int row)
{
    // The whole record is copied because the status, the movement figures and possibly more change
    // during the test, and the assignment after the probe restores them all at once. The probe
    // made here replaces the shared path, so a stop point for the lift itself must be probed
    // afresh afterwards.
    const CUnitType saved = *unit;
    replaceUnitStatus(unit, kStatusMobile);
    notifyUnitChanged(getUnitIndex(unit));
    const int full = computeUnitMovementAllowance(unit);
    unit->fullMovement = full;
    unit->movementLeft = full;
    const bool reachable = checkUnitEntry(unit, column, row, false);
    *unit = saved;
    notifyUnitChanged(getUnitIndex(unit));
    return reachable;
}

// The best drop (or landing) zone around the centre, by rings 0..R.
Objective dropZoneSearch(CUnitType* unit, int centreColumn, int centreRow, bool helicopter)
{
    const int side = unitForce(unit);
    const int radius = formationSpreadRadius();
    Objective best = noObjective();
    int bestScore = 0;
    for (int i = 0; i <= radius; ++i) {
        for (int c = centreColumn - i; c <= centreColumn + i; ++c) {
            for (int r = centreRow - i; r <= centreRow + i; ++r) {
                // The loops cover a square around the centre, and this test keeps the hexes at
                // exactly distance i. Each hex is thus scored on one ring only, with i as its true
                // distance. Coordinates may lie off the map here and are dropped by the playable
                // test that follows.
                if (hexDistance(centreColumn, centreRow, c, r) != i)
                    continue;
                const HexRef hex = makeHexRef(c, r);
                if (!hex.isPlayableHex() || hex.hexHasWater())
                    continue;
                // A headquarters carried by helicopter is set down only on hexes its own side
                // owns.
                if (helicopter && isHeadquartersUnit(unit) && hexOwner(c, r) != side)
                    continue;
                if (!checkUnitEntry(unit, c, r, false))
                    continue;
                int score = radius - i;
                // During play, a hex without the side's marks gets a flat 10 and the score does
                // not look at what stands there. Before play or once the scenario is over, the
                // occupant is scored for all hexes.
                if (isGameInPlay() && scenarioVariables.scenarioIsOver == 0 &&
                    (hex.tile->sideMarks & sideMarkBits(side)) == 0) {
                    score += 10;
                } else {
                    const CUnitType* top = hexOccupant(makeHexStackRef(c, r));
                    if (!isUnitInTable(top) || !unitHasEquipment(top))
                        score += 20;
                    else if (hexOwner(c, r) == side)
                        score += isSupportOrDefensiveUnit(unit)
                                     ? 21 + (sameFormation(top, unit) ? 4 : 0)
                                     : 18;
                    else
                        score += 5;
                }
                // The terrain penalty applies to drops from aircraft and not to helicopter
                // landings. Rough ground costs 5, and otherwise urban ground costs 3. The two are
                // not added together.
                if (!helicopter) {
                    if (isRoughDropTerrain(hex))
                        score -= 5;
                    else if (hex.hexHasUrban())
                        score -= 3;
                }
                // This cheap comparison comes before reachableOnFoot, which changes the unit and
                // lays another path. Only hexes that could still win pay for that test.
                if (score <= 0 || score < bestScore)
                    continue;
                // A helicopter landing is only worth it where the unit could not walk to.
                if (helicopter && reachableOnFoot(unit, c, r))
                    continue;
                // A better score always wins, while an equal one replaces the best on a coin toss,
                // which varies the choice between games. The random number is drawn only for ties,
                // so moving this call changes the random sequence.
                if (score > bestScore || rnd(1, 100) <= 50) {
                    bestScore = score;
                    best = hexObjective(c, r);
                }
            }
        }
    }
    return best;
}

// Without a contested slot, the last secure slot serves as a base, provided it passes the tests
// below. With one, a drop zone is sought around it. When neither yields a hex, a unit in the table
// and on the map gets its own position back, so the 999 answer is for units that are not.
Objective liftObjective(CUnitType* unit, bool helicopter)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return noObjective();
    const UnitFocus focus(unit);
    Objective objective = noObjective();
    const int contested = firstContestedEnemyLandSlot(getUnitFormationIndex(unit));
    if (contested == 99) {
        const int secure = lastSecureSlot();
        // The upper bound leaves room for slot secure + 1, which is read next.
        if (secure >= 0 && secure < kLastSlot) {
            objective = slotOf(unit, secure);
            const Objective next = slotOf(unit, secure + 1);
            const int distance = hexDistance(unit->column, unit->row, objective.column, objective.row);
            // Lifting is not worth it for a base within 5 hexes, nor when the following slot is
            // dry land and no farther away than the base. With the base at distance 9 and the next
            // slot at 8, the base is dropped.
            bool drop = distance <= 5;
            if (makeHexRef(next.column, next.row).isDryLandHex() &&
                distance >= hexDistance(unit->column, unit->row, next.column, next.row))
                drop = true;
            const HexRef hex = makeHexRef(objective.column, objective.row);
            // An aircraft needs an airfield at the base, a helicopter does not. The entry probe is
            // the last test and is skipped when the base has already been given up.
            if (!drop && (!hex.isPlayableHex() || (!helicopter && !hex.hexHasAirfield()) ||
                          !checkUnitEntry(unit, objective.column, objective.row, false)))
                drop = true;
            if (drop)
                objective = noObjective();
        }
    } else {
        Objective centre = slotOf(unit, contested);
        if (helicopter && onMap(centre) && !checkUnitEntry(unit, centre.column, centre.row, false)) {
            // Where the lift gives out along the way; a scenario without a road cost counts as 1.
            const int roadCost = scenarioVariables.roadCost > 0 ? scenarioVariables.roadCost : 1;
            // Uses the path laid by the failed entry test just above. With 12 movement points left
            // and a road cost of 3, the step at cost 4 becomes the new centre. A step off the map
            // leaves the contested slot as the centre.
            const PathStep step = pathStepAtCost(unit->movementLeft / roadCost);
            if (isOnMap(step.column, step.row))
                centre = hexObjective(step.column, step.row);
        }
        if (onMap(centre))
            objective = dropZoneSearch(unit, centre.column, centre.row, helicopter);
    }
    if (!onMap(objective))
        return hexObjective(unit->column, unit->row);
    // The probe is laid again because the drop zone search has probed other hexes since. If the
    // unit cannot enter, the chosen hex is returned as it is.
    if (checkUnitEntry(unit, objective.column, objective.row, false))
        objective = stopPoint();
    return objective;
}

}  // namespace

// The region is built once and the force's slice of the unit table is scanned against it, stopping
// at the first match. A force other than 0 or 1 has no slice and answers false.
bool forceHasGroundUnitsInRegion(int column, int row, int force)
{
    if (force < 0 || force > 1)
        return false;
    const LandRegion region(column, row);
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!isCountedGroundUnit(unit) || !isUnitOnMap(unit))
            continue;
        // The direct comparison catches a ground unit standing on a hex that bars land movement,
        // for which the region is empty.
        if ((unit->column == column && unit->row == row) || region.contains(unit->column, unit->row))
            return true;
    }
    return false;
}

bool isOtherLandmass(int column, int row, const CUnitType* unit)
{
    // The order of the tests gives the special answers: units that are invalid or lack equipment
    // count as elsewhere, a ground unit on the hex itself does not, and units other than ground
    // units do again. Only then is a region built. For a ground unit, a hex off the map also
    // answers true, so callers test the slot first.
    if (!isValidUnit(unit) || !unitHasEquipment(unit))
        return true;
    if (isGroundUnit(unit) && unit->column == column && unit->row == row)
        return false;
    if (!isGroundUnit(unit))
        return true;
    return !LandRegion(unit->column, unit->row).contains(column, row);
}

int firstEnemyLandSlot(int force, int formation)
{
    const Objective* track = chosenObjectiveTrack(force, formation);
    if (track == nullptr)
        return 99;
    for (int s = 1; s < kLastSlot; ++s) {
        const Objective& slot = track[s];
        // The terrain test comes first because the other one builds a region and scans the unit
        // table. Slot 0 is not considered.
        if (makeHexRef(slot.column, slot.row).hexAllowsLandMovement() &&
            forceHasGroundUnitsInRegion(slot.column, slot.row, force))
            return s;
    }
    return 99;
}

// The searches go from the most to the least demanding: transit, eventual objective, forward slot,
// last chance. The trial is declared after the focus and is therefore undone first, while the
// selection still points at the unit. The early returns rely on these two destructors, so nothing
// has to be restored by hand.
Objective seaborneObjective(CUnitType* unit, bool nearOnly)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return noObjective();
    const UnitFocus focus(unit);
    const EmbarkTrial embarked(unit);
    std::string name;
    nameOf(unit, name);
    unitPoLogf(8, "        PO unit %s at %s seeks seaborne objective.", name.c_str(),
               locationText(unit->column, unit->row).c_str());

    const int side = unitForce(unit);
    const int formation = getUnitFormationIndex(unit);
    int goal = firstContestedEnemyLandSlot(formation);
    if (goal == 99)
        goal = formationObjectiveSlot(side, formation);
    if (goal >= 0 && goal < 99) {
        Objective found;
        if (transitSearch(unit, goal, found))
            return found;
        switch (eventualSearch(unit, goal, found)) {
        case Eventual::kFound:
            return found;
        // A goal that can be reached by land ends the whole question, and the forward search is
        // not tried.
        case Eventual::kSameLandmass:
            return noObjective();
        case Eventual::kNone:
            break;
        }
    }

    const int forward = forwardSlot(unit);
    if (forward == 99)
        return noObjective();
    Objective objective = forwardSearch(unit, forward, nearOnly);
    if (!onMap(objective))
        objective = lastChanceSearch(unit, forward);
    return objective;
}

// The passes run from best to worst: the given hex, a free neighbour hex, a port owned by the
// side, a port without an enemy on top, and finally shores under looser conditions. Within a pass
// the first match is taken. The coordinates are written only on success, so a false answer leaves
// the caller's hex unchanged.
bool findLandingHex(CUnitType* unit, int& column, int& row)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit))
        return false;
    const int side = unitForce(unit);
    const auto adjacent = [&](int c, int r) { return areHexesAdjacent(unit->column, unit->row, c, r); };
    const auto take = [&](int c, int r) {
        column = c;
        row = r;
        return true;
    };
    // Success here needs no assignment, since the wanted hex is the one passed in.
    if (!isPlayableDeepWater(column, row) && adjacent(column, row) && !hexTopIsEnemyOf(column, row, unit) &&
        checkUnitEntry(unit, column, row, false))
        return true;

    const int centreColumn = column;
    const int centreRow = row;
    shuffleNeighbourOffsets(centreColumn, centreRow);
    // The shuffled values are copied out of their shared arrays, so later passes use the same
    // order even if a call in between shuffles again. Three columns and three rows give nine
    // pairs, of which the adjacency test keeps those next to the unit.
    const int columns[3] = {shuffledColumns[0], shuffledColumns[1], shuffledColumns[2]};
    const int rows[3] = {shuffledRows[0], shuffledRows[1], shuffledRows[2]};
    for (int c : columns)
        for (int r : rows)
            if (!isPlayableDeepWater(c, r) && adjacent(c, r) && !hexTopIsEnemyOf(c, r, unit) &&
                checkUnitEntry(unit, c, r, false))
                return take(c, r);

    for (int c = centreColumn - 3; c <= centreColumn + 2; ++c)
        for (int r = centreRow - 3; r <= centreRow + 2; ++r)
            if (isPlayablePort(c, r) && hexOwner(c, r) == side && checkUnitEntry(unit, c, r, false))
                return take(c, r);

    // From here on the port need not belong to the unit's side. It is enough that no enemy is on
    // top.
    const int radius = poSearchRadius;
    for (int c = centreColumn - 3; c <= centreColumn + 2; ++c)
        for (int r = centreRow - radius; r <= centreRow + radius - 1; ++r)
            if (isPlayablePort(c, r) && !hexTopIsEnemyOf(c, r, unit) && checkUnitEntry(unit, c, r, false))
                return take(c, r);

    for (int c : columns)
        for (int r : rows)
            if (!isPlayablePort(c, r) && adjacent(c, r) && checkUnitEntry(unit, c, r, false))
                return take(c, r);

    // The last resort takes the shore without asking whether the unit gets there, but only a
    // hex on the map: a hex beyond the edge is no place to land.
    for (int c : columns)
        for (int r : rows)
            if (isOnMap(c, r) && !isPlayableDeepWater(c, r) && adjacent(c, r))
                return take(c, r);
    return false;
}

Objective airLiftObjective(CUnitType* unit) { return liftObjective(unit, false); }
Objective helicopterLiftObjective(CUnitType* unit) { return liftObjective(unit, true); }
Objective airLiftObjective() { return airLiftObjective(selectedUnit); }
Objective helicopterLiftObjective() { return helicopterLiftObjective(selectedUnit); }

// The answer alone does not tell whether objective changed. Two paths shorten it along the route
// and still return false, so the caller must use the updated value in either case. A true answer
// means it now names a port or an air base.
bool supportForwardObjective(CUnitType* unit, Objective& objective, const Objective& target)
{
    if (!isUnitInTable(unit) || !isUnitOnMap(unit) || !onMap(objective))
        return false;
    const UnitFocus focus(unit);
    const int side = unitForce(unit);
    const int enemy = 1 - side;
    if (reachableForceRing(objective.column, objective.row, enemy) <= 3)
        return false;
    const int slot = firstEnemyLandSlot(enemy, getUnitFormationIndex(unit));
    if (slot == 99)
        return false;
    const Objective enemyGoal = slotOf(unit, slot);
    if (!isHexUnreachable(unit->column, unit->row, enemyGoal.column, enemyGoal.row) ||
        forceVariables.globalSeacap[side][0] == 0)
        return false;

    // The path has to be computed right before its steps are read, because the step list is
    // shared. If the route ends at the original target, no transport is needed and the objective
    // is merely pulled back along the way.
    computeMovePath(unit->column, unit->row, objective.column, objective.row, unit, true, kPathKindOrdinary);
    const int last = pathRouteLength();
    if (last > 0 && pathStepList.entry[last].column == target.column && pathStepList.entry[last].row == target.row) {
        stopShort(objective, 5);
        return false;
    }

    std::string name;
    nameOf(unit, name);
    // An objective that is itself a port is kept, otherwise the nearest own port is used. Finding
    // a port settles the matter, so the air base below is considered only when there is none.
    Objective port = objective;
    if (!isPlayablePort(port.column, port.row))
        port = nearestOwnPort();
    if (isOnMap(port.column, port.row)) {
        objective = hexObjective(port.column, port.row);
        unitPoLogf(9, "      PO unit %s boat's support forward objective is set to:%d,%d.", name.c_str(),
                   objective.column, objective.row);
        return true;
    }
    // The air alternative is for airborne units other than headquarters, and the side must have
    // air capacity. In the remaining cases the objective is left as it was.
    if (!isAirborneUnit(unit) || isHeadquartersUnit(unit) || forceVariables.globalAircap[side][0] == 0)
        return false;
    Objective base = objective;
    if (!makeHexRef(base.column, base.row).hexHasAirfield())
        base = nearestOwnAirBase();
    if (!isOnMap(base.column, base.row)) {
        stopShort(objective, 5);
        return false;
    }
    objective = hexObjective(base.column, base.row);
    unitPoLogf(9, "      PO unit %s plane's support forward objective is set to:%d,%d.", name.c_str(), objective.column,
               objective.row);
    return true;
}

bool supportForwardObjective(Objective& objective, const Objective& target)
{
    return supportForwardObjective(selectedUnit, objective, target);
}
