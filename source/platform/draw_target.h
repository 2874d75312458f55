// Where drawing draws: the drawing context in use, reached through one pointer so that the same
// drawing code can target the screen drawing buffer, the map back buffer or a dialog's picture.
#pragma once

namespace platform {
class DrawContext;
}
using DrawContext = platform::DrawContext;

// The context of the screen drawing buffer; null until the buffers exist. Map drawing passes and
// dialogs put another context here for a while and put this one back.
extern DrawContext* drawTargetDc;
// The variable that drawing reads its context from; points at drawTargetDc.
extern DrawContext** currentDrawDc;

// The value currentDrawDc starts with, for the globals that start where drawing starts.
constexpr DrawContext** initialDrawDc() { return &drawTargetDc; }
