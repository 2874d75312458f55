// The look shared by the interface pictures: brushed gunmetal plates cut from one seamless tile,
// bevels, brass trim, lettering in the bundled faces and the hex emblem of the game's marks.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <span>
#include <string_view>

#include "art_canvas.h"

// The bevel colours of every raised plate: light top-left, dark bottom-right.
inline constexpr Rgb kBevelLight = rgb(0x6A7078);
inline constexpr Rgb kBevelDark = rgb(0x15181B);
inline constexpr Rgb kBrass = rgb(0xC8A050);
inline constexpr Rgb kGunmetal = rgb(0x33383E);

// A seamless square of brushed metal `size` pixels wide: fine horizontal streaks and a soft
// mottle, at most about ±`grain` of the base lightness so text on it stays readable.
QImage metalTile(std::uint32_t seed, int size, Rgb base, float grain);
// Paper: fibres and a faint blotching, seamless like the metal.
QImage paperTile(std::uint32_t seed, int size, Rgb base, float grain);
// Fills `area` of `image` with copies of `tile` from the picture's origin, so pieces cut from
// the same tile meet without a seam.
void fillTiled(QImage& image, const QRect& area, const QImage& tile, QPoint origin = {});
// A bevel `width` pixels deep round `area`, blended over what is there: raised lights the top
// and left, sunken the other way round.
void drawBevel(QImage& image, const QRect& area, int width, bool sunken, float strength = 1.0f);
// A brass line `width` wide along the inside of `area`, lit from the top left.
void drawBrassRim(QPainter& p, const QRectF& area, double width, double radius = 0);
// The outline of `text` in DejaVu Sans (bold when asked) at `pixelSize`, its box centred on `centre`.
QPainterPath letteringPath(std::string_view text, double pixelSize, bool bold, QPointF centre);
// Brass lettering: a dark drop shadow, a vertical brass gradient, a thin dark edge and a light top.
void drawBrassLettering(QPainter& p, const QPainterPath& path, double shadow);
// A brass hex ring with a compass star inside, the game's emblem, `radius` to the corners.
void drawHexEmblem(QPainter& p, QPointF centre, double radius);

// Darkens the picture toward its edges, by up to `depth` in the corners.
void vignette(QImage& image, float depth);

// The four states of a button plate; every state keeps the one dark outline.
enum class PlateState { Normal, Down, Hover, DownHover };
inline bool plateSunken(PlateState s) { return s == PlateState::Down || s == PlateState::DownHover; }
inline bool plateLit(PlateState s) { return s == PlateState::Hover || s == PlateState::DownHover; }
// A plate filling `area`: the outline, brushed metal (lighter on hover, darker pressed), a raised
// or sunken bevel and on hover a brass rim inside the outline. The texture is laid from `origin`
// with a 10-pixel period, so nine-slice pieces cut on a 10-pixel grid from there tile cleanly.
void drawPlate(QImage& image, const QRect& area, PlateState state, QPoint origin = {});

// A picture drawn by its own function, found by the sheet's base name.
struct UiRecipe {
    std::string_view name;
    void (*draw)(ArtSheet&);
};
// Draws the sheet by the recipe of its name; a sheet without one stops the build.
void drawByRecipe(ArtSheet& sheet, std::span<const UiRecipe> recipes);
