// Picture files through the toolkit's image readers and writers, plus our own 24-bit BMP writer.
#include "platform/images.h"

#include "platform/surface_qt.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <QSaveFile>

namespace platform {

namespace {

// Loading decodes a picture through one reader routine, shared by file and memory input, that
// checks sizes before and after decoding, converts to premultiplied 32-bit pixels and hands over
// the surface as its last step. Saving runs the other way: the toolkit's writer, or the BMP
// encoder that lays out its own headers and rows, fills a temporary save file that replaces the
// target only on commit. Failures come back as false with a reason in an optional error string,
// and nothing is kept between calls.
QString qtPath(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Callers may pass null when they do not want the reason, so errors in these functions go through
// here instead of writing to the pointer directly.
void setError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

// Fills a new file through `write` and puts it in place of `utf8Path` only once it is complete,
// so a failed save leaves the old file as it was. `write` says in `why` what went wrong.
template <typename Write>
bool saveReplacing(const std::string& utf8Path, std::string* error, Write write)
{
    // QSaveFile writes to a temporary file beside the target; the name given here is touched only
    // when commit renames over it.
    QSaveFile file(qtPath(utf8Path));
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString().toStdString());
        return false;
    }
    std::string why;
    // The callback reports its own reason, because an encoder can fail while the file itself has
    // no error to tell.
    if (!write(file, why)) {
        setError(error, why);
        file.cancelWriting();
        return false;
    }
    // Late write errors can surface only here, so the save counts as done only after commit
    // succeeds.
    if (!file.commit()) {
        setError(error, file.errorString().toStdString());
        return false;
    }
    return true;
}

bool readFrom(QImageReader& reader, Surface& out, const ImageLoadOptions& options, std::string* error)
{
    // The format is taken from the bytes, so a PNG named .bmp still loads. Orientation metadata is
    // not applied: the pixels stay as stored.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize announced = reader.size();
    // A header that announces no size gives an invalid QSize and passes on to the check after
    // decoding. The product is widened first: 65536 x 65536 is 4294967296, which a 32-bit int
    // cannot hold.
    if (announced.isValid()
        && (announced.width() > options.maxSide || announced.height() > options.maxSide
            || static_cast<long long>(announced.width()) * announced.height() > kMaxSurfacePixels)) {
        setError(error, "picture too large");
        return false;
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        setError(error, reader.errorString().toStdString());
        return false;
    }
    // Catches pictures whose size became known only by decoding them.
    if (image.width() > options.maxSide || image.height() > options.maxSide) {
        setError(error, "picture too large");
        return false;
    }
    // Converted where it was decoded: a second picture of the same size would be written only to
    // be thrown away, and that costs as much as the decoding.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    Surface s = surfaceFromImage(std::move(image), SurfaceFormat::Argb32);
    if (s.isNull()) {
        setError(error, "picture too large");
        return false;
    }
    // Only opaque white matches. In premultiplied form half-transparent white is 0x80808080, so
    // soft white edges stay. Zero is the one premultiplied value for full transparency.
    if (options.whiteToTransparent) {
        for (int y = 0; y < s.height(); ++y) {
            Pixel* row = s.row(y);
            for (int x = 0; x < s.width(); ++x)
                if (row[x] == 0xFFFFFFFFu)
                    row[x] = 0;
        }
    }
    // The caller's surface is assigned only here, after the last step that can fail, which is how
    // a failed load leaves it untouched.
    out = std::move(s);
    return true;
}

// The colour bytes of a surface as an opaque toolkit image (premultiplied colours, so
// transparent parts come out black), or a grey image of a mask.
QImage opaqueImage(const Surface& image)
{
    // A mask is returned as its own grey image. For a colour surface the same bytes are read as
    // RGB32, which ignores the top byte: 0x80402010 becomes the colour 0x402010. The wrapping
    // QImage does not own those bytes, so copy gives the result pixels of its own.
    const QImage& src = image.impl()->image;
    if (image.format() != SurfaceFormat::Argb32)
        return src;
    return QImage(src.constBits(), src.width(), src.height(), src.bytesPerLine(), QImage::Format_RGB32).copy();
}

bool writeWithToolkit(const Surface& image, const std::string& utf8Path, const char* format, int quality,
                      bool keepAlpha, std::string* error)
{
    // Checked before a save file is opened, so an empty surface never gets as far as the old
    // picture.
    if (image.isNull()) {
        setError(error, "empty picture");
        return false;
    }
    return saveReplacing(utf8Path, error, [&](QSaveFile& file, std::string& why) {
        QImageWriter writer(&file, format);
        // A negative quality leaves the writer's default in place, which is what savePng asks for
        // with -1; values above 100 are cut to 100.
        if (quality >= 0)
            writer.setQuality(std::clamp(quality, 0, 100));
        if (writer.write(keepAlpha ? image.impl()->image : opaqueImage(image)))
            return true;
        why = writer.errorString().toStdString();
        return false;
    });
}

// Little-endian, as BMP fields are, whatever the machine's byte order: 0x1234 is stored as 34 12.
// The caller makes sure that both bytes lie inside the vector.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

}  // namespace

