// Incomplete: the registry keyed by listener arrives with the panel manager; until then a listener
// hands the model a forwarding callback that falls silent when the listener goes away.
#include "panels/unit_change_listener.h"

#include "model/stand_in_calls.h"
#include "model/unit_table.h"

struct unitChangeListener::Link {
    std::function<void(int)> callback;
    bool attached = true;
};

unitChangeListener::unitChangeListener(std::function<void(int unitIndex)> callback)
    : link(std::make_shared<Link>(Link{std::move(callback), true}))
{
    noteStandInCall("unitChangeListener");
    addUnitChangeListener([link = link](int unitIndex) {
        if (link->attached && link->callback)
            link->callback(unitIndex);
    });
}

unitChangeListener::~unitChangeListener() { link->attached = false; }
