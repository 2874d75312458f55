// A click the window routed in the force editor goes to its box.
#include "editor/force_editor_clicks.h"

#include "editor/force_editor.h"

void forceEditorClick(int button) { handleOobEditorClick(button == 1); }
