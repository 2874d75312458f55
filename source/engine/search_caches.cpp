// The switches, counters and sharing windows of the computer player's caches.
#include "engine/search_caches.h"

#include "engine/path_search.h"
#include "model/strength_figures.h"

SearchCacheSettings searchCaches;
SearchCacheTotals searchCacheTotals;

namespace search_window_state {

std::uint64_t version = 1;
int depth = 0;

}  // namespace search_window_state

using search_window_state::version;

void noteMovementStateChange()
{
    // Kept tails are searched on the map they were left on.
    finishKeptTails();
    ++version;
    forgetKeptUnitsOnMap();
}

// A window is also a stretch of questions for the force sums: they walk kept lists of the units
// on the map.
SharedSearchWindow::SharedSearchWindow()
{
    if (search_window_state::depth++ == 0)
        ++version;
    openKeptUnitsOnMap(searchCaches.enabled);
}

SharedSearchWindow::~SharedSearchWindow()
{
    if (--search_window_state::depth == 0) {
        finishKeptTails();
        ++version;
    }
    closeKeptUnitsOnMap();
}
