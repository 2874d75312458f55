// Nuclear and chemical contamination of the map.
#include "combat/nuclear_effects.h"

void decayContamination() {}
