// Contact sheets for review.
#include "art_review.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <map>

#include "art_canvas.h"
#include "art_threads.h"
#include "review_patch.h"
#include "unit_art_review.h"

namespace {

// Transparent parts show as a light checkerboard.
void drawChecker(QPainter& p, const QRect& r, int square, bool dark = false)
{
    // One flat colour instead of the squares.
    if (dark) {
        p.fillRect(r, QColor(52, 56, 60));
        return;
    }
    // Built on first use and then shared. Blocks are drawn on several threads at once, and the
    // language makes the others wait while one builds it.
    static const QImage tile = [square] {
        QImage t(2 * square, 2 * square, QImage::Format_RGB32);
        t.fill(QColor(208, 208, 204));
        for (int y = 0; y < 2 * square; ++y)
            for (int x = 0; x < 2 * square; ++x)
                if ((x < square) != (y < square))
                    t.setPixel(x, y, qRgb(232, 232, 228));
        return t;
    }();
    p.fillRect(r, QBrush(tile));
}

// A 10 x 8 sheet other than tiles_misc also gets a running number, counted down the columns: m1 to
// m64 in columns 0 to 7, v0 to v15 in the last two. Column 2, row 3 reads "2,3 m20"; column 9, row
// 1 reads "9,1 v9".
std::string cellLabel(const SheetLayout& layout, int column, int row)
{
    std::string label = std::to_string(column) + "," + std::to_string(row);
    if (layout.columns == 10 && layout.rows == 8 && layout.baseName != "tiles_misc")
        label += column < 8 ? " m" + std::to_string(column * 8 + row + 1) : " v" + std::to_string((column - 8) * 8 + row);
    return label;
}

// Pixels kept free under each cell and above the grid. blockBody and labelBlock both place things
// by these, so their formulas must change together.
constexpr int kLabelHeight = 11;
constexpr int kTitleHeight = 18;

// A whole factor that brings the cell's shorter side up to 48 pixels or a little less, held within
// 1 to 8. A side of 20 gives 2, a side of 4 gives 12 and so 8, and a side of 60 gives 0 and so 1.
// The inner max keeps a zero size from dividing by zero.
int blockScale(const ManifestRow& row)
{
    return std::clamp(48 / std::max(1, std::min(row.cell.width, row.cell.height)), 1, 8);
}

// One file's block without its texts: the grid enlarged over a checkerboard. Drawn on the worker
// threads; the texts are put on afterwards on the main thread, where the fonts live.
QImage blockBody(const std::string& artFolder, const ManifestRow& row)
{
    QImage image(QString::fromStdString(artFolder + "/" + row.path));
    if (row.format == "bmp") {
        // A BMP's pure white is clear: shown over the checkerboard like the alpha of a PNG.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                    line[x] = 0;
        }
    }
    const int scale = blockScale(row);
    const int cellW = row.cell.width * scale, cellH = row.cell.height * scale;
    // A narrow grid still gets 220 pixels, which leaves the title line some room.
    const int width = std::max(220, row.columns * (cellW + 3) + 4);
    const int height = kTitleHeight + row.rows * (cellH + kLabelHeight + 2) + 4;
    QImage block(width, height, QImage::Format_RGB32);
    block.fill(QColor(60, 62, 64));
    QPainter p(&block);
    // Any space the cells do not fill is taken to lie at the left and top. A picture 205 wide with
    // 10 columns of 20 starts its cells at x = 5.
    const int originX = row.picture.width - row.columns * row.cell.width;
    const int originY = row.picture.height - row.rows * row.cell.height;
    for (int r = 0; r < row.rows; ++r)
        for (int c = 0; c < row.columns; ++c) {
            const QRect source(originX + c * row.cell.width, originY + r * row.cell.height, row.cell.width,
                               row.cell.height);
            const QRect target(2 + c * (cellW + 3), kTitleHeight + r * (cellH + kLabelHeight + 2), cellW, cellH);
            // Comes before the cell, whose clear pixels let it show through.
            drawChecker(p, target, 4, row.family == "fonts");  // light glyphs read on dark
            p.drawImage(target, image, source);
        }
    return block;
}

// The file's name and size over its block, and every cell's label (file, cell and mask) under it.
void labelBlock(QImage& block, const ManifestRow& row, const QFont& font)
{
    // Runs on the main thread, after blockBody has made the image, and repeats its scale and cell
    // steps so that each label falls under its cell.
    QPainter p(&block);
    p.setFont(font);
    p.setPen(QColor(236, 236, 230));
    p.drawText(2, 13,
               QString::fromStdString(row.path + "  " + std::to_string(row.picture.width) + "x" +
                                      std::to_string(row.picture.height) + "  cell " + std::to_string(row.cell.width) +
                                      "x" + std::to_string(row.cell.height)));
    // A single cell needs no label beyond the title.
    if (row.columns * row.rows == 1)
        return;
    // Null when the table has no such sheet; the labels are then just column and row.
    const SheetLayout* layout = findSheetLayout(row.baseName);
    QFont small = font;
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(QColor(200, 200, 190));
    const int scale = blockScale(row);
    const int cellW = row.cell.width * scale, cellH = row.cell.height * scale;
    for (int r = 0; r < row.rows; ++r)
        for (int c = 0; c < row.columns; ++c)
            p.drawText(2 + c * (cellW + 3), kTitleHeight + r * (cellH + kLabelHeight + 2) + cellH + kLabelHeight,
                       QString::fromStdString(layout ? cellLabel(*layout, c, r) : std::to_string(c) + "," + std::to_string(r)));
}

