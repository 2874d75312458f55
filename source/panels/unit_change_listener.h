// A panel's attachment to the unit-change registry: the callback hears every changed unit for as
// long as the listener lives, and each attach and detach leaves a trace line.
#pragma once

#include "model/unit_table.h"

class ScopedUnitChangeListener {
public:
    explicit ScopedUnitChangeListener(UnitChangeListener callback);
    ~ScopedUnitChangeListener();
    // The registry keys the listener by its address: it stays where it was made.
    ScopedUnitChangeListener(const ScopedUnitChangeListener&) = delete;
    ScopedUnitChangeListener& operator=(const ScopedUnitChangeListener&) = delete;

private:
    UnitChangeListener callback_;
};
