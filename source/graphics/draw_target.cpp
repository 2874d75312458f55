// Where map drawing draws.
#include "graphics/draw_target.h"

constinit DrawContext* mapDrawDc = nullptr;
constinit DrawContext** currentDrawDc = initialDrawDc();