// Blocks flowed left to right into pages of a size a person can look at.
std::vector<QImage> pagesOf(const std::vector<const QImage*>& blocks)
{
    // Limits for the flow, not for a block: one that is larger still gets a page, which grows to
    // hold it.
    constexpr int kMaxWidth = 1400, kMaxHeight = 1800;
    std::vector<QImage> pages;
    size_t next = 0;
    while (next < blocks.size()) {
        std::vector<std::pair<size_t, QPoint>> placed;
        int x = 0, y = 0, rowHeight = 0, width = 0;
        for (; next < blocks.size(); ++next) {
            const QImage& b = *blocks[next];
            // The x > 0 test keeps a block wider than the limit at the start of its row instead of
            // wrapping it again.
            if (x > 0 && x + b.width() > kMaxWidth) {
                x = 0;
                y += rowHeight + 6;
                rowHeight = 0;
            }
            // A page takes at least one block, however tall. Without the first test such a block
            // would never be placed and the outer loop would not end.
            if (!placed.empty() && y + b.height() > kMaxHeight)
                break;
            placed.push_back({next, QPoint(x, y)});
            x += b.width() + 6;
            rowHeight = std::max(rowHeight, b.height());
            width = std::max(width, x);
        }
        // If the loop stopped just after a wrap, rowHeight is 0 and y already lies below the last
        // filled row.
        QImage page(std::max(width, 1), y + rowHeight, QImage::Format_RGB32);
        page.fill(QColor(40, 42, 44));
        QPainter p(&page);
        for (const auto& [index, at] : placed)
            p.drawImage(at, *blocks[index]);
        pages.push_back(page);
    }
    return pages;
}

}  // namespace

// Draws the blocks in parallel, labels and pages them group by group on the calling thread, then
// encodes the pages in parallel. The pictures must already be in `artFolder`, as blockBody loads
// them from there.
void writeReviewSheets(const std::string& artFolder, const std::string& reviewFolder,
                       const std::vector<ManifestRow>& written, int threads)
{
    std::filesystem::create_directories(reviewFolder);
    std::vector<const ManifestRow*> rows;
    for (const ManifestRow& row : written)
        if (row.family != "figures" || row.cell.width != 60)  // 1,548 figures: their own pages
            rows.push_back(&row);
    // Grouped by family and view, each group in file order.
    auto groupOf = [](const ManifestRow& row) {
        // The prefix loses its last character in the group name; an empty prefix becomes "large".
        const std::string_view prefix = viewMetrics(row.viewMode).prefix;
        return row.family + "-" + (prefix.empty() ? "large" : std::string(prefix.substr(0, prefix.size() - 1)));
    };
    // Brings the rows of a group together, which the paging loop below needs, as it ends a group
    // at the first differing name.
    std::sort(rows.begin(), rows.end(), [&](auto* a, auto* b) {
        return std::pair(groupOf(*a), a->path) < std::pair(groupOf(*b), b->path);
    });
    // Sized up front, so each worker fills its own slot and the pointers taken into it later stay
    // valid.
    std::vector<QImage> blocks(rows.size());
    parallelFor(rows.size(), threads, [&](size_t i) { blocks[i] = blockBody(artFolder, *rows[i]); });
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    std::vector<std::pair<std::string, QImage>> pages;
    for (size_t first = 0; first < rows.size();) {
        const std::string group = groupOf(*rows[first]);
        std::vector<const QImage*> groupBlocks;
        size_t end = first;
        for (; end < rows.size() && groupOf(*rows[end]) == group; ++end) {
            // Has to precede pagesOf, which copies the block's pixels into a page.
            labelBlock(blocks[end], *rows[end], font);
            groupBlocks.push_back(&blocks[end]);
        }
        std::vector<QImage> groupPages = pagesOf(groupBlocks);
        // The first page bears the group's name alone and later ones a number from 2: three pages
        // end in "", "-2" and "-3".
        for (size_t i = 0; i < groupPages.size(); ++i)
            pages.push_back({group + (i == 0 ? "" : "-" + std::to_string(i + 1)), std::move(groupPages[i])});
        first = end;
    }
    // No text is drawn any more, so this part can go back to the worker threads.
    parallelFor(pages.size(), threads, [&](size_t i) {
        writeFileAtomically(reviewFolder + "/" + pages[i].first + ".png", encodeQuickPng(pages[i].second));
    });
    writeReviewPatches(artFolder, reviewFolder, threads);
    writeUnitArtReview(artFolder, reviewFolder, written);
}
