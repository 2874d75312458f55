// The intro movies shown at start-up from the installation folder.
#pragma once

#include <string>

// Plays the named movie from the installation folder, centred in the main window, until it ends
// or a click, Enter, Escape or space skips it; keys and clicks given meanwhile are dropped. A
// missing file is skipped quietly, one that cannot be decoded with a log line.
void playIntroMovie(const std::string& name);
// The whole client area black, before and between the movies.
void fillWindowBlack();
