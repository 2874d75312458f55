// Where a drawing put its ink: the probe the drawing and text tests share.
#pragma once

#include <algorithm>

#include "platform/surface.h"

namespace zarvonne::test {

// The smallest rectangle (right and bottom exclusive) around every pixel that is not
// `background`; with none, the empty rectangle {width, height, 0, 0}.
inline platform::Rect paintedBox(const platform::Surface& s, platform::ColorRef background)
{
    platform::Rect box{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.colorAt(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace zarvonne::test
