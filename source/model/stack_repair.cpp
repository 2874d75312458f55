// Repair of hex stacks and unit locations after the units were read from a file.
#include "model/stack_repair.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/program_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

namespace {

constexpr std::string_view kStartLog = "Start    :";

// On the map of the file, with equipment: the units that take part in the repair.
bool isPlaced(int index)
{
    if (index < 0 || index >= kUnitCount) {
        return false;
    }
    const CUnitType* unit = &unitTable[index];
    return isOnMap(unit->column, unit->row) && unitHasEquipment(unit);
}

int hexOf(int index)
{
    return hexIndex(unitTable[index].column, unitTable[index].row);
}

void logUnit(const char* format, int index)
{
    char line[200];
    const std::string name(unitName(&unitTable[index]));
    std::snprintf(line, sizeof line, format, name.c_str());
    gameHost().logLine(kStartLog, line);
}

// Each unit index of the forces' first `used` records, in table order.
template <typename Visit>
void forEachUnitIn(const int (&used)[2], Visit visit)
{
    for (int force = 0; force < 2; ++force) {
        const int first = force * kUnitsPerForce;
        const int end = first + std::clamp(used[force], 0, kUnitsPerForce);
        for (int i = first; i < end; ++i) {
            visit(i);
        }
    }
}

// The placed units among the forces' first `used` records, found once: the repair asks the same
// units many times, and it only relinks them, which moves none and changes no equipment. Units
// past the used records are records of a new scenario, never placed. Tables kept per unit hold
// the used records only (`slot`), so that a small game's repair stays small.
class Placement {
public:
    explicit Placement(const int (&used)[2])
        : used_{std::clamp(used[0], 0, kUnitsPerForce), std::clamp(used[1], 0, kUnitsPerForce)},
          placed_(static_cast<std::size_t>(count()))
    {
        forEachUnitIn(used_, [this](int i) { placed_[slot(i)] = isPlaced(i); });
    }
    int count() const { return used_[0] + used_[1]; }
    // The place of unit `index` in a table kept per unit; `index` must lie within the used records.
    std::size_t slot(int index) const
    {
        return static_cast<std::size_t>(index < kUnitsPerForce ? index : used_[0] + index - kUnitsPerForce);
    }
    bool operator()(int index) const
    {
        const bool used = (index >= 0 && index < used_[0]) ||
                          (index >= kUnitsPerForce && index < kUnitsPerForce + used_[1]);
        return used && placed_[slot(index)];
    }
    // The unit that the next field of unit `index` names when it is a placed unit, else -1.
    int next(int index) const
    {
        const int next = unitTable[index].next;
        return (*this)(next) ? next : -1;
    }
    const int (&used() const)[2] { return used_; }

private:
    int used_[2];
    std::vector<bool> placed_;
};

// Cuts the links that close a circle and the second links into a unit that another unit already
// links to, so that the links between placed units form separate simple chains.
void cutCirclesAndJoins(const Placement& placed)
{
    std::vector<int> predecessor(static_cast<std::size_t>(placed.count()), -1);
    forEachUnitIn(placed.used(), [&](int i) {
        const int next = placed(i) ? placed.next(i) : -1;
        if (next < 0) {
            return;
        }
        if (predecessor[placed.slot(next)] >= 0) {
            logUnit("Corrected location|joined stacks:|%s unit(s).", i);
            unitTable[i].next = kNoUnit;
        } else {
            predecessor[placed.slot(next)] = i;
        }
    });
    // 0 unvisited, 1 on the walk in progress, 2 done.
    std::vector<std::uint8_t> state(static_cast<std::size_t>(placed.count()), 0);
    forEachUnitIn(placed.used(), [&](int start) {
        if (!placed(start) || state[placed.slot(start)] != 0) {
            return;
        }
        int at = start;
        for (;;) {
            state[placed.slot(at)] = 1;
            const int next = placed.next(at);
            if (next < 0 || state[placed.slot(next)] == 2) {
                break;
            }
            if (state[placed.slot(next)] == 1) {
                logUnit("Corrected location|circular stack:|%s unit(s).", at);
                unitTable[at].next = kNoUnit;
                break;
            }
            at = next;
        }
        for (int i = start; i >= 0 && state[placed.slot(i)] == 1; i = placed.next(i)) {
            state[placed.slot(i)] = 2;
        }
    });
}

// Nested link checks: the alert of a check may let other code run, which must not check again.
int linkCheckDepth = 0;

struct LinkCheckGuard {
    LinkCheckGuard() { ++linkCheckDepth; }
    ~LinkCheckGuard() { --linkCheckDepth; }
    LinkCheckGuard(const LinkCheckGuard&) = delete;
    LinkCheckGuard& operator=(const LinkCheckGuard&) = delete;
};

// Deepest walk of an editor stack check: a stack holds at most ten units.
constexpr int kEditorStackDepth = 10;

bool isPlacedUnit(const CUnitType* unit)
{
    return isUnitInTable(unit) && isPlaced(getUnitIndex(unit));
}

// The record a next field or a hex head names, or null for 20000, a negative or any other value
// outside the table.
CUnitType* linkedUnit(int index)
{
    return index >= 0 && index < kUnitCount ? &unitTable[index] : nullptr;
}

void takeOffMapAsNotDeployed(CUnitType* unit)
{
    unit->column = kOffMap;
    unit->next = kNoUnit;
    if (unitStatus(unit) != kStatusNotDeployed) {
        replaceUnitStatus(unit, kStatusNotDeployed);
    }
}

std::string withPlace(const char* format, int column, int row, const CUnitType* unit)
{
    char line[300];
    std::snprintf(line, sizeof line, format, column, row, getUnitFullName(unit).c_str());
    return line;
}

void reportLinkFault(const std::string& message)
{
    gameHost().logLine(kStartLog, message);
    gameHost().showNotice("Parent Unit Error", "Parent unit|is invalid. Check the log for details", "Continue");
}

// One pass over every hex: units listed in a stack but standing in another hex leave the map.
int removeStrangersFromStacks()
{
    int removed = 0;
    for (int c = kLargestMapIndex; c >= 0; --c) {
        // Heads naming no record of the table end the walk at once: only kNoUnit is skipped here,
        // the other values are walked as before.
        if (stackHeadColumnEmpty(c)) {
            continue;
        }
        for (int r = kLargestMapIndex; r >= 0; --r) {
            std::int16_t& head = hexUnitHead[hexIndex(c, r)];
            CUnitType* above = nullptr;
            CUnitType* unit = linkedUnit(head);
            for (int depth = 0; depth < kEditorStackDepth && unit != nullptr && unitHasEquipment(unit); ++depth) {
                if (unit->column == c && unit->row == r) {
                    above = unit;
                    unit = linkedUnit(unit->next);
                    continue;
                }
                ++removed;
                if (above == nullptr) {
                    CUnitType* below = linkedUnit(unit->next);
                    head = static_cast<std::int16_t>(below != nullptr && below != unit && unitHasEquipment(below)
                                                          ? unit->next
                                                          : kNoUnit);
                    takeOffMapAsNotDeployed(unit);
                    break;
                }
                // A unit linking to itself must not be relinked to itself.
                above->next = unit->next == getUnitIndex(unit) ? kNoUnit : unit->next;
                takeOffMapAsNotDeployed(unit);
                unit = linkedUnit(above->next);
            }
        }
    }
    return removed;
}

}  // namespace

