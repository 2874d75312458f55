// Place names on the map: the font and box of each place's label, and the label drawn in the
// pieces that fall into each hex, so that redrawing one hex restores its piece. Places are found
// through an index by column, rebuilt when the place table, the view or the fonts change.
#pragma once

#include <string>
#include <string_view>

class ViewHexListing;

namespace platform {
class DrawContext;
}

class GameFont;

// The font of a place's label in a view mode: by the name's font code 1 to 3 or without one,
// in the small, huge or ordinary family; a name that asks to be left as it is uses
// "PlaceNameFont". An index outside the table answers "PlaceNameFont".
GameFont& placeNameFont(int place, int viewMode);

// The label of a place: its text without markup, font, symbol number and rectangle in map back
// buffer pixels. x is 9999 (and width and height 0) when there is nothing to draw: an index
// outside the table, an empty slot or name, a place off the map, or a place outside the visible
// columns and rows widened by half the label.
struct PlaceLabelBox {
    int x = 9999;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
    GameFont* font = nullptr;
    int symbol = -1;  // the map symbol of the name's markup; -1 none
    bool visible() const { return x != 9999; }
};
PlaceLabelBox placeLabelBox(int place, int viewMode);

// The pieces of every place label that overlap the hex's box at (x, y). Place-name option 3
// draws whole labels unclipped; any other option draws each piece clipped to the hex's own pixels and the
// map buffer. Nothing in 2d Tiny and 2d Ultra Tiny.
void drawPlaceLabel(int column, int row, int x, int y, int viewMode, int placeNamesOption);
// The positions a pass's labels may draw at: none in the tiny views, which show no names; every
// position elsewhere, as a label's pieces fall on each hex its box crosses.
void listPlaceLabelHexes(ViewHexListing& listing, int viewMode, int placeNamesOption);

// The symbols of a place name's markup ("mapOptional1" to 9, "mapOptional0" for any other
// number), each at (x, y).
void drawPlaceNameSymbols(platform::DrawContext& dc, std::string_view name, int x, int y);
// Drops the index; the next label drawn rebuilds it. The index also notices a changed place
// table, view mode or place-name font by itself.
void invalidatePlaceIndex();
// Whether drawPlaceLabel looks places up in the index (on) or checks every slot (off); the two
// draw the same pixels. For tests and measurements.
void setPlaceIndexEnabled(bool on);
