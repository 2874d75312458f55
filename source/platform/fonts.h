// Fonts: creation by face and pixel height, private font files, metrics and text extents.
#pragma once

#include "platform/geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct FontSpec {
    std::string face;  // UTF-8; an unknown face falls back to the bundled face
    // As a LOGFONT height: negative is the character (em) height in pixels, positive the cell
    // height (ascent + descent), 0 the default character height of 16 pixels.
    int height = 0;
    int weight = 400;  // 1..1000, 400 normal, 700 bold; 0 means normal
    bool italic = false;
};

// As GDI's TEXTMETRIC, in pixels.
//   height          = ascent + descent (tmHeight)
//   internalLeading = height - the character height the font was made with, never below 0. The
//                     toolkit has no such figure; GDI defines tmInternalLeading as tmHeight minus
//                     the em height, so the same subtraction gives the same meaning.
//   averageCharWidth is the face's own average (its OS/2 table), as tmAveCharWidth.
struct TextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

class Font {
public:
    // The null font: contexts draw with the default font (bundled face, default height).
    Font();
    static Font create(const FontSpec& spec);
    // The same font at another height (the half and double sizes of the map views).
    Font withHeight(int height) const;

    bool isNull() const { return d_ == nullptr; }
    FontSpec spec() const;
    // The family that is actually drawn with, and whether the requested face was missing.
    std::string actualFace() const;
    bool usesFallbackFace() const;

    TextMetrics metrics() const;
    // Width and height of a UTF-8 text; charExtra pixels are added after every character, as
    // with SetTextCharacterExtra. The height is the font's height, also for an empty text.
    Size textExtent(std::string_view utf8, int charExtra = 0) const;

    struct Impl;
    const Impl* impl() const { return d_.get(); }

private:
    std::shared_ptr<const Impl> d_;
};

// Drops the widths of characters and kerned pieces that line measures are composed from (they
// are measured again on use).
void forgetMeasuredPieces();

// The default font of a context that has none selected.
Font defaultFont();

// Adds a font file (TrueType/OpenType) for this process only. Returns false for a missing or
// unreadable file; fontId receives a handle for removePrivateFont.
bool addPrivateFont(const std::string& utf8Path, int* fontId = nullptr);
bool removePrivateFont(int fontId);

// The path of a font file of the program's own fonts folder; empty when it is not there.
std::string bundledFontFile(std::string_view fileName);
// Whether the font database knows the face (case-blind), the private fonts included.
bool fontFaceInstalled(std::string_view face);

// The bundled face that stands in for missing faces, loaded on first use.
std::string fallbackFaceName();
bool fallbackFaceLoaded();

}  // namespace platform
