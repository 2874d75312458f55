// The mouse cursors we ship: 32 x 32, 32-bit colour with alpha, written as Windows cursor files
// with their hot spots. Each is a light shape with a dark outline, its tip (or centre) on the hot
// spot, which is always an opaque pixel.
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <filesystem>

#include "art_files.h"
#include "art_output.h"
#include "graphics/cursor_table.h"
#include "icon_paths.h"
#include "ui_skin.h"

namespace {

constexpr int kSize = kBuiltInCursorSize;
constexpr Rgb kFace = rgb(0xE6DCC4);
constexpr Rgb kOutline = rgb(0x15181B);
constexpr Rgb kRed = rgb(0xD0402E);

QPainterPath mitred(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path);
}

// The pixel centre of a hot spot.
QPointF centreOf(int x, int y) { return {x + 0.5, y + 0.5}; }

// A scrolling arrow pointing `angle` degrees (0 east, 90 south) with its tip on the hot spot.
QPainterPath scrollArrow(QPointF tip, double angle)
{
    const double a = angle * M_PI / 180;
    const QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
    // The outline adds a pixel round the shape, so the shape's own tip stops a pixel short.
    const QPointF t = tip - d * 1.2;
    const double head = 11, halfHead = 8, halfShaft = 3, length = 21;
    return polygon({t, t - d * head + n * halfHead, t - d * head + n * halfShaft, t - d * length + n * halfShaft,
                    t - d * length - n * halfShaft, t - d * head - n * halfShaft, t - d * head - n * halfHead});
}

// The pointer: a slanted arrow with a tail, its tip on the hot spot.
QPainterPath pointer(QPointF tip, double scale = 1)
{
    const QPointF t = tip + QPointF(0.6, 0.9);
    return polygon({t, t + QPointF(0, 19) * scale, t + QPointF(4.5, 15) * scale, t + QPointF(8, 22.5) * scale,
                    t + QPointF(11, 21) * scale, t + QPointF(7.5, 13.8) * scale, t + QPointF(13.5, 13.8) * scale});
}

QPainterPath finger(QPointF tip)
{
    // The pointing finger upright over a fist; the folded fingers are lines on the fist.
    const QPointF t = tip + QPointF(0, 0.8);
    QPainterPath path;
    path.addRoundedRect(QRectF(t.x() - 2.8, t.y(), 5.6, 17), 2.8, 2.8);
    path.addRoundedRect(QRectF(t.x() - 3.5, t.y() + 10, 18, 15.5), 4.5, 4.5);
    path.addRoundedRect(QRectF(t.x() - 4.6, t.y() + 13, 4.5, 7), 2.2, 2.2);  // the thumb
    return path.simplified();
}

QPainterPath fingerFolds(QPointF tip)
{
    QPainterPath folds;
    for (int k = 0; k < 3; ++k) {
        const double x = tip.x() + 3.4 + k * 3.9;
        folds.moveTo(x, tip.y() + 11.5);
        folds.lineTo(x, tip.y() + 17.5);
    }
    return folds;
}

QPainterPath crosshair(QPointF c, double radius)
{
    QPainterPath ring;
    ring.addEllipse(c, radius, radius);
    QPainterPath shape = stroked(ring, 2.2, Qt::FlatCap);
    const double inner = 3.5, outer = radius + 4.5;
    for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
        QPainterPath arm(c + d * inner);
        arm.lineTo(c + d * outer);
        shape += stroked(arm, 2.2, Qt::FlatCap);
    }
    QPainterPath dot;
    dot.addEllipse(c, 1.3, 1.3);
    return shape + dot;
}

QPainterPath rings(QPointF c)
{
    QPainterPath a, b;
    a.addEllipse(c, 4, 4);
    b.addEllipse(c, 8.5, 8.5);
    return stroked(a, 2, Qt::FlatCap) + stroked(b, 2, Qt::FlatCap);
}

