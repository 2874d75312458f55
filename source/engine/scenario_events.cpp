// Scenario events executed at the start of a turn.
#include "engine/scenario_events.h"

void runScenarioEvents() {}
