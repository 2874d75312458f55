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

// One family in one view: each file's grid enlarged, with its name above and cell labels.
QImage contactSheet(const std::string& artFolder, const std::vector<const ManifestRow*>& files)
{
    struct Placed {
        QImage image;
        const ManifestRow* row;
        int scale;
    };
    std::vector<Placed> placed;
    int width = 0, height = 0;
    for (const ManifestRow* row : files) {
        QImage image(QString::fromStdString(artFolder + "/" + row->path));
        if (image.isNull())
            continue;
        const int scale = std::clamp(48 / std::max(1, std::min(row->cell.width, row->cell.height)), 1, 8);
        placed.push_back({image, row, scale});
        width = std::max(width, image.width() * scale + row->columns * 2 + 20);
        height += image.height() * scale + row->rows * 12 + 40;
    }
    QImage sheet(std::max(width, 300), std::max(height, 40), QImage::Format_RGB32);
    sheet.fill(QColor(60, 62, 64));
    QPainter p(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    int y = 8;
    for (const Placed& item : placed) {
        const ManifestRow& row = *item.row;
        p.setPen(QColor(236, 236, 230));
        p.drawText(10, y + 12,
                   QString::fromStdString(row.path + "  " + std::to_string(row.picture.width) + "x" +
                                          std::to_string(row.picture.height) + "  cell " + std::to_string(row.cell.width) +
                                          "x" + std::to_string(row.cell.height)));
        y += 20;
        const SheetLayout* layout = findSheetLayout(row.baseName);
        const int originX = row.picture.width - row.columns * row.cell.width;
        const int originY = row.picture.height - row.rows * row.cell.height;
        for (int r = 0; r < row.rows; ++r) {
            for (int c = 0; c < row.columns; ++c) {
                const QRect source(originX + c * row.cell.width, originY + r * row.cell.height, row.cell.width,
                                   row.cell.height);
                const QRect target(10 + c * (row.cell.width * item.scale + 2), y + r * (row.cell.height * item.scale + 12),
                                   row.cell.width * item.scale, row.cell.height * item.scale);
                drawChecker(p, target, 4);
                p.drawImage(target, item.image, source);
                p.setPen(QColor(200, 200, 190));
                QFont small = font;
                small.setPixelSize(9);
                p.setFont(small);
                p.drawText(target.left(), target.bottom() + 10,
                           QString::fromStdString(layout ? cellLabel(*layout, c, r) : std::to_string(c) + "," + std::to_string(r)));
                p.setFont(font);
            }
        }
        y += row.rows * (row.cell.height * item.scale + 12) + 14;
    }
    return sheet;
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
        contactSheet(artFolder, files).save(QString::fromStdString(reviewFolder + "/" + name + ".png"), "png", 80);
    }
    writeReviewPatches(artFolder, reviewFolder);
}
