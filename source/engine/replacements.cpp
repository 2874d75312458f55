// Replacements: the pools of equipment each force receives per turn, shared out among the units
// that asked for it by a percentage per equipment type and each unit's priority; the editor's
// default pool levels; and the rebuilding of destroyed units from the pools.
#include "engine/replacements.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/reconstitution.h"
#include "engine/turn_state.h"
#include "equipment/equipment_record.h"
#include "equipment/equipment_texts.h"
#include "model/formation_figures.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"

namespace {

constexpr char kLogCategory[] = "Replacement:";
// The transport-exclusion mark of the second characteristics word.
constexpr std::uint32_t kChar2NoTransportReplacements = 0x2;

// Sums are formed in 64 bits and cut to the int range here, so a huge pool stops at the limit
// instead of wrapping round.
int saturate(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::string equipmentName(int type)
{
    return std::string(fixedFieldText(equipmentTable[type].NAME));
}

void logLine(const std::string& line)
{
    gameHost().logLine(kLogCategory, line);
}

using TypeCounts = std::array<long long, kEquipmentTypeCount>;

// Lists only types somebody asked for. The text is built at the moment of the call, so the same
// kind of list before and after the sharing shows different pool levels.
void logPerType(const std::string& title, const TypeCounts& requests, auto value)
{
    logLine(title);
    for (int type = 0; type < kEquipmentTypeCount; ++type)
        if (requests[type] > 0)
            logLine(value(type));
}

// Each requesting unit's slots, with the type's request grown by the missing items.
TypeCounts gatherRequests(int force)
{
    TypeCounts requests{};
    for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
        const CUnitType* unit = unitAt(i);
        if (!canReceiveReplacements(unit))
            continue;
        for (int s = 0; s < kSlotsPerUnit; ++s) {
            const EquipmentSlot& slot = unit->slots[s];
            // distribute skips slots by the same two tests. They must stay alike, or the
            // percentages would be worked out from requests that are not the ones served.
            if (!isUsableEquipmentType(slot.type) || isSlotLeftOutOfReplacements(unit, s))
                continue;
            // A slot holding more than its maximum asks for nothing (and takes nothing from the
            // other units' requests).
            requests[slot.type] += std::max(0, slot.max - slot.number);
        }
    }
    return requests;
}

// Hands out items one at a time, unit by unit. The shuffled order keeps a short pool from going to
// the lowest unit numbers turn after turn.
void distribute(int force, const std::array<int, kEquipmentTypeCount>& percent)
{
    shuffleIndices(force);
    for (int n = 0; n < kUnitsPerForce; ++n) {
        CUnitType* unit = unitAt(shuffledIndices[force * kUnitsPerForce + n]);
        if (!canReceiveReplacements(unit))
            continue;
        const int priority = getReplacementPriorityPercent(unit);
        long long held = 0;
        int received = 0;
        for (int s = 0; s < kSlotsPerUnit; ++s) {
            EquipmentSlot& slot = unit->slots[s];
            if (!isUsableEquipmentType(slot.type) || isSlotLeftOutOfReplacements(unit, s))
                continue;
            // Counted before the slot is filled, so held is what the unit had beforehand in the
            // slots that take part. The veteran test below compares the newcomers with it.
            held += slot.number;
            ReplacementNode& node = replacementPools[force][slot.type];
            // The two percentages multiply: 50% of the type and a priority of 50 give a chance of
            // 25. The division drops fractions, so 1% at priority 50 gives 0 and the unit gets
            // nothing of that type.
            const int chance = percent[slot.type] * priority / 100;
            // Each missing item gets a single roll. A failed roll uses up the attempt but leaves
            // the item in the pool for units later in the order. An overfull slot starts below
            // zero and is passed over.
            for (int missing = slot.max - slot.number; missing > 0 && node.available > 0; --missing) {
                if (rnd(1, 100) > chance)
                    continue;
                ++slot.number;
                --node.available;
                ++received;
            }
        }
        if (received == 0)
            continue;
        const std::string name = getUnitFullName(unit);
        logLine("  " + name + " receives " + std::to_string(received) + " replacements by priority " +
                std::to_string(priority) + "%.");
        // Many new hands dilute the veterans.
        if (3LL * received > held) {
            // Example: 4 received on 12 held is not tested, as 12 is not more than 12. With 4 on 8
            // held, a runs from 1 to 4 and b from 1 to 8, and 10 of the 32 pairs cost the unit its
            // veteran status.
            const int a = rnd(1, received);
            const int b = rnd(1, saturate(held));
            if (a >= b) {
                unit->characteristics &= ~kCharVeteran;
                logLine("    " + name + " loses veteran status.");
            }
        }
    }
}

}  // namespace

bool isUsableEquipmentType(int type)
{
    return type >= 0 && type < kEquipmentTypeCount && !hasEquipmentFlag(equipmentTable[type], EquipmentFlag::Invalid);
}

