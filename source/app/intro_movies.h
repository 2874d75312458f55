// The intro movies shown at start-up from the installation folder.
#pragma once

#include <string>

// Plays the named movie from the installation folder; a missing one is skipped. This version
// has no movie decoder: a movie that is there is skipped too, with one log line saying so.
void playIntroMovie(const std::string& name);
