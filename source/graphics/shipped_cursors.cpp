// The cursor files we ship.
#include "graphics/shipped_cursors.h"

#include <algorithm>

#include "graphics/cursor_table.h"

namespace {

// The order cursors fall back to the crosshair's picture; we ship each its own, on the same hot
// spot.
constexpr std::string_view kOwnPictures[] = {"assault", "bombard", "airBombard"};

}  // namespace

std::vector<ShippedCursorFile> shippedCursorFiles()
{
    std::vector<ShippedCursorFile> files;
    for (const CursorEntry& e : cursorEntries()) {
        const BuiltInCursor* builtIn = findBuiltInCursor(e.resource);
        if (builtIn == nullptr)
            continue;  // a system shape
        const bool own = std::find(std::begin(kOwnPictures), std::end(kOwnPictures), e.fileName) != std::end(kOwnPictures);
        files.push_back({e.fileName, own ? e.fileName : e.resource, builtIn->hotX, builtIn->hotY});
    }
    return files;
}

std::string shippedCursorPath(std::string_view fileName)
{
    return "Cursors/" + std::string(fileName) + ".cur";
}
