// The force editor's screen as a click reaches it.
#pragma once

// A click the window routed in the force editor (button 0 left, 1 right).
void forceEditorClick(int button);
