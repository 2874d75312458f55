// The running program's window as pictures: the frame its message loop shows for a present a step
// posted, and what the slower plain paths show (the screen composed whole, or the map and every
// dialog drawn again first), so that a quicker step is compared with them pixel for pixel.
#pragma once

#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "graphics/shell_hooks.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "platform/main_window.h"
#include "platform/surface.h"
#include "ui/dialog_services.h"

#include <cstddef>
#include <vector>

namespace window_frames {

inline std::vector<platform::Pixel> windowPicture()
{
    const platform::WindowPixels w = platform::windowPixels(mainWindow);
    std::vector<platform::Pixel> picture;
    picture.reserve(static_cast<std::size_t>(w.width) * static_cast<std::size_t>(w.height));
    for (int y = 0; y < w.height; ++y) {
        const auto* row = reinterpret_cast<const platform::Pixel*>(reinterpret_cast<const char*>(w.pixels) +
                                                                    static_cast<std::ptrdiff_t>(y) * w.strideBytes);
        picture.insert(picture.end(), row, row + w.width);
    }
    return picture;
}

// What the window shows once its loop has handled the present the last step posted.
inline std::vector<platform::Pixel> shownFrame()
{
    copyScreenToWindow(false, true);
    return windowPicture();
}

// The screen composed whole from the pictures as they stand, and copied to the window.
inline std::vector<platform::Pixel> wholeComposition()
{
    presentScreen(false, true);
    copyScreenToWindow(true, true);
    return windowPicture();
}

// The map drawn whole, every dialog drawn again over it, then the screen composed whole.
inline std::vector<platform::Pixel> plainRedraw()
{
    redrawMap(kRedrawAll);
    if (screenLayout.screenLayoutReady != 0)
        redrawMicroviewViewRect();
    shell_hook::refreshNonModalDialogs(false);
    refreshTopDialog();
    return wholeComposition();
}

// -1 when the two differ in size.
inline int differingPixels(const std::vector<platform::Pixel>& a, const std::vector<platform::Pixel>& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

}  // namespace window_frames