bool isSlotLeftOutOfReplacements(const CUnitType* unit, int slot)
{
    // Units without the mark take replacements in all usable slots; an impossible slot number is
    // answered the same way.
    if ((unit->characteristics2 & kChar2NoTransportReplacements) == 0 || slot < 0 || slot >= kSlotsPerUnit)
        return false;
    const int type = unit->slots[slot].type;
    if (type < 0 || type >= kEquipmentTypeCount)
        return false;
    const EquipmentRecord& record = equipmentTable[type];
    const bool motorized = hasEquipmentFlag(record, EquipmentFlag::MotorizedMovement) ||
                           hasEquipmentFlag(record, EquipmentFlag::SlowMotorizedMovement) ||
                           hasEquipmentFlag(record, EquipmentFlag::FastMotorizedMovement);
    // Static equipment is left out whatever else it is, but transport only when it also moves by
    // motor, so other transport in a marked unit is still replaced.
    return hasEquipmentFlag(record, EquipmentFlag::Static) ||
           (hasEquipmentFlag(record, EquipmentFlag::Transport) && motorized);
}

// The order matters: pools grow, requests are counted, percentages are fixed from both, items are
// handed out, and only then are destroyed units rebuilt from what is left.
void checkReplacements(int force)
{
    if (force < 0 || force > 1 || scenarioCalendar.currentTurn == 0)
        return;
    GameHost& host = gameHost();
    const std::string forceText = prefixedName(forceName(force));
    host.showProgressText("Checking replacements: " + forceText);

    const int turn = scenarioCalendar.currentTurn;
    // Both the start and the end turn of a pool count as active. Outside them the pool stops
    // growing but keeps its stock, which can still be handed out.
    for (ReplacementNode& node : replacementPools[force])
        if (node.start <= turn && turn <= node.end)
            node.available = saturate(static_cast<long long>(node.available) + node.rate);

    const TypeCounts requests = gatherRequests(force);
    std::array<int, kEquipmentTypeCount> percent{};
    for (int type = 0; type < kEquipmentTypeCount; ++type) {
        // Types nobody asked for are skipped, which also keeps the division below from dividing by
        // zero; their percentage stays 0.
        if (requests[type] > 0) {
            const long long share = static_cast<long long>(replacementPools[force][type].available) * 100 / requests[type];
            // With 30 available for 120 requested the share is 25. With 3 for 900 it comes to 0
            // and is raised to 1, so a scarce type still has a chance; 500 for 100 is cut to 100.
            // An empty pool also shows 1%, but distribute hands out nothing from it.
            percent[type] = static_cast<int>(std::clamp<long long>(share, 1, 100));
        }
    }
    logPerType(forceText + " replacement requests.", requests,
               [&](int type) { return "  " + equipmentName(type) + " : " + std::to_string(requests[type]); });
    logPerType(forceText + " replacement percentages.", requests,
               [&](int type) { return "  " + equipmentName(type) + " : " + std::to_string(percent[type]) + "%"; });
    logPerType(forceText + " requested replacements available.", requests, [&](int type) {
        return "  " + equipmentName(type) + " : " + std::to_string(replacementPools[force][type].available);
    });

    distribute(force, percent);

    logPerType(forceText + " requested replacements remaining.", requests, [&](int type) {
        return "  " + equipmentName(type) + " : " + std::to_string(replacementPools[force][type].available);
    });

    reconstituteUnits(force);
    host.showProgressText("");
}

void computeForceInventories()
{
    for (int force = 0; force < 2; ++force) {
        // Cleared first, so calling this again does not add to the previous count.
        for (ReplacementNode& node : replacementPools[force])
            node.inventory = 0;
        for (int i = force * kUnitsPerForce; i < (force + 1) * kUnitsPerForce; ++i) {
            const CUnitType* unit = unitAt(i);
            if (!isValidUnit(unit))
                continue;
            // Slots left out of replacements are counted here as well; only unusable types are
            // passed over.
            for (const EquipmentSlot& slot : unit->slots) {
                if (!isUsableEquipmentType(slot.type))
                    continue;
                ReplacementNode& node = replacementPools[force][slot.type];
                node.inventory = saturate(static_cast<long long>(node.inventory) + slot.number);
            }
        }
    }
}

bool setDefaultReplacementLevel(int percent)
{
    // Checked before the question is put to the user, so a refused call changes nothing and shows
    // no prompt.
    if (pbemFlag != 0 || playMode == 'y' || percent < 1 || percent > 2)
        return false;
    const std::string text = std::string(DEFAULT_REPLACEMENT_PROMPT_0) + std::to_string(percent) + DEFAULT_REPLACEMENT_PROMPT_1;
    if (!gameHost().askYesNo("REPLACEMENTS", text))
        return false;
    // The rates below are taken from the inventories, so these must be recounted first or old
    // figures would be used.
    computeForceInventories();
    for (auto& pools : replacementPools) {
        for (ReplacementNode& node : pools) {
            // The whole part of percent x inventory / 100, and one more with a chance taken from the
            // inventory's remainder times the percent: for 2% a remainder of 50 or more always
            // rounds up. Scenarios were balanced with these rates, so the rounding stays.
            int rate = static_cast<int>(static_cast<long long>(percent) * node.inventory / 100);
            // For 2% of 130 the whole part is 2; the remainder 30 doubled is 60, and rolls 1 to 59
            // add one more.
            if (rnd(1, 100) < (node.inventory % 100) * percent)
                ++rate;
            // The stock is replaced, not added to: whatever the pool held is lost, and it starts
            // anywhere from nothing to one turn's rate.
            node.rate = rate;
            node.available = rnd(0, rate);
        }
    }
    return true;
}

