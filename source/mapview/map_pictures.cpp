// Whole-map pictures: the mini-map drawn hex by hex into one small picture, and the map in a view
// mode drawn band by band, each band in pieces, straight into the JPEG encoder.
#include "mapview/map_pictures.h"

#include "options/player_options.h"
#include "files/program_folders.h"
#include "graphics/bitmap_drawing.h"
#include "graphics/icon_sets.h"
#include "graphics/map_geometry.h"
#include "mapview/map_hexes.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "mapview/microview_drawing.h"
#include "mapview/place_labels.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_text.h"
#include "graphics/view_metrics.h"
#include "mapview/view_modes.h"
#include "base/game_host.h"
#include "model/hex_map.h"
#include "model/hex_texts.h"
#include "model/scenario_state.h"
#include "platform/draw_context.h"
#include "platform/images.h"
#include "platform/jpeg_strips.h"
#include "platform/surface.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Rows encoded at a time. The band buffer takes width x 256 x 3 bytes, so a picture 10000 pixels
// wide needs 7,680,000 bytes, and its pieces are 4096, 4096 and 1808 pixels wide.
constexpr int kBandRows = 256;
constexpr int kPieceWidth = 4096;
// Neither of these two modes gets place labels, and while the second is on screen an export writes
// the mini-map's picture instead.
constexpr int kTinyView = 4;
constexpr int kUltraTinyView = 6;

void reportFailure(PictureFailureReport report, const std::string& path, const std::string& reason)
{
    if (report == PictureFailureReport::Alert)
        gameHost().showAlert("Map picture", std::string("The picture could not be written to ")
                                                .append(path)
                                                .append(": ")
                                                .append(reason));
    else
        gameHost().logLine("General  :", std::string("Map picture ").append(path).append(" not written: ").append(reason));
}

void reportTooBig() { gameHost().showNotice("BMP too big", "Do it yourself!", "Fine, I will"); }

// Puts a context where drawing and the map passes draw for a while, and everything back after.
class PictureTarget {
public:
    // Both old pointers are saved before the body overwrites them. The slot currentDrawDc points
    // at is changed, not currentDrawDc itself, so it must still point at the same slot when the
    // destructor runs.
    explicit PictureTarget(DrawContext* dc) : drawing_(*currentDrawDc), map_(mapBackBufferDc)
    {
        *currentDrawDc = dc;
        mapBackBufferDc = dc;
    }
    ~PictureTarget()
    {
        *currentDrawDc = drawing_;
        mapBackBufferDc = map_;
    }
    // A copy would put the old pointers back a second time, perhaps after another target had been
    // set.
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

private:
    DrawContext* drawing_;
    DrawContext* map_;
};

// The place names are drawn whole after the hexes, so the hexes leave them out.
class PlaceNamesOff {
public:
    // Create this after the option has been read for the labels, since from here on it reads 0
    // until the scope ends.
    PlaceNamesOff() : saved_(mapOptions.placeNames) { mapOptions.placeNames = 0; }
    ~PlaceNamesOff() { mapOptions.placeNames = saved_; }
    PlaceNamesOff(const PlaceNamesOff&) = delete;
    PlaceNamesOff& operator=(const PlaceNamesOff&) = delete;

private:
    int saved_;
};

// Switches to the view for the export and back after it.
class ExportView {
public:
    // When the wanted view is already shown nothing is switched, here or in the destructor.
    explicit ExportView(int viewMode) : saved_(currentViewMode), switched_(viewMode != currentViewMode)
    {
        if (switched_)
            switchMapViewMode(viewMode, {.force = true}, loadIconSetWithLayout);
    }
    ~ExportView()
    {
        if (switched_)
            switchMapViewMode(saved_, {.force = true}, loadIconSetWithLayout);
    }
    ExportView(const ExportView&) = delete;
    ExportView& operator=(const ExportView&) = delete;

private:
    int saved_;
    bool switched_;
};

// The hex positions of the export: the map's own arrangement, two rows down.
struct HexPlacement {
    int offsetX = 0;
    int offsetY = 0;
    int shift = 0;  // one row up when the map view's first column is odd
    int spacing = 0;
    int rowHeight = 0;

    int x(int column) const { return column * spacing + offsetX; }
    // Even columns sit half a row lower than odd ones. With rowHeight 40 and no offset or shift,
    // row 0 lies at -40 + 20 + 80 = 60 in column 0 and at 40 in column 1.
    int y(int column, int row) const
    {
        const int p = (column + 1) % 2;
        return (row - shift - 1) * rowHeight + (p * rowHeight) / 2 + offsetY + 2 * rowHeight;
    }
};

