// Area security, objective slot, path stop and strength tests of the computer player.
#include "opponent/area_security.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "combat/attrition.h"
#include "engine/move_path.h"
#include "engine/move_rules.h"
#include "engine/path_step_list.h"
#include "engine/search_caches.h"
#include "model/formation_figures.h"
#include "model/formation_objective_slot.h"
#include "model/formation_table.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_table.h"
#include "opponent/assault_list.h"
#include "opponent/lift_objectives.h"

namespace {

// Step costs above this end the path (19999 impassable and the terminator).
constexpr int kLastPassableCost = 19998;
// Reachability tests use the whole range up to this value, but pathHasFreeFirstStep also compares
// against it exactly: for stop type 2, a first step of this cost may still be an enemy-held hex.
constexpr int kNoStepCost = 19999;
// The walk stops before this step, inside what move execution reads.
constexpr int kLastWalkedStep = 989;
// sumStackStrength reads this many units from the top of the walk and ignores the rest. Units of
// the wrong class use up places too, since they are counted before the class test.
constexpr int kStackWalkLimit = 9;

int enemySide() { return currentSide == 0 ? 1 : 0; }

// The validity test stands first, so the other two tests see a valid unit and unitAt results can
// be passed in directly.
bool isCountedUnit(const CUnitType* unit)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

// Calls `visit` for every counted unit of the formation.
template <typename Visit>
void forEachCountedUnit(const FormationRecord* formation, Visit visit)
{
    if (formation == nullptr || formationForce(formation) > 1)
        return;
    for (std::int32_t index : formation->units) {
        CUnitType* unit = unitAt(index);
        if (isCountedUnit(unit))
            visit(unit);
    }
}

// Ownership decides here, not the presence of units: an empty hex of the other side still counts.
// The dry-land test runs before the owner lookup, so callers may pass a hex they have not checked
// against the map.
bool isEnemyLandHex(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    return hex.isDryLandHex() && hexOwner(column, row) == enemySide();
}

// Looks at the neighbours, not at the hex itself; contactAt adds the hex through enemyIn.
bool enemyAdjacent(int column, int row) { return isOnMap(column, row) && findAdjacentForceHex(column, row, enemySide()); }
bool enemyIn(int column, int row) { return isHexOfForce(column, row, enemySide()); }

bool enemyWithEquipmentIn(int column, int row)
{
    bool found = false;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (unitForce(unit) == enemySide() && unitHasEquipment(unit))
            found = true;
    });
    return found;
}

// The side's current track of a formation; null outside the tables.
const Objective* trackOf(const FormationRecord* formation)
{
    return chosenObjectiveTrack(currentSide, formation);
}

const Objective* trackOfIndex(int formation) { return trackOf(formationAt(currentSide, formation)); }

bool isValidSlot(const Objective& o) { return isOnMap(o.column, o.row); }

// Passing the hex as its own reference makes scanArea halve the radius and look in all directions.
// With a search radius of 10 this judges the whole disc of radius 5 around the slot.
bool isSlotAreaSecure(const Objective& o)
{
    return isAreaSecure(o.column, o.row, o.column, o.row, 0, poSearchRadius);
}

// Secure, and so is the way to it from the slot before.
bool isSecureWithApproach(const Objective* track, int slot)
{
    const Objective& o = track[slot];
    if (!isValidSlot(o) || !isSlotAreaSecure(o))
        return false;
    // Slot 0 has no slot before it and is compared with itself. That drops the direction and
    // leaves a second look at the half-radius disc under the stricter mode 3.
    const Objective& from = track[slot >= 1 ? slot - 1 : 0];
    return isAreaSecure(o.column, o.row, from.column, from.row, 3, poSearchRadius);
}

int lastSecureSlotOnTrack(const Objective* track)
{
    if (track == nullptr)
        return kNoSlot;
    // The walk runs from the back, so an insecure slot earlier on the track does not matter. The
    // approach to the slot is not tested either; mostAdvancedSecureSlot does that.
    for (int slot = kObjectivesPerTrack - 1; slot >= 0; --slot)
        if (isValidSlot(track[slot]) && isSlotAreaSecure(track[slot]))
            return slot;
    return kNoSlot;
}

// The first insecure slot (on enemy ground units' land when `contested`), from the last secure
// slot for a formation under Advance orders.
int firstInsecureSlotOf(int formation, bool contested)
{
    const FormationRecord* record = formationAt(currentSide, formation);
    const Objective* track = trackOf(record);
    if (track == nullptr)
        return kNoSlot;
    int first = 0;
    if (formationOrders(record) == kOrdersAdvance) {
        // The formation's own last secure slot; with none secure the search starts at the front.
        const int secure = lastSecureSlotOnTrack(track);
        // With slot 0 insecure, 1 secure and 2 insecure, a formation under Advance orders starts
        // at 1 and gets 2, while other orders start at 0 and get 0. The secure slot itself is
        // passed over by the loop below.
        first = secure == kNoSlot ? 0 : secure;
    }
    for (int slot = first; slot < kObjectivesPerTrack; ++slot) {
        const Objective& o = track[slot];
        if (!isValidSlot(o) || isSlotAreaSecure(o))
            continue;
        // In a contested search an insecure slot without enemy ground units in its region is
        // passed over, and the search goes on to later slots.
        if (!contested || forceHasGroundUnitsInRegion(o.column, o.row, enemySide()))
            return slot;
    }
    return kNoSlot;
}