bool stackHeadColumnEmpty(int column, int rows)
{
    if (column < 0 || column >= kMapSize) {
        return true;
    }
    rows = std::clamp(rows, 0, kMapSize);
    const std::int16_t* heads = &hexUnitHead[hexIndex(column, 0)];
    // Blocks without a branch per head, so that the compiler can compare many heads at once.
    constexpr int kBlock = 64;
    int r = 0;
    for (; r + kBlock <= rows; r += kBlock) {
        int differs = 0;
        for (int i = 0; i < kBlock; ++i) {
            differs |= heads[r + i] ^ kNoUnit;
        }
        if (differs != 0) {
            return false;
        }
    }
    for (; r < rows; ++r) {
        if (heads[r] != kNoUnit) {
            return false;
        }
    }
    return true;
}

bool unitLinkCheckRunning()
{
    return linkCheckDepth > 0;
}

bool checkUnitLinks(CUnitType* unit)
{
    if (linkCheckDepth > 0 || !isPlacedUnit(unit)) {
        return false;
    }
    const LinkCheckGuard guard;
    const int x = unit->column;
    const int y = unit->row;
    CUnitType* head = linkedUnit(hexUnitHead[hexIndex(x, y)]);
    auto takeOff = [&](const char* format) {
        const std::string message = withPlace(format, x, y, unit);
        takeOffMapAsNotDeployed(unit);
        reportLinkFault(message);
        return true;
    };
    if ((head == nullptr || !unitHasEquipment(head)) && programState != kStateReplay) {
        return takeOff("Corrected bad unit|ambiguities:(%d, %d)|%s unit(s).");
    }
    if (head != nullptr && linkedUnit(unit->next) != nullptr && findStackHead(unit) != head) {
        return takeOff("Corrected next unit|ambiguities:(%d, %d)|%s unit(s).");
    }
    CUnitType* at = unit;
    for (int links = 0; links < kEditorStackDepth; ++links) {
        CUnitType* next = linkedUnit(at->next);
        if (next == nullptr || programState == kStateReplay) {
            return false;
        }
        if (next == unit || next->column != x || next->row != y) {
            // The link that leaves the hex (or circles back to the unit) is cut where it is, so
            // that the units of this hex below the checked unit stay in its stack.
            const std::string message = withPlace("Corrected location|ambiguities:(%d, %d)|%s unit(s).", x, y, unit);
            at->next = kNoUnit;
            reportLinkFault(message);
            return true;
        }
        at = next;
    }
    return true;
}

