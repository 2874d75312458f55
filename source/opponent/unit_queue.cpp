// The queue in which the computer player moves a formation's units, the passes over it, and the
// formation that a unit of an Independent formation chooses to support.
#include "opponent/unit_queue.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "engine/assault_checks.h"
#include "engine/search_caches.h"
#include "engine/turn_state.h"
#include "model/attack_orders.h"
#include "model/formation_table.h"
#include "base/game_host.h"
#include "model/hex_geometry.h"
#include "model/hex_stack_queries.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_helpers.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "opponent/computer_moves.h"
#include "opponent/opponent_state.h"
#include "opponent/po_log.h"

PoUnitQueue poUnitQueue;

namespace {

constexpr int kMaxQueuePasses = 3;
constexpr int kMaxSupportCandidates = 3;
// The farthest a track slot counts from the other line, and the longest line kept.
constexpr int kFarthestSlot = 990;
constexpr int kLegSteps = 990;
constexpr int kPolylineHexes = 98010;

bool isQueueable(const CUnitType* unit)
{
    return isValidUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit);
}

bool isInTransport(const CUnitType* unit)
{
    const int status = unitStatus(unit);
    return status == kStatusOnTrain || status == kStatusAirTransported ||
           (status == kStatusAtSea && !isAirUnit(unit) && !isAttackHelicopterUnit(unit));
}

// -1 when only a holds the property (a goes first), 1 when only b does, else 0.
int firstWhen(bool a, bool b) { return a == b ? 0 : (a ? -1 : 1); }

int plainStrength(const CUnitType* unit, int kind) { return getUnitStrength(unit, kind, kModePlain, 0, 100); }

int formationSide()
{
    const int side = formationForce(selectedFormation);
    return side < 2 ? side : currentSide;
}

int trackOf(int side)
{
    return std::clamp(static_cast<int>(forceVariables.currentTrack[side]), 0, kObjectiveTracks - 1);
}

template <typename Visit>
void forEachFormationUnit(const FormationRecord* formation, Visit visit)
{
    for (const std::int32_t index : formation->units) {
        CUnitType* unit = unitAt(index);
        if (isQueueable(unit))
            visit(unit);
    }
}

}  // namespace

std::int32_t comparePoQueueUnits(const CUnitType* a, const CUnitType* b)
{
    const bool carriedA = isInTransport(a);
    const bool carriedB = isInTransport(b);
    if (int order = firstWhen(!carriedA, !carriedB))
        return order;
    if (carriedA) {
        if (int order = firstWhen(!isHeadquartersUnit(a), !isHeadquartersUnit(b)))
            return order;
        if (int order = firstWhen(!isSupportOrDefensiveUnit(a), !isSupportOrDefensiveUnit(b)))
            return order;
    }
    if (computerTakeover == 0) {
        const int level = poIntelligenceLevel();
        if (level <= 0)
            return 0;
        if (level == 1)
            return firstWhen(!isSupportOrDefensiveUnit(a), !isSupportOrDefensiveUnit(b));
    }
    const int keys[][2] = {
        {firstWhen(!isHelicopterUnit(a), !isHelicopterUnit(b)), 0},
        {firstWhen(hasAntiAircraftStrength(a), hasAntiAircraftStrength(b)), 0},
        {firstWhen(isBombardmentUnit(a), isBombardmentUnit(b)), 0},
        {firstWhen(isFerryEngineerUnit(a), isFerryEngineerUnit(b)), 0},
        {firstWhen(!isSupportOrDefensiveUnit(a), !isSupportOrDefensiveUnit(b)), 0},
    };
    for (const auto& key : keys)
        if (key[0] != 0)
            return key[0];
    const int rangeA = unitFireRange(a);
    const int rangeB = unitFireRange(b);
    if (rangeA != rangeB)
        return rangeA < rangeB ? -1 : 1;
    for (const int kind : {kStrengthReconnaissance, kStrengthAntiPersonnel, kStrengthAntiArmor}) {
        const int sa = plainStrength(a, kind);
        const int sb = plainStrength(b, kind);
        if (sa != sb)
            return sa > sb ? -1 : 1;
    }
    return 0;
}