PoLocation unitHex(const CUnitType* unit)
{
    return PoLocation{static_cast<std::int16_t>(unit->column), static_cast<std::int16_t>(unit->row), 0};
}

PoLocation stepHex(int index)
{
    const PathStep& s = pathStepList.entry[index];
    return PoLocation{s.column, s.row, 0};
}

bool sameHex(const PoLocation& a, const PoLocation& b) { return a.column == b.column && a.row == b.row; }

// Selectors 0 to 2 and 3 to 5 pick the same three classes, so 5 takes every unit just as 2 does;
// the upper three merely switch the strength measure in stackStrengthAt and stackStrengthAtAlt. A
// selector outside 0 to 5 matches nothing, and the sum is 0.
bool selectorClassMatches(const CUnitType* unit, int selector)
{
    const int unitClass = selector < 3 ? selector : selector - 3;
    switch (unitClass) {
    case 0:
        return isGroundUnit(unit);
    case 1:
        return isSeagoingNavalUnit(unit);
    case 2:
        return true;
    default:
        return false;
    }
}

template <typename Strength>
int sumStackStrength(int column, int row, int selector, Strength strength)
{
    int total = 0;
    int walked = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if (walked++ >= kStackWalkLimit)
            return;
        if (selectorClassMatches(unit, selector))
            total += strength(unit);
    });
    return total;
}

int directStrength(const CUnitType* unit)
{
    return unitStrengthForKindCode(unit, 1) + unitStrengthForKindCode(unit, 4);
}

}  // namespace

namespace {

// The scan of isAreaSecure, which reads only the map, its stacks and the side to move.
bool scanArea(int column, int row, int refColumn, int refRow, int mode, int radius)
{
    // The threshold is the percentage of enemy hexes the area may hold before unit numbers are
    // weighed. Modes without toleratesOne fail at once on an enemy unit with equipment in a hex
    // the side does not own. An unlisted mode keeps 0 and false, the strictest setting.
    int threshold = 0;
    bool toleratesOne = false;
    switch (mode) {
    case 0:
        threshold = 50;
        toleratesOne = true;
        break;
    case 1:
        threshold = 33;
        toleratesOne = true;
        break;
    case 3:
        threshold = 33;
        break;
    case 4:
        threshold = 100;
        break;
    default:
        break;
    }
    // No scan reaches past the largest map, whatever a caller passes.
    radius = std::min(radius, kMapSize);
    // A reference close by says nothing of a direction: look at the whole disc, but nearer.
    if (hexDistanceAccumulate(column, row, refColumn, refRow) <= 3) {
        // Integer halving rounds down: a radius of 3 becomes 1, and 1 becomes 0, which leaves just
        // the hex itself. Moving the reference onto the centre must come before the mirror point
        // is computed, so that both coincide and no direction is cut off.
        radius /= 2;
        refColumn = column;
        refRow = row;
    }
    const bool enemyGround = isEnemyLandHex(column, row);
    // The mirror point lies opposite the reference, and hexes nearer to it are skipped, which
    // keeps the half of the disc facing the reference. With the centre at column 10 and the
    // reference at 4 in the same row, the mirror is at 16: column 13 is dropped and column 8 is
    // kept. Ties are kept.
    const int mirrorColumn = 2 * column - refColumn;
    const int mirrorRow = 2 * row - refRow;
    int ownHexes = 0;
    int ownUnits = 0;
    int enemyHexes = 0;
    int enemyUnits = 0;
    for (int c = column - radius; c <= column + radius; ++c) {
        for (int r = row - radius; r <= row + radius; ++r) {
            if (!makeHexRef(c, r).isDryLandHex() || poHexDistance(column, row, c, r) > radius)
                continue;
            if (hexDistance(c, r, mirrorColumn, mirrorRow) < hexDistance(c, r, refColumn, refRow))
                continue;
            // Own hexes leave the loop body here, so an enemy unit standing in one is neither
            // counted nor able to fail the strict modes. Every other dry-land hex goes into
            // enemyHexes, whoever owns it.
            if (hexOwner(c, r) == currentSide) {
                ++ownHexes;
                ownUnits += countHexStackOfSide(c, r, currentSide);
                continue;
            }
            if (!toleratesOne && enemyWithEquipmentIn(c, r))
                return false;
            ++enemyHexes;
            enemyUnits += countHexStackOfSide(c, r, enemySide());
        }
    }
    const int counted = ownHexes + enemyHexes;
    // An area without dry land counts as secure. This return also keeps the percentage below from
    // dividing by zero.
    if (counted == 0)
        return true;
    if (enemyUnits > 0) {
        const int enemyHexPercent = enemyHexes * 100 / counted;
        // Above the hex threshold the unit share must stay within half of it. In mode 0, 12 enemy
        // hexes of 20 give 60, over 50; then 2 enemy units among 10 pass with 20 against 25, and 3
        // among 10 fail with 30. At or below the threshold the area is secure whatever the unit
        // numbers.
        if (threshold < enemyHexPercent)
            return enemyUnits * 100 / (enemyUnits + ownUnits) <= threshold / 2;
        return true;
    }
    // With no enemy units found, the centre hex alone decides; enemy-owned hexes around it do not
    // make the area insecure.
    return !enemyGround;
}

// Holds the arguments as the caller gave them, before clamping and halving, plus the side to move,
// which scanArea reads from global state. The map and stacks are not part of the key, so kept
// answers hold only while those stay unchanged.
struct AreaScanKey {
    int column = 0;
    int row = 0;
    int refColumn = 0;
    int refRow = 0;
    int mode = 0;
    int radius = 0;
    int side = 0;
    bool operator==(const AreaScanKey&) const = default;
};

struct AreaScanKeyHash {
    std::size_t operator()(const AreaScanKey& k) const
    {
        std::uint64_t h = 1469598103934665603ULL;
        // Multiplying after each part makes the order count, so swapped columns and rows do not
        // simply cancel out. The cast to 32 bits keeps a negative coordinate from spreading its
        // sign over the upper half.
        for (const int part : {k.column, k.row, k.refColumn, k.refRow, k.mode, k.radius, k.side})
            h = (h ^ static_cast<std::uint32_t>(part)) * 1099511628211ULL;
        return static_cast<std::size_t>(h);
    }
};

// The formations of each force with a unit that has equipment, listed at the first question of a
// memo: no unit changes its equipment or formation under one.
struct LiveFormations {
    // Tells a force that was listed and has no live formation from one not listed yet; an empty
    // vector alone would cause a new walk at every question.
    bool listed = false;
    std::vector<int> indexes;
};

struct AreaScanAnswers {
    // Number of memos open at the moment. Answers are stored and used just while it is above zero.
    int depth = 0;
    std::unordered_map<AreaScanKey, bool, AreaScanKeyHash> answers;
    LiveFormations live[2];

