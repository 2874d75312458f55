// Incomplete: the editors' classic screens arrive with the editors; until then the backdrop shows
// the empty panel column and no text box.
#include "editor/classic_editor_screens.h"

#include "model/stand_in_calls.h"

void drawClassicMapEditorPanel() { noteStandInCall("drawClassicMapEditorPanel"); }
void drawClassicEditorPanel() { noteStandInCall("drawClassicEditorPanel"); }
void openForceEditorScreen() { noteStandInCall("openForceEditorScreen"); }