void buildPoUnitQueue(int formationIndex)
{
    poUnitQueue = PoUnitQueue{};
    const FormationRecord* formation = formationAt(formationSide(), formationIndex);
    if (formation == nullptr)
        return;
    forEachFormationUnit(formation, [](CUnitType* unit) {
        if (poUnitQueue.count < kPoUnitQueueSize)
            poUnitQueue.units[poUnitQueue.count++] = unit;
    });
    // A stable sort keeps slot order among units the comparison finds equal, so the same
    // position always moves its units in the same order.
    if (computerTakeover != 0 || poIntelligenceLevel() >= 1)
        std::stable_sort(poUnitQueue.units, poUnitQueue.units + poUnitQueue.count,
                         [](const CUnitType* a, const CUnitType* b) { return comparePoQueueUnits(a, b) < 0; });

    unitPoLogf(2, "Type sorted PO unit queue set up for %s.", std::string(formationName(formation)).c_str());
    for (int i = 0; i < poUnitQueue.count; ++i) {
        const CUnitType* unit = poUnitQueue.units[i];
        unitPoLogf(2, "Sorted :  ran %4d rec %4d ap %4d at %4d %s/%s", unitFireRange(unit),
                   plainStrength(unit, kStrengthReconnaissance), plainStrength(unit, kStrengthAntiPersonnel),
                   plainStrength(unit, kStrengthAntiArmor), std::string(unitName(unit)).c_str(),
                   getUnitTypeText(unit).c_str());
    }
}

void runUnitQueuePasses()
{
    if (selectedFormation == nullptr || selectedFormation->state != 1)
        return;
    GameHost& host = gameHost();
    for (int pass = 0; pass < kMaxQueuePasses; ++pass) {
        bool done = true;
        for (int i = 0; i < poUnitQueue.count; ++i) {
            CUnitType* unit = poUnitQueue.units[i];
            if (!isQueueable(unit))
                continue;
            // The combat marker steps on with every unit the pass takes up: the player sees it work.
            host.redrawUnitPanels(1);
            if (!isActiveOnMap(unit))
                continue;
            if (scenarioVariables.scenarioIsOver == 0 && hasAttackOrder(unit) &&
                canAssaultHex(unit, unit->targetColumn, unit->targetRow, false))
                continue;
            if (hasAttackOrder(unit))
                continue;
            if (movePoUnit(unit) && isPoAdvantageOn() && !isSeagoingNavalUnit(unit) && isUnitOnMap(unit) &&
                findAdjacentForceHex(unit->column, unit->row, 1 - unitForce(unit)))
                done = false;
        }
        if (poLocalOrders == kLocalBugOut || poLocalOrders == kLocalPullBack || done)
            break;
    }
}

bool isSupportHeavyFormation(int formationIndex)
{
    const FormationRecord* formation = formationAt(formationSide(), formationIndex);
    if (formation == nullptr)
        return false;
    int support = 0;
    int others = 0;
    forEachFormationUnit(formation, [&](const CUnitType* unit) {
        if (isSupportOrDefensiveUnit(unit))
            ++support;
        else
            ++others;
    });
    return support >= 3 * others;
}

namespace {

// The nearest distance from each of a formation's objective slots to a candidate's objective line,
// kept for the run: an Independent formation's units each compare their formation with every other,
// and the lines rarely change within a run. Each track seen is copied once with a version that moves
// when it changes; a pair's distances are used only while both versions are those they were made
// with. The ownership test that ends the sum is made afresh on every call.
struct TrackCopy {
    int version = 0;
    Objective slots[kObjectivesPerTrack];
};

struct SimilarityEntry {
    int ownVersion = 0;
    int lineVersion = 0;
    std::int16_t nearest[kObjectivesPerTrack];
};

struct SimilarityCache {
    std::map<std::tuple<int, int, int>, TrackCopy> tracks;
    std::map<std::tuple<int, int, int, int>, SimilarityEntry> pairs;
};

SimilarityCache& similarityCache()
{
    static SimilarityCache cache;
    return cache;
}

bool sameTrack(const Objective* a, const Objective* b)
{
    for (int s = 0; s < kObjectivesPerTrack; ++s)
        if (a[s].column != b[s].column || a[s].row != b[s].row)
            return false;
    return true;
}

// The version of the formation's track as it stands now (versions start at 1).
int trackVersion(int side, int track, int formation, const Objective* slots)
{
    TrackCopy& copy = similarityCache().tracks[{side, track, formation}];
    if (copy.version == 0 || !sameTrack(copy.slots, slots)) {
        ++copy.version;
        std::copy(slots, slots + kObjectivesPerTrack, copy.slots);
    }
    return copy.version;
}

// The nearest distance from every slot on the map to the candidate's line (kFarthestSlot when the
// line is empty).
template <typename Distance>
void nearestToLine(const Objective* own, const Objective* line, Distance (&nearest)[kObjectivesPerTrack])
{
    std::vector<std::pair<int, int>> polyline;
    auto leg = std::make_unique<int[][2]>(kLegSteps);
    for (int i = 0; i + 1 < kObjectivesPerTrack; ++i) {
        if (!isOnMap(line[i].column, line[i].row) || !isOnMap(line[i + 1].column, line[i + 1].row))
            continue;
        const int steps = hexLineBetween(line[i].column, line[i].row, line[i + 1].column, line[i + 1].row,
                                         leg.get(), kLegSteps);
        for (int k = i > 0 ? 1 : 0; k < steps && static_cast<int>(polyline.size()) < kPolylineHexes; ++k)
            polyline.emplace_back(leg[k][0], leg[k][1]);
    }
    for (int s = 0; s < kObjectivesPerTrack; ++s) {
        const Objective& slot = own[s];
        int distance = kFarthestSlot;
        if (isOnMap(slot.column, slot.row)) {
            for (const auto& [c, r] : polyline) {
                distance = std::min(distance, hexDistanceAccumulate(slot.column, slot.row, c, r));
                if (distance == 0)
                    break;
            }
        }
        nearest[s] = static_cast<Distance>(distance);
    }
}

}  // namespace

