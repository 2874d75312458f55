// Contact sheets for a person to review the art: one picture per family and view with every cell
// enlarged and labelled, and per view a patch of map assembled from the sheets by the cell rule.
#pragma once

#include <string>
#include <vector>

#include "art_output.h"

void writeReviewSheets(const std::string& artFolder, const std::string& reviewFolder,
                       const std::vector<ManifestRow>& written, int threads);
