// Drawing a component's pictures scaled by the interface scale about a point: a guard that sets
// the world transform of the current drawing target and puts the previous one back when it ends,
// also when drawing is left by an exception.
#pragma once

#include "platform/transform.h"

namespace platform {
class DrawContext;
}

class ScaledTransform {
public:
    // Nothing changes at a scale of exactly 1.0 or without a drawing target. (cx, cy) maps to
    // itself; everything else is scaled about it. Guards do not nest.
    ScaledTransform(int cx, int cy);
    ~ScaledTransform();
    ScaledTransform(const ScaledTransform&) = delete;
    ScaledTransform& operator=(const ScaledTransform&) = delete;

private:
    platform::DrawContext* dc_ = nullptr;
    platform::Transform previous_;
};