QPainterPath boxFrame(QPointF c)
{
    QPainterPath frame;
    frame.addRect(QRectF(c.x() - 12, c.y() - 9, 24, 18));
    QPainterPath shape = stroked(frame, 2, Qt::FlatCap);
    // Corner brackets stand out from the frame.
    for (const QPointF k : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)}) {
        const QPointF corner(c.x() + k.x() * 12, c.y() + k.y() * 9);
        shape += polygon({corner + QPointF(-2, -2), corner + QPointF(2, -2), corner + QPointF(2, 2), corner + QPointF(-2, 2)});
    }
    QPainterPath dot;
    dot.addEllipse(c, 1.5, 1.5);
    return shape + dot;
}

// The picture of a cursor and the colour of its face.
struct CursorShape {
    QPainterPath face;
    Rgb colour = kFace;
    QPainterPath accent = {};  // drawn in red over the face
    QPainterPath lines = {};   // fine dark lines on the face
};

CursorShape shapeOf(std::string_view name, QPointF hot)
{
    static const std::pair<std::string_view, double> kArrows[] = {
        {"NORTHCURSOR", -90}, {"NORTHEASTCURSOR", -45}, {"EASTCURSOR", 0},   {"SOUTHEASTCURSOR", 45},
        {"SOUTHCURSOR", 90},  {"SOUTHWESTCURSOR", 135}, {"WESTCURSOR", 180}, {"NORTHWESTCURSOR", -135},
    };
    for (const auto& [arrow, angle] : kArrows)
        if (name == arrow)
            return {scrollArrow(hot, angle)};
    if (name == "FINGERCURSOR")
        return {finger(hot), kFace, {}, fingerFolds(hot)};
    if (name == "NULLCURSOR")
        return {pointer(hot)};
    if (name == "CROSSHAIRCURSOR")
        return {crosshair(hot, 8)};
    if (name == "CIRCLESCURSOR")
        return {pointer(hot, 0.68) + rings(QPointF(10.5, 21.5))};
    if (name == "BOXCURSOR")
        return {boxFrame(hot)};
    if (name == "assault") {
        // Crossed arrowheads thrusting into the target.
        QPainterPath head = polygon({hot + QPointF(-13, -13), hot + QPointF(-5, -9), hot + QPointF(-9, -5)});
        head += polygon({hot + QPointF(13, -13), hot + QPointF(9, -5), hot + QPointF(5, -9)});
        return {crosshair(hot, 7), kFace, head};
    }
    if (name == "bombard") {
        // A shell burst: an eight-pointed star round the aiming ring.
        QPolygonF star;
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8, r = k % 2 ? 6.5 : 13.5;
            star << hot + QPointF(r * std::cos(a), r * std::sin(a));
        }
        QPainterPath burst;
        burst.addPolygon(star);
        burst.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(hot, 5.5, 5.5);
        QPainterPath centre;
        centre.addEllipse(hot, 1.5, 1.5);
        return {(burst - hole) + centre, rgb(0xE8B048)};
    }
    if (name == "airBombard") {
        // An aircraft seen from below, over the aiming ring.
        const QPointF p = hot + QPointF(0, -11.5);
        constexpr double k = 0.75;
        QPainterPath plane = polygon({p + k * QPointF(-1.6, -5), p + k * QPointF(1.6, -5), p + k * QPointF(1.6, -1),
                                      p + k * QPointF(10, 1.5), p + k * QPointF(10, 3.5), p + k * QPointF(1.6, 3),
                                      p + k * QPointF(1.4, 6), p + k * QPointF(4, 7.5), p + k * QPointF(4, 9),
                                      p + k * QPointF(-4, 9), p + k * QPointF(-4, 7.5), p + k * QPointF(-1.4, 6),
                                      p + k * QPointF(-1.6, 3), p + k * QPointF(-10, 3.5), p + k * QPointF(-10, 1.5),
                                      p + k * QPointF(-1.6, -1)});
        QPainterPath ring;
        ring.addEllipse(hot, 6.5, 6.5);
        QPainterPath centre;
        centre.addEllipse(hot, 1.5, 1.5);
        QPainterPath arms;
        for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1)}) {
            QPainterPath arm(hot + d * 3.5);
            arm.lineTo(hot + d * 10.5);
            arms += stroked(arm, 2.2, Qt::FlatCap);
        }
        return {plane + stroked(ring, 2.2, Qt::FlatCap) + centre + arms};
    }
    throw ArtError("cursor \"" + std::string(name) + "\": no recipe to draw it");
}

