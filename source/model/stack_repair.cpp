// Repair of hex stacks and unit locations after the units were read from a file.
#include "model/stack_repair.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/game_host.h"
#include "model/hex_map.h"
#include "model/unit_table.h"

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

// The unit that the next field names when it is a placed unit, else -1.
int placedNext(int index)
{
    const int next = unitTable[index].next;
    return isPlaced(next) ? next : -1;
}

void logUnit(const char* format, int index)
{
    char line[200];
    const std::string name(unitName(&unitTable[index]));
    std::snprintf(line, sizeof line, format, name.c_str());
    gameHost().logLine(kStartLog, line);
}

// Cuts the links that close a circle and the second links into a unit that another unit already
// links to, so that the links between placed units form separate simple chains.
void cutCirclesAndJoins()
{
    std::vector<int> predecessor(kUnitCount, -1);
    for (int i = 0; i < kUnitCount; ++i) {
        const int next = isPlaced(i) ? placedNext(i) : -1;
        if (next < 0) {
            continue;
        }
        if (predecessor[next] >= 0) {
            logUnit("Corrected location|joined stacks:|%s unit(s).", i);
            unitTable[i].next = kNoUnit;
        } else {
            predecessor[next] = i;
        }
    }
    // 0 unvisited, 1 on the walk in progress, 2 done.
    std::vector<std::uint8_t> state(kUnitCount, 0);
    for (int start = 0; start < kUnitCount; ++start) {
        if (!isPlaced(start) || state[start] != 0) {
            continue;
        }
        int at = start;
        for (;;) {
            state[at] = 1;
            const int next = placedNext(at);
            if (next < 0 || state[next] == 2) {
                break;
            }
            if (state[next] == 1) {
                logUnit("Corrected location|circular stack:|%s unit(s).", at);
                unitTable[at].next = kNoUnit;
                break;
            }
            at = next;
        }
        for (int i = start; i >= 0 && state[i] == 1; i = placedNext(i)) {
            state[i] = 2;
        }
    }
}

}  // namespace

void repairUnitLocations(bool debugLog)
{
    // 1. Heads that name a unit standing elsewhere.
    for (int c = kLargestMapIndex; c >= 0; --c) {
        for (int r = kLargestMapIndex; r >= 0; --r) {
            std::int16_t& head = hexUnitHead[hexIndex(c, r)];
            if (isPlaced(head) && (unitTable[head].column != c || unitTable[head].row != r)) {
                logUnit("Corrected location|ambiguities:|%s unit(s).", head);
                head = static_cast<std::int16_t>(kNoUnit);
            }
        }
    }
    // 2. Units that name themselves.
    for (int i = 0; i < kUnitCount; ++i) {
        if (unitTable[i].next == i) {
            logUnit("Corrected location|ambiguities:|%s unit(s).", i);
            unitTable[i].next = kNoUnit;
        }
    }
    cutCirclesAndJoins();
    // 3. Every head is rebuilt.
    std::fill(std::begin(hexUnitHead), std::end(hexUnitHead), static_cast<std::int16_t>(kNoUnit));
    std::vector<bool> linkedTo(kUnitCount, false);
    for (int i = 0; i < kUnitCount; ++i) {
        if (isPlaced(i) && placedNext(i) >= 0) {
            linkedTo[placedNext(i)] = true;
        }
    }
    // The last unit of a chain, walked once per chain: the chains are separate now.
    auto chainEnd = [](int index) {
        for (int next = placedNext(index); next >= 0; next = placedNext(index)) {
            index = next;
        }
        return index;
    };
    // 4. The first chain top of each hex becomes its head.
    std::vector<int> tail(kHexCount, -1);
    for (int i = 0; i < kUnitCount; ++i) {
        if (isPlaced(i) && !linkedTo[i] && hexUnitHead[hexOf(i)] == kNoUnit) {
            hexUnitHead[hexOf(i)] = static_cast<std::int16_t>(i);
            tail[hexOf(i)] = chainEnd(i);
        }
    }
    // 5. Other chain tops of the hex join the end of its stack.
    for (int i = 0; i < kUnitCount; ++i) {
        if (!isPlaced(i) || linkedTo[i] || hexUnitHead[hexOf(i)] == i) {
            continue;
        }
        char line[200];
        const std::string name(unitName(&unitTable[i]));
        std::snprintf(line, sizeof line, "Corrected location|combining stacks:(%d,%d)|%s unit(s).", unitTable[i].column,
                      unitTable[i].row, name.c_str());
        gameHost().logLine(kStartLog, line);
        int& end = tail[hexOf(i)];
        unitTable[end].next = i;
        end = chainEnd(i);
    }
    // 6. Self links of records outside the map.
    for (int i = 0; i < kUnitCount; ++i) {
        if (unitTable[i].next == i) {
            if (debugLog) {
                logUnit("Corrected location|ambiguities2:|%s unit(s).", i);
            }
            unitTable[i].next = kNoUnit;
        }
    }
    // 7. A link into another hex: the unit below goes to the top of its own hex. Each unit moves
    // at most once (it becomes a head of its own hex), so one pass settles every chain.
    for (int i = 0; i < kUnitCount; ++i) {
        if (!isPlaced(i)) {
            continue;
        }
        for (int next = placedNext(i); next >= 0 && hexOf(next) != hexOf(i); next = placedNext(i)) {
            if (debugLog) {
                logUnit("Corrected location|ambiguities:|%s unit(s).", next);
            }
            unitTable[i].next = unitTable[next].next;
            std::int16_t& head = hexUnitHead[hexOf(next)];
            unitTable[next].next = head;
            head = static_cast<std::int16_t>(next);
        }
    }
}
