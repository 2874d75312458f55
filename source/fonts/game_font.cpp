// One configured font: building, colour choice, cached measuring and drawing with effects.
#include "fonts/game_font.h"

#include "fonts/face_substitutes.h"

#include "fonts/display_settings.h"
#include "base/game_host.h"
#include "model/program_state.h"
#include "base/text_conversion.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

namespace {

constexpr std::string_view kStartLog = "Start    :";

// UTF-16 units of a valid UTF-8 text: characters past U+FFFF take two.
std::size_t utf16Length(std::string_view utf8)
{
    // Each byte that is not a continuation byte starts a character and counts one unit; a lead
    // byte from 0xF0 up starts a four-byte character and adds its second. So a two-byte letter
    // gives 1 and a four-byte symbol gives 2.
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80)
            ++units;
        if (c >= 0xF0)
            ++units;
    }
    return units;
}

bool drawableText(std::string_view utf8)
{
    // The validity test has to come first, because the unit count only holds for well-formed
    // UTF-8.
    return isValidUtf8(utf8) && utf16Length(utf8) <= kMaxDrawnTextUnits;
}

// Each missing face is reported once per run, however many fonts ask for it.
void reportSubstitution(const platform::Font& font)
{
    static std::set<std::string> reported;
    if (font.isNull() || !font.usesFallbackFace())
        return;
    const std::string wanted = font.spec().face;
    if (!reported.insert(wanted).second)
        return;
    gameHost().logLine(kStartLog, "Font \"" + wanted + "\" is not installed; drawing with \"" + font.actualFace()
                                      + "\" instead");
}

}  // namespace

