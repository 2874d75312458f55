// Contact sheets of the unit pictures for a person to review: counters composed in schemes 0
// and 5 and a row in every scheme, 3d figures, flags and roundels, and equipment with names.
#pragma once

#include <string>
#include <vector>

#include "art_output.h"

void writeUnitArtReview(const std::string& artFolder, const std::string& reviewFolder,
                        const std::vector<ManifestRow>& written);
