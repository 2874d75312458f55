// The picture cache: loading by name and view prefix, rescaling of pictures made for another
// view, the variants kept per view, and the registry that frees them all at once.
#include "graphics/bitmap_cache.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/data_file_lookup.h"
#include "graphics/pixel_adjust.h"
#include "options/picture_options.h"
#include "graphics/placeholder_sheets.h"
#include "graphics/view_metrics.h"
#include "base/game_host.h"
#include "base/text_helpers.h"
#include "platform/images.h"
#include "platform/masks.h"

PictureOptions pictureOptions;

namespace {

constexpr platform::ColorRef kWhite = platform::rgb(255, 255, 255);

// Never destroyed: pictures that are globals leave it while the program ends.
std::vector<UberBitmap*>& registry()
{
    static auto* entries = new std::vector<UberBitmap*>();
    return *entries;
}

// The decoded picture files, by what they were read with. Only pictures nothing writes into
// after the load are entered: the PNGs (a BMP's key colour is blackened for its mask).
struct DecodedPictures {
    std::unordered_map<std::string, std::weak_ptr<platform::Surface>> byKey;
    std::vector<BitmapHandle> held;  // while a SharedPictureScope lives
    int scopes = 0;
    long long decodes = 0;
};

// Never destroyed, like the registry.
DecodedPictures& decodedPictures()
{
    static auto* pictures = new DecodedPictures();
    return *pictures;
}

// The file and everything its loaded form depends on; empty when the file cannot be looked at.
std::string decodedKey(const std::string& path, bool opacity, int alpha)
{
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error)
        return {};
    const auto written = std::filesystem::last_write_time(path, error);
    if (error)
        return {};
    return printfText("%s|%ju|%lld|%d|%d|%d", path.c_str(), static_cast<std::uintmax_t>(bytes),
                      static_cast<long long>(written.time_since_epoch().count()), opacity ? alpha : 255,
                      pictureOptions.contrast, pictureOptions.brightness);
}

BitmapHandle sharedDecodedPicture(const std::string& key)
{
    if (key.empty())
        return nullptr;
    const auto& byKey = decodedPictures().byKey;
    const auto found = byKey.find(key);
    return found != byKey.end() ? found->second.lock() : nullptr;
}

void rememberDecodedPicture(const std::string& key, const BitmapHandle& picture)
{
    DecodedPictures& pictures = decodedPictures();
    if (key.empty() || picture == nullptr)
        return;
    // Entries whose pictures are gone are dropped now and then, so the table stays small.
    if (pictures.byKey.size() >= 4096)
        std::erase_if(pictures.byKey, [](const auto& entry) { return entry.second.expired(); });
    pictures.byKey[key] = picture;
    if (pictures.scopes > 0)
        pictures.held.push_back(picture);
}

void logGeneral(const std::string& line)
{
    gameHost().logLine("General  :", line);
}

// A handle as the trace and failure lines print it.
unsigned handleNumber(const BitmapHandle& handle)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle.get()) & 0xFFFFFFFFu);
}

// Nearest-pixel stretch: destination column i reads source column i * w / nw, rows likewise.
// Masks are stretched the same way, so a picture and its mask stay in step.
platform::Surface stretched(const platform::Surface& source, int width, int height)
{
    platform::Surface out(width, height, source.format());
    if (out.isNull() || source.isNull())
        return out;
    const auto stretchRows = [&](auto rowOf, auto rowOfSource) {
        for (int y = 0; y < height; ++y) {
            const int sy = static_cast<int>(static_cast<long long>(y) * source.height() / height);
            auto* to = rowOf(y);
            const auto* from = rowOfSource(sy);
            for (int x = 0; x < width; ++x)
                to[x] = from[static_cast<long long>(x) * source.width() / width];
        }
    };
    if (source.isMask())
        stretchRows([&](int y) { return out.row8(y); }, [&](int y) { return source.row8(y); });
    else
        stretchRows([&](int y) { return out.row(y); }, [&](int y) { return source.row(y); });
    return out;
}

void emptyImage(UberBitmapImage& image)
{
    image = UberBitmapImage{};
}