    // Leaves depth alone, so memos that are open stay open and simply start filling again.
    void forget()
    {
        answers.clear();
        for (LiveFormations& force : live) {
            force.listed = false;
            force.indexes.clear();
        }
    }
};

AreaScanAnswers& areaScans()
{
    static AreaScanAnswers kept;
    return kept;
}

}  // namespace

AreaScanMemo::AreaScanMemo()
{
    // The outermost memo starts from an empty store; a nested one finds depth above zero and goes
    // on sharing the answers already kept.
    if (areaScans().depth++ == 0)
        areaScans().forget();
}

AreaScanMemo::~AreaScanMemo()
{
    // Closing a nested memo keeps the answers for the outer one. They are dropped when the last
    // memo ends, because the map may change after that.
    if (--areaScans().depth == 0)
        areaScans().forget();
}

// Must be called when something the scans read, or the set of live formations, changes while a
// memo is open; otherwise isAreaSecure and allFormationsSecure go on answering from the old state.
void forgetAreaScans() { areaScans().forget(); }

std::size_t keptAreaScans() { return areaScans().answers.size(); }

// The objective test depends on the formation being moved, which is not in AreaScanKey. It
// therefore has to stay in front of the memo: stored with the scan, its answer for one formation
// would be handed to another.
bool isAreaSecure(int column, int row, int refColumn, int refRow, int mode, int radius)
{
    // Enemy ground holding an objective of the formation being moved is never secure.
    if (isEnemyLandHex(column, row) && selectedObjectiveValueAt(column, row) > 0)
        return false;
    AreaScanAnswers& kept = areaScans();
    if (kept.depth == 0 || !searchCaches.enabled)
        return scanArea(column, row, refColumn, refRow, mode, radius);
    const AreaScanKey key{column, row, refColumn, refRow, mode, radius, currentSide};
    if (const auto found = kept.answers.find(key); found != kept.answers.end())
        return found->second;
    const bool secure = scanArea(column, row, refColumn, refRow, mode, radius);
    kept.answers.emplace(key, secure);
    return secure;
}

// Stricter than lastSecureSlotOf, since the way from the slot before must be secure too. If slot 3
// is secure but its approach is not, and slot 2 fails as well, a secure slot 1 with a secure
// approach is the result.
int mostAdvancedSecureSlot(int formation)
{
    const Objective* track = trackOfIndex(formation);
    if (track == nullptr)
        return kNoSlot;
    for (int slot = kObjectivesPerTrack - 1; slot >= 0; --slot)
        if (isSecureWithApproach(track, slot))
            return slot;
    return kNoSlot;
}

