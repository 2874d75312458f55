// A picture of the program: the image that drawing uses, the variants cached per map view, and
// the base name its loaders look the picture file up by.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Surface;
}

// A loaded picture or mask; null while nothing is loaded. Shared, so the image in use and the
// cached variant it was taken from hold the same picture.
using BitmapHandle = std::shared_ptr<platform::Surface>;

// One variant per map view mode (2d Large, 2d Small, 3d Large, 3d Small, 2d Tiny, 2d Huge,
// 2d Ultra Tiny).
inline constexpr int kBitmapVariantCount = 7;

// One image slot.
struct UberBitmapImage {
    BitmapHandle image;
    BitmapHandle mask;       // white where the picture is transparent
    bool hasAlpha = false;   // drawn by alpha blending
    bool hasMask = false;
    int width = 0;
    int height = 0;
    int iconSet = 0;         // the view-mode variant the image was made for
    std::string name;        // the file the image was read from; empty while nothing is loaded
};

// Standard bitmaps live for the whole process as globals. Their constructors touch nothing but
// their own members, so the globals are constant-initialized: complete before any code runs and
// independent of the order of static initialization. clang 14 cannot evaluate the standard
// library's std::string in a constant expression, so there the check is left out (the objects
// are still safe to initialize in any order).
#if defined(__clang__)
#define STANDARD_BITMAP_CONSTINIT
#else
#define STANDARD_BITMAP_CONSTINIT constinit
#endif

class UberBitmap {
public:
    constexpr UberBitmap() = default;
    // `baseName`: the picture file's name without folder, prefix or extension; a string literal.
    constexpr explicit UberBitmap(const char* baseName) : baseName_(baseName) {}
    // A picture going away leaves the registry (pictures made for one operation are locals).
    ~UberBitmap() { forgetRegistration(); }
    UberBitmap(const UberBitmap&) = delete;
    UberBitmap& operator=(const UberBitmap&) = delete;

    // The name the loaders pass (the variant prefix goes in front); "" for composed pictures.
    const char* baseName() const { return baseName_ != nullptr ? baseName_ : ""; }

    bool hasImage() const { return current.image != nullptr; }
    // The file the current image was read from; empty until a loader has loaded it.
    const std::string& name() const { return current.name; }
    int width() const { return current.width; }
    int height() const { return current.height; }

    // ---- The cache of variants (bitmap_cache.cpp) ----
    // saved[slot] = current.
    void Clone(int slot);
    // current = saved[slot]; false (nothing changed) when that slot is empty and not forced.
    bool Restore(int slot, bool force = false);
    // Frees the slot's picture and empties current.
    void Delete(int slot);
    // The picture `name` for a view prefix: restored from its variant, or read (and rescaled
    // when only another view's file exists), masked or with alpha, and kept in the variant. A
    // picture in no folder leaves a log line and, for a sheet of the layout table, its
    // placeholder.
    void Make(std::string_view name, std::string_view prefix, bool reuse = true, bool plainHalf = false);
    // Scales current to the slot's size (see the rules in bitmap_cache.cpp) and keeps it there.
    bool MakeScaled(int divisor, int slot, bool plain);
    // A full-screen picture without prefix or mask, with constant opacity; not kept in a variant.
    void LoadFile(std::string_view name, bool opacity, int alpha);
    // Reads the picture for the prefix into current; `scaledSource` tells that the file found
    // was made for another view. Null when no readable file was found.
    BitmapHandle LoadBitmap(std::string_view name, std::string_view prefix, bool* scaledSource, bool opacity,
                            int alpha);
    // Frees every variant and empties current.
    void disposeBitmaps();
    void deleteCurrentImage();
    // Shares the other picture's variants.
    void copyBitmapFrom(const UberBitmap& other);
    // Stretches current to a new size and keeps it as the 2d Large variant.
    bool resizeBitmap(int width, int height);
    // The drawing surfaces are already in the screen's format: nothing to convert.
    bool convertToDeviceBitmap() { return false; }
    // Writes the trace line when traceOn.
    void trace(std::string_view operation, std::string_view name = {}) const;

    UberBitmapImage current;                     // the image that drawing uses
    UberBitmapImage saved[kBitmapVariantCount];  // the cached variants, by view mode
    bool traceOn = false;                        // trace every operation to the text log

private:
    void forgetRegistration();

    const char* baseName_ = nullptr;
};
