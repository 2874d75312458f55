// A panel's attachment to the unit-change notices of the model for as long as the panel lives.
#pragma once

#include <functional>
#include <memory>

class ScopedUnitChangeListener {
public:
    explicit ScopedUnitChangeListener(std::function<void(int unitIndex)> callback);
    ~ScopedUnitChangeListener();
    ScopedUnitChangeListener(const ScopedUnitChangeListener&) = delete;
    ScopedUnitChangeListener& operator=(const ScopedUnitChangeListener&) = delete;

private:
    std::shared_ptr<std::function<void(int)>> callback_;
};
