// Frames, plates and the small parts of the dialogs' components: the frame styles, nine-slice
// caption plates and text fields, wide buttons in their states and the check boxes. Each sheet is
// drawn whole and cut by its users at fixed places, so the pieces are drawn where they are cut.
#include <cmath>

#include "art_families.h"
#include "ui_skin.h"

namespace {

constexpr Rgb kOutline = rgb(0x0C0E10);

// A frame `area` with a 5-pixel border and a clear middle: the outer dark line, two rows of
// bevelled metal, a brass line and a dark inner line (the corner pieces are 5 pixels, the edges 4).
void metalFrame(QImage& image, const QRect& area, bool brassFaced)
{
    static const QImage tile = metalTile(nameSeed("frame metal"), 16, rgb(0x454B52), 0.04f);
    fillTiled(image, area, tile);
    drawBevel(image, area.adjusted(1, 1, -1, -1), 2, false);
    QPainter p(&image);
    p.setPen(toColor(kOutline));
    p.drawRect(area.adjusted(0, 0, -1, -1));
    // Style B trades the metal for a broad brass band.
    if (brassFaced) {
        p.setPen(toColor(rgb(0xE0BC70)));
        p.drawRect(area.adjusted(1, 1, -2, -2));
        p.setPen(toColor(rgb(0x9C7430)));
        p.drawRect(area.adjusted(2, 2, -3, -3));
    }
    p.setPen(toColor(kBrass));
    p.drawRect(area.adjusted(3, 3, -4, -4));
    p.setPen(toColor(kOutline, 0.8f));
    p.drawRect(area.adjusted(4, 4, -5, -5));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(area.adjusted(5, 5, -5, -5), Qt::transparent);
}

// The black frame, for the most contrast: black with one light line.
void blackFrame(QImage& image, const QRect& area, bool doubleLine)
{
    QPainter p(&image);
    p.fillRect(area, QColor(1, 1, 1));
    p.setPen(QColor(0xD8, 0xD4, 0xC8));
    p.drawRect(area.adjusted(2, 2, -3, -3));
    if (doubleLine) {
        p.setPen(QColor(0x80, 0x7C, 0x70));
        p.drawRect(area.adjusted(1, 1, -2, -2));
    }
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(area.adjusted(5, 5, -5, -5), Qt::transparent);
}

void frameSheet(ArtSheet& sheet, void (*frame)(QImage&, const QRect&, bool))
{
    // Style A rows 0 … 55, style B 55 … 110: row 55 is the outer dark line of both, B drawn last.
    frame(sheet.image, QRect(0, 0, 99, 56), false);
    frame(sheet.image, QRect(0, 55, 99, 56), true);
    frame(sheet.image, QRect(0, 110, 57, 52), false);
}
void neutralFrames(ArtSheet& sheet) { frameSheet(sheet, metalFrame); }
void blackFrames(ArtSheet& sheet) { frameSheet(sheet, blackFrame); }

// Nine-slice plates 60 x 32: pieces of 10 x 10 at x 0, 20, 50 and rows +0, +11, +22 below the
// variant's top; the texture repeats every 10 pixels from the middle row, so edges and middle tile.
void textButtons(ArtSheet& sheet)
{
    struct Variant {
        int top;
        PlateState state;
    };
    for (const Variant v : {Variant{0, PlateState::Normal}, Variant{34, PlateState::Hover}, Variant{110, PlateState::Down}})
        drawPlate(sheet.image, QRect(0, v.top, 60, 32), v.state, QPoint(0, v.top + 1));
}

// Buttons in three states side by side: normal, pressed, hover.
void stateRow(ArtSheet& sheet)
{
    const QRect first = sheet.cell(0, 0);
    for (int i = 0; i < 3; ++i) {
        const PlateState state = i == 0 ? PlateState::Normal : i == 1 ? PlateState::Down : PlateState::Hover;
        drawPlate(sheet.image, sheet.cell(i, 0), state, QPoint(first.width() * i, 0));
    }
}

// A sunken square with a brass tick in the lower one.
void checkBoxes(ArtSheet& sheet)
{
    const bool large = sheet.image.width() > 16;
    const QRect clear = large ? QRect(4, 4, 28, 26) : QRect(2, 2, 14, 13);
    const QRect checked = clear.translated(0, large ? 30 : 15);
    for (const QRect& box : {clear, checked}) {
        QPainter p(&sheet.image);
        p.fillRect(box, toColor(rgb(0x1E2226)));
        p.end();
        drawBevel(sheet.image, box, large ? 2 : 1, true);
    }
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = checked.width() / 14.0;
    QPainterPath tick;
    tick.moveTo(checked.left() + 3.0 * s, checked.top() + 6.5 * s);
    tick.lineTo(checked.left() + 6.0 * s, checked.top() + 9.5 * s);
    tick.lineTo(checked.left() + 11.0 * s, checked.top() + 3.0 * s);
    p.strokePath(tick.translated(0.7, 0.7), QPen(QColor(0, 0, 0, 160), 2.2 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(tick, QPen(toColor(rgb(0xE8C878)), 2.0 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

struct Recipe {
    std::string_view name;
    void (*draw)(ArtSheet&);
};
constexpr Recipe kRecipes[] = {
    {"neutralframe256", neutralFrames},
    {"blackframe256", blackFrames},
    {"textButtons", textButtons},
    {"widebuttons", stateRow},
    {"widetextbuttons", stateRow},
    {"doublewidetextbuttons", stateRow},
    {"checkBoxSmall", checkBoxes},
    {"checkBoxLarge", checkBoxes},
};

}  // namespace

void drawFrames(ArtSheet& sheet)
{
    for (const Recipe& r : kRecipes)
        if (r.name == sheet.layout.baseName) {
            r.draw(sheet);
            return;
        }
    throw ArtError(sheet.fileName + ": no recipe for this frame");
}