std::uint64_t nextFontRevision()
{
    // Zero is never handed out: the first call returns 1. The atomic counter keeps the numbers
    // distinct even when calls come from several threads.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

int pointsToPixels(int points)
{
    // MulDiv(points, 96, 72): the exact quotient rounded half away from zero.
    const long long product = static_cast<long long>(points) * 96;
    // Half the divisor is added to the magnitude before the truncating division, and the sign goes
    // back on afterwards. 11 points: 1056 + 36 = 1092, divided by 72 gives 15; -11 gives -15.
    const long long rounded = (std::llabs(product) + 36) / 72;
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

std::size_t GameFont::CacheKeyHash::operator()(const CacheKey& k) const
{
    // Variant 0 leaves the text's hash as it is; any other variant mixes in a widely spread
    // number, so one text measured at several heights does not pile up in one bucket.
    return std::hash<std::string>{}(k.text) ^ (static_cast<std::size_t>(k.heightVariant) * 0x9E3779B97F4A7C15ull);
}

GameFont::GameFont()
    : textExtentCache(kInitialCacheBuckets), revision(nextFontRevision())
{
}

GameFont::~GameFont()
{
    releaseGdiFonts();
}

void GameFont::configure(const FontSettings& s)
{
    // A new revision marks every size measured under the former settings as stale.
    revision = nextFontRevision();
    Size = s.Size;
    Weight = s.Weight;
    Spacing = s.Spacing;
    LineSpacing = s.LineSpacing;
    HeightOverride = s.HeightOverride;
    WidthOverride = s.WidthOverride;
    OffsetXOverride = s.OffsetXOverride;
    OffsetYOverride = s.OffsetYOverride;
    Background = s.Background;
    OutlineWidth = s.OutlineWidth;
    DropShadowSize = s.DropShadowSize;
    DropShadowColor = s.DropShadowColor;
    windowsFont = s.windowsFont;
    BackColor = s.BackColor;
    OutlineColor = s.OutlineColor;
    GoldColor = s.GoldColor;
    SilverColor = s.SilverColor;
    RedColor = s.RedColor;
    // Either colour being present turns the own-colour flag on, and from then on textColorFor
    // ignores the colour kind. An absent colour leaves the earlier value in place.
    if (s.TextColor) {
        TextColor = *s.TextColor;
        hasTextColor = true;
    }
    if (s.AlternateTextColor) {
        AlternateTextColor = *s.AlternateTextColor;
        hasTextColor = true;
    }
    // This copy must precede chooseFace, which reads the member and not the settings' own string.
    copyUtf8Cut(typeface, sizeof typeface, s.typeface);

    // The face kept and saved is cut as it is drawn; faces Linux lacks are drawn with free
    // substitutes.
    const FaceChoice face = chooseFace(typeface, Weight);
    logFont.face = face.family;
    // The minus sign asks for a character height rather than a cell height: Size 12 gives -16.
    logFont.height = -pointsToPixels(Size);
    logFont.weight = face.weight;
    logFont.italic = face.italic;
    fullHeightFont = platform::Font::create(logFont);
    // Emptying these two makes fontForVariant derive them again from the new full-height font;
    // otherwise they would go on drawing the previous face.
    halfHeightFont = platform::Font();
    doubleHeightFont = platform::Font();
    reportSubstitution(fullHeightFont);

    if (!windowsFont) {
        // The 8 x 8 bitmap font.
        charWidth = 8.0;
        lineHeight = 8.0;
        internalLeading = 0.0;
        return;
    }
    const platform::TextMetrics tm = fullHeightFont.metrics();
    const int xWidth = fullHeightFont.textExtent("x").width;
    // WidthOverride replaces the whole sum, Spacing included. Without it, an "x" 7 wide, an
    // average of 6 and a Spacing of 1 give 8.
    charWidth = WidthOverride != 0 ? WidthOverride : std::max(xWidth, tm.averageCharWidth) + Spacing;
    // The space inside the cell above the letters is left out: a height of 16 with 3 of internal
    // leading gives lines of 13.
    lineHeight = HeightOverride != 0 ? HeightOverride : tm.height - tm.internalLeading;
    internalLeading = tm.internalLeading;
}

platform::ColorRef GameFont::textColorFor(int colorKind) const
{
    if (hasTextColor)
        return useAlternateTextColor ? AlternateTextColor : TextColor;
    switch (colorKind) {
    case kSilverText:
        return SilverColor;
    case kRedText:
        return RedColor;
    // Any unknown kind is drawn in gold too.
    default:
        return GoldColor;
    }
}

platform::ColorRef GameFont::applyTextColor(int colorKind)
{
    platform::DrawContext* dc = target();
    if (dc == nullptr)
        return savedTextColor;
    // The colour that was in force is kept for restoreDc.
    savedTextColor = dc->setTextColor(textColorFor(colorKind));
    return savedTextColor;
}

platform::ColorRef GameFont::setBackgroundMode(bool backgroundRequest)
{
    // Besides choosing the mode here, this flag tells the next drawString to begin with its opaque
    // pass.
    opaqueBackground = Background || backgroundRequest;
    platform::DrawContext* dc = target();
    if (dc == nullptr)
        return savedBackColor;
    if (opaqueBackground) {
        savedBackMode = dc->setBackgroundMode(platform::BackgroundMode::Opaque);
        savedBackColor = dc->setBackgroundColor(BackColor);
    } else {
        savedBackMode = dc->setBackgroundMode(platform::BackgroundMode::Transparent);
        // The colour is not changed in this branch, but it is still read so that restoreDc has the
        // right one to put back.
        savedBackColor = dc->backgroundColor();
    }
    return savedBackColor;
}

// The half and double fonts are built on first request from the full one. With a height of -16
// they get -8 and -32; an odd height loses its half, -13 giving -6.
const platform::Font& GameFont::fontForVariant(int heightVariant)
{
    if (fullHeightFont.isNull())
        return fullHeightFont;  // never configured: the context's default font
    if (std::find(std::begin(kHalfHeightVariants), std::end(kHalfHeightVariants), heightVariant)
        != std::end(kHalfHeightVariants)) {
        if (halfHeightFont.isNull())
            halfHeightFont = fullHeightFont.withHeight(logFont.height / 2);
        return halfHeightFont;
    }
    if (heightVariant == kDoubleHeightVariant) {
        if (doubleHeightFont.isNull())
            doubleHeightFont = fullHeightFont.withHeight(logFont.height * 2);
        return doubleHeightFont;
    }
    return fullHeightFont;
}

void GameFont::select(int colorKind, bool backgroundRequest, int heightVariant)
{
    platform::DrawContext* dc = target();
    if (dc == nullptr)
        return;
    // There is one set of saved values, not a stack. Each select needs its restoreDc before the
    // next select on this font, or the target's original font, colours and mode are overwritten
    // and lost.
    savedFont = dc->selectFont(fontForVariant(heightVariant));
    applyTextColor(colorKind);
    setBackgroundMode(backgroundRequest);
}

void GameFont::restoreDc()
{
    platform::DrawContext* dc = target();
    if (dc == nullptr)
        return;
    dc->setBackgroundMode(savedBackMode);
    dc->setBackgroundColor(savedBackColor);
    dc->setTextColor(savedTextColor);
    // The previous font goes back; this object keeps no share of it.
    dc->selectFont(std::exchange(savedFont, platform::Font()));
}

platform::Size GameFont::measureString(std::string_view utf8, int heightVariant)
{
    const bool cacheable = utf8.size() < kCachedTextLimit;
    CacheKey key;
    if (cacheable) {
        key = CacheKey{std::string(utf8), heightVariant};
        // A hit can skip the validity check, since only texts that passed it are ever stored.
        // Sizes stored during play are also used outside it.
        if (auto it = textExtentCache.find(key); it != textExtentCache.end())
            return it->second;
    }
    // A text that cannot be drawn takes no width.
    if (!drawableText(utf8))
        return {0, HeightOverride};
    platform::Size size = fontForVariant(heightVariant).textExtent(utf8, Spacing);
    if (HeightOverride != 0)
        size.height = HeightOverride;
    // Layout outside play (editors, the entry screen) changes too often to be worth keeping.
    if (cacheable && isGameInPlay())
        textExtentCache.emplace(std::move(key), size);
    return size;
}

platform::Size GameFont::textExtent(std::string_view utf8, int length, int heightVariant)
{
    // The bitmap font never touches the platform fonts: a negative length counts the bytes of the
    // ANSI form, so 5 of them give 40 by 8.
    if (!windowsFont) {
        const std::size_t chars = length < 0 ? utf8ToAnsi(utf8).size() : static_cast<std::size_t>(length);
        return {static_cast<int>(8 * chars), 8};
    }
    const int height = static_cast<int>(lineHeight);
    // Only the width follows the height variant; the height returned is the configured line
    // height.
    if (length < 0)
        return {measureString(utf8, heightVariant).width, height};
    return {length * (static_cast<int>(charWidth) + Spacing), height};
}

bool GameFont::drawString(int x, int y, std::string_view utf8)
{
    platform::DrawContext* dc = target();
    if (dc == nullptr || utf8.empty() || !drawableText(utf8))
        return false;
    // Set before every drawing, because the context may still hold another font's spacing.
    dc->setCharacterExtra(Spacing);
    x += OffsetXOverride;
    y += OffsetYOverride;
    // One drawing of the text; in Unicode mode into a box reaching far right and down, so that
    // the text is laid out (and shaped) as a whole.
    auto drawAt = [&](int px, int py) {
        if (unicodeTextDrawing) {
            // The left and top edges move with each pass, while the right and bottom edges are
            // fixed from the text's own position.
            const platform::Rect box{px + unicodeOffsetX, py + unicodeOffsetY, x + 20000, y + 20000};
            return dc->drawTextInBox(utf8, box, platform::TextLeft) != 0;
        }
        return dc->textOut(px, py, utf8);
    };
    // Each effect pass draws in its colour, then leaves the background transparent so the passes
    // after it do not paint over one another.
    auto pass = [&](platform::ColorRef color, auto&& draw) {
        // The colour chosen by select is put back after each pass, so the final drawing of the
        // text still uses it.
        const platform::ColorRef previous = dc->setTextColor(color);
        draw();
        dc->setBackgroundMode(platform::BackgroundMode::Transparent);
        dc->setTextColor(previous);
    };
    // The background fill must come before the other passes, or it would cover them. The flag is
    // cleared, so a second drawString after one select does not fill again.
    if (opaqueBackground) {
        pass(0, [&] { drawAt(x, y); });
        opaqueBackground = false;
    }
    if (OutlineWidth > 0) {
        const int w = OutlineWidth;
        pass(OutlineColor, [&] {
            // With a width of 1 and the text at (10, 10), the copies land at (11, 11), (9, 9),
            // (11, 9) and (9, 11).
            drawAt(x + w, y + w);
            drawAt(x - w, y - w);
            drawAt(x + w, y - w);
            drawAt(x - w, y + w);
        });
    }
    if (DropShadowSize > 0) {
        const int s = DropShadowSize;
        pass(DropShadowColor, [&] { drawAt(x + s, y + s); });
    }
    // The text goes last, on top of its effects, and its result alone decides the return value.
    return drawAt(x, y);
}

void GameFont::clearTextCache()
{
    // Swapping in a new map also gives back the grown bucket array, which clear() would normally
    // keep.
    TextExtentCache fresh(kInitialCacheBuckets);
    textExtentCache.swap(fresh);
}

void GameFont::releaseGdiFonts()
{
    revision = nextFontRevision();
    halfHeightFont = platform::Font();
    fullHeightFont = platform::Font();
    doubleHeightFont = platform::Font();
    // With no holder, target() is null, so select, restoreDc and drawString do nothing until
    // drawDc is set again; configure does not set it.
    drawDc = nullptr;
    clearTextCache();
}
