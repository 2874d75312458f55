// One-line texts in a configured font and colour mode: labels, titles, subtitles and the cells of
// list rows. A component never breaks lines; dialogs split "|" texts into several components.
#pragma once

#include "ui/base_component.h"

#include <cstdint>
#include <string>

class GameFont;

// Dialog texts are drawn and measured at the configured height (the map's small and huge views
// have variants of their own).
inline constexpr int kDialogTextVariant = 0;

// The extent of a text in a font: measured, or `length` average characters when length >= 0.
// A font without metrics counts 8 x 8 pixels per character.
struct TextExtent {
    int width = 0;
    int height = 0;
};
TextExtent dialogTextExtent(GameFont& font, const std::string& text, int length = -1);

// One extent kept with what it was measured from: asked again for the same text, length and
// font (not reconfigured, same metrics), it answers without measuring. A text measured lately by
// any component (a rebuilt row, the column measure after it) is answered from a bounded memo.
class KeptTextExtent {
public:
    TextExtent get(GameFont& font, const std::string& text, int length);
    // Forgets the memo shared by every component.
    static void forgetRecentMeasures();

    struct FontStamp {
        const GameFont* font = nullptr;
        std::uint64_t revision = 0;
        bool windowsFont = false;
        std::int32_t spacing = 0;
        std::int32_t heightOverride = 0;
        double charWidth = 0;
        double lineHeight = 0;
        friend bool operator==(const FontStamp&, const FontStamp&) = default;
    };

private:
    static FontStamp stampOf(const GameFont& font);

    bool valid_ = false;
    FontStamp stamp_;
    int length_ = 0;
    std::string text_;
    TextExtent extent_;
};

// Asks a text component to take its size at the first layout rather than when built: rows that a
// click or a scroll step rebuilds cost no measuring until a layout asks for their size.
struct SizeAtLayout {};

class TextComponent : public BaseComponent {
public:
    TextComponent(int maxLength, int colourMode, GameFont& font, const char* name, const std::string& text);
    // Built with its size left for the layout (see updateTextSizeAtLayout).
    TextComponent(SizeAtLayout, int colourMode, GameFont& font, const char* name, const std::string& text);
    TextComponent(int colourMode, GameFont& font, const char* name, const std::string& text)
        : TextComponent(-1, colourMode, font, name, text)
    {
    }

    const char* typeName() const override { return "String"; }
    bool setTextById(int id, const std::string& text) override;
    void draw(int parentX, int parentY, int layer) override;
    // Cuts the text to `maxLength`, then takes the preferred size from the text unless `width`
    // or `height` is 0 or more.
    virtual void updateTextSize(int newId, int newAlignment, int width, int height);
    // updateTextSize(newId, newAlignment, -1, -1), with the measuring left until a layout starts:
    // the same sizes, taken when they are first needed. A preferred size set in between stays.
    void updateTextSizeAtLayout(int newId, int newAlignment);
    // Takes the size left for the layout now; nothing when there is none waiting.
    void settleTextSize();
    bool textSizePending() const { return sizePending_; }
    void resetLayout(bool keepComputedSize) override;
    void measurePass() override;
    virtual void setText(const std::string& text);
    virtual void setMaxLength(int length) { maxLength = length; }

    GameFont* font;
    int colourMode;  // 0 gold, 1 red, 2 silver (a font with its own colour ignores it)
    std::string text;
    int maxLength;  // -1 none
    bool useAltColour = false;

private:
    // The sizing extent (by maxLength) and the drawn one (always measured) differ only for a
    // length limit; both are kept, so a redraw or a repeated sizing does not measure again.
    KeptTextExtent sized_;
    KeptTextExtent drawn_;
    bool sizePending_ = false;
};

class TitleComponent : public TextComponent {
public:
    TitleComponent(int colourMode, GameFont& font, const char* name, const std::string& text);
};

class SubtitleComponent : public TextComponent {
public:
    SubtitleComponent(int colourMode, GameFont& font, const char* name, const std::string& text);
};

// A text cell of a list row; only its type name differs, marking list cells in the layout dump.
class TextListComponent : public TextComponent {
public:
    TextListComponent(const std::string& text, int colourMode, GameFont& font, const char* name)
        : TextComponent(-1, colourMode, font, name, text)
    {
    }
    TextListComponent(const std::string& text, int maxLength, int colourMode, GameFont& font, const char* name)
        : TextComponent(maxLength, colourMode, font, name, text)
    {
    }
    TextListComponent(SizeAtLayout later, const std::string& text, int colourMode, GameFont& font, const char* name)
        : TextComponent(later, colourMode, font, name, text)
    {
    }
    const char* typeName() const override { return "ListString"; }
};

// The offset of content of `size` inside `box` by an alignment code (0 start, 1 centre, 2 end);
// negative when centred content is larger than its box.
int alignedOffset(int alignCode, int box, int size);
