// Incomplete: the registry keyed by listener with its trace lines arrives with the panel manager;
// until then a listener hangs a forwarding call on the model's list, which goes quiet when the
// listener dies.
#include "panels/unit_change_listener.h"

#include "model/stand_in_calls.h"
#include "model/unit_table.h"

ScopedUnitChangeListener::ScopedUnitChangeListener(std::function<void(int unitIndex)> callback)
    : callback_(std::make_shared<std::function<void(int)>>(std::move(callback)))
{
    noteStandInCall("ScopedUnitChangeListener");
    addUnitChangeListener([weak = std::weak_ptr<std::function<void(int)>>(callback_)](int unitIndex) {
        if (auto callback = weak.lock(); callback != nullptr && *callback)
            (*callback)(unitIndex);
    });
}

ScopedUnitChangeListener::~ScopedUnitChangeListener() = default;
