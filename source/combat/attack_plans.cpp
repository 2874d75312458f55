// Attack plans and their estimates, and the planner's stepping between attackable hexes.
#include "combat/attack_plans.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "combat/battle_table.h"
#include "combat/support_fire.h"
#include "engine/assault_checks.h"
#include "engine/spotting.h"
#include "model/attack_orders.h"
#include "combat/fire_targets.h"
#include "model/formation_record.h"
#include "model/hex_geometry.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/unit_classes.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// Collects the units that could attack a target hex and turns them into the strengths, odds and
// texts shown for that hex. setPlanNeighbours stores unit pointers from the adjacent hexes, and
// initAttackPlan calls it before scanning the side to move for distant supporters. The estimate
// methods re-read orders, status and strength on each call, so their results follow order changes,
// while the stored stacks stay as gathered until the plan is set up again. Stepping between hexes
// needs no plan: it builds its candidate list from the force's units each time.
constexpr int kKindAntiPersonnel = 1;
constexpr int kKindDefense = 4;

// The table test comes first, so the other two checks run only on units that belong to the table.
bool onMapWithEquipment(const CUnitType* unit)
{
    return isUnitInTable(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

bool targets(const CUnitType* unit, int column, int row)
{
    // Compares coordinates only. A match does not prove that an order exists, so callers pair this
    // with an order test.
    return unit->targetColumn == column && unit->targetRow == row;
}

// Neighbour slots by hex direction: directions 0, 1, 3, 4, 5 and the sixth (south-east).
int directionSlot(int direction)
{
    // Every value outside the listed cases lands in slot 5, so the result always fits the plan's
    // six-entry arrays.
    switch (direction) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 5;
    }
}

// Planned against the plan's hex: an order it can carry out, or one still pending.
bool plansAttackOn(const CUnitType* unit, int column, int row)
{
    if (!onMapWithEquipment(unit) || !targets(unit, column, row))
        return false;
    // A finished scenario rules out only the ready branch; a pending order still counts. The cast
    // is there because canAssaultHex takes a non-const unit.
    const bool ready = scenarioVariables.scenarioIsOver == 0 && hasAttackOrder(unit) &&
                       canAssaultHex(const_cast<CUnitType*>(unit), column, row, false);
    return ready || hasPendingAttackOrder(unit);
}

int limitedShare(const CUnitType* unit, int strength)
{
    // Integer division rounds down: a limited attack with strength 7 counts as 3.
    return unitStatus(unit) == kStatusLimitedAttack ? strength / 2 : strength;
}

int mixPercent(int column, int row, int mode) { return strengthMixPercent(currentSide, column, row, mode); }

int commandStateOf(const CUnitType* unit)
{
    const FormationRecord* formation = getUnitFormation(unit);
    return formation != nullptr ? formation->state : 0;
}

int planRange(const CUnitType* unit)
{
    // A negative maxRange means no limit of the unit's own. With a fire range of 8, maxRange 3
    // gives 3, maxRange -1 gives 8, and maxRange 0 gives 0.
    const int range = unitMaxFireRange(unit);
    return unit->maxRange >= 0 && unit->maxRange < range ? static_cast<int>(unit->maxRange) : range;
}

// Which of the loss or success rows applies.
struct Estimate {
    const char* text;
    const char* word;
    bool showsRatio;
};

// The order of the tests matters. A zero ratio is reported even when the defenders cannot be
// judged, ratios below 100 are graded by the ratio alone, and only from 100 upwards does the mix e
// decide. A ratio of 150 with a mix of 250 gives moderate losses, while a ratio of 90 gives very
// heavy losses whatever the mix.
Estimate lossEstimate(int ar, int e, bool defendersJudged)
{
    if (ar == 0)
        return {EXTREMELY_HEAVY_LOSSES_STRING, EXTREMELY_HEAVY_LOSSES_STRING2, true};
    if (!defendersJudged)
        return {UNKNOWN_LOSSES_STRING, UNKNOWN_LOSSES_STRING2, false};
    if (ar <= 10)
        return {EXTREMELY_HEAVY_LOSSES_STRING, EXTREMELY_HEAVY_LOSSES_STRING2, true};
    if (ar < 100)
        return {VERY_HEAVY_LOSSES_STRING, VERY_HEAVY_LOSSES_STRING2, true};
    if (e < 200)
        return {HEAVY_LOSSES_STRING, HEAVY_LOSSES_STRING2, true};
    if (e < 300)
        return {MODERATE_LOSSES_STRING, MODERATE_LOSSES_STRING2, true};
    if (e < 400)
        return {LIGHT_LOSSES_STRING, LIGHT_LOSSES_STRING2, true};
    return {VERY_LIGHT_LOSSES_STRING, VERY_LIGHT_LOSSES_STRING2, true};
}

Estimate lossEstimate(const AttackPlan& plan)
{
    // Mode 1 supplies the ratio and mode 0 the mix; swapping them would still compile but would
    // grade by the wrong figure.
    return lossEstimate(mixPercent(plan.column, plan.row, 1), mixPercent(plan.column, plan.row, 0),
                        hexStackStrength(plan.column, plan.row, kKindAntiPersonnel) != 0);
}

Estimate successEstimate(bool attackersPlanned, bool defendersJudged, int s)
{
    // No planned attacker yields empty texts, which takes precedence over unknown defenders.
    if (!attackersPlanned)
        return {"", "", false};
    if (!defendersJudged)
        return {UNKNOWN_ADVANCE_STRING, UNKNOWN_ADVANCE_STRING2, false};
    if (s < 200)
        return {VERYPOOR_ADVANCE_STRING, VERYPOOR_ADVANCE_STRING2, false};
    if (s < 300)
        return {POOR_ADVANCE_STRING, POOR_ADVANCE_STRING2, false};
    if (s < 400)
        return {FAIR_ADVANCE_STRING, FAIR_ADVANCE_STRING2, false};
    if (s < 500)
        return {GOOD_ADVANCE_STRING, GOOD_ADVANCE_STRING2, false};
    return {EXCELLENT_ADVANCE_STRING, EXCELLENT_ADVANCE_STRING2, false};
}

Estimate successEstimate(const AttackPlan& plan)
{
    // Supporters are left out, so a hex with supporting fire but no adjacent attacker counts as
    // not planned.
    const bool planned = plan.attackerStrength(false, kKindAntiPersonnel) != 0;
    const bool judged = hexStackStrength(plan.column, plan.row, kKindDefense) != 0;
    // The odds are asked only when both sides can be judged.
    return successEstimate(planned, judged, planned && judged ? plan.successOdds() : 0);
}

// lossTextWidth measures this raw format string, so changing it also changes the reserved width.
constexpr const char* kRatioSuffix = " (AR=%d)";

// One entry is made per unit, so a hex that several units can attack appears several times.
struct Candidate {
    int column;
    int row;
    CUnitType* unit;
};

std::vector<Candidate> attackableHexesOfForce(int force, int mode)
{
    std::vector<Candidate> candidates;
    if (force != 0 && force != 1)
        return candidates;
    // Units are visited in table order, which the tie rules in stepAttackableHex depend on. Each
    // force owns a contiguous block of kUnitsPerForce entries.
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        int column = 0;
        int row = 0;
        if (onMapWithEquipment(unit) && attackHexOfUnit(unit, column, row, mode))
            candidates.push_back({column, row, unit});
    }
    return candidates;
}