// Reads the live view's spacing, scroll origin and offsets, so it has to be called after the
// switch to the export's view and again after any later switch.
HexPlacement hexPlacement()
{
    HexPlacement h;
    h.spacing = hexColumnSpacing();
    h.rowHeight = hexRowHeight();
    h.offsetX = mapBufferRect.x - mapPixelOffset.x;
    h.offsetY = mapBufferRect.y - mapPixelOffset.y;
    h.shift = (mapScrollOrigin.column & 1) != 0 ? 1 : 0;
    return h;
}

struct PlaceLabel {
    int place = 0;
    int column = 0;
    int row = 0;
    // Positions here are in whole-picture pixels; drawPiece subtracts the corner of its piece.
    int hexX = 0;  // the place's hex box
    int hexY = 0;
    int textX = 0;
    int textY = 0;
    platform::Rect reach;  // everything the label and its symbols may touch
    std::string text;
    // Not owned: it points at the font placeNameFont returned, which must outlive the label.
    GameFont* font = nullptr;
};

// Works out each label once for the whole picture, so every piece that a label crosses draws it at
// the same place.
std::vector<PlaceLabel> placeLabels(const HexPlacement& at, int viewMode)
{
    std::vector<PlaceLabel> labels;
    if (viewMode == kTinyView || viewMode == kUltraTinyView)
        return labels;
    const ViewMetrics& m = viewMetrics(viewMode);
    // Sideways shift of the text by view mode. With a column spacing of 40, the text starts 60
    // left of the hex box in mode 1, level with it in mode 5 and 20 left of it in the others.
    const int v = viewMode == 1 ? -m.columnSpacing : viewMode == 5 ? m.columnSpacing / 2 : 0;
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceRecord& record = placeNames[place];
        if (record.column == 999 || placeName(record).empty() || !isOnMap(record.column, record.row))
            continue;
        PlaceLabel label;
        label.place = place;
        label.column = record.column;
        label.row = record.row;
        label.hexX = at.x(record.column);
        label.hexY = at.y(record.column, record.row);
        label.textX = label.hexX + v - m.columnSpacing / 2;
        label.textY = label.hexY + m.rowHeight / 2 + 3;
        // The text is measured and drawn without its markup codes; drawPlaceSymbols reads the full
        // name again for the symbols.
        label.text = std::string(skipTextCodes(placeName(record)));
        label.font = &placeNameFont(place, viewMode);
        const platform::Size size = measureText(label.text, *label.font);
        // The symbols stand in the hex box; a picture of theirs is at most a box in size.
        const platform::Rect text = platform::Rect::fromSize(label.textX - 2, label.textY - 2, size.width + 4,
                                                             size.height + 4);
        // Three boxes by three with the hex's own box in the middle, which leaves a whole box of
        // room on each side for symbols.
        const platform::Rect box = platform::Rect::fromSize(label.hexX - m.boxWidth, label.hexY - m.boxHeight,
                                                            3 * m.boxWidth, 3 * m.boxHeight);
        label.reach = platform::Rect{std::min(text.left, box.left), std::min(text.top, box.top),
                                     std::max(text.right, box.right), std::max(text.bottom, box.bottom)};
        labels.push_back(std::move(label));
    }
    return labels;
}

// One piece of a band: every hex and label that may reach it, in the order of the whole picture.
void drawPiece(platform::Surface& piece, const platform::Rect& area, const HexPlacement& at,
               const std::vector<PlaceLabel>& labels)
{
    // White stays visible wherever no hex is drawn, such as the picture's margins.
    piece.fill(platform::pixelFromColor(platform::rgb(255, 255, 255)));
    platform::DrawContext dc(&piece);
    // Declared after dc, so it is destroyed first and the global pointers are put back before the
    // context they pointed at is gone.
    PictureTarget target(&dc);
    // Hexes just outside the piece may have counters that spill into it. Leaving them out would
    // cut those counters off at the seam between two pieces.
    const int reach = std::max(counterBoxWidth(), counterBoxHeight()) + std::max(hexBoxWidth(), hexBoxHeight()) + 4;
    const platform::Rect wide{area.left - reach, area.top - reach, area.right + reach, area.bottom + reach};
    // Keeps the divisions below from dividing by zero.
    const int H = std::max(1, at.rowHeight);
    for (int i = 0; i <= mapMaxColumn; ++i) {
        const int x = at.x(i);
        if (x >= wide.right || x + hexBoxWidth() <= wide.left)
            continue;
        const int y0 = at.y(i, 0);
        // An estimate widened by one row at each end, because integer division truncates; the
        // exact test in the loop drops the surplus. With H 40, box height 50, y0 60 and wide
        // running from 1000 to 1400, first is 21 and last 34, and rows 23 to 33 are drawn.
        const int first = std::max(0, (wide.top - hexBoxHeight() - y0) / H - 1);
        const int last = std::min(static_cast<int>(mapMaxRow), (wide.bottom - y0) / H + 1);
        for (int j = first; j <= last; ++j) {
            const int y = at.y(i, j);
            if (y >= wide.bottom || y + hexBoxHeight() <= wide.top)
                continue;
            // A clip left set by an earlier drawing would cut the next hex.
            dc.clearClip();
            drawMapHexes(i, j, x - area.left, y - area.top, false, false);
        }
    }
    dc.clearClip();
    // Labels wait until all hexes of the piece are done, otherwise a neighbouring hex could cover
    // part of a name.
    for (const PlaceLabel& label : labels) {
        if (label.reach.intersected(area).isEmpty())
            continue;
        drawPlaceSymbols(label.place, label.column, label.row, label.hexX - area.left, label.hexY - area.top);
        renderText(2, label.text, label.textX - area.left, label.textY - area.top, *label.font);
    }
}