QImage drawCursor(std::string_view name, int hotX, int hotY)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const CursorShape shape = shapeOf(name, centreOf(hotX, hotY));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A soft shadow, the dark outline, then the face lit from the top left.
    p.fillPath(shape.face.translated(1.5, 1.5) + mitred(shape.face, 2.4).translated(1.5, 1.5), QColor(0, 0, 0, 70));
    p.fillPath(mitred(shape.face, 2.4) + mitred(shape.accent, 2.4), toColor(kOutline));
    const QRectF box = shape.face.boundingRect();
    QLinearGradient light(box.topLeft(), box.bottomRight());
    light.setColorAt(0, toColor(lighten(shape.colour, 0.08f)));
    light.setColorAt(1, toColor(lighten(shape.colour, -0.18f)));
    p.fillPath(shape.face, light);
    p.fillPath(shape.accent, toColor(kRed));
    p.strokePath(shape.lines, QPen(toColor(kOutline, 0.8f), 1.1));
    p.end();
    // The hot spot is where the click lands: it must be a pixel the player sees.
    const QRgb hot = image.pixel(hotX, hotY);
    if (qAlpha(hot) < 255)
        image.setPixel(hotX, hotY, toArgb(qAlpha(hot) > 0 ? mix(kOutline, rgb(hot & 0xFFFFFF), 0.3f) : kOutline));
    return image;
}

// A cursor file with one 32-bit picture: the directory, the bitmap header (twice the height for
// the colour and the mask), the colours bottom-up with straight alpha, then the mask, set where
// the picture is clear.
QByteArray encodeCursor(const QImage& source, int hotX, int hotY)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    const quint32 pixelBytes = quint32(w * h * 4 + maskStride * h);
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint16(0) << quint16(2) /* a cursor */ << quint16(1);
    s << quint8(w) << quint8(h) << quint8(0) /* no palette */ << quint8(0) << quint16(hotX) << quint16(hotY);
    s << quint32(40 + pixelBytes) << quint32(6 + 16);
    s << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0) << pixelBytes;
    s << quint32(0) << quint32(0) << quint32(0) << quint32(0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            s << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x])) << quint8(qAlpha(line[x]));
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        s.writeRawData(row.constData(), int(row.size()));
    }
    return out;
}

ArtFile cursorFile(std::string path, std::string_view name, int hotX, int hotY)
{
    return {std::move(path), std::string(name), "cursors", "cur", ArtRoot::pictures, {kSize, kSize}, 4000,
            [name, hotX, hotY] { return encodeCursor(drawCursor(name, hotX, hotY), hotX, hotY); }};
}

}  // namespace

// The 13 built-in cursors where the cursor loader falls back to them, and the order cursors
// under their replacement names.
std::vector<ArtFile> cursorFiles()
{
    std::vector<ArtFile> files;
    for (const BuiltInCursor& c : builtInCursors())
        files.push_back(cursorFile(builtInCursorPath(c.name), c.name, c.hotX, c.hotY));
    for (const OrderCursorFile& c : orderCursorFiles())
        files.push_back(cursorFile("Cursors/" + std::string(c.fileName) + ".cur", c.fileName, c.hotX, c.hotY));
    return files;
}

