// Inside the platform layer only: the toolkit font behind a Font.
#pragma once

#include "platform/fonts.h"

#include <QFont>
#include <QString>

#include <cstddef>

namespace platform {

struct Font::Impl {
    FontSpec spec;
    QFont font;          // pixel-sized, no letter spacing
    int emPixels = 16;   // the character height the font was made with
    bool fallback = false;
};

// The toolkit font of a font with the character extra applied, for drawing.
QFont qtFontFor(const Font& font, int charExtra);
QString qtText(std::string_view utf8);

// text_drawing.cpp: whether lines drawn by textOut keep their shaped glyphs for the next draw
// of the same text (on by default). Turning it off drops every kept line.
void setShapedTextKept(bool keep);
std::size_t shapedLinesKept();
std::size_t shapedLineLimit();

// text_drawing.cpp: the width of one line in the font (no character extra), composed from kept
// widths of its pieces where that gives the same pixels; whether piece widths are kept (on by
// default; turning it off, or on again, drops them).
int lineAdvance(const Font& font, std::string_view utf8);
void setPieceWidthsKept(bool keep);

}  // namespace platform
