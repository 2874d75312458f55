// The status line of the map-side panels.
#include "panels/status_line.h"

// Constant-initialized, so it holds its value before any other global is set up.
constinit DrawContext** statusLineDrawDc = initialDrawDc();

PanelButtonDrawing& panelButtonDrawing()
{
    static PanelButtonDrawing drawing;
    return drawing;
}
