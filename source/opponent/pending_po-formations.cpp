// Stand-ins for operations of other parts of the program (see the header).
#include "opponent/pending_po-formations.h"

// stand-in until the player options land
bool visibleAI = false;
