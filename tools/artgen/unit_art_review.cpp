// Contact sheets of the unit pictures: counters composed in their colour schemes the way the
// program composes them, the 3d figures on a 3d hex, flags and roundels and equipment icons with
// their names.
#include "unit_art_review.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "art_canvas.h"
#include "art_output.h"
#include "graphics/counter_colours.h"
#include "equipment_models.h"
#include "graphics/unit_art_layouts.h"
#include "unit_art_names.h"
#include "unit_symbols.h"

// Reads finished pictures back from the art folder and lays them out on labelled pages, one PNG
// per page, so a person can check them by eye. writeUnitArtReview looks at the list of files just
// written and runs only the pages whose key files are in it. Each page function loads its masters
// through Pictures, cuts cells out by the sheet's own numbering, paints them on an opaque page and
// hands that to writePage. The two counter pages share composedCounter, which tints and assembles
// the masters pixel by pixel and keeps them cached between calls.
std::string_view flagRecipeName(int number);

namespace {

struct Pictures {
    std::string folder;
    // Throws ArtError rather than returning a null image, so callers can read pixels without
    // checking.
    QImage load(const std::string& name) const
    {
        QImage image(QString::fromStdString(folder + "/" + name));
        if (image.isNull())
            throw ArtError("review: cannot read " + name);
        // One 32-bit format for all callers: qAlpha and setPixel then work the same on every
        // master, and a BMP without alpha comes out fully opaque.
        return image.convertToFormat(QImage::Format_ARGB32);
    }
};

// Tints one background pixel: the overlay blend sees only the low 24 bits, and the background's
// own alpha is put back on top.
QRgb blendPixel(QRgb background, std::uint32_t colour)
{
    return (background & 0xFF000000u) | overlayBlendRgb(background & 0x00FFFFFFu, colour);
}

// One counter of symbol n in scheme s, composed from the masters as the program does it, with
// a size mark and two numbers so it looks as on the map. `prefix` "" or "h_".
QImage composedCounter(const Pictures& art, const std::string& prefix, int symbol, int scheme, int sizeMark)
{
    // Kept for the whole run because the scheme page alone composes twelve counters per scheme.
    // The key is the file name without its folder, so every call in one process must use the same
    // art folder.
    static std::map<std::string, QImage> cache;
    static std::mutex lock;
    // Returns a QImage by value, which shares its pixels with the cached one, so nothing large is
    // copied. The lock is held during loading too, so two threads cannot load the same master
    // twice.
    auto get = [&](const std::string& name) {
        std::lock_guard guard(lock);
        auto it = cache.find(name);
        if (it == cache.end())
            it = cache.emplace(name, art.load(name)).first;
        return it->second;
    };
    const QImage background = get(prefix + "CounterBackground.png"), inside = get(prefix + "CounterInsideColorMask.png"),
                 outside = get(prefix + "CounterOutsideColorMask.png"), units = get(prefix + "CounterUnits.png");
    const QImage numbers = get(prefix + "CounterNumbers.png");
    const CounterColourScheme& c = defaultCounterColourSchemes[size_t(scheme)];
    // A counter is 31 pixels square, or 62 with the "h_" prefix. s also scales every strip
    // coordinate below.
    const int s = prefix == "h_" ? 2 : 1, w = 31 * s;
    // Symbols run along the rows of the sheet, the same order in which drawCounterSymbols lays
    // them down.
    const int sx = (symbol % kCounterSheetColumns) * w, sy = (symbol / kCounterSheetColumns) * w;
    QImage out(w, w, QImage::Format_ARGB32);
    out.fill(0);
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < w; ++x) {
            // The rim and face masks do not overlap, so at most one tint applies. The cut corners
            // are in neither mask and stay fully transparent.
            QRgb p = 0;
            const QRgb b = background.pixel(sx + x, sy + y);
            if (qRed(outside.pixel(sx + x, sy + y)) != 0)
                p = blendPixel(b, c.outside);
            if (qRed(inside.pixel(sx + x, sy + y)) != 0)
                p = blendPixel(b, c.inside);
            const int a = qAlpha(units.pixel(sx + x, sy + y));
            if (a > 0) {
                // Mixes the symbol colour over the tinted face by the symbol's alpha: colour 200
                // over 100 at alpha 128 gives (200 * 128 + 100 * 127) / 255 = 150. The face's
                // alpha is kept, so a symbol cannot fill in a transparent corner.
                const auto ch = [&](int shift, int d) { return (int((c.units >> shift) & 0xFF) * a + d * (255 - a)) / 255; };
                p = qRgba(ch(16, qRed(p)), ch(8, qGreen(p)), ch(0, qBlue(p)), qAlpha(p));
            }
            out.setPixel(x, y, p);
        }
    // Numbers and marks from the strip, tinted as the program tints them (119 → the colour).
    const auto stamp = [&](int fromX, int width, int toX, int toY) {
        // fromX and width count strip columns at normal size and are multiplied by s here, while
        // toX and toY are already pixels of the finished counter.
        for (int y = 0; y < 6 * s; ++y)
            for (int x = 0; x < width * s; ++x) {
                const QRgb p = numbers.pixel(fromX * s + x, y);
                if (qAlpha(p) == 0)
                    continue;
                // Grey 119 yields exactly the scheme's colour; lighter greys would overshoot,
                // hence the cap at 255.
                const auto ch = [&](int shift, int v) { return std::min(255, int((c.numbers >> shift) & 0xFF) * v / 119); };
                // A pixel with no red is copied untinted, so black in the strip stays black under
                // any scheme.
                const QRgb tinted = qRed(p) == 0 ? p : qRgba(ch(16, qRed(p)), ch(8, qGreen(p)), ch(0, qBlue(p)), 255);
                // Clips at the right and bottom only, so callers must pass positions that are not
                // negative. The Huge second number needs this: its 12 rows start at 52 and the
                // counter ends at row 61.
                if (toX + x < w && toY + y < w)
                    out.setPixel(toX + x, toY + y, tinted);
            }
    };
    // A negative size mark leaves the mark out. Otherwise 0 to 11 are valid: the marks follow the
    // ten 6-column digits, so mark 3 starts at strip column 60 + 57 = 117.
    if (sizeMark >= 0) {
        if (s == 1)
            stamp(60 + 19 * sizeMark, 19, 6, 3);
        else
            stamp(60 + 19 * sizeMark, 19, 11, 3);
    }
    // Two numbers, as a unit shows its strengths.
    const int first = 4 + symbol % 9, second = 1 + symbol % 7;
    // Centres the digits on centreX, 6 strip columns each: at normal size 12 is 12 pixels wide and
    // starts at 8 - 6 = 2.
    const auto number = [&](int value, int centreX, int top) {
        const std::string digits = std::to_string(value);
        const int width = int(digits.size()) * 6 * s;
        for (size_t i = 0; i < digits.size(); ++i)
            stamp(6 * (digits[i] - '0'), 6, centreX - width / 2 + int(i) * 6 * s, top);
    };
    if (s == 1) {
        number(first, 8, 23);
        number(second, 23, 23);
    } else {
        number(first, 14, 45);
        number(second, 45, 52);
    }
    return out;
}