void writeBuiltInCursorSource(const std::string& path)
{
    std::string text =
        "// The built-in cursors' \".cur\" bytes, written by the art generator as it draws them.\n"
        "#include \"graphics/cursor_table.h\"\n\n"
        "namespace {\n\n"
        "struct CursorBytes {\n"
        "    std::string_view name;\n"
        "    std::span<const std::uint8_t> bytes;\n"
        "};\n\n";
    std::string entries;
    int index = 0;
    for (const BuiltInCursor& c : builtInCursors()) {
        const QByteArray bytes = encodeCursor(drawCursor(c.name, c.hotX, c.hotY), c.hotX, c.hotY);
        const std::string array = "kCursor" + std::to_string(index++);
        text += "constexpr std::uint8_t " + array + "[] = {";
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            text += i % 20 == 0 ? "\n    " : " ";
            text += std::to_string(std::uint8_t(bytes[i]));
            text += ",";
        }
        text += "\n};\n\n";
        entries += std::string("    {\"").append(c.name).append("\", ").append(array).append("},\n");
    }
    text += "constexpr CursorBytes kCursors[] = {\n" + entries + "};\n\n}  // namespace\n\n";
    text += "std::span<const std::uint8_t> builtInCursorBytes(std::string_view name)\n{\n"
            "    for (const CursorBytes& c : kCursors)\n"
            "        if (c.name == name)\n"
            "            return c.bytes;\n"
            "    return {};\n}\n";
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    QFile existing(QString::fromStdString(path));
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return;
    existing.close();
    if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    writeFileAtomically(path, bytes);
}

void writeCursorReview(const std::string& pictureFolder, const std::string& reviewFolder)
{
    // Every cursor four times its size over a light and a dark ground, its hot spot ringed.
    std::vector<std::pair<std::string, QPoint>> shown;
    for (const BuiltInCursor& c : builtInCursors())
        shown.push_back({std::string(c.name), {c.hotX, c.hotY}});
    for (const OrderCursorFile& c : orderCursorFiles())
        shown.push_back({std::string(c.fileName), {c.hotX, c.hotY}});
    constexpr int kScale = 4, kCellW = 2 * kSize * kScale + 30, kCellH = kSize * kScale + 34, kPerRow = 4;
    QImage page(kPerRow * kCellW + 10, int((shown.size() + kPerRow - 1) / kPerRow) * kCellH + 10, QImage::Format_RGB32);
    page.fill(QColor(40, 42, 44));
    QPainter p(&page);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    p.setFont(font);
    for (size_t i = 0; i < shown.size(); ++i) {
        const QImage cursor(QString::fromStdString(pictureFolder + "/Cursors/" + shown[i].first + ".cur"));
        const QPoint at(10 + int(i % kPerRow) * kCellW, 10 + int(i / kPerRow) * kCellH);
        p.setPen(QColor(236, 236, 230));
        p.drawText(at + QPoint(0, 11), QString::fromStdString(shown[i].first + "  hot spot " + std::to_string(shown[i].second.x()) +
                                                              "," + std::to_string(shown[i].second.y())));
        for (int g = 0; g < 2; ++g) {
            const QRect target(at.x() + g * (kSize * kScale + 8), at.y() + 16, kSize * kScale, kSize * kScale);
            p.fillRect(target, g == 0 ? QColor(206, 200, 184) : QColor(58, 74, 52));
            if (!cursor.isNull())
                p.drawImage(target, cursor);
            p.setPen(QPen(QColor(255, 40, 200), 1));
            p.drawRect(target.x() + shown[i].second.x() * kScale - 1, target.y() + shown[i].second.y() * kScale - 1, kScale + 1,
                       kScale + 1);
        }
    }
    p.end();
    std::filesystem::create_directories(reviewFolder);
    writeFileAtomically(reviewFolder + "/cursors.png", encodeQuickPng(page));
}
