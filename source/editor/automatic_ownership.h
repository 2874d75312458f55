// The deployment editor's "Automatic Ownership": every land hex goes to the force whose units
// stand on it or nearest to it, with progress per column and the owners shown as flags.
#pragma once

void automaticOwnership();
