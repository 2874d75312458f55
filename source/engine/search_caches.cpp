// The switches, counters and sharing windows of the computer player's caches.
#include "engine/search_caches.h"

SearchCacheSettings searchCaches;
SearchCacheTotals searchCacheTotals;

namespace {

std::uint64_t version = 1;
int windowDepth = 0;

}  // namespace

std::uint64_t movementStateVersion()
{
    return version;
}

void noteMovementStateChange()
{
    ++version;
}

SharedSearchWindow::SharedSearchWindow()
{
    if (windowDepth++ == 0)
        ++version;
}

SharedSearchWindow::~SharedSearchWindow()
{
    if (--windowDepth == 0)
        ++version;
}

bool searchSharingOpen()
{
    return windowDepth > 0 && searchCaches.enabled;
}