// Steps through the candidates: `forward` picks the next hex after (c0, r0) in column then row
// order (wrapping to the first column), otherwise the previous one.
CUnitType* stepAttackableHex(CUnitType* unit, int& outColumn, int& outRow, int mode, bool forward)
{
    // The result of the lookup is not tested. If the start stays at -1, -1, a forward step finds
    // the lowest column, and a backward step finds nothing beyond it and wraps to the highest.
    int c0 = -1;
    int r0 = -1;
    attackHexOfUnit(unit, c0, r0, mode);
    const std::vector<Candidate> candidates = attackableHexesOfForce(unitForce(unit), mode);
    // `better` prefers the hex nearest to the start, and `beyond` is strict so that other units
    // giving the starting hex itself cannot stall the step. With hexes (4,2), (4,7) and (6,1),
    // going forward from (4,2) visits (4,7), then (6,1), then wraps to (4,2).
    auto better = [forward](int a, int b) { return forward ? a < b : a > b; };
    auto beyond = [forward](int a, int b) { return forward ? a > b : a < b; };

    // Same column, the nearest row beyond r0.
    const Candidate* pick = nullptr;
    for (const Candidate& c : candidates)
        if (c.column == c0 && beyond(c.row, r0) && (pick == nullptr || better(c.row, pick->row)))
            pick = &c;  // the first unit in table order giving the hex
    if (pick == nullptr) {
        int column = -1;
        // With no row left in this column, take the nearest column beyond it.
        for (const Candidate& c : candidates)
            if (beyond(c.column, c0) && (column == -1 || better(c.column, column)))
                column = c.column;
        // Nothing lies beyond the start, so wrap to the extreme column: the lowest going forward,
        // the highest going backward. If only one hex can be attacked, this returns that same hex.
        if (column == -1)
            for (const Candidate& c : candidates)
                if (column == -1 || better(c.column, column))
                    column = c.column;
        // Reached only with an empty candidate list; the output coordinates then keep the caller's
        // values.
        if (column == -1)
            return nullUnit;
        // In a new column the step enters at the lowest row going forward and at the highest going
        // backward.
        for (const Candidate& c : candidates)
            if (c.column == column && (pick == nullptr || better(c.row, pick->row) || c.row == pick->row))
                pick = &c;  // the last unit in table order giving the hex
    }
    outColumn = pick->column;
    outRow = pick->row;
    return pick->unit;
}

}  // namespace

