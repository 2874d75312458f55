// The short status word of a unit, from the localized status texts.
#include "model/unit_status_text.h"

#include <cstdio>

#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"
#include "text/game_text.h"

namespace {

// The status texts have always been formatted into a 34-byte buffer; longer translations are
// cut to 33 characters rather than overrunning it.
constexpr std::size_t kStatusTextSize = 34;

// No table entry holds the short port-attack label; the status uses it in every language.
constexpr const char* kPortAttackLabel = "PortAtk:";

const char* text(const char* slot) { return slot != nullptr ? slot : ""; }

template <typename... Args>
std::string formatStatus(const char* format, Args... args)
{
    char buffer[kStatusTextSize];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string plain(const char* slot) { return formatStatus("%s", text(slot)); }

// Appends the "?" of an entry that cannot happen, within the buffer's limit.
std::string withQuestionMark(std::string status)
{
    if (status.size() < kStatusTextSize - 1)
        status += '?';
    return status;
}

// An entry event that never fires: outside the event table, or without a trigger or effect the
// event engine knows.
bool isUndefinedEntryEvent(int index)
{
    if (index < 0 || index >= kEventCount)
        return true;
    const EventRecord& event = eventTable[index];
    return event.trigger <= 0 || event.trigger >= 16 || event.effect <= 0 || event.effect >= 74;
}

std::string orderText(const char* label, const CUnitType* unit)
{
    return formatStatus("%s%d,%d", text(label), unit->targetColumn, unit->targetRow);
}

}  // namespace

std::string getUnitStatusText(const CUnitType* unit)
{
    if (!isValidUnit(unit))
        return {};
    switch (unitStatus(unit)) {
    case kStatusNotDeployed: return plain(UNDEPLOYED_STATUS_STRING);
    case kStatusArrivingOnTurn: {
        std::string result = formatStatus("%s %d", text(TURN_STATUS_STRING), unit->entry + 1);
        return unit->entry > scenarioCalendar.finalTurn ? withQuestionMark(result) : result;
    }
    case kStatusArrivingByEvent: {
        // The player must not learn in play which event brings the unit.
        if (isGameInPlay())
            return formatStatus("%s ?", text(EVENTUAL_STATUS_STRING));
        std::string result = formatStatus("%s %d", text(EVENTUAL_STATUS_STRING), unit->entry + 1);
        return isUndefinedEntryEvent(unit->entry) ? withQuestionMark(result) : result;
    }
    case kStatusDefending:
        return plain(showsInterdictionLabel(unit) ? INTERDICTION_STATUS_STRING : DEFENDING_STATUS_STRING);
    case kStatusEntrenched:
        return plain(showsAirSuperiorityLabel(unit) ? AIR_SUPERIORITY_STATUS_STRING : ENTRENCHED_STATUS_STRING);
    case kStatusFortified:
        return plain(showsCombatSupportLabel(unit) ? COMBAT_SUPPORT_STATUS_STRING : FORTIFIED_STATUS_STRING);
    case kStatusTacticalReserve: return plain(TACTICAL_RESERVE_STATUS_STRING);
    case kStatusLocalReserve: return plain(LOCAL_RESERVE_STATUS_STRING);
    case kStatusMobile:
        return plain(showsRestLabel(unit) || isAttackHelicopterUnit(unit) ? REST_STATUS_STRING
                                                                          : MOBILE_STATUS_STRING);
    case kStatusMoving: return plain(MOVING_STATUS_STRING);
    case kStatusAttack: return orderText(ATTACKING_STATUS_STRING, unit);
    case kStatusLimitedAttack: return orderText(SUPPORTING_STATUS_STRING, unit);
    case kStatusRetreated: return plain(RETREATED_STATUS_STRING);
    case kStatusRouted: return plain(ROUTED_STATUS_STRING);
    case kStatusAdvanced: return plain(ADVANCING_STATUS_STRING);
    case kStatusWithdrawn: return plain(WITHDRAWN_STATUS_STRING);
    case kStatusExited: return plain(EXITED_STATUS_STRING);
    case kStatusEliminated: return plain(DISBANDED_STATUS_STRING);
    case kStatusTacticalReserveCommitted:
    case kStatusLocalReserveCommitted: return {};
    case kStatusAtSea:
        return plain(showsSeaInterdictionLabel(unit) ? SUPPORT_STATUS_STRING : EMBARKED_STATUS_STRING);
    case kStatusEmbarked:
    case kStatusOnTrain:
    case kStatusAirTransported:
    case kStatusHelicopterLifted: return plain(EMBARKED_STATUS_STRING);
    case kStatusDivided: return plain(BREAKDOWN_STATUS_STRING);
    case kStatusNuclearAttack: return orderText(NUCLEAR_STATUS_STRING, unit);
    case kStatusBridgeAttack: return orderText(BRIDGE_ATTACK_STATUS_STRING, unit);
    case kStatusAirfieldAttack: return orderText(AIRFIELD_ATTACK_STATUS_STRING, unit);
    case kStatusReorganizing: return plain(REORGANIZING_STATUS_STRING);
    case kStatusPortAttack: return orderText(kPortAttackLabel, unit);
    default: return {};
    }
}
