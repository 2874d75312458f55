// Text components: sizing from the text's extent, replacing texts by id, aligned drawing.
#include "ui/text_components.h"

#include "fonts/game_font.h"
#include "graphics/screen_text.h"

#include <functional>
#include <unordered_map>

namespace {

// The first `count` characters of a UTF-8 text (a character is a lead byte with its followers).
std::string firstCharacters(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    // Stops at the lead byte of the first character past the limit, so the last kept character
    // keeps its follower bytes. For "aéb" with count 2 the loop halts at the 'b', byte 3, and the
    // cut returns "aé". A shorter text comes back whole, and count 0 gives an empty one.
    for (std::size_t seen = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return text.substr(0, at);
}

}  // namespace

TextExtent dialogTextExtent(GameFont& font, const std::string& text, int length)
{
    const platform::Size size = font.textExtent(text, length, kDialogTextVariant);
    return {size.width, size.height};
}

namespace {

// Texts measured lately, whatever component asked. Bounded: layouts outside play (editors, the
// entry screen) bring ever new texts.
struct RecentMeasure {
    KeptTextExtent::FontStamp stamp;
    int length = 0;
    std::string text;
    friend bool operator==(const RecentMeasure&, const RecentMeasure&) = default;
};

// Spacing, height override and metrics are left out of the hash and told apart by operator==
// alone. Equal keys still hash alike, which is all the map needs.
struct RecentMeasureHash {
    std::size_t operator()(const RecentMeasure& m) const
    {
        return std::hash<std::string>{}(m.text) ^ (std::hash<const void*>{}(m.stamp.font) * 31U) ^
               (static_cast<std::size_t>(m.stamp.revision) << 8U) ^ static_cast<std::size_t>(m.length + 1);
    }
};

constexpr std::size_t kRecentMeasureLimit = 2048;
// In bytes, not characters. A text this long or longer bypasses the shared memo and is kept only
// by the component that measured it.
constexpr std::size_t kRecentTextLimit = 256;

std::unordered_map<RecentMeasure, TextExtent, RecentMeasureHash>& recentMeasures()
{
    static std::unordered_map<RecentMeasure, TextExtent, RecentMeasureHash> recent;
    return recent;
}

}  // namespace

// Clears the shared memo only; an extent already kept inside a component still answers for an
// unchanged stamp, text and length.
void KeptTextExtent::forgetRecentMeasures() { recentMeasures().clear(); }

KeptTextExtent::FontStamp KeptTextExtent::stampOf(const GameFont& font)
{
    // Filled by position, so the order must follow the fields of FontStamp. The values are copied,
    // which is how a later change to the same font object shows up as a different stamp.
    return {&font,          font.revision, font.isWindowsFont(), font.Spacing, font.HeightOverride,
            font.charWidth, font.lineHeight};
}

TextExtent KeptTextExtent::get(GameFont& font, const std::string& text, int length)
{
    const FontStamp stamp = stampOf(font);
    // First level: this component's own last answer, found without hashing or copying the text.
    if (valid_ && stamp == stamp_ && length == length_ && text == text_)
        return extent_;
    if (text.size() < kRecentTextLimit) {
        auto& recent = recentMeasures();
        RecentMeasure key{stamp, length, text};
        if (const auto found = recent.find(key); found != recent.end()) {
            extent_ = found->second;
        } else {
            extent_ = dialogTextExtent(font, text, length);
            // A full memo is emptied whole rather than trimmed entry by entry. This has to come
            // before the emplace, or the new entry would be lost too.
            if (recent.size() >= kRecentMeasureLimit)
                recent.clear();
            recent.emplace(std::move(key), extent_);
        }
    } else {
        extent_ = dialogTextExtent(font, text, length);
    }
    // Stored after a memo hit as well, so the next identical request ends at the first test.
    stamp_ = stamp;
    length_ = length;
    text_ = text;
    valid_ = true;
    return extent_;
}

int alignedOffset(int alignCode, int box, int size)
{
    // For a box of 100 and a size of 40, centre gives 30 and end gives 60. For a box of 40 and a
    // size of 45 they give -2 (the division truncates towards zero) and -5.
    switch (alignCode) {
    case 1: return (box - size) / 2;
    case 2: return box - size;
    default: return 0;
    }
}

TextComponent::TextComponent(int maxLength, int colourMode, GameFont& font, const char* name, const std::string& text)
    : BaseComponent(name), font(&font), colourMode(colourMode), text(text), maxLength(maxLength)
{
    alignment = 1;
    // During construction this virtual call reaches TextComponent's own version, never an override
    // in a derived class.
    updateTextSize(id, alignment, preferredWidth, preferredHeight);
}

TextComponent::TextComponent(SizeAtLayout, int colourMode, GameFont& font, const char* name, const std::string& text)
    : BaseComponent(name), font(&font), colourMode(colourMode), text(text), maxLength(-1)
{
    alignment = 1;
    sizePending_ = true;
}

TitleComponent::TitleComponent(int colourMode, GameFont& font, const char* name, const std::string& text)
    : TextComponent(colourMode, font, name, text)
{
    // Set after the base constructor has measured the text, so the margins are not part of the
    // preferred size.
    marginX = 15;
    marginY = 0;
}

SubtitleComponent::SubtitleComponent(int colourMode, GameFont& font, const char* name, const std::string& text)
    : TextComponent(colourMode, font, name, text)
{
    marginX = 10;
    marginY = 10;
}

void TextComponent::updateTextSize(int newId, int newAlignment, int newWidth, int newHeight)
{
    sizePending_ = false;
    // The cut is made in the stored text itself; raising maxLength later does not bring the lost
    // characters back.
    if (maxLength >= 0)
        text = firstCharacters(text, static_cast<std::size_t>(maxLength));
    const TextExtent extent = sized_.get(*font, text, maxLength);
    id = newId;
    alignment = newAlignment;
    preferredX = -1;
    preferredY = -1;
    preferredWidth = newWidth >= 0 ? newWidth : extent.width;
    preferredHeight = newHeight >= 0 ? newHeight : extent.height;
}

void TextComponent::updateTextSizeAtLayout(int newId, int newAlignment)
{
    id = newId;
    alignment = newAlignment;
    preferredX = -1;
    preferredY = -1;
    preferredWidth = kSizeFromContent;
    preferredHeight = kSizeFromContent;
    sizePending_ = true;
}

void TextComponent::settleTextSize()
{
    if (!sizePending_)
        return;
    // Cleared first, so measuring happens once however many layout steps call this.
    sizePending_ = false;
    if (maxLength >= 0)
        text = firstCharacters(text, static_cast<std::size_t>(maxLength));
    // A size the builder set after asking keeps its place, as it would over a measured one.
    const TextExtent extent = sized_.get(*font, text, maxLength);
    if (preferredWidth == kSizeFromContent)
        preferredWidth = extent.width;
    if (preferredHeight == kSizeFromContent)
        preferredHeight = extent.height;
}

void TextComponent::resetLayout(bool keepComputedSize)
{
    // Settled before the base step, which then finds measured sizes instead of the
    // kSizeFromContent marker.
    settleTextSize();
    BaseComponent::resetLayout(keepComputedSize);
}

void TextComponent::measurePass()
{
    settleTextSize();
    BaseComponent::measurePass();
}

void TextComponent::setText(const std::string& newText)
{
    text = newText;
    // Passing -1 twice drops any fixed size and measures at once, even when the size was still
    // waiting for a layout.
    updateTextSize(id, alignment, -1, -1);
}

bool TextComponent::setTextById(int wanted, const std::string& newText)
{
    if (wanted != id)
        return false;
    setText(newText);
    return true;
}

void TextComponent::draw(int parentX, int parentY, int layer)
{
    if (layer != drawLayer || !visible)
        return;
    // With a length limit, sized_ holds an extent of average characters, which would misplace
    // centred or end-aligned text. The true extent therefore has its own keeper, and the two do
    // not displace each other.
    const TextExtent extent = maxLength < 0 ? sized_.get(*font, text, -1) : drawn_.get(*font, text, -1);
    const int dx = alignedOffset(textAlignX, effectiveWidth(), extent.width);
    const int dy = alignedOffset(textAlignY, effectiveHeight(), extent.height);
    if (useAltColour)
        font->useAlternateTextColor = true;
    drawTextAt(colourMode, text, parentX + x + offsetX + dx, parentY + y + offsetY + dy, true, *font);
    // The flag sits on the font object, which other texts may share, so it is dropped again right
    // after drawing.
    font->useAlternateTextColor = false;
}