// The fill is needed because a new QImage holds undefined pixels; RGB32 keeps the page opaque.
QImage checkerless(int w, int h, QColor fill)
{
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(fill);
    return page;
}

// Sized in pixels, not points, since the label boxes on the pages are laid out in fixed pixels.
QFont labelFont(int pixels)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixels);
    return font;
}

void writePage(const std::string& reviewFolder, const std::string& name, const QImage& page)
{
    writeFileAtomically(reviewFolder + "/" + name + ".png", encodeQuickPng(page));
}

// All 128 symbols in the two forces' schemes of the sample (0 and 5), Large at three times and
// Huge at full size.
void counterPage(const Pictures& art, const std::string& reviewFolder)
{
    // A cell holds the 93-pixel counter (3 * 31) with an 11-pixel label under it.
    constexpr int kCell = 104;
    QImage page = checkerless(16 * kCell + 20, 2 * 8 * (kCell + 4) + 2 * 30 + 2 * (64 + 10) + 40, QColor(58, 62, 58));
    QPainter p(&page);
    p.setFont(labelFont(9));
    int y = 10;
    for (int scheme : {0, 5}) {
        p.setPen(QColor(230, 228, 220));
        p.setFont(labelFont(14));
        p.drawText(10, y + 16, QString("scheme %1 (%2), Large at 3x").arg(scheme).arg(counterColourFamilyNames[size_t(scheme / 5)]));
        p.setFont(labelFont(9));
        y += 26;
        for (int n = 0; n < 128; ++n) {
            const int x = 10 + (n % 16) * kCell, top = y + (n / 16) * (kCell + 4);
            // The size mark runs from 3 to 11, so neighbouring symbols show different marks.
            const QImage counter = composedCounter(art, "", n, scheme, 3 + n % 9);
            p.drawImage(QRect(x, top, 93, 93), counter);
            p.setPen(QColor(220, 218, 210));
            p.drawText(QRect(x, top + 93, kCell - 2, 11), Qt::AlignLeft,
                       QString("%1 %2").arg(n).arg(QString::fromUtf8(unitSymbolRecipe(n).name.data(),
                                                                     int(unitSymbolRecipe(n).name.size()))));
        }
        y += 8 * (kCell + 4);
        // Takes every fifth symbol, 0 to 115, to sample the sheet in one row of 62-pixel counters
        // at a 68-pixel pitch.
        for (int n = 0; n < 24; ++n)
            p.drawImage(10 + n * 68, y, composedCounter(art, "h_", n * 5 % 128, scheme, 5 + n % 6));
        y += 74;
    }
    writePage(reviewFolder, "unit-counters-schemes-0-5", page);
}

