// The button faces: every picture number of the button table on a plate, in the four states
// (normal, pressed, hover, pressed hover) at 50, 40 and 25 pixels. The pictures are drawn once
// as outlines in a 50-unit box and scaled, so a number shows the same picture at every size.
#include <QFont>
#include <QPainterPathStroker>

#include <filesystem>

#include <cmath>

#include "art_families.h"
#include "art_files.h"
#include "art_output.h"
#include "graphics/button_pictures.h"
#include "graphics/counter_colours.h"
#include "icon_paths.h"
#include "ui_skin.h"
#include "unit_symbols.h"

namespace {

struct FaceSheet {
    std::string_view name;
    PlateState state;
};
constexpr FaceSheet kFaceSheets[] = {
    {"Standardbuttons256", PlateState::Normal},  // the plain name loads the normal faces
    {"Standardbuttons256-NORMAL", PlateState::Normal},
    {"Standardbuttons256-DOWN", PlateState::Down},
    {"Standardbuttons256-HOVER", PlateState::Hover},
    {"Standardbuttons256-DOWNHOVER", PlateState::DownHover},
    {"Standardbuttons256-smaller-NORMAL", PlateState::Normal},
    {"Standardbuttons256-smaller-DOWN", PlateState::Down},
    {"Standardbuttons256-smaller-HOVER", PlateState::Hover},
    {"Standardbuttons256-smaller-DOWNHOVER", PlateState::DownHover},
    {"Standardbuttons256-25px-NORMAL", PlateState::Normal},
    {"Standardbuttons256-25px-DOWN", PlateState::Down},
    {"Standardbuttons256-25px-HOVER", PlateState::Hover},
    {"Standardbuttons256-25px-DOWNHOVER", PlateState::DownHover},
};

constexpr Rgb kIcon = rgb(0xE6DCC4);

void drawFace(ArtSheet& sheet, const ButtonPicture& picture, PlateState state)
{
    int column = 0, row = 0;
    if (!buttonPictureCell(picture.number, column, row))
        throw ArtError(sheet.fileName + ": button picture " + std::to_string(picture.number) + " lies outside the sheet");
    const QRect box = sheet.cell(column, row);
    drawPlate(sheet.image, box, state, box.topLeft());
    const QPainterPath path = iconPath(picture.key);
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(box.adjusted(2, 2, -2, -2));
    // Pressed, the picture moves one pixel right and down at every size.
    p.translate(box.topLeft() + (plateSunken(state) ? QPoint(1, 1) : QPoint()));
    const double scale = box.width() / 50.0;
    const float bright = picture.off ? 0.45f : 1.0f;
    {
        QPainter::RenderHints hints = p.renderHints();
        p.save();
        // A floating picture stands off the plate: its shadow falls further and softer.
        const double drop = picture.floating ? std::max(2.0, 3 * scale) : 1;
        p.translate(drop, drop);
        p.scale(scale, scale);
        p.fillPath(path, QColor(0, 0, 0, int((picture.floating ? 120 : 170) * bright)));
        p.restore();
        p.setRenderHints(hints);
    }
    if (picture.floating)
        p.translate(-1, -1);
    p.scale(scale, scale);
    p.fillPath(path, toColor(kIcon, bright));
    if (picture.off) {
        // Struck through, corner to corner.
        const QPainterPath strike = stroked(line({12, 38}, {38, 12}), 3.5);
        p.fillPath(strike.translated(1 / scale, 1 / scale), QColor(0, 0, 0, 150));
        p.fillPath(strike, toColor(rgb(0xC8604A), path.isEmpty() ? 0.35f : 0.9f));
    }
}

QColor schemeColour(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// A counter in one colour scheme on a plate: the rim, the face and an infantry symbol in the
// scheme's colours, so the colour picker shows what the units will look like.
void drawCounterColourFace(ArtSheet& sheet, int scheme, PlateState state)
{
    int column = 0, row = 0;
    if (!buttonPictureCell(counterColourButtonPicture(scheme), column, row))
        throw ArtError(sheet.fileName + ": counter colour button " + std::to_string(scheme) + " lies outside the sheet");
    const QRect box = sheet.cell(column, row);
    drawPlate(sheet.image, box, state, box.topLeft());
    const CounterColourScheme& colours = defaultCounterColourSchemes[std::size_t(scheme)];
    QPainter p(&sheet.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(box.adjusted(2, 2, -2, -2));
    p.translate(box.topLeft() + (plateSunken(state) ? QPoint(1, 1) : QPoint()));
    const double scale = box.width() / 50.0;
    p.scale(scale, scale);
    const QRectF counter(9, 12, 32, 26);
    p.fillRect(counter.translated(1.5, 1.5), QColor(0, 0, 0, 150));
    p.fillRect(counter, schemeColour(colours.outside));
    p.fillRect(counter.adjusted(3, 3, -3, -3), schemeColour(colours.inside));
    // The symbol's frame is the Large counter's 19 x 12, drawn one and a third times as large.
    p.translate(counter.left() + 3.5, counter.top() + 5);
    p.scale(25.0 / kSymbolFrameWidth, 16.0 / kSymbolFrameHeight);
    drawUnitSymbol(p, unitSymbolRecipe(10), schemeColour(colours.units), false);
}

}  // namespace

void drawButtonFaces(ArtSheet& sheet)
{
    for (const FaceSheet& face : kFaceSheets)
        if (face.name == sheet.layout.baseName) {
            // One cell, 2009, is both the map editor's river mode (drawn at 25 pixels) and the
            // counter of scheme 104 (picked at 50): each size keeps the picture it is used for.
            const bool countersOnTop = sheet.geometry.cell.width >= 40;
            if (!countersOnTop)
                for (int scheme = 0; scheme < kCounterColourButtonSchemes; ++scheme)
                    drawCounterColourFace(sheet, scheme, face.state);
            for (const ButtonPicture& picture : kButtonPictures)
                drawFace(sheet, picture, face.state);
            if (countersOnTop)
                for (int scheme = 0; scheme < kCounterColourButtonSchemes; ++scheme)
                    drawCounterColourFace(sheet, scheme, face.state);
            return;
        }
    throw ArtError(sheet.fileName + ": no state for this button sheet");
}

void writeButtonReview(const std::string& pictureFolder, const std::string& reviewFolder)
{
    // Every picture number in its four states at 50 pixels and at 25, labelled with its number
    // and key, over the inner plaque's colour.
    const char* const states[] = {"NORMAL", "DOWN", "HOVER", "DOWNHOVER"};
    QImage sheets[4], small[4];
    for (int s = 0; s < 4; ++s) {
        sheets[s] = QImage(QString::fromStdString(pictureFolder + "/Standardbuttons256-" + states[s] + ".png"));
        small[s] = QImage(QString::fromStdString(pictureFolder + "/Standardbuttons256-25px-" + states[s] + ".png"));
        if (sheets[s].isNull() || small[s].isNull())
            return;  // a partial run without the buttons
    }
    constexpr int kCellW = 4 * 52 + 4 * 27 + 16, kCellH = 50 + 18, kPerRow = 4;
    const int count = int(std::size(kButtonPictures));
    QImage page(kPerRow * kCellW + 10, (count + kPerRow - 1) / kPerRow * kCellH + 10, QImage::Format_RGB32);
    page.fill(QColor(0x2E, 0x33, 0x38));
    QPainter p(&page);
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(236, 236, 230));
    for (int i = 0; i < count; ++i) {
        const ButtonPicture& picture = kButtonPictures[i];
        int column = 0, row = 0;
        buttonPictureCell(picture.number, column, row);
        const QPoint at(6 + (i % kPerRow) * kCellW, 6 + (i / kPerRow) * kCellH);
        p.drawText(at + QPoint(0, 10), QString::number(picture.number) + " " + QString::fromUtf8(picture.key.data(), qsizetype(picture.key.size())));
        for (int s = 0; s < 4; ++s) {
            p.drawImage(at + QPoint(s * 52, 14), sheets[s], QRect(column * 50, row * 50, 50, 50));
            p.drawImage(at + QPoint(4 * 52 + 6 + s * 27, 14), small[s], QRect(column * 25, row * 25, 25, 25));
        }
    }
    p.end();
    std::filesystem::create_directories(reviewFolder);
    writeFileAtomically(reviewFolder + "/button-pictures.png", encodeQuickPng(page));
}
