// The words that describe a hex for the status line of the panels and the mini-map.
#pragma once

#include <string>

// The hex's terrain and what stands on it, without a full stop.
std::string hexDescription(int column, int row);
