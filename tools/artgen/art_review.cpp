// Contact sheets for review.
#include "art_review.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <map>

#include "art_canvas.h"
#include "review_patch.h"

namespace {

// Transparent parts show as a light checkerboard.
void drawChecker(QPainter& p, const QRect& r, int square)
{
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

std::string cellLabel(const SheetLayout& layout, int column, int row)
{
    std::string label = std::to_string(column) + "," + std::to_string(row);
    if (layout.columns == 10 && layout.rows == 8 && layout.baseName != "tiles_misc")
        label += column < 8 ? " m" + std::to_string(column * 8 + row + 1) : " v" + std::to_string((column - 8) * 8 + row);
    return label;
}

// One file's block: its name, then its grid enlarged with a label under every cell.
QImage fileBlock(const QImage& image, const ManifestRow& row, const QFont& font)
{
    const int scale = std::clamp(48 / std::max(1, std::min(row.cell.width, row.cell.height)), 1, 8);
    const int cellW = row.cell.width * scale, cellH = row.cell.height * scale;
    const int labelH = 11;
    const int width = std::max(220, row.columns * (cellW + 3) + 4);
    const int height = 18 + row.rows * (cellH + labelH + 2) + 4;
    QImage block(width, height, QImage::Format_RGB32);
    block.fill(QColor(60, 62, 64));
    QPainter p(&block);
    p.setFont(font);
    p.setPen(QColor(236, 236, 230));
    p.drawText(2, 13,
               QString::fromStdString(row.path + "  " + std::to_string(row.picture.width) + "x" +
                                      std::to_string(row.picture.height) + "  cell " + std::to_string(row.cell.width) +
                                      "x" + std::to_string(row.cell.height)));
    const SheetLayout* layout = findSheetLayout(row.baseName);
    const int originX = row.picture.width - row.columns * row.cell.width;
    const int originY = row.picture.height - row.rows * row.cell.height;
    QFont small = font;
    small.setPixelSize(9);
    p.setFont(small);
    p.setPen(QColor(200, 200, 190));
    for (int r = 0; r < row.rows; ++r)
        for (int c = 0; c < row.columns; ++c) {
            const QRect source(originX + c * row.cell.width, originY + r * row.cell.height, row.cell.width,
                               row.cell.height);
            const QRect target(2 + c * (cellW + 3), 18 + r * (cellH + labelH + 2), cellW, cellH);
            drawChecker(p, target, 4);
            p.drawImage(target, image, source);
            if (row.columns * row.rows > 1)
                p.drawText(target.left(), target.bottom() + labelH,
                           QString::fromStdString(layout ? cellLabel(*layout, c, r)
                                                         : std::to_string(c) + "," + std::to_string(r)));
        }
    return block;
}

// One family in one view: the files' blocks flowed left to right, in pages of a size a person
// can look at.
std::vector<QImage> contactSheets(const std::string& artFolder, const std::vector<const ManifestRow*>& files)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    std::vector<QImage> blocks;
    for (const ManifestRow* row : files) {
        const QImage image(QString::fromStdString(artFolder + "/" + row->path));
        if (!image.isNull())
            blocks.push_back(fileBlock(image, *row, font));
    }
    constexpr int kMaxWidth = 1400, kMaxHeight = 1800;
    std::vector<QImage> pages;
    size_t next = 0;
    while (next < blocks.size()) {
        // Lay out one page: rows of blocks until the page is full.
        std::vector<std::pair<size_t, QPoint>> placed;
        int x = 0, y = 0, rowHeight = 0, width = 0;
        for (; next < blocks.size(); ++next) {
            const QImage& b = blocks[next];
            if (x > 0 && x + b.width() > kMaxWidth) {
                x = 0;
                y += rowHeight + 6;
                rowHeight = 0;
            }
            if (!placed.empty() && y + b.height() > kMaxHeight)
                break;
            placed.push_back({next, QPoint(x, y)});
            x += b.width() + 6;
            rowHeight = std::max(rowHeight, b.height());
            width = std::max(width, x);
        }
        QImage page(std::max(width, 1), y + rowHeight, QImage::Format_RGB32);
        page.fill(QColor(40, 42, 44));
        QPainter p(&page);
        for (const auto& [index, at] : placed)
            p.drawImage(at, blocks[index]);
        pages.push_back(page);
    }
    return pages;
}

}  // namespace

void writeReviewSheets(const std::string& artFolder, const std::string& reviewFolder,
                       const std::vector<ManifestRow>& written)
{
    std::filesystem::create_directories(reviewFolder);
    // Group by family and view (the view's prefix; unprefixed families form one group).
    std::map<std::string, std::vector<const ManifestRow*>> groups;
    for (const ManifestRow& row : written) {
        const std::string_view prefix = viewMetrics(row.viewMode).prefix;
        const std::string view = prefix.empty() ? "large" : std::string(prefix.substr(0, prefix.size() - 1));
        groups[row.family + "-" + view].push_back(&row);
    }
    for (auto& [name, files] : groups) {
        std::sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->path < b->path; });
        const std::vector<QImage> pages = contactSheets(artFolder, files);
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i].save(QString::fromStdString(reviewFolder + "/" + name + (i == 0 ? "" : "-" + std::to_string(i + 1)) +
                                                 ".png"),
                          "png", 80);
    }
    writeReviewPatches(artFolder, reviewFolder);
}
