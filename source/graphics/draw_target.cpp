// Where drawing draws.
#include "graphics/draw_target.h"

constinit DrawContext* drawTargetDc = nullptr;
constinit DrawContext** currentDrawDc = initialDrawDc();