bool isSlotSecure(int formation, int slot)
{
    const Objective* track = trackOfIndex(formation);
    if (track == nullptr || slot < 0 || slot >= kObjectivesPerTrack)
        return false;
    return isSecureWithApproach(track, slot);
}

// Searches the selected formation's track from slot 0 whatever its orders, unlike
// firstInsecureSlot, which starts later under Advance orders.
int firstInsecureOrMarkedSlot()
{
    const Objective* track = trackOf(selectedFormation);
    if (track == nullptr)
        return kNoSlot;
    for (int slot = 0; slot < kObjectivesPerTrack; ++slot) {
        const Objective& o = track[slot];
        if (!isValidSlot(o))
            continue;
        // A captured mark picks the slot even when its area is secure. The lookup indexes the grid
        // directly and relies on the map test just above.
        const bool marked = (terrainGrid[hexIndex(o.column, o.row)].turnState & kHexCaptured) != 0;
        if (marked || !isSlotAreaSecure(o))
            return slot;
    }
    return kNoSlot;
}

int firstContestedEnemyLandSlot(int formation) { return firstInsecureSlotOf(formation, true); }

int firstInsecureSlot(int formation) { return firstInsecureSlotOf(formation, false); }

int lastSecureSlot() { return lastSecureSlotOnTrack(trackOf(selectedFormation)); }

int lastSecureSlotOf(int formation) { return lastSecureSlotOnTrack(trackOfIndex(formation)); }

// Walks the path that the last computeMovePath left in pathStepList, so that call must come first
// and be for the selected unit. Types 1 and 2 end on the hex that meets the condition, 3 and 5 on
// the hex before it, and other types go on to the last passable step. The unit's own hex comes
// back when there is no usable first step.
PoLocation pathStopPoint(int type)
{
    const CUnitType* unit = selectedUnit;
    PoLocation result = unitHex(unit);
    if (!isOnMap(pathStepList.entry[1].column, pathStepList.entry[1].row))
        return result;
    for (int d = 1; d < kLastWalkedStep && pathStepList.entry[d].cost <= kLastPassableCost; ++d) {
        const PathStep& step = pathStepList.entry[d];
        result = stepHex(d);
        bool stop = false;
        switch (type) {
        case 1:
            stop = enemyAdjacent(step.column, step.row);
            break;
        case 2:
            stop = enemyIn(step.column, step.row);
            break;
        case 5:
            stop = isContactHex(step.column, step.row);
            break;
        case 3:
            stop = isOpenContactHex(step.column, step.row);
            break;
        default:
            break;
        }
        if (stop) {
            // When the very first step is a contact hex, d - 1 is entry 0, the start of the path,
            // so the unit is told to stay where it is.
            if (type == 5 || type == 3)
                result = stepHex(d - 1);
            break;
        }
        // An off-map next entry ends the path even if its cost looks passable. With d at most 988,
        // this look ahead reads no further than entry 989.
        const PathStep& next = pathStepList.entry[d + 1];
        if (!isOnMap(next.column, next.row))
            break;
    }
    return result;
}

// Tells whether the selected unit can make at least one step before the stop rule of `type` holds
// it. Callers use it to tell a path that stops short from one that does not begin.
bool pathHasFreeFirstStep(int type)
{
    const CUnitType* unit = selectedUnit;
    if (!isCountedUnit(unit))
        return false;
    const PathStep& start = pathStepList.entry[0];
    // The path must start where the unit stands now; a list left over from another unit or
    // position is refused.
    if (start.column != unit->column || start.row != unit->row)
        return false;
    const PathStep& first = pathStepList.entry[1];
    // For type 2 an enemy-held hex is accepted as first step just when it carries the no-step
    // cost. With an ordinary cost the same hex is refused by the switch below.
    if (type == 2 && first.cost == kNoStepCost)
        return enemyIn(first.column, first.row);
    if (first.cost >= kNoStepCost || !isOnMap(first.column, first.row) ||
        !areHexesAdjacent(start.column, start.row, first.column, first.row))
        return false;
    switch (type) {
    case 2:
        return !enemyIn(first.column, first.row);
    case 1:
        return !enemyAdjacent(first.column, first.row);
    case 5:
        return !isContactHex(first.column, first.row);
    case 3:
        return !isOpenContactHex(first.column, first.row);
    default:
        return true;
    }
}

bool stopShortOnPath(PoLocation& target, int type)
{
    CUnitType* unit = selectedUnit;
    computeMovePath(unit->column, unit->row, target.column, target.row, unit, true, type);
    const PoLocation stop = pathStopPoint(type);
    // Reaching the target itself needs no free first step. A stop elsewhere is accepted only if
    // the unit can really set out; otherwise the target is left untouched and the caller may try
    // something else.
    if (!sameHex(stop, target) && !pathHasFreeFirstStep(type))
        return false;
    target.column = stop.column;
    target.row = stop.row;
    return true;
}