void setPlanNeighbours(AttackPlan& plan, int column, int row)
{
    plan.column = column;
    plan.row = row;
    // Clears what an earlier target left behind, because the loop below writes only the slots of
    // neighbours found on the map. The list of others is not touched here.
    for (int d = 0; d < kPlanDirections; ++d) {
        plan.neighbours[d][0] = kOffMap;
        plan.neighbours[d][1] = kOffMap;
        for (CUnitType*& slot : plan.attackers[d])
            slot = nullUnit;
    }
    for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
            // The three-by-three block is a superset of the neighbours; the adjacency test picks
            // the real ones out of it.
            if (!isOnMap(c, r) || !areHexesAdjacent(column, row, c, r))
                continue;
            const int slot = directionSlot(hexDirection(column, row, c, r));
            plan.neighbours[slot][0] = static_cast<std::int16_t>(c);
            plan.neighbours[slot][1] = static_cast<std::int16_t>(r);
            CUnitType* unit = hexOccupant(makeHexStackRef(c, r));
            // The first unit decides for the whole stack: if it has no equipment, the units behind
            // it are not stored either. Those behind a usable first unit need only be in the
            // table, so the strength methods test equipment again.
            if (!isValidUnit(unit) || !onMapWithEquipment(unit))
                continue;
            plan.attackers[slot][0] = unit;
            // Slot 0 is already taken, so the chain adds at most eight more units. Unused depths
            // stay at the null unit.
            for (int depth = 1; depth < kPlanStackDepth && unit->next != kNoUnit; ++depth) {
                unit = getNextUnitInHex(unit);
                if (!isUnitInTable(unit))
                    break;
                plan.attackers[slot][depth] = unit;
            }
        }
    }
}

