// Keeps a drawing context's clip for the length of a scope and gives it back at its end, so a
// layer can narrow the clip without undoing its caller's.
#pragma once

#include "graphics/screen_layout.h"
#include "platform/draw_context.h"
#include "platform/region.h"

class ClipScope {
public:
    explicit ClipScope(platform::DrawContext& dc) : dc_(dc), hadClip_(dc.hasClip()), saved_(dc.clipRegion()) {}
    ~ClipScope()
    {
        if (hadClip_)
            dc_.setClipRegion(saved_);
        else
            dc_.clearClip();
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // The clip the scope began with (the whole surface when there was none).
    const platform::Region& callerClip() const { return saved_; }
    // The caller's clip cut to the map view's part of the map back buffer.
    void clipToMapBuffer()
    {
        dc_.setClipRegion(saved_.intersected(
            platform::Rect::fromSize(mapBufferRect.x, mapBufferRect.y, mapBufferRect.width, mapBufferRect.height)));
    }

private:
    platform::DrawContext& dc_;
    bool hadClip_;
    platform::Region saved_;
};