bool loadImage(const std::string& utf8Path, Surface& out, const ImageLoadOptions& options, std::string* error)
{
    QImageReader reader(qtPath(utf8Path));
    return readFrom(reader, out, options, error);
}

bool loadImageFromMemory(const std::uint8_t* data, std::size_t size, Surface& out, const ImageLoadOptions& options,
                         std::string* error)
{
    // The upper bound keeps the length within a signed 32-bit count.
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        setError(error, "no picture data");
        return false;
    }
    // The array refers to the caller's bytes without copying them, so they must stay valid until
    // readFrom returns; nothing refers to them afterwards.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readFrom(reader, out, options, error);
}

bool saveJpeg(const Surface& image, const std::string& utf8Path, int quality, std::string* error)
{
    return writeWithToolkit(image, utf8Path, "jpeg", quality, false, error);
}

bool savePng(const Surface& image, const std::string& utf8Path, std::string* error)
{
    return writeWithToolkit(image, utf8Path, "png", -1, true, error);
}

// Returns an empty vector for a null surface or a file too large for the format, and saveBmp24
// takes that as failure.
std::vector<std::uint8_t> encodeBmp24(const Surface& image)
{
    std::vector<std::uint8_t> out;
    if (image.isNull())
        return out;
    const int w = image.width();
    const int h = image.height();
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a
    // width of 4 needs 12 and takes 12.
    const std::size_t rowSize = (static_cast<std::size_t>(w) * 3 + 3) & ~static_cast<std::size_t>(3);
    const std::size_t pixelBytes = rowSize * static_cast<std::size_t>(h);
    constexpr std::size_t kHeaders = 14 + 40;
    // The file size field has 32 bits, so a larger total is refused before any memory is taken.
    if (kHeaders + pixelBytes > 0xFFFFFFFFu)
        return out;
    // Zero filling also sets the row padding and the header fields that are not written below.
    out.assign(kHeaders + pixelBytes, 0);
    // File header.
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<std::uint32_t>(out.size()));
    // Offset of the first pixel byte: 54, right after both headers.
    put32(out, 10, static_cast<std::uint32_t>(kHeaders));
    // Information header.
    put32(out, 14, 40);
    put32(out, 18, static_cast<std::uint32_t>(w));
    put32(out, 22, static_cast<std::uint32_t>(h));  // positive: bottom-up rows
    put16(out, 26, 1);                                // planes
    put16(out, 28, 24);                               // bits per pixel
    put32(out, 30, 0);                                // no compression
    put32(out, 34, static_cast<std::uint32_t>(pixelBytes));
    put32(out, 38, 3780);
    put32(out, 42, 3780);
    for (int y = 0; y < h; ++y) {
        // The surface's top row goes last: with a height of 3, row 0 lands in file row 2.
        std::uint8_t* dst = out.data() + kHeaders + rowSize * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // A mask byte is repeated in all three colours, so 0x80 becomes 0x808080. The bytes
            // then go out as blue, green, red.
            const Pixel p = image.format() == SurfaceFormat::Argb32 ? image.row(y)[x] : image.row8(y)[x] * 0x010101u;
            dst[3 * x] = static_cast<std::uint8_t>(p & 0xFF);
            dst[3 * x + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
            dst[3 * x + 2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
        }
    }
    return out;
}

bool saveBmp24(const Surface& image, const std::string& utf8Path, std::string* error)
{
    const std::vector<std::uint8_t> bytes = encodeBmp24(image);
    if (bytes.empty()) {
        setError(error, "empty or oversized picture");
        return false;
    }
    return saveReplacing(utf8Path, error, [&](QSaveFile& file, std::string& why) {
        // A short write counts as failure, so an incomplete file never reaches commit.
        if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
            == static_cast<qint64>(bytes.size()))
            return true;
        why = file.errorString().toStdString();
        return false;
    });
}

}  // namespace platform