void initAttackPlan(AttackPlan& plan, int tag, int column, int row)
{
    plan.tag = tag;
    setPlanNeighbours(plan, column, row);
    std::fill(std::begin(plan.others), std::end(plan.others), kPlanNoOther);
    plan.otherCount = 0;
    // Without a valid side the plan still has its neighbours, but no others.
    if (currentSide != 0 && currentSide != 1)
        return;
    // The scan stops once the list is full, so units late in the table are dropped first when more
    // than 27 qualify.
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce && plan.otherCount < kPlanOthers;
         ++i) {
        const CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit))
            continue;
        // Adjacent units are kept out of the first two cases because their stacks are already in
        // `attackers`, and listing them again would count their strength twice.
        const bool adjacent = areHexesAdjacent(unit->column, unit->row, column, row);
        const bool airOrHelicopter = isAirUnit(unit) || isAttackHelicopterUnit(unit);
        const bool supports = canSupportAttackOn(unit, column, row);
        // Units that can fire but not support are stored with a negative index; readers must take
        // the absolute value before using it.
        if (!supports && canFireOnHex(unit, column, row) && !airOrHelicopter && commandStateOf(unit) == 1 &&
            !adjacent) {
            plan.others[plan.otherCount++] = -i;
        } else if (supports && !isAttackingElsewhere(unit, column, row) && !adjacent) {
            plan.others[plan.otherCount++] = i;
        } else if (airOrHelicopter &&
                   (unitStatus(unit) == kStatusFortified || unitStatus(unit) == kStatusAtSea || hasAttackOrder(unit)) &&
                   !isAttackingElsewhere(unit, column, row) &&
                   hexDistanceAccumulate(unit->column, unit->row, column, row) <= planRange(unit)) {
            plan.others[plan.otherCount++] = i;
        }
    }
}

int hexStackStrength(int column, int row, int displayKind)
{
    // Zero therefore also means unidentified, which callers read as defenders that cannot be
    // judged.
    if (!hexIdentifiedBySide(column, row, currentSide))
        return 0;
    const CUnitType* unit = hexOccupant(makeHexStackRef(column, row));
    if (!isValidUnit(unit) || !unitHasEquipment(unit))
        return 0;
    long long sum = 0;
    for (int depth = 0; depth < kPlanStackDepth && isUnitInTable(unit); ++depth) {
        sum += getUnitDisplayStrength(unit, displayKind);
        if (unit->next == kNoUnit)
            break;
        unit = getNextUnitInHex(unit);
    }
    // Summing in 64 bits and capping at one billion keeps the result within an int.
    return static_cast<int>(std::min<long long>(sum, 1000000000));
}

int AttackPlan::othersStrength() const
{
    long long sum = 0;
    // The bound keeps the index inside the array even if otherCount, a public field, is too large.
    for (int i = 0; i < std::min(otherCount, kPlanOthers); ++i) {
        const CUnitType* unit = unitAt(std::abs(others[i]));
        if (!isValidUnit(unit) || !isUnitOnMap(unit))
            continue;
        const int strength = getUnitDisplayStrength(unit, kKindAntiPersonnel);
        // Only a pending order on this very hex earns full strength. A supporter worth 31 without
        // one adds 15.
        sum += targets(unit, column, row) && hasPendingAttackOrder(unit) ? strength : strength / 2;
    }
    return static_cast<int>(std::min<long long>(sum, 1000000000));
}

int AttackPlan::attackerStrength(bool includeOthers, int displayKind) const
{
    long long sum = 0;
    for (const auto& stack : attackers)
        for (const CUnitType* unit : stack)
            if (plansAttackOn(unit, column, row))
                sum += limitedShare(unit, getUnitDisplayStrength(unit, displayKind));
    // othersStrength always measures the anti-personnel kind, so it would distort a sum of any
    // other kind.
    if (includeOthers && displayKind == kKindAntiPersonnel)
        sum += othersStrength();
    return static_cast<int>(std::min<long long>(sum, 1000000000));
}

