// Readiness recovery and attrition of a force's units at the start of a turn.
#pragma once

void updateReadinessAtSideStart(int force);
