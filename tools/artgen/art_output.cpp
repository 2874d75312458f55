// Writing the generated pictures and the manifest.
#include "art_output.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art_canvas.h"

namespace {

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

QByteArray encodeBmp(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out;
    out.reserve(54 + stride * h);
    out.append("BM", 2);
    put32(out, unsigned(54 + stride * h));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, unsigned(w));
    put32(out, unsigned(h));  // bottom-up rows
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, unsigned(stride * h));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int written = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            // Half-covered edge pixels count as drawn; everything else is the transparent white.
            const bool drawn = qAlpha(p) >= 128;
            out.append(char(drawn ? qBlue(p) : 255));
            out.append(char(drawn ? qGreen(p) : 255));
            out.append(char(drawn ? qRed(p) : 255));
            written += 3;
        }
        for (; written < stride; ++written)
            out.append('\0');
    }
    return out;
}

}  // namespace

QByteArray encodePicture(const QImage& image, ArtFormat format)
{
    if (format == ArtFormat::Bmp)
        return encodeBmp(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(40);  // zlib level 5: small files, quick to write
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        throw ArtError("cannot encode a PNG: " + writer.errorString().toStdString());
    return bytes;
}

void writeFileAtomically(const std::string& path, const QByteArray& bytes)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.constData(), bytes.size());
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw ArtError("cannot write " + path);
        }
    }
    std::error_code error;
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
