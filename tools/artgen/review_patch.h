// Per view a 12 x 10 hex patch of map assembled from the generated sheets by the same cell rule
// the map uses, with every feature, join, variant and mark.
#pragma once

#include <string>

void writeReviewPatches(const std::string& artFolder, const std::string& reviewFolder, int threads);
