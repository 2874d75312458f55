// The words the shell sets when it enters an editor: which page the map editor's palette and the
// force editor's screen start on.
#pragma once

// The map editor's palette selection.
extern int mapEditorPalette;
// The force editor's display word (0 the force screen).
extern int forceEditorDisplay;
