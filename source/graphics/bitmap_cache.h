// The picture cache: the registry of every picture made, the view prefixes and their scale, the
// mask of a white-keyed picture. The per-picture operations are members of UberBitmap.
#pragma once

#include <string_view>

#include "graphics/uber_bitmap.h"
#include "platform/surface.h"

// Longest side of a picture file the program reads; larger ones are refused unread.
inline constexpr int kMaxPictureSide = 16384;
// The name a picture carries while its file is missing and the layout's placeholder stands in.
inline constexpr std::string_view kPlaceholderName = "placeholder";

// The file prefix of a view slot ("" for 2d Large and anything outside 0..6), and the slot of a
// prefix (whole-string match; any other prefix gives 0).
std::string_view iconSetPrefix(int slot);
int prefixToViewMode(std::string_view prefix);
// How many times smaller than the 2d Huge picture a slot's pictures are (2 outside 0..6).
int divisorForSlot(int slot);

// Enters a picture once in the registry that disposeAllBitmaps walks. The registry grows as
// needed: every picture made is disposed with the others.
void registerBitmap(UberBitmap& bitmap);
// Frees the variants of every registered picture, newest first, and empties the registry.
void disposeAllBitmaps();
int registeredBitmapCount();

// While one lives, every picture file decoded stays held, and so do the pictures held when the
// first one began: a set-up that empties the picture sets and loads them again takes each file it
// already decoded (same path, size and time, same opacity and colour options) instead of decoding
// it again. What was not taken again is freed when a scope ends. Outside a scope a file decoded
// while another picture still holds it is shared as well.
class SharedPictureScope {
public:
    SharedPictureScope();
    ~SharedPictureScope();
    SharedPictureScope(const SharedPictureScope&) = delete;
    SharedPictureScope& operator=(const SharedPictureScope&) = delete;
};
// How many picture files were decoded since the program began (shared ones are not counted).
long long decodedPictureFileCount();

// The mask of a picture whose pure white is transparent: white there, black elsewhere. The
// picture's white pixels are made black, so it can be painted over the mask's cut-out.
platform::Surface buildMask(platform::Surface& image);

// Opacity for the plaques and the player's brightness and colour strength, on a freshly loaded
// picture.
void applyOpacityAndColour(platform::Surface& image, bool opacity, int alpha);
