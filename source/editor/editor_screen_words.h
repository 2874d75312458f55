// The word the shell sets when it enters the map editor: which page its palette starts on.
#pragma once

// The map editor's palette selection.
extern int mapEditorPalette;
