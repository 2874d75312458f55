// One configured font: its settings, the platform fonts built from them, its colour choice,
// cached text measures, and text drawing with outline and drop shadow.
#pragma once

#include "platform/color.h"
#include "platform/draw_context.h"
#include "platform/fonts.h"
#include "platform/geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The variable holding the drawing context that fonts draw through. Fonts keep a pointer to the
// variable, not to a context, so they follow when the program switches its drawing target.
using DrawTargetHolder = platform::DrawContext* const*;

// Colour kinds of a font without a text colour of its own.
enum FontColorKind : int { kGoldText = 0, kRedText = 1, kSilverText = 2 };

// Height variants: the map's small views (1 and 3) draw at half height, the huge view (5) at
// double height, everything else at the configured height.
inline constexpr int kHalfHeightVariants[] = {1, 3};
inline constexpr int kDoubleHeightVariant = 5;

// Texts shorter than this are kept in the text-extent cache.
inline constexpr std::size_t kCachedTextLimit = 100;
// Longest text, in UTF-16 units, that is measured or drawn.
inline constexpr std::size_t kMaxDrawnTextUnits = 8000;

// The values of one font section, already converted and range-checked.
struct FontSettings {
    std::string typeface;  // cut to 31 bytes at a whole character when applied
    std::int32_t Size = 0;
    std::int32_t Weight = 0;
    std::int32_t Spacing = 0;
    std::int32_t LineSpacing = 0;
    std::int32_t HeightOverride = 0;
    std::int32_t WidthOverride = 0;
    std::int32_t OffsetXOverride = 0;
    std::int32_t OffsetYOverride = 0;
    bool Background = false;
    std::int32_t OutlineWidth = 0;
    std::int32_t DropShadowSize = 0;
    platform::ColorRef DropShadowColor = 0;
    bool windowsFont = true;
    platform::ColorRef BackColor = 0;
    platform::ColorRef OutlineColor = 0;
    platform::ColorRef GoldColor = 0;
    platform::ColorRef SilverColor = 0;
    platform::ColorRef RedColor = 0;
    // None: the font keeps the colour (and the own-colour flag) it had.
    std::optional<platform::ColorRef> TextColor;
    std::optional<platform::ColorRef> AlternateTextColor;
};

// A font revision no font has had yet.
std::uint64_t nextFontRevision();

// Points to pixels at 96 dots per inch, rounded to the nearest as Windows' MulDiv rounds.
int pointsToPixels(int points);

// A configured font. The settings are public: the font editors change them in place and call
// configure again. The platform fonts are made when the font is configured, never during static
// initialisation, and must be released (releaseFonts) before the toolkit shuts down.
class GameFont {
public:
    GameFont();
    ~GameFont();
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    // Takes every setting, builds the full-height font (the half and double ones follow on first
    // use) and its metrics. A face the machine lacks is drawn with the bundled face; the first
    // substitution of each face is written to the log.
    void configure(const FontSettings& settings);
    bool isWindowsFont() const { return windowsFont; }

    // The colour the font draws text of this kind in: its own (or alternate) text colour when
    // it has one, otherwise silver, red or gold by kind.
    platform::ColorRef textColorFor(int colorKind) const;
    // Sets that colour as the target's text colour; returns (and keeps) the previous one.
    platform::ColorRef applyTextColor(int colorKind);
    // Opaque on BackColor when the font's Background is on or the caller asks, else transparent;
    // the previous mode and colour are kept. Returns the background colour kept.
    platform::ColorRef setBackgroundMode(bool backgroundRequest);

    // Selects the font of the height variant into the target, then the colour and background.
    void select(int colorKind, bool backgroundRequest, int heightVariant);
    void selectPlain(int heightVariant) { select(kGoldText, false, heightVariant); }
    // Puts back the target's background mode, background colour, text colour and font.
    void restoreDc();

    // Width and height of a UTF-8 text in the height variant, Spacing included; the height is
    // HeightOverride when set. Texts under 100 bytes are cached while a game is in play.
    platform::Size measureString(std::string_view utf8, int heightVariant);
    // With the configured font: the measured width (length -1) or length cells, by the line
    // height. With the 8 x 8 bitmap font: 8 pixels per character by 8.
    platform::Size textExtent(std::string_view utf8, int length, int heightVariant);
    // Draws at (x, y) plus the offsets: a pending opaque pass, the outline at the four diagonal
    // offsets, the drop shadow, then the text. False when nothing could be drawn.
    bool drawString(int x, int y, std::string_view utf8);

    void clearTextCache();
    // Drops the platform fonts, forgets the target, empties the cache. Safe to repeat.
    void releaseGdiFonts();

    // The target context, or null.
    platform::DrawContext* target() const { return drawDc != nullptr ? *drawDc : nullptr; }
    // The font of a height variant, made on first use.
    const platform::Font& fontForVariant(int heightVariant);

    struct CacheKey {
        std::string text;
        int heightVariant = 0;
        friend bool operator==(const CacheKey&, const CacheKey&) = default;
    };
    struct CacheKeyHash {
        std::size_t operator()(const CacheKey& k) const;
    };
    using TextExtentCache = std::unordered_map<CacheKey, platform::Size, CacheKeyHash>;
    static constexpr std::size_t kInitialCacheBuckets = 8;

    // ----- State, in the order the configuration describes it. -----
    DrawTargetHolder drawDc = nullptr;
    platform::FontSpec logFont;  // face, height (negative: character height in pixels), weight
    std::int32_t Size = 0;
    std::int32_t Weight = 0;
    std::int32_t Spacing = 0;
    std::int32_t LineSpacing = 0;
    std::int32_t HeightOverride = 0;
    std::int32_t WidthOverride = 0;
    std::int32_t OffsetXOverride = 0;
    std::int32_t OffsetYOverride = 0;
    bool Background = false;
    bool opaqueBackground = false;  // the next drawString starts with an opaque pass
    std::int32_t OutlineWidth = 0;
    std::int32_t DropShadowSize = 0;
    platform::ColorRef DropShadowColor = 0;
    bool hasTextColor = false;  // set by a load that found a text colour; never cleared by one
    platform::ColorRef GoldColor = 0;
    platform::ColorRef SilverColor = 0;
    platform::ColorRef RedColor = 0;
    platform::ColorRef TextColor = 0;
    platform::ColorRef AlternateTextColor = 0;
    platform::ColorRef BackColor = 0;
    platform::ColorRef OutlineColor = 0;
    char typeface[32] = {};
    char sectionName[32] = {};
    char displayName[32] = {};
    platform::Font halfHeightFont;
    platform::Font fullHeightFont;
    platform::Font doubleHeightFont;
    platform::Font savedFont;
    platform::ColorRef savedTextColor = 0;
    platform::ColorRef savedBackColor = 0;
    platform::BackgroundMode savedBackMode = platform::BackgroundMode::Opaque;
    double charWidth = 0;
    double lineHeight = 0;
    double internalLeading = 0;
    bool windowsFont = true;
    bool useAlternateTextColor = false;  // set by a text component around one drawing call
    TextExtentCache textExtentCache;
    // New at every configuration and release, never used by another font: a size measured with
    // an older revision is stale.
    std::uint64_t revision = 0;
};
