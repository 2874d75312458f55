// The Windows-1252 to code page 850 glyph table of the bitmap font: plain data, shared with the
// art generator, which draws the font sheets by it.
#include "graphics/oem_glyphs.h"

const std::array<std::uint8_t, 128> oemGlyphTable{
    176, 177, 178, 159, 179, 180, 185, 186, 187, 188, 191, 192, 140, 194, 195, 197,  // 128
    // The curly quotes 145 to 148 draw the straight ones (the list this came from was one
    // place out there, giving 145 a line-drawing glyph).
    200, 39,  39,  34,  34,  34,  206, 217, 218, 219, 220, 223, 156, 239, 242, 247,  // 144
    254, 173, 189, 156, 207, 190, 221, 245, 249, 184, 166, 174, 170, 240, 169, 196,  // 160
    248, 241, 253, 252, 213, 230, 244, 193, 255, 251, 167, 175, 172, 171, 243, 168,  // 176
    183, 181, 182, 199, 142, 143, 146, 128, 212, 144, 210, 211, 222, 214, 215, 216,  // 192
    209, 165, 227, 224, 226, 229, 153, 158, 157, 235, 233, 234, 154, 237, 231, 225,  // 208
    133, 160, 131, 198, 132, 134, 145, 135, 138, 130, 136, 137, 141, 161, 238, 139,  // 224
    208, 164, 149, 162, 147, 228, 148, 246, 155, 151, 250, 150, 129, 236, 232, 152,  // 240
};

int bitmapGlyphForByte(unsigned char byte)
{
    return byte < 128 ? byte : oemGlyphTable[byte - 128];
}
