// Nuclear and chemical contamination of the map.
//
// Incomplete: the contamination rules belong to the events issue; until then contamination stays.
#pragma once

// One turn's decay of the contamination of every hex.
void decayContamination();