// Tries the choices from most to least cautious: a support unit that is not a ship stops short of
// contact, then the target is kept if the path reaches it without open contact or the unit may
// enter it, and at last the target moves back to the furthest passable step. On false the target
// is unchanged. No unit may move while the window object lives, as contact answers are shared.
bool settleObjectiveOnPath(PoLocation& target)
{
    const SharedSearchWindow questionsOnly;
    CUnitType* unit = selectedUnit;
    if (isSupportRoleUnit(unit) && !isSeagoingNavalUnit(unit) && stopShortOnPath(target, 5))
        return true;
    computeMovePath(unit->column, unit->row, target.column, target.row, unit, true, 4);
    if (sameHex(pathStopPoint(3), target))
        return true;
    if (checkUnitEntry(unit, target.column, target.row, true))
        return true;
    // Type 0 has no stop condition, so this point is simply where the passable steps end.
    const PoLocation stop = pathStopPoint(0);
    if (!sameHex(stop, target) && !pathHasFreeFirstStep(0))
        return false;
    target.column = stop.column;
    target.row = stop.row;
    return true;
}

namespace {

// Runs a location test on a track objective; hexes off the 16-bit range are no hexes at all.
template <typename Test>
bool onTrackObjective(Objective& target, Test test)
{
    // Clamping comes before narrowing because a plain cast would wrap: 65540 would turn into
    // column 4, a plausible hex, whereas here it becomes 999, which is off the map.
    const auto narrow = [](std::int32_t v) { return static_cast<std::int16_t>(std::clamp(v, -1, 999)); };
    PoLocation at{narrow(target.column), narrow(target.row), 0};
    if (!test(at))
        return false;
    // Written back after success only, so a failed test leaves the objective with its full
    // original values rather than the clamped ones.
    target.column = at.column;
    target.row = at.row;
    return true;
}

}  // namespace

bool settleObjectiveOnPath(Objective& target)
{
    // The lambda's argument is a PoLocation, so this calls the other overload and does not
    // recurse.
    return onTrackObjective(target, [](PoLocation& at) { return settleObjectiveOnPath(at); });
}

bool stopShortOnPath(Objective& target, int type)
{
    return onTrackObjective(target, [type](PoLocation& at) { return stopShortOnPath(at, type); });
}

namespace {

// Three separate grounds for contact: an enemy next to the hex, an enemy in it, or enemy ownership
// alone. Callers must pass a hex on the map.
bool contactAt(int column, int row)
{
    return enemyAdjacent(column, row) || enemyIn(column, row) || hexOwner(column, row) == enemySide();
}

// The answers of contactAt kept for one sharing window and side: where a route stops is asked of
// every step of every route a unit weighs, and nothing moves inside a window. An entry holds the
// window's stamp and the answer in its low bit.
struct ContactAnswers {
    std::uint64_t version = 0;
    // No side has this value, so the first question finds a mismatch and sets up the vector before
    // it is indexed.
    int side = -1;
    std::uint32_t stamp = 0;
    std::vector<std::uint32_t> hexes;
};

bool keptContactAt(int column, int row)
{
    static ContactAnswers kept;
    if (kept.version != movementStateVersion() || kept.side != currentSide) {
        kept.version = movementStateVersion();
        kept.side = currentSide;
        // Raising the stamp outdates all entries without touching them: 11 holds stamp 5 and the
        // answer true, and no longer matches once the stamp is 6. The stamp must fit in 31 bits,
        // as it is shifted left by one; at the limit the vector is zeroed and counting restarts at
        // 1, which a zero entry cannot match.
        if (kept.hexes.empty() || ++kept.stamp >= 1U << 31) {
            kept.hexes.assign(kHexCount, 0);
            kept.stamp = 1;
        }
    }
    std::uint32_t& entry = kept.hexes[static_cast<std::size_t>(hexIndex(column, row))];
    if (entry >> 1 != kept.stamp)
        entry = kept.stamp << 1 | (contactAt(column, row) ? 1U : 0U);
    return (entry & 1U) != 0;
}

}  // namespace

bool isContactHex(int column, int row)
{
    // Must come before keptContactAt, which uses the hex index to address its vector without a
    // check of its own.
    if (!isOnMap(column, row))
        return false;
    return searchSharingOpen() ? keptContactAt(column, row) : contactAt(column, row);
}

// A hex already holding units of the side to move is not open contact, so a path may run through
// its own front line under stop type 3, while type 5 stops there.
bool isOpenContactHex(int column, int row)
{
    return isContactHex(column, row) && !isHexOfForce(column, row, currentSide);
}

bool isOwnHex(int column, int row) { return isOnMap(column, row) && hexOwner(column, row) == currentSide; }

