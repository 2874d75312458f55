// Where drawing draws.
#include "platform/draw_target.h"

constinit DrawContext* drawTargetDc = nullptr;
constinit DrawContext** currentDrawDc = initialDrawDc();
