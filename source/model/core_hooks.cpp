// The windowed game's functions that the game core calls, as registered.
#include "model/core_hooks.h"

#include <utility>

// Carries the core's calls to whatever functions are registered at the moment of the call. The
// registry is one shared object, and each function in namespace hook reads its member and passes
// it to callHook, which either runs it or falls back. Registration can therefore change between
// calls, and nothing is cached here.
CoreHooks& coreHooks()
{
    // Built on the first call, so registration does not depend on the order in which static
    // objects of other source files are set up.
    static CoreHooks hooks;
    return hooks;
}

namespace {

// Calls the hook with the arguments, or answers `unset` when nobody registered it.
template <typename R, typename... Params, typename... Args>
R callHook(const std::function<R(Params...)>& f, R unset, Args&&... args)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test. R is deduced
    // from both the hook and `unset`, so the fallback must have exactly the hook's return type.
    return f ? f(std::forward<Args>(args)...) : unset;
}

// Chosen for hooks without a result, where no fallback is passed and the second argument already
// belongs to the hook.
template <typename... Params, typename... Args>
void callHook(const std::function<void(Params...)>& f, Args&&... args)
{
    if (f)
        f(std::forward<Args>(args)...);
}

}  // namespace

namespace hook {

void sitrepLog(const std::string& line) { callHook(coreHooks().sitrepLog, line); }
void addSituationReportLine(const std::string& text) { callHook(coreHooks().addSituationReportLine, text); }
bool debugReportsOn() { return callHook(coreHooks().debugReportsOn, false); }
void addTurnReportLine(int kind, int force, int column, int row, const std::string& text)
{
    callHook(coreHooks().addTurnReportLine, kind, force, column, row, text);
}
void addCombatNews(int force, int type, int count, int lossKind)
{
    callHook(coreHooks().addCombatNews, force, type, count, lossKind);
}
void openTurnReport(const std::string& head, int side, int round, int column, int row)
{
    callHook(coreHooks().openTurnReport, head, side, round, column, row);
}
// The fallback 1 keeps detailed reports on, since only 0 means off.
int detailedCombatReportsOption() { return callHook(coreHooks().detailedCombatReportsOption, 1); }
bool noDelayOption() { return callHook(coreHooks().noDelayOption, false); }
bool soundEffectsOn() { return callHook(coreHooks().soundEffectsOn, true); }
void showHexEffect(const char* name, int column, int row) { callHook(coreHooks().showHexEffect, name, column, row); }
void animateMapEffect(int column, int row, const char* name)
{
    callHook(coreHooks().animateMapEffect, column, row, name);
}
void playSoundAtHex(const char* name, int column, int row)
{
    callHook(coreHooks().playSoundAtHex, name, column, row);
}
void mapSizeChanged() { callHook(coreHooks().mapSizeChanged); }
void recomputeTerrainCodes(int column, int row, int feature)
{
    callHook(coreHooks().recomputeTerrainCodes, column, row, feature);
}

void followSelectedUnit(int previousSide, int previousFormation, int newFormation)
{
    callHook(coreHooks().followSelectedUnit, previousSide, previousFormation, newFormation);
}

void animateTurnGauge(int mode) { callHook(coreHooks().animateTurnGauge, mode); }

void sideTurnStarting() { callHook(coreHooks().sideTurnStarting); }

}  // namespace hook