void forgetPathSimilarities()
{
    similarityCache() = SimilarityCache{};
}

std::int32_t pathSimilarity(int formationIndex, int candidateIndex)
{
    const int side = formationSide();
    const FormationRecord* formation = formationAt(side, formationIndex);
    const FormationRecord* candidate = formationAt(side, candidateIndex);
    if (formation == nullptr || candidate == nullptr)
        return kFarthestSlot * kObjectivesPerTrack;
    const int track = trackOf(side);
    const Objective* line = candidate->objectives[track];
    const Objective* own = formation->objectives[track];

    std::int16_t nearest[kObjectivesPerTrack];
    if (searchCaches.enabled) {
        const int ownVersion = trackVersion(side, track, formationIndex, own);
        const int lineVersion = trackVersion(side, track, candidateIndex, line);
        SimilarityEntry& entry = similarityCache().pairs[{side, track, formationIndex, candidateIndex}];
        if (entry.ownVersion != ownVersion || entry.lineVersion != lineVersion) {
            entry.ownVersion = ownVersion;
            entry.lineVersion = lineVersion;
            nearestToLine(own, line, entry.nearest);
        }
        std::copy(entry.nearest, entry.nearest + kObjectivesPerTrack, nearest);
    } else {
        nearestToLine(own, line, nearest);
    }

    const bool advancing = poGeneralOrders == kPoAdvance || poGeneralOrders == kPoBanzai;
    int sum = 0;
    for (int s = 0; s < kObjectivesPerTrack; ++s) {
        const Objective& slot = own[s];
        if (!isOnMap(slot.column, slot.row))
            continue;
        if (advancing && s > 0 && hexOwner(slot.column, slot.row) != side)
            break;
        sum += nearest[s];
    }
    return sum;
}

std::int32_t chooseSupportedFormation()
{
    if (selectedFormation == nullptr || formationIndex(selectedFormation) >= kNoFormation)
        return kNoFormation;
    const int side = formationSide();
    const int own = formationIndex(selectedFormation);

    struct Candidate {
        int formation = kNoFormation;
        int similarity = kFarthestSlot * kObjectivesPerTrack;
    };
    std::vector<Candidate> candidates(kFormationsPerForce);
    int count = 0;
    for (int j = 0; j < kFormationsPerForce; ++j) {
        const FormationRecord* other = formationAt(side, j);
        if (j == own || !formationHasLiveUnits(other, true) || isSupportHeavyFormation(j) ||
            formationOrders(other) == kOrdersIndependent)
            continue;
        candidates[j] = Candidate{j, pathSimilarity(own, j)};
        count = std::min(count + 1, kMaxSupportCandidates);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.similarity < b.similarity; });
    // Lines much farther than the closest one are not worth supporting. Only real candidates
    // are dropped: an empty entry must not take a place from one that exists.
    const int best = candidates[0].similarity;
    for (int k = 1; k < kMaxSupportCandidates; ++k)
        if (k < count && candidates[k].similarity > 2 * best)
            count = k;
    // Only the kept candidates are ordered by index, so a dropped one cannot be chosen.
    std::sort(candidates.begin(), candidates.begin() + std::max(count, 0),
              [](const Candidate& a, const Candidate& b) { return a.formation < b.formation; });

    if (count > 1) {
        const int unitIndex = std::clamp(getUnitIndex(selectedUnit), 0, kUnitCount - 1);
        const Candidate& chosen = candidates[(unitIndex % 3) % count];
        poLogf(9, "PO unit %s will support formation %s. Path similarity value=%d.",
               std::string(unitName(selectedUnit)).c_str(),
               std::string(formationName(formationAt(side, chosen.formation))).c_str(), chosen.similarity);
        return chosen.formation;
    }
    return own;
}