bool isOpenSeaAround(int column, int row, int radius)
{
    for (int c = std::max(0, column - radius); c <= std::min<int>(mapMaxColumn, column + radius); ++c)
        for (int r = std::max(0, row - radius); r <= std::min<int>(mapMaxRow, row + radius); ++r) {
            const HexRef hex = makeHexRef(c, r);
            // The comparison is strict, so a shore hex exactly `radius` away does not spoil the
            // answer. With radius 1 only the hex itself is tested. Playable hexes without deep
            // water count as land here.
            if (hex.isPlayableHex() && !hex.hexHasDeepWater() && hexDistance(column, row, c, r) < radius)
                return false;
        }
    return true;
}

int distanceToLand(int column, int row, int radius)
{
    // Starting at `radius` caps the result: getting `radius` back means no land nearer than that,
    // not that land lies at that distance. For the same positive radius, isOpenSeaAround is true
    // exactly in that case.
    int nearest = radius;
    for (int c = std::max(0, column - radius); c <= std::min<int>(mapMaxColumn, column + radius); ++c)
        for (int r = std::max(0, row - radius); r <= std::min<int>(mapMaxRow, row + radius); ++r) {
            const HexRef hex = makeHexRef(c, r);
            if (hex.isPlayableHex() && !hex.hexHasDeepWater())
                nearest = std::min(nearest, hexDistance(column, row, c, r));
        }
    return nearest;
}

bool isDefensiveTerrainForPo(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return false;
    // With the advanced rules on, a combat percentage above 100 for the selected unit rules the
    // hex out before fortification, entrenchment or terrain is looked at. The answer therefore
    // depends on which unit is selected.
    if (!advancedRulesAreOff() && hexCombatPercent(column, row, selectedUnit, 100, false, false) > 100)
        return false;
    if (hex.hexHasFortification() || hex.tile->entrenchment > 50)
        return true;
    return hex.hexHasDenseUrban() || hex.hexHasUrban() || hex.hexHasForest() || hex.hexHasHills() ||
           hex.hexHasWadi() || hex.hexHasBadlands();
}

namespace {

std::uint64_t supplyPointKey(std::int32_t column, std::int32_t row)
{
    // Column goes in the upper 32 bits and row in the lower. Without the cast to unsigned 32 bits
    // a negative row would extend its sign over the column.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 | static_cast<std::uint32_t>(row);
}

// isSupplyPointHex walks both forces' 998 points on every question, and the deployment choices
// ask it of every hex round a unit. Nothing changes inside a sharing window; between windows the
// points rarely change, so the copy they were sorted from is compared first.
bool isKeptSupplyPointHex(int column, int row)
{
    if (!searchSharingOpen())
        return isSupplyPointHex(column, row);
    struct KeptPoints {
        std::uint64_t version = 0;
        SupplyPoint copy[2][kSupplyPointsPerForce] = {};
        std::vector<std::uint64_t> hexes;
    };
    static KeptPoints kept;
    if (kept.version != movementStateVersion()) {
        // Version 0 marks a copy that was never filled. Without that test, supply points that are
        // all zero would equal the zeroed copy and the sorted list would stay empty.
        const bool same = kept.version != 0 && std::memcmp(kept.copy, supplyPoints, sizeof kept.copy) == 0;
        kept.version = movementStateVersion();
        if (!same) {
            std::memcpy(kept.copy, supplyPoints, sizeof kept.copy);
            kept.hexes.clear();
            for (const auto& force : supplyPoints)
                for (const SupplyPoint& point : force)
                    kept.hexes.push_back(supplyPointKey(point.column, point.row));
            // The binary search below needs the list in order, and unique removes only duplicates
            // that lie side by side, so sorting has to come first.
            std::sort(kept.hexes.begin(), kept.hexes.end());
            kept.hexes.erase(std::unique(kept.hexes.begin(), kept.hexes.end()), kept.hexes.end());
        }
    }
    return std::binary_search(kept.hexes.begin(), kept.hexes.end(), supplyPointKey(column, row));
}

}  // namespace

bool isKeyHexForPo(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return false;
    return hex.tile->objectiveValue != 0 || isKeptSupplyPointHex(column, row) || hex.hexHasAirfield() ||
           hex.bridgeState(0) || hex.hexHasAnchorage();
}

int poHexDistance(int c1, int r1, int c2, int r2)
{
    // The plain distance is used when both hexes are on the map with the same extraDistance;
    // otherwise the accumulated one is taken. The map test protects the two grid lookups.
    if (isOnMap(c1, r1) && isOnMap(c2, r2) &&
        terrainGrid[hexIndex(c1, r1)].extraDistance == terrainGrid[hexIndex(c2, r2)].extraDistance)
        return hexDistance(c1, r1, c2, r2);
    return hexDistanceAccumulate(c1, r1, c2, r2);
}

int formationSpreadRadius()
{
    int support = 0;
    int others = 0;
    forEachCountedUnit(selectedFormation, [&](const CUnitType* unit) {
        if (isSupportOrDefensiveUnit(unit))
            ++support;
        else
            ++others;
    });
    // Units that are not support or defensive weigh half. Twelve support units and eight others
    // give (12 + 4) / 4 = 4, capped at half the search radius. Results below 4 become 3, so the
    // minimum of 3 holds even if the cap is smaller.
    const int spread = std::min((support + others / 2) / 4, poSearchRadius / 2);
    return spread < 4 ? 3 : spread;
}