// Makes the mask of a loaded picture that carries no alpha.
void maskCurrent(UberBitmapImage& current)
{
    if (current.image != nullptr && !current.hasAlpha) {
        current.mask = std::make_shared<platform::Surface>(buildMask(*current.image));
        current.hasMask = true;
    } else {
        current.hasMask = false;
    }
}

}  // namespace

SharedPictureScope::SharedPictureScope()
{
    DecodedPictures& pictures = decodedPictures();
    if (pictures.scopes++ > 0)
        return;
    for (const UberBitmap* bitmap : registry()) {
        if (bitmap == nullptr)
            continue;
        pictures.held.push_back(bitmap->current.image);
        for (const UberBitmapImage& variant : bitmap->saved)
            pictures.held.push_back(variant.image);
    }
}

SharedPictureScope::~SharedPictureScope()
{
    DecodedPictures& pictures = decodedPictures();
    if (--pictures.scopes == 0) {
        pictures.held = {};
        return;
    }
    // An inner scope ends (a set-up within the start-up): what no picture took again goes now.
    std::erase_if(pictures.held, [](const BitmapHandle& picture) { return picture.use_count() == 1; });
}

long long decodedPictureFileCount()
{
    return decodedPictures().decodes;
}

std::string_view iconSetPrefix(int slot)
{
    return slot >= 0 && slot < viewModeCount ? viewMetricsTable[slot].prefix : std::string_view{};
}

int prefixToViewMode(std::string_view prefix)
{
    for (const ViewMetrics& view : viewMetricsTable)
        if (view.prefix == prefix)
            return view.mode;
    return 0;
}

int divisorForSlot(int slot)
{
    return slot >= 0 && slot < viewModeCount ? viewMetricsTable[slot].divisor : 2;
}

void registerBitmap(UberBitmap& bitmap)
{
    auto& entries = registry();
    if (std::find(entries.begin(), entries.end(), &bitmap) != entries.end())
        return;
    const auto freeEntry = std::find(entries.begin(), entries.end(), nullptr);
    if (freeEntry != entries.end())
        *freeEntry = &bitmap;
    else
        entries.push_back(&bitmap);
}

void disposeAllBitmaps()
{
    auto& entries = registry();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (*it != nullptr) {
            (*it)->disposeBitmaps();
            *it = nullptr;
        }
    }
    entries.clear();
}

int registeredBitmapCount()
{
    const auto& entries = registry();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](UberBitmap* b) { return b != nullptr; }));
}

platform::Surface buildMask(platform::Surface& image)
{
    platform::Surface mask = platform::buildMonoMask(image, kWhite);
    platform::blackenKey(image, kWhite);
    return mask;
}

void applyOpacityAndColour(platform::Surface& image, bool opacity, int alpha)
{
    const auto unchanged = [](int percent) { return percent <= 0 || percent == 100; };
    const int contrast = pictureOptions.contrast;
    const int brightness = pictureOptions.brightness;
    if (unchanged(contrast) && unchanged(brightness) && (!opacity || alpha == 255))
        return;
    if (opacity)
        applyOpacity(image, alpha);
    if (!unchanged(contrast) || !unchanged(brightness))
        adjustSaturationValue(image, contrast <= 0 ? 100 : contrast, brightness <= 0 ? 100 : brightness);
}

// ---- UberBitmap ----

void UberBitmap::forgetRegistration()
{
    for (UberBitmap*& entry : registry())
        if (entry == this)
            entry = nullptr;
}

void UberBitmap::trace(std::string_view operation, std::string_view name) const
{
    if (!traceOn)
        return;
    const std::string shown(name.empty() ? std::string_view(current.name) : name);
    logGeneral(printfText("UberBitmap : (%.*s) : (%08x) (%.*s) %s", static_cast<int>(operation.size()),
                          operation.data(), handleNumber(current.image),
                          static_cast<int>(iconSetPrefix(current.iconSet).size()),
                          iconSetPrefix(current.iconSet).data(), shown.c_str()));
}

void UberBitmap::Clone(int slot)
{
    trace("Clone");
    if (slot < 0 || slot >= kBitmapVariantCount)
        return;
    saved[slot] = current;
}

