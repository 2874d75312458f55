// Incomplete: the counter sheets and the 3d equipment atlas are composed in the next step of the
// picture work; until then the counters draw from their placeholders.
#include "graphics/counter_sheets.h"

#include "model/stand_in_calls.h"

void regenerateCounterBitmaps(int, int) { noteStandInCall("regenerateCounterBitmaps"); }
void resetCounterBitmaps(int) { noteStandInCall("resetCounterBitmaps"); }
void selectCounterVariant(int) { noteStandInCall("selectCounterVariant"); }
void build3dEquipmentAtlas(int) { noteStandInCall("build3dEquipmentAtlas"); }