int AttackPlan::committedStrength() const
{
    // Unlike attackerStrength, adjacent units that could carry out an order but have none pending
    // are left out. The supporters' share is added regardless of kind, since the kind here is
    // fixed.
    long long sum = 0;
    for (const auto& stack : attackers)
        for (const CUnitType* unit : stack)
            if (onMapWithEquipment(unit) && targets(unit, column, row) && hasPendingAttackOrder(unit))
                sum += limitedShare(unit, getUnitDisplayStrength(unit, kKindAntiPersonnel));
    return static_cast<int>(std::min<long long>(sum + othersStrength(), 1000000000));
}

float AttackPlan::modifiedAttackerStrength(int displayKind) const
{
    float sum = 0.0f;
    for (const auto& stack : attackers) {
        for (const CUnitType* unit : stack) {
            // Limited attacks are skipped entirely here rather than halved, and a pending order
            // alone is not enough: the unit must be able to assault now.
            if (!onMapWithEquipment(unit) || !targets(unit, column, row) || !hasAttackOrder(unit) ||
                unitStatus(unit) == kStatusLimitedAttack ||
                !canAssaultHex(const_cast<CUnitType*>(unit), column, row, false))
                continue;
            StrengthFactors factors;
            computeStrengthFactors(factors, unit, displayKind, kModeAttacking, column, row, 0);
            // Factors are in tenths, with 10 as neutral: strength 50 with factor 12 adds 60. Kinds
            // other than 0 and 1 have no factor and count unmodified.
            const int modifier = displayKind == 0   ? factors.antiArmorFactor
                                 : displayKind == 1 ? factors.antiPersonnelFactor
                                                    : 10;
            sum += static_cast<float>(getUnitDisplayStrength(unit, displayKind)) * static_cast<float>(modifier) * 0.1f;
        }
    }
    return sum;
}

int AttackPlan::oddsValue() const
{
    const int p = mixPercent(column, row, 1);
    // Zero is tested before the defenders are judged, the same precedence as in lossEstimate.
    if (p == 0)
        return 0;
    if (hexStackStrength(column, row, kKindAntiPersonnel) == 0)
        return -1;
    return p;
}

// Prints the plain ratio even where oddsValue would return -1.
std::string AttackPlan::oddsText() const { return std::to_string(mixPercent(column, row, 1)); }

int AttackPlan::successOdds() const { return assaultOddsPercent(column, row); }

int AttackPlan::cooperationLevel() const { return attackerCooperationLevel(column, row); }

namespace {

int cooperationClassOf(int level)
{
    return level == kCooperationFree ? 0 : level == kCooperationLimited ? 1 : 2;
}

}  // namespace

int AttackPlan::cooperationClass() const { return cooperationClassOf(cooperationLevel()); }

std::string AttackPlan::cooperationText() const { return cooperationTextOf(cooperationLevel()); }

std::string AttackPlan::cooperationTextOf(int level)
{
    switch (cooperationClassOf(level)) {
    case 0: return FREE_COOPERATION_STRING;
    case 1: return LIMITED_COOPERATION_STRING;
    default: return NO_COOPERATION_STRING;
    }
}

int AttackPlan::startRound() const { return std::clamp(battleStartRound(currentSide, column, row), 1, kRoundsPerTurn); }

// The member hides the free function of the same name, so the leading :: is needed to reach it.
int AttackPlan::otherAttacksTime() const { return ::otherAttacksTime(column, row); }

std::string AttackPlan::lossWord() const { return lossEstimate(*this).word; }

std::string AttackPlan::successWord() const { return successEstimate(*this).word; }

std::string AttackPlan::lossEstimateText() const
{
    // These are the same three inputs that lossWord uses, so word and text fall in the same row.
    return lossPredictionText(mixPercent(column, row, 1), mixPercent(column, row, 0),
                              hexStackStrength(column, row, kKindAntiPersonnel) != 0);
}

std::string AttackPlan::successEstimateText() const { return successEstimate(*this).text; }

std::string lossPredictionText(int ratio, int mix, bool defendersJudged)
{
    const Estimate e = lossEstimate(ratio, mix, defendersJudged);
    std::string text = e.text;
    if (e.showsRatio) {
        // The longest possible suffix, with an eleven-character number, takes 18 bytes including
        // the terminator.
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, kRatioSuffix, ratio);
        text += suffix;
    }
    return text;
}