int repairHexStacks(bool debugLog)
{
    if (programState != kStateForceEditor && programState != kStateDeploymentEditor) {
        return 0;
    }
    int corrected = 0;
    // Every removal unlinks a unit, so the passes end; the cap only guards against a fault here.
    for (int pass = 0; pass <= kUnitCount; ++pass) {
        const int removed = removeStrangersFromStacks();
        corrected += removed;
        if (removed == 0) {
            break;
        }
    }
    // Records off the map are passed over here: the check answers false for them, and most of
    // the table is such records.
    for (int i = 0; i < kUnitCount; ++i) {
        if (isPlaced(i) && checkUnitLinks(&unitTable[i])) {
            ++corrected;
        }
    }
    if (corrected != 0 && (programState == kStateMapEditor || programState == kStateForceEditor ||
                           programState == kStateDeploymentEditor)) {
        gameHost().redraw(RedrawRequest::Screen);
        if (debugLog) {
            char line[120];
            std::snprintf(line, sizeof line, "Corrected location|ambiguities:|%d unit(s).", corrected);
            gameHost().showNotice("NOTIFICATION", line, "Continue");
        }
    }
    return corrected;
}

CUnitType* nextUnitInStack(CUnitType* unit)
{
    if (!isPlacedUnit(unit)) {
        return unit;
    }
    CUnitType* next = linkedUnit(unit->next);
    return next != nullptr && unitHasEquipment(next) ? next : findStackHead(unit);
}

void checkAllUnitStacks()
{
    for (int i = 0; i < kUnitCount; ++i) {
        if (isPlaced(i)) {
            findStackHead(&unitTable[i]);
        }
    }
}

CUnitType* findForceUnitInHex(int force, int column, int row)
{
    if (!isOnMap(column, row)) {
        return nullUnit;
    }
    CUnitType* unit = linkedUnit(hexUnitHead[hexIndex(column, row)]);
    for (int links = 0; links <= 9 && unit != nullptr && unitHasEquipment(unit); ++links) {
        if (unitForce(unit) == force) {
            return unit;
        }
        unit = linkedUnit(unit->next);
    }
    return nullUnit;
}

void repairUnitLocations(bool debugLog)
{
    constexpr int kEveryUnit[2] = {kUnitsPerForce, kUnitsPerForce};
    repairUnitLocations(kEveryUnit, debugLog);
}