// One row of symbols in every scheme, Large at twice the size.
void schemePage(const Pictures& art, const std::string& reviewFolder)
{
    // Twelve entries, matching the loop below and the 12 * 64 in kBlock; change all three
    // together.
    const int symbols[] = {0, 3, 4, 10, 13, 16, 20, 41, 55, 73, 108, 123};
    constexpr int kRowHeight = 66, kBlock = 12 * 64 + 140;
    QImage page = checkerless(2 * kBlock + 20, 55 * kRowHeight + 20, QColor(58, 62, 58));
    QPainter p(&page);
    p.setFont(labelFont(11));
    for (int scheme = 0; scheme < kCounterColourSchemeCount; ++scheme) {
        // Two columns of 55 schemes: scheme 57 goes to the second column, third row. The page has
        // room for 110 schemes.
        const int x0 = 10 + (scheme / 55) * kBlock, y = 10 + (scheme % 55) * kRowHeight;
        p.setPen(QColor(230, 228, 220));
        p.drawText(x0, y + 30, QString("%1 %2 v%3").arg(scheme).arg(counterColourFamilyNames[size_t(scheme / 5)]).arg(scheme % 5));
        for (int i = 0; i < 12; ++i)
            p.drawImage(QRect(x0 + 130 + i * 64, y, 62, 62), composedCounter(art, "", symbols[i], scheme, 6));
    }
    writePage(reviewFolder, "unit-counters-all-schemes", page);
}

// Frame 4 (south-west, the list picture) of every 3d picture in grey, with its name.
void figurePage(const Pictures& art, const std::string& reviewFolder)
{
    const std::vector<std::string>& names = d3PictureNameList();
    constexpr int kColumns = 12, kW = 124, kH = 104;
    // Rounds up so a part-filled last row still gets space: 387 pictures in 12 columns need 33
    // rows.
    const int rows = (kD3PictureCount + kColumns - 1) / kColumns;
    QImage page = checkerless(kColumns * kW + 20, rows * kH + 20, QColor(196, 190, 170));
    QPainter p(&page);
    p.setFont(labelFont(9));
    for (int n = 0; n < kD3PictureCount; ++n) {
        QImage figure = art.load(std::string(d3FigureFileBaseName(n, 0)) + ".bmp");
        // Frames lie side by side, so frame 4 starts four widths in. The mask is clear where a
        // pixel is pure white and solid elsewhere; used as alpha, it removes the background but
        // keeps near-white pixels.
        const QImage frame = figure.copy(4 * kD3FigureFrame.width, 0, kD3FigureFrame.width, kD3FigureFrame.height)
                                 .createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
        QImage shown = figure.copy(4 * kD3FigureFrame.width, 0, kD3FigureFrame.width, kD3FigureFrame.height);
        shown.setAlphaChannel(frame.convertToFormat(QImage::Format_Grayscale8));
        const int x = 10 + (n % kColumns) * kW, y = 10 + (n / kColumns) * kH;
        p.drawImage(QRect(x, y, 120, 88), shown);
        p.setPen(QColor(40, 36, 30));
        p.drawText(QRect(x, y + 88, kW - 2, 12), Qt::AlignLeft, QString("%1 %2").arg(n).arg(QString::fromStdString(names[size_t(n)])));
        // Picture 0 gets a fixed label; the others are classed from their names.
        const std::string_view kind = n == 0 ? "generic vehicle" : modelClassName(modelClassOf(names[size_t(n)]));
        p.drawText(QRect(x, y + 2, kW - 2, 12), Qt::AlignLeft, QString::fromUtf8(kind.data(), int(kind.size())));
    }
    writePage(reviewFolder, "unit-figures-frame4", page);
}