bool UberBitmap::Restore(int slot, bool force)
{
    if (slot < 0 || slot >= kBitmapVariantCount)
        return false;
    if (saved[slot].image == nullptr && !force)
        return false;
    current = saved[slot];
    trace("Restore");
    return true;
}

void UberBitmap::Delete(int slot)
{
    trace("Delete");
    if (slot >= 0 && slot < kBitmapVariantCount && saved[slot].image != nullptr)
        emptyImage(saved[slot]);
    emptyImage(current);
}

void UberBitmap::disposeBitmaps()
{
    trace("disposeBitmaps");
    for (UberBitmapImage& variant : saved) {
        variant.image.reset();
        variant.mask.reset();
    }
    emptyImage(current);
}

void UberBitmap::deleteCurrentImage()
{
    current.image.reset();
    current.mask.reset();
}

void UberBitmap::copyBitmapFrom(const UberBitmap& other)
{
    current = other.current;
    std::copy(std::begin(other.saved), std::end(other.saved), std::begin(saved));
    traceOn = other.traceOn;
}

void UberBitmap::Make(std::string_view name, std::string_view prefix, bool reuse, bool plainHalf)
{
    trace("Make", name);
    const int slot = prefixToViewMode(prefix);
    if (saved[slot].image != nullptr) {
        current = saved[slot];
        trace("Restore");
    }
    // The slot's variant made since the data-file index was last emptied is still good: the
    // index and the variants are emptied together when the graphics set changes. A variant
    // rescaled from another view's file is known by that file.
    if (saved[slot].image != nullptr && reuse &&
        (current.name == kPlaceholderName || hasBitmapFile(name, prefix) || hasBitmapFile(name, "") ||
         hasBitmapFile(name, "s_")))
        return;

    registerBitmap(*this);
    Delete(slot);
    bool scaledSource = false;
    LoadBitmap(name, prefix, &scaledSource, false, 255);
    if (scaledSource && current.image != nullptr) {
        if (prefix == "h_" || prefix == "s_") {
            MakeScaled(divisorForSlot(slot), slot, prefix == "h_" || plainHalf);
            return;
        }
        // The other views start from the 2d Small picture.
        deleteCurrentImage();
        bool smallScaled = false;
        LoadBitmap(name, "s_", &smallScaled, false, 255);
        current.iconSet = slot;
        if (prefix == "t_" || prefix == "u_") {
            // Only the 2d Large picture exists: shrink it to 2d Small size first.
            if (smallScaled && current.image != nullptr)
                MakeScaled(divisorForSlot(1), slot, false);
            MakeScaled(divisorForSlot(slot) / 2, slot, false);
            return;
        }
    }
    if (current.image == nullptr) {
        logGeneral(printfText("UberBitmap : %.*s (%s) : (%08x)", static_cast<int>(name.size()), name.data(),
                              current.name.c_str(), 0u));
        const SheetLayout* layout = findSheetLayout(name);
        if (layout != nullptr) {
            platform::Surface sheet = buildPlaceholderSheet(*layout, slot);
            if (!sheet.isNull()) {
                current.width = sheet.width();
                current.height = sheet.height();
                current.hasAlpha = layout->format == ArtFormat::Png;
                current.image = std::make_shared<platform::Surface>(std::move(sheet));
                current.name = std::string(kPlaceholderName);
                current.iconSet = slot;
            }
        }
    }
    maskCurrent(current);
    convertToDeviceBitmap();
    Clone(slot);
}

