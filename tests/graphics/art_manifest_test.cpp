// The generated art against the program's tables: every picture the loaders ask for exists in
// every view it is loaded for, with the size and cell grid of its layout, and the manifest tells
// the truth about each file.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/cursor_table.h"
#include "graphics/sheet_layouts.h"
#include "graphics/standard_bitmaps.h"
#include "graphics/tile_cells.h"

#ifdef ZARVONNE_GRAPHICS_DIR

namespace {

const std::string kGraphics = ZARVONNE_GRAPHICS_DIR;

// One manifest row without its path, which becomes the map key. Size and cell stay as text such as
// "32x32", to be compared with sizeText() directly.
struct ManifestEntry {
    std::string family, format, size, cell;
    int columns = 0, rows = 0, count = 0;
    std::string sha256;
};

// A manifest that can't be opened gives an empty map, not an error, so callers notice it through a
// failed lookup or a check on the number of rows.
std::map<std::string, ManifestEntry> readManifest()
{
    std::map<std::string, ManifestEntry> entries;
    std::ifstream in(kGraphics + "/art-manifest.tsv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string path;
        ManifestEntry e;
        // Extraction splits at white space, so a field can be neither empty nor hold a space, and
        // the order here must match the file's columns. Once a number can't be read, the fields
        // after it keep their defaults, and the empty sha256 then fails the byte check.
        fields >> path >> e.family >> e.format >> e.size >> e.cell >> e.columns >> e.rows >> e.count >> e.sha256;
        // If a path occurs twice, the later row replaces the earlier one.
        entries[path] = e;
    }
    return entries;
}

std::string sizeText(ArtSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Checks one picture the program loads: in the manifest, on disk, with its layout's size.
void expectPicture(const std::map<std::string, ManifestEntry>& manifest, std::string_view baseName, int mode)
{
    const SheetLayout* layout = findSheetLayout(baseName);
    // A failed ASSERT leaves only this function, so the caller's loop goes on to its next picture.
    // It also guards the dereference below.
    ASSERT_NE(layout, nullptr) << baseName;
    const std::string file = sheetFileName(*layout, mode);
    const auto it = manifest.find(file);
    ASSERT_NE(it, manifest.end()) << file;
    // The expected sizes are computed from the layout for this view. The manifest row is held
    // against them first, then the picture itself, so a wrong row and a wrong file are reported
    // separately.
    const SheetGeometry g = sheetGeometry(*layout, mode);
    EXPECT_EQ(it->second.size, sizeText(g.picture)) << file;
    EXPECT_EQ(it->second.cell, sizeText(g.cell)) << file;
    EXPECT_EQ(it->second.count, layout->columns * layout->rows) << file;
    const QImage image(QString::fromStdString(kGraphics + "/" + file));
    ASSERT_FALSE(image.isNull()) << file;
    EXPECT_EQ(image.width(), g.picture.width) << file;
    EXPECT_EQ(image.height(), g.picture.height) << file;
}

}  // namespace

TEST(ArtManifest, EveryMapBitmapExistsInAllSevenViews)
{
    const auto manifest = readManifest();
    for (const StandardBitmapEntry& e : mapBitmapTable)
        for (int mode = 0; mode < viewModeCount; ++mode)
            expectPicture(manifest, e.bitmap->baseName(), mode);
}

TEST(ArtManifest, MiniMapTilesAndLargeTerrainPicturesExist)
{
    // These pictures are loaded for view 0 alone, so there is no loop over the views as there is
    // for the map bitmaps.
    const auto manifest = readManifest();
    for (const StandardBitmapEntry& e : microtileBitmapTable)
        expectPicture(manifest, e.bitmap->baseName(), 0);
    for (const char* name : terrainBackgroundNames)
        expectPicture(manifest, name, 0);
    // A null entry means there is no picture to check, and it must be skipped because a
    // string_view can't be built from a null pointer.
    for (const char* name : terrainOverlayBackgroundNames)
        if (name != nullptr)
            expectPicture(manifest, name, 0);
    expectPicture(manifest, terrainInfoOutlineBitmap.baseName(), 0);
}

TEST(ArtManifest, RowsNameTheFilesBytes)
{
    const auto manifest = readManifest();
    // Without this floor a missing manifest would give an empty map, and the loop below would pass
    // without checking a file.
    ASSERT_GT(manifest.size(), 400u);
    for (const auto& [path, entry] : manifest) {
        QFile file(QString::fromStdString(kGraphics + "/" + path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        // toHex() writes lower-case digits, so the manifest's checksums must be lower case too.
        const std::string sha = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
        EXPECT_EQ(sha, entry.sha256) << path;
        EXPECT_EQ(entry.count, entry.columns * entry.rows) << path;
    }
}

TEST(ArtManifest, HexCellsAreTransparentOutsideTheHex)
{
    // The box corners lie outside every hex: an opaque corner would hide the neighbour.
    for (const SheetLayout& layout : sheetLayouts()) {
        // Only sheets cut into hex boxes have corners to test, and only the PNG ones are examined
        // for alpha.
        if (layout.cell[0] != kHexBoxCell || layout.format != ArtFormat::Png)
            continue;
        for (int mode = 0; mode < viewModeCount; ++mode) {
            const QImage image(QString::fromStdString(kGraphics + "/" + sheetFileName(layout, mode)));
            ASSERT_FALSE(image.isNull()) << layout.baseName;
            const ViewMetrics& v = viewMetrics(mode);
            int opaque = 0;
            // Cells repeat every boxWidth by boxHeight pixels, but the lower corners are taken at
            // rowHeight - 1, not at the bottom of the box. For column 2, row 1 the upper left
            // sample is (2 * boxWidth, boxHeight).
            for (int column = 0; column < layout.columns; ++column)
                for (int row = 0; row < layout.rows; ++row)
                    for (auto [x, y] : {std::pair{0, 0}, {v.boxWidth - 1, 0}, {0, v.rowHeight - 1},
                                        {v.boxWidth - 1, v.rowHeight - 1}})
                        opaque += qAlpha(image.pixel(column * v.boxWidth + x, row * v.boxHeight + y)) != 0;
            EXPECT_EQ(opaque, 0) << sheetFileName(layout, mode);
        }
    }
}

TEST(ArtManifest, HexOutlineIsAThinLine)
{
    for (int mode = 0; mode < viewModeCount; ++mode) {
        const QImage image(QString::fromStdString(kGraphics + "/" + std::string(viewMetrics(mode).prefix) + "hexoutline.png"));
        ASSERT_FALSE(image.isNull());
        int covered = 0;
        double alpha = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    ++covered;
                    alpha += qAlpha(image.pixel(x, y));
                }
        // With nothing covered, the mean further down is 0.0 / 0, a NaN, which fails its
        // comparison as well.
        EXPECT_GT(covered, 0) << mode;
        // Under 15 % of the box for the views with room for it; the tiny boxes are mostly edge.
        if (mode != 4 && mode != 6) {
            // Multiplying before dividing keeps the integer limit from collapsing to zero: a 50 by
            // 40 box gives 2000 * 15 / 100 = 300, so at most 299 covered pixels pass.
            EXPECT_LT(covered, image.width() * image.height() * 15 / 100) << mode;
        }
        // The mean runs over the covered pixels only, so the empty inside of the hex can't make a
        // strong line look faint. The limit is 127.5 of 255.
        EXPECT_LT(alpha / covered, 0.5 * 255) << "a faint line, not an opaque one; view " << mode;
    }
}

// The window and dialog pictures: every entry of the screen table under each prefix it is loaded
// with. Sheets that come with the unit counters' art are checked once they are there.
TEST(ArtManifest, EveryScreenBitmapExistsUnderItsPrefixes)
{
    const auto manifest = readManifest();
    const std::string_view unitArtSheets[] = {"flags", "FlagRoundels", "supplystate", "equipment256"};
    for (const StandardBitmapEntry& e : screenBitmapTable) {
        const std::string base = e.bitmap->baseName();
        std::vector<std::string> names;
        // Turns the prefix kind into the names to check: "flags" with BitmapPrefix::Flags gives
        // "flags", "h_flags" and "s_flags". A kind without a case would leave the list empty and
        // its entry unchecked, so a new enumerator needs a case here.
        switch (e.prefix) {
        case BitmapPrefix::None: names = {base}; break;
        case BitmapPrefix::Small: names = {"s_" + base}; break;
        case BitmapPrefix::NoneAndSmall: names = {base, "s_" + base}; break;
        case BitmapPrefix::Roundels: names = {base, "h_" + base}; break;
        case BitmapPrefix::Flags: names = {base, "h_" + base, "s_" + base}; break;
        case BitmapPrefix::IconSet: names = {base}; break;
        }
        const bool fromUnitArt = std::find(std::begin(unitArtSheets), std::end(unitArtSheets), base) != std::end(unitArtSheets);
        for (const std::string& name : names) {
            // Decided for each name, so one variant of a unit sheet may lack a layout while its
            // others are still checked. For any other sheet a missing layout is a failure in
            // expectPicture().
            if (fromUnitArt && findSheetLayout(name) == nullptr)
                continue;
            expectPicture(manifest, name, 0);
        }
    }
    // Loaded by the combat view and the editor outside the table.
    expectPicture(manifest, "h_combatviewstuff", 0);
    expectPicture(manifest, "combatviewstuff", 0);
    expectPicture(manifest, "neutralframe256", 0);
    expectPicture(manifest, "blackframe256", 0);
    for (int mode = 0; mode < viewModeCount; ++mode)
        expectPicture(manifest, "editor_items", mode);
}

// Looks at the manifest rows only. That the listed files exist and match their checksums is
// covered by RowsNameTheFilesBytes, which walks every row.
TEST(ArtManifest, EveryShippedCursorIsListed)
{
    const auto manifest = readManifest();
    std::vector<std::string> paths;
    for (const BuiltInCursor& c : builtInCursors())
        paths.push_back(builtInCursorPath(c.name));
    // Order cursors are listed by bare name, so folder and extension are added here to match the
    // manifest's key; builtInCursorPath() already returns a full key.
    for (const OrderCursorFile& c : orderCursorFiles())
        paths.push_back("Cursors/" + std::string(c.fileName) + ".cur");
    for (const std::string& path : paths) {
        const auto it = manifest.find(path);
        ASSERT_NE(it, manifest.end()) << path;
        EXPECT_EQ(it->second.format, "cur") << path;
        EXPECT_EQ(it->second.size, "32x32") << path;
    }
}

#endif