// A dozen pictures in all six facings and four tints, on a 3d Large hex with their base.
void turningPage(const Pictures& art, const std::string& reviewFolder)
{
    const int pictures[] = {0, 12, 34, 39, 120, 140, 150, 166, 176, 181, 195, 213};
    const QImage ground = art.load("d3_tiles_misc.png");
    const QImage bases = art.load("d3_bases.png");
    constexpr int kHexW = 101, kHexH = 42, kCellW = 110, kCellH = 60;
    QImage page = checkerless(6 * 4 * kCellW / 2 + 200, 12 * kCellH * 2 + 20, QColor(40, 42, 44));
    QPainter p(&page);
    p.setFont(labelFont(10));
    for (int i = 0; i < 12; ++i)
        for (int tint = 0; tint < kD3TintCount; ++tint) {
            QImage figure = art.load(std::string(d3FigureFileBaseName(pictures[i], tint)) + ".bmp");
            const QImage mask = figure.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
            figure.setAlphaChannel(mask.convertToFormat(QImage::Format_Grayscale8));
            // Each picture takes two rows, tints 0 and 1 on the first, 2 and 3 on the second: the
            // fourth picture (i = 3) with tint 2 lands in row 7, at y = 430.
            const int y = 10 + (i * 2 + tint / 2) * kCellH;
            for (int frame = 0; frame < kD3FigureFrames; ++frame) {
                // The odd tint of a pair sits six cells to the right, so the 6 must match the
                // number of frames or the blocks overlap.
                const int x = 120 + ((tint % 2) * 6 + frame) * kCellW;
                p.drawImage(QPoint(x, y + 10), ground, QRect(8 * kHexW, 0, kHexW, kHexH));
                const QPoint centre(x + kHexW / 2, y + 10 + kHexH / 2);
                // Ground, base and figure are painted in this order because each covers the one
                // before. The four tints pick base rows 0, 3, 6 and 9.
                p.drawImage(centre - QPoint(28, 12), bases, QRect(0, 32 * (tint * 3 % 22), 56, 32));
                p.drawImage(centre - QPoint(30, 30), figure,
                            QRect(frame * kD3FigureFrame.width, 0, kD3FigureFrame.width, kD3FigureFrame.height));
            }
            p.setPen(QColor(230, 228, 220));
            // One label serves both tints of the row, so it reads the next letter as well and
            // relies on an even number of tints.
            if (tint % 2 == 0)
                p.drawText(8, y + 30, QString("%1 %2 %3").arg(pictures[i]).arg(QChar(kD3TintLetters[size_t(tint)])).arg(QChar(kD3TintLetters[size_t(tint) + 1])));
        }
    writePage(reviewFolder, "unit-figures-turning", page);
}

