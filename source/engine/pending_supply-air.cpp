// Map, movement and landing services that interdiction and disengagement call before their
// owners provide them.
#include "engine/pending_supply-air.h"

#include <algorithm>

#include "model/hex_map.h"
#include "model/hex_stacks.h"
#include "model/movement_allowance.h"
#include "model/unit_classes.h"
#include "model/unit_table.h"

// stand-in until the data model provides it
bool reactsToHex(const CUnitType* unit, int, int) { return isValidUnit(unit); }

// stand-in until the map services provide it
int hexFiredCarrierCapacity(int column, int row)
{
    int decks = 0;
    forEachUnitInHex(column, row, [&](CUnitType* unit) {
        if ((unit->characteristics & 0x400u) != 0)
            decks += countUsableCarriers(unit);
    });
    return decks;
}
// stand-in until the map services provide it
void markHexCarriersFired(int column, int row)
{
    forEachUnitInHex(column, row, [](CUnitType* unit) {
        if (countUsableCarriers(unit) > 0)
            unit->characteristics |= 0x400u;
    });
}
// stand-in until the application shell provides it
int detailedCombatReportsOption() { return 1; }
// stand-in until the application shell provides it
bool soundEffectsOn() { return true; }
