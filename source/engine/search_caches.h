// The switches and counters of the caches that spare the computer player repeated work: routes
// shared between path objects that ask the same question, and the planning figures it keeps for
// a phase. Every cache gives the answers a fresh computation would; the switch turning them all
// off is kept so that tests and benchmarks can prove it.
#pragma once

#include <cstdint>

struct SearchCacheSettings {
    // Off: every search runs and every figure is computed afresh.
    bool enabled = true;
    // On: every adopted search is also run afresh and compared (a debugging aid; slow).
    bool verifyShared = false;
    // On: a search in a sharing window whose goal is only entered through a blocked step stops
    // once its route is final, and searches the rest only when something asks about it.
    bool keepTails = true;
};
extern SearchCacheSettings searchCaches;

// What the caches did since the process started, for benchmarks and tests.
struct SearchCacheTotals {
    std::uint64_t adopted = 0;     // searches answered from a finished identical search
    std::uint64_t verified = 0;    // adopted searches run again to compare
    std::uint64_t mismatches = 0;  // compared searches that came out different (a missing version bump)
};
extern SearchCacheTotals searchCacheTotals;

namespace search_window_state {
extern std::uint64_t version;
extern int depth;
}  // namespace search_window_state
// The version of everything a step price reads. A finished search is shared, and the figures kept
// for step prices serve later searches, only inside a sharing window and while the version they
// were taken at is current. Asked on every priced step: inline.
inline std::uint64_t movementStateVersion()
{
    return search_window_state::version;
}
// Called by anything that may change a step price inside a sharing window.
void noteMovementStateChange();

// A stretch of planning that only asks questions of the map: no unit moves, fights or changes
// hands while one is open, so identical searches inside it give identical answers. Windows nest;
// the version moves when the outermost one opens and when it closes.
class SharedSearchWindow {
public:
    SharedSearchWindow();
    ~SharedSearchWindow();
    SharedSearchWindow(const SharedSearchWindow&) = delete;
    SharedSearchWindow& operator=(const SharedSearchWindow&) = delete;
};
// A window is open and the caches are on.
inline bool searchSharingOpen()
{
    return search_window_state::depth > 0 && searchCaches.enabled;
}
