// Incomplete: the registry keyed by listener arrives with the panel manager; until then a listener
// hands the model a forwarding callback that falls silent when the listener goes away.
#include "panels/unit_change_listener.h"

#include "model/stand_in_calls.h"

struct ScopedUnitChangeListener::Link {
    UnitChangeListener callback;
    bool attached = true;
};

ScopedUnitChangeListener::ScopedUnitChangeListener(UnitChangeListener callback)
    : link(std::make_shared<Link>(Link{std::move(callback), true}))
{
    noteStandInCall("ScopedUnitChangeListener");
    addUnitChangeListener([link = link](int unitIndex) {
        if (link->attached && link->callback)
            link->callback(unitIndex);
    });
}

ScopedUnitChangeListener::~ScopedUnitChangeListener() { link->attached = false; }
