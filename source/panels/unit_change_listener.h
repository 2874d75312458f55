// A panel's attachment to the model's unit-change notices for as long as the panel lives.
#pragma once

#include "model/unit_table.h"

#include <memory>

class ScopedUnitChangeListener {
public:
    explicit ScopedUnitChangeListener(UnitChangeListener callback);
    ~ScopedUnitChangeListener();
    ScopedUnitChangeListener(const ScopedUnitChangeListener&) = delete;
    ScopedUnitChangeListener& operator=(const ScopedUnitChangeListener&) = delete;

private:
    struct Link;
    std::shared_ptr<Link> link;
};
