// The switches, counters and sharing windows of the computer player's caches.
#include "engine/search_caches.h"

SearchCacheSettings searchCaches;
SearchCacheTotals searchCacheTotals;

namespace search_window_state {

std::uint64_t version = 1;
int depth = 0;

}  // namespace search_window_state

using search_window_state::version;

void noteMovementStateChange()
{
    ++version;
}

SharedSearchWindow::SharedSearchWindow()
{
    if (search_window_state::depth++ == 0)
        ++version;
}

SharedSearchWindow::~SharedSearchWindow()
{
    if (--search_window_state::depth == 0)
        ++version;
}