void flagPage(const Pictures& art, const std::string& reviewFolder)
{
    const QImage flags = art.load("h_flags.png"), roundels = art.load("h_FlagRoundels.png");
    const QImage small = art.load("flags.png"), smallRoundels = art.load("FlagRoundels.png");
    constexpr int kColumns = 5, kW = 300, kH = 64;
    QImage page = checkerless(kColumns * kW + 20, 26 * kH + 20, QColor(150, 146, 134));
    QPainter p(&page);
    p.setFont(labelFont(11));
    for (int n = 0; n < 130; ++n) {
        const int x = 10 + (n % kColumns) * kW, y = 10 + (n / kColumns) * kH;
        // Flags run down the columns, 24 to each: flag 50 is in column 2, row 2, at (120, 80). The
        // small sheet below has the same order at half the size.
        p.drawImage(QPoint(x, y), flags, QRect((n / 24) * 60, (n % 24) * 40, 50, 30));
        // Roundels run along the rows instead, 22 to each: number 50 is in column 6, row 2, at
        // (300, 100).
        p.drawImage(QPoint(x + 54, y), roundels, QRect((n % 22) * 50, (n / 22) * 50, 50, 50));
        p.drawImage(QPoint(x, y + 34), small, QRect((n / 24) * 30, (n % 24) * 20, 25, 15));
        p.drawImage(QPoint(x + 28, y + 32), smallRoundels, QRect((n % 22) * 25, (n / 22) * 25, 25, 25));
        p.setPen(QColor(20, 20, 18));
        const std::string_view name = flagRecipeName(n);
        p.drawText(QRect(x + 108, y + 4, kW - 110, 40), Qt::AlignLeft | Qt::TextWordWrap,
                   QString("%1 %2").arg(n).arg(QString::fromUtf8(name.data(), int(name.size()))));
    }
    writePage(reviewFolder, "unit-flags-roundels", page);
}

void equipmentPage(const Pictures& art, const std::string& reviewFolder)
{
    const QImage icons = art.load("equipment256.png");
    const std::vector<std::string>& names = equipmentIconNameList();
    constexpr int kColumns = 6, kW = 250, kH = 48;
    QImage page = checkerless(kColumns * kW + 20, 50 * kH + 20, QColor(40, 42, 44));
    QPainter p(&page);
    p.setFont(labelFont(10));
    for (int n = 0; n < 300; ++n) {
        const int x = 10 + (n % kColumns) * kW, y = 10 + (n / kColumns) * kH;
        // Icons run down the columns, 15 to each: icon 47 is in column 3, row 2, at (150, 40).
        const QRect cell((n / 15) * 50, (n % 15) * 20, 50, 20);
        // The patch leaves a 2-pixel margin round the actual-size icon and must be filled before
        // it is drawn.
        p.fillRect(QRect(x + 100, y, 54, 24), QColor(226, 216, 188));  // on paper
        p.drawImage(QRect(x, y, 100, 40), icons, cell);
        p.drawImage(QPoint(x + 102, y + 2), icons, cell);
        p.setPen(QColor(226, 224, 216));
        p.drawText(QRect(x + 102, y + 26, kW - 104, 20), Qt::AlignLeft,
                   QString("%1 %2").arg(n).arg(QString::fromStdString(names[size_t(n)])));
        p.setPen(QColor(160, 170, 150));
        const std::string_view kind = modelClassName(modelClassOf(names[size_t(n)]));
        p.drawText(QRect(x + 158, y + 2, kW - 160, 20), Qt::AlignLeft, QString::fromUtf8(kind.data(), int(kind.size())));
    }
    writePage(reviewFolder, "unit-equipment", page);
}

}  // namespace

void writeUnitArtReview(const std::string& artFolder, const std::string& reviewFolder,
                        const std::vector<ManifestRow>& written)
{
    // Only when the whole set was drawn: a partial run lacks the pictures the pages combine.
    const auto has = [&](std::string_view file) {
        // Matches the whole path exactly, so a file listed with a folder in front would not count.
        return std::any_of(written.begin(), written.end(), [&](const ManifestRow& r) { return r.path == file; });
    };
    const Pictures art{artFolder};
    // A few files stand for the complete family. The pages load further masters, such as
    // CounterBackground.png, without asking here, and load throws if one cannot be read.
    if (has("CounterUnits.png") && has("h_CounterUnits.png") && has("CounterNumbers.png")) {
        counterPage(art, reviewFolder);
        schemePage(art, reviewFolder);
    }
    // The first and last figure files stand for the full run of figures that figurePage walks
    // through.
    if (has("i00000g.bmp") && has("i00386y.bmp") && has("d3_bases.png") && has("d3_tiles_misc.png")) {
        figurePage(art, reviewFolder);
        turningPage(art, reviewFolder);
    }
    if (has("h_flags.png") && has("h_FlagRoundels.png"))
        flagPage(art, reviewFolder);
    if (has("equipment256.png"))
        equipmentPage(art, reviewFolder);
}