void copyRowsAsRgb(const platform::Surface& piece, int x, int width, std::vector<std::uint8_t>& band, int bandWidth)
{
    for (int r = 0; r < piece.height(); ++r) {
        const platform::Pixel* row = piece.row(r);
        // The cast makes the whole sum size_t, so a large band cannot overflow int. With bandWidth
        // 10000, row 1 of the piece at x 4096 starts at byte (10000 + 4096) x 3 = 42288.
        std::uint8_t* out = band.data() + (static_cast<std::size_t>(r) * bandWidth + x) * 3;
        for (int c = 0; c < width; ++c) {
            const platform::Pixel p = row[c];
            // Red is in bits 16 to 23 of the pixel, green in 8 to 15 and blue in 0 to 7; the top
            // byte is dropped.
            out[3 * c] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
            out[3 * c + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
            out[3 * c + 2] = static_cast<std::uint8_t>(p & 0xFF);
        }
    }
}

std::string picturePath(const std::string& path)
{
    const std::filesystem::path p(path);
    // Any folder part keeps the path as given, even a relative one: "maps/a.jpg" is unchanged,
    // while "a.jpg" goes into the saves folder.
    if (p.has_parent_path() || p.is_absolute())
        return path;
    return (std::filesystem::path(userSavesFolder()) / p).string();
}

// Null when no panel shows a mini-map and the framework panels are on.
Microview* shownMiniMap()
{
    if (Microview* panel = shownPanelMicroview())
        return panel;
    return screenLayout.frameworkPanelsOn == 0 ? &classicMicroview : nullptr;
}

}  // namespace

platform::Size miniMapPictureSize()
{
    // The division comes before the last multiplication and rounds down: a largest column of 101
    // gives 226, then 56, then 224.
    return {(2 * mapMaxColumn + 24) / 4 * 4, 2 * mapMaxRow + 24};
}

void drawMiniMapPicture(platform::Surface& picture)
{
    picture.fill(platform::pixelFromColor(platform::rgb(255, 255, 255)));
    platform::DrawContext dc(&picture);
    DrawContext* target = &dc;
    Microview record;
    // The record holds the address of the local pointer, so it must not outlive this function.
    record.targetDc = &target;
    for (int c = mapMaxColumn; c >= 0; --c)
        for (int r = mapMaxRow; r >= 0; --r)
            drawMicroviewHex(record, c, r, 2 * c + 10, 2 * r + 11 - (c & 1));
}

bool saveMiniMapPicture(Microview&, const std::string& utf8Path, PictureFailureReport report)
{
    BusyCursorScope busy;
    const platform::Size size = miniMapPictureSize();
    platform::Surface picture(size.width, size.height);
    if (picture.isNull()) {
        reportTooBig();
        return false;
    }
    drawMiniMapPicture(picture);
    std::string error;
    if (!platform::saveJpeg(picture, utf8Path, playerOptions.jpegQuality, &error)) {
        reportFailure(report, utf8Path, error);
        return false;
    }
    return true;
}

platform::Size mapPictureSize(int viewMode)
{
    const ViewMetrics& m = viewMetrics(viewMode);
    // Computed in 64 bits and capped at 2^30 below, so the casts to int cannot overflow; a capped
    // side is still far beyond what JPEG allows, and exportMapImage refuses it. A spacing of 45
    // and a largest column of 101 give 4725, rounded down to 4724.
    const long long width = static_cast<long long>(m.columnSpacing) * (mapMaxColumn + 4) / 4 * 4;
    const long long height = static_cast<long long>(m.rowHeight) * (mapMaxRow + 4);
    return {static_cast<int>(std::min<long long>(width, 1LL << 30)), static_cast<int>(std::min<long long>(height, 1LL << 30))};
}

