// Scaled drawing about a point.
#include "ui/scaled_drawing.h"

#include "fonts/display_settings.h"
#include "graphics/bitmap_drawing.h"

// Scales the current drawing target for the guard's lifetime; dc_ stays null when nothing was set,
// so the destructor restores only what was replaced.
ScaledTransform::ScaledTransform(int cx, int cy)
{
    if (uiScaleFactor == 1.0F)
        return;
    dc_ = currentDrawContext();
    if (dc_ == nullptr)
        return;
    previous_ = dc_->setTransform(platform::Transform::scalingAbout(cx, cy, uiScaleFactor));
}

ScaledTransform::~ScaledTransform()
{
    if (dc_ != nullptr)
        dc_->setTransform(previous_);
}
