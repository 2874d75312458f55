// A panel's attachment to the unit-change registry, traced under "EventTrace:".
#include "panels/unit_change_listener.h"

#include "combat/air_log.h"

#include <cstdio>

namespace {

constexpr const char* kTraceCategory = "EventTrace:";

void traceListener(const char* what, const void* listener)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s %p", what, listener);
    logCategoryLine(kTraceCategory, line);
}

}  // namespace

ScopedUnitChangeListener::ScopedUnitChangeListener(UnitChangeListener callback) : callback_(std::move(callback))
{
    traceListener("Attach", this);
    unitChangeRegistry().insert_or_assign(this, &callback_);
}

ScopedUnitChangeListener::~ScopedUnitChangeListener()
{
    traceListener("Detach", this);
    if (unitChangeRegistry().erase(this) != 1)
        traceListener("Not Found", this);
}
