// Operations that the events, reinforcements and ownership rules call and that other parts of the
// program provide; minimal versions until those parts land.
#include "engine/pending_world-events.h"

#include <algorithm>
#include <cstring>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/scenario_state.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until the game information dialogs land
void addTheaterOption(int force, std::string_view text, int event)
{
    if (force < 0 || force > 1)
        return;
    for (TheaterOption& option : theaterOptions[force]) {
        if (option.text[0] != '\0')
            continue;
        std::memset(option.text, 0, sizeof option.text);
        std::memcpy(option.text, text.data(), std::min(text.size(), sizeof option.text - 1));
        option.event = event;
        option.flag = 0;
        return;
    }
}

// stand-in until the game information dialogs land
void removeTheaterOption(int force, std::string_view text)
{
    if (force < 0 || force > 1)
        return;
    for (TheaterOption& option : theaterOptions[force]) {
        if (option.text[0] != '\0' && std::string_view(option.text, strnlen(option.text, sizeof option.text)) == text) {
            option = TheaterOption{};
            option.event = kNoEvent;
        }
    }
}

// stand-in until the game information dialogs land
void tidyTheaterOptions()
{
    for (auto& list : theaterOptions) {
        for (TheaterOption& option : list) {
            if (option.text[0] == '\0')
                continue;
            const bool gone = option.event < 0 || option.event >= kEventCount || !eventIsDefined(eventTable[option.event]);
            if (gone) {
                option = TheaterOption{};
                option.event = kNoEvent;
            }
        }
    }
}

// stand-in until the map input lands
bool canSpreadControl(const CUnitType* unit)
{
    return isUnitInTable(unit) && isGroundUnit(unit) && isUnitOnMap(unit) && unitHasEquipment(unit) &&
           isActiveOnMap(unit) && !isShipEmbarked(unit);
}