bool formationLacksSupply()
{
    if (formationAllAtSea())
        return false;
    // Orders without a case keep 0, where one unsupplied unit in 30 is already enough.
    int threshold = 0;
    switch (poGeneralOrders) {
    case kPoFlee:
        threshold = 50;
        break;
    case kPoRetreat:
    case kPoAdvance:
        threshold = 33;
        break;
    case kPoBanzai:
        // A percentage cannot exceed 100, so under these orders the formation never counts as
        // lacking supply.
        threshold = 100;
        break;
    default:
        break;
    }
    int counted = 0;
    int unsupplied = 0;
    forEachCountedUnit(selectedFormation, [&](const CUnitType* unit) {
        ++counted;
        if ((unit->characteristics & kCharInSupply) == 0)
            ++unsupplied;
    });
    // Whole percentages compared strictly: at threshold 33, one unsupplied unit of three gives 33
    // and does not count, while two of five give 40 and do. A formation without counted units
    // lacks nothing, and the test on counted prevents a division by zero.
    return counted > 0 && unsupplied * 100 / counted > threshold;
}

bool formationAllAtSea()
{
    bool allAtSea = true;
    forEachCountedUnit(selectedFormation, [&](const CUnitType* unit) {
        // These units are left out of the question, wherever they stand. A formation made up of
        // nothing else, or with no counted units, is therefore reported as all at sea.
        if (isAirborneUnit(unit) || isAirTransportableUnit(unit) || iconTypeOf(unit->iconId) == 59 ||
            isHeadquartersUnit(unit) || isUnitEmbarked(unit))
            return;
        if (!unitHexRef(unit).hexHasDeepWater())
            allAtSea = false;
    });
    return allAtSea;
}

// Unlike formationAllAtSea it makes no exceptions: one counted unit off deep water makes it false.
// With no counted units it is true.
bool formationAllOnDeepWater()
{
    bool all = true;
    forEachCountedUnit(selectedFormation, [&](const CUnitType* unit) {
        if (!unitHexRef(unit).hexHasDeepWater())
            all = false;
    });
    return all;
}

namespace {

bool isLiveFormation(int force, int index)
{
    const FormationRecord* formation = formationAt(force, index);
    return formation != nullptr && formationHasLiveUnits(formation, false);
}

// The side's formations with live units, in index order; null outside a memo or with the caches
// off. Most of the 2,000 records of a force are empty, and every formation's orders ask.
const std::vector<int>* keptLiveFormations(int force)
{
    AreaScanAnswers& kept = areaScans();
    if (kept.depth == 0 || !searchCaches.enabled || force < 0 || force > 1)
        return nullptr;
    // The returned pointer refers to this kept list, so areas must not be forgotten while a caller
    // walks it; forget() empties the vector.
    LiveFormations& live = kept.live[force];
    if (!live.listed) {
        live.listed = true;
        for (int index = 0; index < kFormationsPerForce; ++index)
            if (isLiveFormation(force, index))
                live.indexes.push_back(index);
    }
    return &live.indexes;
}

bool isFormationSecure(int index)
{
    const FormationRecord* formation = formationAt(currentSide, index);
    const int slot = mostAdvancedSecureSlot(index);
    if (slot == kNoSlot)
        return false;
    // From slot 1 on, the ground from the formation's centre towards the slot before must be
    // secure as well. A slot other than kNoSlot proves that the track exists, so it can be indexed
    // here without a null test.
    if (slot > 0) {
        const FormationCentre centre = formationAverages(formation);
        const Objective& before = trackOf(formation)[slot - 1];
        if (!isAreaSecure(centre.column, centre.row, before.column, before.row, 3, poSearchRadius))
            return false;
    }
    return true;
}

}  // namespace

// Both routes ask the same formations and give the same answer; the kept list just saves walking
// the empty records. A side without live formations counts as secure.
bool allFormationsSecure()
{
    if (const std::vector<int>* live = keptLiveFormations(currentSide)) {
        for (const int index : *live)
            if (!isFormationSecure(index))
                return false;
        return true;
    }
    for (int index = 0; index < kFormationsPerForce; ++index)
        if (isLiveFormation(currentSide, index) && !isFormationSecure(index))
            return false;
    return true;
}