void repairUnitLocations(const int (&usedUnits)[2], bool debugLog, MapExtent headsWritten)
{
    const Placement placed(usedUnits);
    const int headColumns = std::clamp(headsWritten.columns, 0, kMapSize);
    const int headRows = std::clamp(headsWritten.rows, 0, kMapSize);
    // 1. Heads that name a unit standing elsewhere. Columns of empty hexes are passed over whole.
    for (int c = headColumns - 1; c >= 0; --c) {
        if (stackHeadColumnEmpty(c, headRows)) {
            continue;
        }
        for (int r = headRows - 1; r >= 0; --r) {
            std::int16_t& head = hexUnitHead[hexIndex(c, r)];
            if (head != kNoUnit && placed(head) && (unitTable[head].column != c || unitTable[head].row != r)) {
                logUnit("Corrected location|ambiguities:|%s unit(s).", head);
                head = static_cast<std::int16_t>(kNoUnit);
            }
        }
    }
    // 2. Units that name themselves. Links of placed units that name no record of the table
    // (negative, or past it) end their chain.
    forEachUnitIn(usedUnits, [&placed](int i) {
        if (placed(i) && (unitTable[i].next < 0 || unitTable[i].next > kNoUnit)) {
            unitTable[i].next = kNoUnit;
        }
        if (unitTable[i].next == i) {
            logUnit("Corrected location|ambiguities:|%s unit(s).", i);
            unitTable[i].next = kNoUnit;
        }
    });
    cutCirclesAndJoins(placed);
    // 3. Every head is rebuilt.
    clearStackHeads(headColumns, headRows);
    std::vector<bool> linkedTo(static_cast<std::size_t>(placed.count()), false);
    forEachUnitIn(usedUnits, [&](int i) {
        if (placed(i) && placed.next(i) >= 0) {
            linkedTo[placed.slot(placed.next(i))] = true;
        }
    });
    // The last unit of a chain, walked once per chain: the chains are separate now.
    auto chainEnd = [&placed](int index) {
        for (int next = placed.next(index); next >= 0; next = placed.next(index)) {
            index = next;
        }
        return index;
    };
    // 4. The first chain top of each hex becomes its head. The end of each stack is kept by its
    // head unit, not by its hex: a table of units is far smaller than one of hexes.
    std::vector<int> tail(static_cast<std::size_t>(placed.count()), -1);
    forEachUnitIn(usedUnits, [&](int i) {
        if (placed(i) && !linkedTo[placed.slot(i)] && hexUnitHead[hexOf(i)] == kNoUnit) {
            hexUnitHead[hexOf(i)] = static_cast<std::int16_t>(i);
            tail[placed.slot(i)] = chainEnd(i);
        }
    });
    // 5. Other chain tops of the hex join the end of its stack.
    forEachUnitIn(usedUnits, [&](int i) {
        if (!placed(i) || linkedTo[placed.slot(i)] || hexUnitHead[hexOf(i)] == i) {
            return;
        }
        char line[200];
        const std::string name(unitName(&unitTable[i]));
        std::snprintf(line, sizeof line, "Corrected location|combining stacks:(%d,%d)|%s unit(s).", unitTable[i].column,
                      unitTable[i].row, name.c_str());
        gameHost().logLine(kStartLog, line);
        int& end = tail[placed.slot(hexUnitHead[hexOf(i)])];
        unitTable[end].next = i;
        end = chainEnd(i);
    });
    // 6. Self links of records outside the map.
    forEachUnitIn(usedUnits, [debugLog](int i) {
        if (unitTable[i].next == i) {
            if (debugLog) {
                logUnit("Corrected location|ambiguities2:|%s unit(s).", i);
            }
            unitTable[i].next = kNoUnit;
        }
    });
    // 7. A link into another hex: the unit below goes to the top of its own hex. Each unit moves
    // at most once (it becomes a head of its own hex), so one pass settles every chain.
    forEachUnitIn(usedUnits, [debugLog, &placed](int i) {
        if (!placed(i)) {
            return;
        }
        for (int next = placed.next(i); next >= 0 && hexOf(next) != hexOf(i); next = placed.next(i)) {
            if (debugLog) {
                logUnit("Corrected location|ambiguities:|%s unit(s).", next);
            }
            unitTable[i].next = unitTable[next].next;
            std::int16_t& head = hexUnitHead[hexOf(next)];
            unitTable[next].next = head;
            head = static_cast<std::int16_t>(next);
        }
    });
}
