// A drawing target for the dialog benchmarks that need no window: the fonts loaded and the
// program's drawing pointed at a surface of the frame's size for the life of the object.
#pragma once

#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/screen_layout.h"
#include "platform/draw_context.h"
#include "platform/draw_target.h"
#include "platform/platform_app.h"
#include "platform/surface.h"

#include <cstdlib>

struct BenchSurface {
    BenchSurface(int width, int height) : surface(width, height)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        setFontsIniFolder({});
        loadFontSettings();
        screenSize = LayoutSize{width, height};
        saved = drawTargetDc;
        drawTargetDc = &dc;
    }
    ~BenchSurface()
    {
        drawTargetDc = saved;
        releaseFonts();
    }
    BenchSurface(const BenchSurface&) = delete;
    BenchSurface& operator=(const BenchSurface&) = delete;

    platform::Surface surface;
    platform::DrawContext dc{&surface};
    DrawContext* saved = nullptr;
};
