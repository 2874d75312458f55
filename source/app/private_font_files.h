// The font files the program added as private fonts at start-up.
#pragma once

#include <string>
#include <vector>

// Empty until the start-up adds the fonts of the "My Fonts" folders; made on first use.
std::vector<std::string>& privateFontFiles();