bool UberBitmap::MakeScaled(int divisor, int slot, bool plain)
{
    trace("Make Scaled");
    if (current.image == nullptr || divisor <= 0)
        return false;
    const int w = current.image->width();
    const int h = current.image->height();
    int width = w * 2 / divisor;
    int height = h * 2 / divisor;
    if (!plain && (divisor == 4 || divisor == 8)) {
        // The hex boxes' own ratios: 51 x 44 to 27 x 24 (to 14 x 13 and 7 x 6 below that).
        const int e = divisor == 4 ? 13 : 6;
        width = w * (e + 1) / 27;
        height = h * e / 24;
    }
    platform::Surface scaled = stretched(*current.image, std::max(width, 1), std::max(height, 1));
    if (scaled.isNull())
        return false;
    current.image = std::make_shared<platform::Surface>(std::move(scaled));
    if (current.mask != nullptr) {
        // A masked picture has had its white key blackened: a mask made again from the scaled
        // picture would find no white and cover the whole cell, so the mask is scaled with it.
        current.mask = std::make_shared<platform::Surface>(stretched(*current.mask, current.image->width(),
                                                                     current.image->height()));
        current.hasMask = true;
    } else {
        maskCurrent(current);
    }
    convertToDeviceBitmap();
    current.width = current.image->width();
    current.height = current.image->height();
    current.iconSet = slot;
    Clone(slot);
    return true;
}

void UberBitmap::LoadFile(std::string_view name, bool opacity, int alpha)
{
    trace("LoadFile", name);
    if (current.image != nullptr) {
        if (hasBitmapFile(name, ""))
            return;
        deleteCurrentImage();
    }
    LoadBitmap(name, "", nullptr, opacity, alpha);
}

BitmapHandle UberBitmap::LoadBitmap(std::string_view name, std::string_view prefix, bool* scaledSource, bool opacity,
                                    int alpha)
{
    trace("LoadBitmap", name);
    if (scaledSource != nullptr)
        *scaledSource = false;
    current.hasAlpha = false;
    current.iconSet = prefixToViewMode(prefix);
    const DataFileResult bmp = findDataFile(std::string(name) + ".bmp", prefix);
    const DataFileResult png = findDataFile(std::string(name) + ".png", prefix);
    current.name = bmp.path;
    if (!bmp.found && !png.found) {
        current.image.reset();
        return nullptr;
    }
    // A PNG wins ties; with "PNGSupport" 0 a found PNG wins over any BMP.
    int limit = bmp.folderIndex;
    if (pictureOptions.pngSupport == 0)
        limit = bmp.found ? png.folderIndex + 1 : bmp.folderIndex;
    const bool usePng = png.found && png.folderIndex <= limit;
    const DataFileResult& file = usePng ? png : bmp;
    if (scaledSource != nullptr)
        *scaledSource = file.prefixMissing;
    current.name = file.path;
    current.hasAlpha = usePng;

    // A PNG is never written into after its load, so one decoded form serves every picture of it.
    const std::string key = usePng ? decodedKey(file.path, opacity, alpha) : std::string();
    if (BitmapHandle shared = sharedDecodedPicture(key)) {
        current.width = shared->width();
        current.height = shared->height();
        current.image = std::move(shared);
        return current.image;
    }
    platform::Surface picture;
    std::string error;
    platform::ImageLoadOptions options;
    options.maxSide = kMaxPictureSide;
    ++decodedPictures().decodes;
    if (!platform::loadImage(file.path, picture, options, &error)) {
        // A damaged or hostile file: the picture stays empty and drawing skips it.
        logGeneral(printfText("UberBitmap : unreadable picture %s: %s", file.path.c_str(), error.c_str()));
        current.image.reset();
        current.hasAlpha = false;
        return nullptr;
    }
    applyOpacityAndColour(picture, opacity, alpha);
    current.width = picture.width();
    current.height = picture.height();
    current.image = std::make_shared<platform::Surface>(std::move(picture));
    rememberDecodedPicture(key, current.image);
    convertToDeviceBitmap();
    return current.image;
}

bool UberBitmap::resizeBitmap(int width, int height)
{
    bool done = false;
    if (current.image != nullptr && width > 0 && height > 0) {
        platform::Surface resized = stretched(*current.image, width, height);
        if (!resized.isNull()) {
            current.image = std::make_shared<platform::Surface>(std::move(resized));
            if (current.mask != nullptr)
                current.mask = std::make_shared<platform::Surface>(stretched(*current.mask, width, height));
            done = true;
        }
    }
    current.width = width;
    current.height = height;
    registerBitmap(*this);
    trace("Clone");
    saved[0] = current;
    return done;
}
