// Turning a text into the bitmap font's glyph numbers.
#include "graphics/oem_glyphs.h"

#include "base/text_conversion.h"

std::string bitmapGlyphs(std::string_view utf8)
{
    std::string glyphs = utf8ToAnsi(utf8);
    for (char& c : glyphs)
        c = static_cast<char>(bitmapGlyphForByte(static_cast<unsigned char>(c)));
    return glyphs;
}
