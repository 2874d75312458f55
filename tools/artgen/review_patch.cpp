// Review patches of map.
#include "review_patch.h"

// Incomplete: the patches follow.
void writeReviewPatches(const std::string&, const std::string&) {}
