// The cursor files we ship in "Graphics/Cursors": one for every cursor table entry that has a
// picture rather than a system shape, under the entry's replacement name, so the cursor loader
// finds them by folder rank like any replacement (a player's own file in "Graphics Override"
// still wins). Shared by the art generator and the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ShippedCursorFile {
    std::string_view fileName;  // the entry's replacement name
    std::string_view picture;   // what it shows: the built-in picture, or the order's own
    int hotX;
    int hotY;
};

// In table order.
std::vector<ShippedCursorFile> shippedCursorFiles();
// "Cursors/<fileName>.cur", relative to the "Graphics" folder.
std::string shippedCursorPath(std::string_view fileName);