std::string lossPredictionWord(int ratio, int mix, bool defendersJudged)
{
    return lossEstimate(ratio, mix, defendersJudged).word;
}

std::string successPredictionText(bool attackersPlanned, bool defendersJudged, int odds)
{
    return successEstimate(attackersPlanned, defendersJudged, odds).text;
}

std::string successPredictionWord(bool attackersPlanned, bool defendersJudged, int odds)
{
    return successEstimate(attackersPlanned, defendersJudged, odds).word;
}

int AttackPlan::lossTextWidth() const
{
    std::size_t longest = 0;
    for (const char* text : {EXTREMELY_HEAVY_LOSSES_STRING, UNKNOWN_LOSSES_STRING, VERY_HEAVY_LOSSES_STRING,
                             HEAVY_LOSSES_STRING, MODERATE_LOSSES_STRING, LIGHT_LOSSES_STRING, VERY_LIGHT_LOSSES_STRING})
        longest = std::max(longest, std::strlen(text));
    // The suffix format is 8 characters, two of them the %d, so adding 3 leaves room for a ratio
    // of five characters. The width is in characters.
    return static_cast<int>(longest + std::strlen(kRatioSuffix) + 3);
}

int AttackPlan::successTextWidth() const
{
    std::size_t longest = 0;
    for (const char* text : {UNKNOWN_ADVANCE_STRING, VERYPOOR_ADVANCE_STRING, POOR_ADVANCE_STRING, FAIR_ADVANCE_STRING,
                             GOOD_ADVANCE_STRING, EXCELLENT_ADVANCE_STRING})
        longest = std::max(longest, std::strlen(text));
    return static_cast<int>(longest);
}

int otherAttacksTime(int column, int row)
{
    long long used = 0;
    long long full = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        const CUnitType* unit = unitAt(i);
        // Both forces are scanned, not just the side to move.
        if (!onMapWithEquipment(unit) || !hasAttackOrder(unit) || targets(unit, column, row))
            continue;
        used += static_cast<long long>(unit->fullMovement) - unit->movementLeft;
        full += unit->fullMovement;
    }
    // The extra 1 avoids dividing by zero and keeps a fully spent force below ten tenths: 100 used
    // of 100 gives 1000 / 101 = 9, and 30 of 60 gives 300 / 61 = 4.
    const long long divisor = std::max<long long>(full + 1, 1);
    return static_cast<int>(std::clamp<long long>(used * 10 / divisor, -1000000, 1000000));
}

bool attackHexOfUnit(CUnitType* unit, int& outColumn, int& outRow, int mode)
{
    return findAdjacentAttackHex(unit, outColumn, outRow, mode != 0);
}

CUnitType* nextAttackableHex(CUnitType* unit, int& outColumn, int& outRow, int mode)
{
    return stepAttackableHex(unit, outColumn, outRow, mode, true);
}

CUnitType* previousAttackableHex(CUnitType* unit, int& outColumn, int& outRow, int mode)
{
    return stepAttackableHex(unit, outColumn, outRow, mode, false);
}

CUnitType* firstAttackerOfHex(int column, int row)
{
    if (currentSide != 0 && currentSide != 1)
        return nullUnit;
    CUnitType* pending = nullUnit;
    for (int i = currentSide * kUnitsPerForce; i < (currentSide + 1) * kUnitsPerForce; ++i) {
        CUnitType* unit = unitAt(i);
        if (!onMapWithEquipment(unit) || !targets(unit, column, row))
            continue;
        // An executable order ends the search at once, even if a pending one was found earlier in
        // the table; the pending unit is only the fallback.
        if (canExecuteAttackOrder(unit))
            return unit;
        if (pending == nullUnit && hasPendingAttackOrder(unit))
            pending = unit;
    }
    return pending;
}
