// Keeps a drawing context's clip for the length of a scope and gives it back at its end, so a
// layer can narrow the clip without undoing its caller's.
#pragma once

#include <optional>

#include "graphics/bitmap_drawing.h"
#include "graphics/screen_buffers.h"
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

// A map drawing pass for one overlay, clipped to the map view for its length; `dc` is null when
// there is nothing to draw into.
class ClippedMapPass {
public:
    ClippedMapPass() : dc_(currentDrawContext())
    {
        if (dc_ != nullptr) {
            clip_.emplace(*dc_);
            clip_->clipToMapBuffer();
        }
    }
    platform::DrawContext* dc() const { return dc_; }

private:
    MapDrawPass pass_;  // opened first: the context is the pass's
    platform::DrawContext* dc_;
    std::optional<ClipScope> clip_;
};