bool drawMapPictureInBands(int bandRows, int pieceWidth, const MapPictureRows& sink)
{
    // Size, hex positions and labels all come from the view shown now, so a caller wanting another
    // view must switch first. Both sides must be at least 1, or the clamps below get an upper
    // bound under their lower one.
    const platform::Size size = mapPictureSize(currentViewMode);
    bandRows = std::clamp(bandRows, 1, size.height);
    pieceWidth = std::clamp(pieceWidth, 1, size.width);
    const HexPlacement at = hexPlacement();
    std::vector<PlaceLabel> labels;
    // Labels are gathered while the option still has the player's value; namesOff then clears it
    // for the hexes.
    if (mapOptions.placeNames != 0)
        labels = placeLabels(at, currentViewMode);
    PlaceNamesOff namesOff;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(size.width) * bandRows * 3);
    for (int top = 0; top < size.height; top += bandRows) {
        // The last band may be shorter. The buffer keeps its full size, and the sink must read
        // just the number of rows it is told.
        const int rows = std::min(bandRows, size.height - top);
        for (int left = 0; left < size.width; left += pieceWidth) {
            const int width = std::min(pieceWidth, size.width - left);
            platform::Surface piece(width, rows);
            if (piece.isNull())
                return false;
            drawPiece(piece, platform::Rect::fromSize(left, top, width, rows), at, labels);
            copyRowsAsRgb(piece, left, width, band, size.width);
        }
        // Called once all pieces of the band are copied in, so the sink gets complete rows from
        // top to bottom.
        if (!sink(band.data(), rows))
            return false;
    }
    return true;
}

bool exportMapImage(const std::string& utf8Path, int viewMode, PictureFailureReport report)
{
    if (currentViewMode == kUltraTinyView) {
        if (screenLayout.screenLayoutReady == 0)
            return false;
        bool written = false;
        if (Microview* panel = shownPanelMicroview())
            written = saveMiniMapPicture(*panel, utf8Path, report);
        if (screenLayout.frameworkPanelsOn == 0)
            written = saveMiniMapPicture(classicMicroview, utf8Path, report);
        return written;
    }
    // A mode out of range, such as -1, means the view now shown.
    if (viewMode < 0 || viewMode >= viewModeCount)
        viewMode = currentViewMode;
    // Checked before anything is switched or allocated: a side past what JPEG can describe.
    const platform::Size size = mapPictureSize(viewMode);
    if (size.width < 1 || size.height < 1 || size.width > platform::kMaxJpegSide ||
        size.height > platform::kMaxJpegSide) {
        reportTooBig();
        return false;
    }
    BusyCursorScope busy;
    // Must precede drawMapPictureInBands, which draws the current view. Being declared after busy
    // and before writer, it switches back once the writer is gone and while the busy cursor still
    // shows.
    ExportView view(viewMode);
    platform::JpegStripWriter writer;
    std::string error;
    bool written = writer.begin(utf8Path, size.width, size.height, playerOptions.jpegQuality, &error);
    if (written) {
        written = drawMapPictureInBands(kBandRows, kPieceWidth, [&writer, &error](const std::uint8_t* rgb, int rows) {
            return writer.writeRows(rgb, rows, &error);
        });
        // A failed write has left its reason in error; an empty one means a piece's surface could
        // not be made.
        if (!written && error.empty())
            error = "the picture could not be drawn";
        // Finishes the file only when every band was accepted.
        written = written && writer.finish(&error);
    }
    if (!written) {
        writer.abandon();
        reportFailure(report, utf8Path, error);
    }
    return written;
}

bool drawPlaceSymbols(int place, int column, int row, int x, int y)
{
    if (place < 0 || place >= kPlaceCount)
        return false;
    const PlaceRecord& record = placeNames[place];
    if (record.column != column || record.row != row)
        return false;
    const std::string_view name = placeName(record);
    // Equal lengths mean skipTextCodes removed nothing, so the name holds no symbol code.
    if (skipTextCodes(name).size() == name.size())
        return false;
    platform::DrawContext* dc = currentDrawContext();
    if (dc == nullptr)
        return false;
    const ViewMetrics& m = viewMetrics(currentViewMode);
    // With a hex box of 64 by 48 the symbols start 12 pixels right of and 36 below its corner.
    drawPlaceNameSymbols(*dc, name, x + m.boxWidth / 4 - 4, y + 3 * m.boxHeight / 4);
    return true;
}

void saveMapPicture(const std::string& path, bool wholeMap)
{
    const std::string full = picturePath(path);
    if (wholeMap) {
        // The current view is passed, so no view switch takes place. The result is dropped because
        // a failure is reported through the Log setting.
        exportMapImage(full, currentViewMode, PictureFailureReport::Log);
        return;
    }
    // With no mini-map shown, nothing is written or logged.
    if (Microview* view = shownMiniMap())
        saveMiniMapPicture(*view, full, PictureFailureReport::Log);
}
