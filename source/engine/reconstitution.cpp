// Reconstitution: destroyed units rebuilt from the replacement pools and scheduled to return as
// reinforcements, and the hex they return to.
#include "engine/reconstitution.h"

#include <algorithm>
#include <string>

#include "engine/calendar_figures.h"
#include "engine/pending_world-events.h"
#include "model/formation_figures.h"
#include "model/game_news.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_strength.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"

void reconstituteUnits(int force)
{
    if (force < 0 || force > 1)
        return;
    // A unit takes between a week and four weeks to rebuild.
    const int turnsPerFourWeeks = 672 / hoursPerTurn(scenarioCalendar.turnLength);
    const long long own = sumForceUnitValues(force, kModeRaw);
    const long long other = sumForceUnitValues(1 - force, kModeRaw);
    const bool outnumbering = own > 3 * other / 2;
    shuffleIndices(force);
    for (int n = 0; n < kUnitsPerForce; ++n) {
        CUnitType* unit = unitAt(shuffledIndices[force * kUnitsPerForce + n]);
        const int turnsAway = std::max(1, rnd(turnsPerFourWeeks / 4, turnsPerFourWeeks));
        if (!checkUnitReconstitution(unit, turnsAway, outnumbering))
            continue;
        replaceUnitStatus(unit, kStatusArrivingOnTurn);
        unit->entry = scenarioCalendar.currentTurn + turnsAway;
        addNewsMessage(getUnitFullName(unit) + " has been scheduled for reinforcement.");
    }
}
