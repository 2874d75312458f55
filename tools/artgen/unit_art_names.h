// The names of equipment icons, 3d pictures and flags, read from the program's own text lists
// (data/text), so each drawing recipe is chosen by the name the player sees.
#pragma once

#include <string>
#include <vector>

// Equipment icon n (0 … 299): its name; the unused tail shares one "Not Used" text.
const std::vector<std::string>& equipmentIconNameList();
// 3d picture n (0 … 386).
const std::vector<std::string>& d3PictureNameList();