// Two separate grounds lead to true: an enemy on dry land within three hexes of the current
// objective slot, or a counted unit of the formation more than three hexes from it. Without a
// usable slot the answer is false.
bool formationNeedsGathering()
{
    const Objective* track = trackOf(selectedFormation);
    if (track == nullptr)
        return false;
    const int slot = formationObjectiveSlot(currentSide, formationIndex(selectedFormation));
    if (slot < 0 || slot >= kObjectivesPerTrack || !isValidSlot(track[slot]))
        return false;
    const Objective& at = track[slot];
    // Enemy ground within three hexes of the slot: the slot itself, then rings 1 to 3.
    auto enemyOnLand = [](int c, int r, int) { return makeHexRef(c, r).isDryLandHex() && enemyIn(c, r); };
    if (enemyOnLand(at.column, at.row, 0))
        return true;
    for (int ring = 1; ring <= 3; ++ring)
        if (walkHexRing(at.column, at.row, ring, enemyOnLand))
            return true;
    bool spread = false;
    forEachCountedUnit(selectedFormation, [&](const CUnitType* unit) {
        if (hexDistance(unit->column, unit->row, at.column, at.row) > 3)
            spread = true;
    });
    return spread;
}

bool formationLeadIsNaval()
{
    const FormationRecord* formation = selectedFormation;
    if (formation == nullptr || formationForce(formation) > 1)
        return false;
    for (std::int32_t index : formation->units) {
        const CUnitType* unit = unitAt(index);
        if (!isValidUnit(unit))
            continue;
        // The first valid unit settles the question. If it is off the map or has no equipment the
        // answer is false, even when ships follow it in the list.
        return isUnitOnMap(unit) && unitHasEquipment(unit) && isSeagoingNavalUnit(unit);
    }
    return false;
}

int stackStrengthAt(int column, int row, int selector)
{
    if (selector < 3)
        return sumStackStrength(column, row, selector, directStrength);
    return sumStackStrength(column, row, selector, [](const CUnitType* u) { return unitStrengthForKindCode(u, 25); });
}

// Differs from stackStrengthAt for selectors of 3 and above, where kind code 22 is added to 25;
// below 3 both give the same sum.
int stackStrengthAtAlt(int column, int row, int selector)
{
    if (selector < 3)
        return sumStackStrength(column, row, selector, directStrength);
    return sumStackStrength(column, row, selector, [](const CUnitType* u) {
        return unitStrengthForKindCode(u, 22) + unitStrengthForKindCode(u, 25);
    });
}

int localStrength(int force, int column, int row, int selector)
{
    const int radius = poSearchRadius;
    int total = 0;
    for (int c = column - radius; c <= column + radius; ++c)
        for (int r = row - radius; r <= row + radius; ++r) {
            // The stack sum does not look at whose units it adds, so this ownership test is what
            // ties the total to `force`.
            if (!makeHexRef(c, r).isPlayableHex() || hexOwner(c, r) != force ||
                poHexDistance(column, row, c, r) > radius)
                continue;
            total += stackStrengthAtAlt(c, r, selector);
        }
    return total;
}

bool isOutmatchedByAdjacentEnemy(const CUnitType* unit)
{
    if (!isUnitOnMap(unit))
        return false;
    const int own = stackStrengthAt(unit->column, unit->row, 5);
    // A stack with no strength of this kind counts as outmatched even with no enemy beside it.
    if (own == 0)
        return true;
    const int force = unitForce(unit);
    int enemy = 0;
    anyNeighbour(unit->column, unit->row, [&](int c, int r) {
        forEachUnitInHex(c, r, [&](CUnitType* other) {
            if (unitForce(other) != force && isActiveOnMap(other))
                enemy += unitStrengthForKindCode(other, 4) + unitStrengthForKindCode(other, 1);
        });
        // Returning false keeps the walk going through the remaining neighbours, so the strengths
        // of all of them are added up.
        return false;
    });
    // The enemy needs about three times the strength, with the division rounded down: against 10
    // of our own, 30 gives 10 and is enough, while 29 gives 9 and is not.
    return enemy / 3 >= own;
}

bool poCanReachAssaultHex(int column, int row)
{
    CUnitType* unit = selectedUnit;
    if (!isUnitOnMap(unit) || !isOnMap(column, row))
        return false;
    // A unit already next to the hex needs a count of at least two in its own hex; one further
    // away skips this test.
    if (areHexesAdjacent(unit->column, unit->row, column, row) && countHexStackOfSide(unit->column, unit->row, 3) < 2)
        return false;
    if (isHexOfForce(column, row, currentSide) || flankingNeighbourCount(column, row, currentSide) != 5)
        return false;
    computeMovePath(unit->column, unit->row, column, row, unit, true, 4);
    // Type 2 ends at the first enemy-held hex, so an enemy earlier on the path makes the stop
    // differ from the wanted hex and the answer false. Both this and sumPathCost depend on the
    // path just computed, so no other path search may come between.
    const PoLocation stop = pathStopPoint(2);
    return stop.column == column && stop.row == row && unit->movementLeft >= sumPathCost(false);
}

bool hasStrongEnemyNeighbour(int column, int row)
{
    // The enemy test goes first, so the assault probability is asked just for neighbours that hold
    // enemies. Exactly 200 is not enough.
    return anyNeighbour(column, row,
                        [](int c, int r) { return enemyIn(c, r) && potentialAssaultProbability(c, r) > 200; });
}
