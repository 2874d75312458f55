// Writing the generated pictures and the manifest.
#include "art_output.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageWriter>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art_canvas.h"

namespace {

// Turns images into BMP or PNG bytes in memory, puts bytes on disk through a rename, and builds
// the manifest text. A BMP is first tried with a colour table if asked for, and falls back to 24
// bits when that gives no bytes. The small put functions append integers low byte first for BMP,
// while the PNG chunks write theirs high byte first. Nothing here keeps state between calls, and
// failures leave as ArtError.
void put16(QByteArray& out, unsigned v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Half-covered edge pixels count as drawn; everything else is the transparent white.
QRgb bmpColour(QRgb p) { return qAlpha(p) >= 128 ? (p | 0xFF000000u) : 0xFFFFFFFFu; }

// Writes the 14-byte file header and the 40-byte info header, hence the 54. The pixel data starts
// after them and the colour table. A 5 x 2 picture with 3 colours and stride 8 has a table of 12
// bytes and data of 16, so the pixels start at 66 and the file is 82 bytes long.
void putHeader(QByteArray& out, int w, int h, int bits, int colours, int stride)
{
    const unsigned table = unsigned(colours) * 4, data = unsigned(stride * h);
    out.append("BM", 2);
    put32(out, 54 + table + data);
    put32(out, 0);
    put32(out, 54 + table);
    put32(out, 40);
    put32(out, unsigned(w));
    put32(out, unsigned(h));  // bottom-up rows
    put16(out, 1);
    put16(out, unsigned(bits));
    put32(out, 0);
    put32(out, data);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, unsigned(colours));
    put32(out, 0);
}

// With a colour table when the picture has 256 colours or fewer (in colour order, so the bytes
// depend on the picture alone); nothing for a picture with more.
QByteArray encodePalettedBmp(const QImage& image)
{
    // Kept sorted and free of duplicates by inserting at the lower bound; the second pass relies
    // on this to find each pixel's index by the same search.
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = bmpColour(line[x]);
            const auto at = std::lower_bound(colours.begin(), colours.end(), c);
            if (at == colours.end() || *at != c) {
                // A 257th distinct colour would not fit a one-byte index. The empty result tells
                // encodeBmp to write 24 bits instead.
                if (colours.size() == 256)
                    return {};
                colours.insert(at, c);
            }
        }
    }
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8.
    const int w = image.width(), h = image.height(), stride = (w + 3) & ~3;
    QByteArray out;
    out.reserve(54 + 4 * int(colours.size()) + stride * h);
    putHeader(out, w, h, 8, int(colours.size()), stride);
    for (QRgb c : colours)
        put32(out, c & 0x00FFFFFFu);  // blue, green, red, 0
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Every colour was collected above through the same bmpColour, so the search always hits,
        // and the position is at most 255.
        for (int x = 0; x < w; ++x)
            out.append(char(std::lower_bound(colours.begin(), colours.end(), bmpColour(line[x])) - colours.begin()));
        for (int x = w; x < stride; ++x)
            out.append('\0');
    }
    return out;
}

QByteArray encodeBmp(const QImage& source, bool paletted)
{
    // The row loops read each scan line as QRgb values, which holds only for a 32-bit format with
    // plain, not premultiplied, alpha.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    if (paletted) {
        QByteArray bytes = encodePalettedBmp(image);
        if (!bytes.isEmpty())
            return bytes;
    }
    const int w = image.width(), h = image.height();
    // Three bytes a pixel, rounded up to 4: a width of 5 needs 15 bytes and takes 16.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out;
    out.reserve(54 + stride * h);
    putHeader(out, w, h, 24, 0, stride);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int written = 0;
        for (int x = 0; x < w; ++x) {
            // The alpha is not stored; a pixel under half cover has become white here, which is
            // how a BMP marks it clear.
            const QRgb p = bmpColour(line[x]);
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
            written += 3;
        }
        for (; written < stride; ++written)
            out.append('\0');
    }
    return out;
}

}  // namespace

// `paletted` matters for BMP alone; a PNG is written as 32-bit ARGB whatever its value.
QByteArray encodePicture(const QImage& image, ArtFormat format, bool paletted)
{
    if (format == ArtFormat::Bmp)
        return encodeBmp(image, paletted);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(40);  // zlib level 5: small files, quick to write
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        throw ArtError("cannot encode a PNG: " + writer.errorString().toStdString());
    return bytes;
}

namespace {

// The length counts the data only, but the checksum covers the four type letters and the data, so
// the two are joined in `body` first.
void putChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    const unsigned length = unsigned(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((length >> shift) & 0xFF));
    QByteArray body(type, 4);
    body.append(data);
    out.append(body);
    const unsigned crc = unsigned(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((crc >> shift) & 0xFF));
}

}  // namespace

QByteArray encodeQuickPng(const QImage& source)
{
    // Drops any alpha channel, to match the RGB type declared in the header below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    QByteArray raw;
    raw.reserve(qsizetype(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.append('\0');  // no filter
        // Takes w * 3 bytes and not the whole scan line, because QImage pads its lines to 4 bytes
        // and PNG rows have no padding.
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), w * 3);
    }
    // Starts as the worst-case size for the buffer; compress2 replaces it with the real length, to
    // which the buffer is then cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.constData()),
                  uLong(raw.size()), 1) != Z_OK)
        throw ArtError("cannot compress a review sheet");
    packed.truncate(qsizetype(packedSize));
    QByteArray header;
    for (unsigned v : {unsigned(w), unsigned(h)})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xFF));
    header.append(char(8));  // bits per channel
    header.append(char(2));  // RGB
    header.append(3, '\0');  // deflate, adaptive filters, no interlace
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

void writeFileAtomically(const std::string& path, const QByteArray& bytes)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
        // Closed before the check, since a full disk may show only when the buffered bytes are
        // flushed. It also ends the writing before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw ArtError("cannot write " + path);
        }
    }
    std::error_code error;
    // The old file stays in place until this step, so a failed write leaves it whole.
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        throw ArtError("cannot rename " + partial + " to " + path);
    }
}

std::string sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Takes the rows by value and sorts its own copy by path, so the text is the same whatever order
// the pictures were drawn in, and the caller's rows keep theirs.
std::string manifestText(std::vector<ManifestRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const ManifestRow& a, const ManifestRow& b) { return a.path < b.path; });
    std::string text = "path\tfamily\tformat\tsize\tcell\tcolumns\trows\tcount\tsha256\n";
    auto size = [](ArtSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); };
    for (const ManifestRow& r : rows)
        text += r.path + "\t" + r.family + "\t" + r.format + "\t" + size(r.picture) + "\t" + size(r.cell) + "\t" +
                std::to_string(r.columns) + "\t" + std::to_string(r.rows) + "\t" + std::to_string(r.columns * r.rows) +
                "\t" + r.sha256 + "\n";
    return text;
}
