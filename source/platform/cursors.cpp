// Mouse cursors: system shapes, cursors from picture files with hot spots, set, show and hide.
#include "platform/cursors.h"

#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Turns system shapes, cursor files and ordinary pictures into Cursor objects, and keeps the one
// shown over the program's windows. The file decoders produce a DecodedCursor, which cursorOf
// turns into a shared Cursor, with null standing for failure at each stage. The selected pointer
// and the show count live in one shared state. setCursor and showCursor change that state first
// and then call applyCurrentCursor for each window, which reads it back, so the order matters.
class Cursor {
public:
    Cursor(QCursor shape, WindowPoint hotSpot, WindowSize size) : shape_(std::move(shape)), hotSpot_(hotSpot), size_(size) {}
    const QCursor& shape() const { return shape_; }
    WindowPoint hotSpot() const { return hotSpot_; }
    WindowSize size() const { return size_; }

private:
    QCursor shape_;
    WindowPoint hotSpot_;
    WindowSize size_;
};

namespace {

struct CursorState {
    // Not owned. applyCurrentCursor reads through it on later calls too, including those made by
    // showCursor, so the object must outlive its selection.
    const Cursor* current = nullptr;
    // Not clamped in either direction: two hides from 0 give -2, and it takes two shows to make
    // the cursor visible again.
    int showCount = 0;
};

CursorState& cursors()
{
    static CursorState state;
    return state;
}

// Puts the lowest byte first: the bytes 0x34 0x12 give 0x1234. There is no bounds check here, so
// the caller must have checked the length, and bytes may be at most 4 to fit the result.
std::uint32_t readLe(const std::vector<std::uint8_t>& data, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(data[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

struct DecodedCursor {
    QImage image;
    WindowPoint hotSpot;
};

// A cursor or icon file: a 6-byte directory head, 16-byte entries, then the pictures. The
// first entry's hot spot is taken (cursor files hold it where icons hold colour counts).
std::optional<DecodedCursor> decodeCursorFile(const std::vector<std::uint8_t>& data)
{
    constexpr std::size_t headSize = 6;
    constexpr std::size_t entrySize = 16;
    // With 22 bytes present, the fixed-offset reads of the head and the first entry below stay
    // inside the data.
    if (data.size() < headSize + entrySize)
        return std::nullopt;
    const std::uint32_t reserved = readLe(data, 0, 2);
    const std::uint32_t type = readLe(data, 2, 2);
    const std::uint32_t count = readLe(data, 4, 2);
    // The whole directory must fit, though only its first entry is used: two entries need 6 + 2 *
    // 16 = 38 bytes. The count comes from two bytes, so the product cannot overflow.
    if (reserved != 0 || (type != 1 && type != 2) || count == 0 || headSize + count * entrySize > data.size())
        return std::nullopt;
    const std::uint32_t imageSize = readLe(data, headSize + 8, 4);
    const std::uint32_t imageOffset = readLe(data, headSize + 12, 4);
    // Compared by subtraction because the sum of two 32-bit values could wrap. The first test
    // keeps the subtraction from going below zero.
    if (imageOffset >= data.size() || imageSize > data.size() - imageOffset)
        return std::nullopt;
    DecodedCursor out;
    if (type == 2)
        out.hotSpot = WindowPoint{static_cast<int>(readLe(data, headSize + 4, 2)), static_cast<int>(readLe(data, headSize + 6, 2))};
    // The toolkit's icon reader takes cursor files as well as icons.
    out.image = QImage::fromData(data.data(), static_cast<int>(data.size()), "ICO");
    if (out.image.isNull())
        return std::nullopt;
    // A picture 32 pixels wide allows 0 to 31. The null check above must come first, since clamp
    // needs an upper bound that is not below the lower one.
    out.hotSpot.x = std::clamp(out.hotSpot.x, 0, out.image.width() - 1);
    out.hotSpot.y = std::clamp(out.hotSpot.y, 0, out.image.height() - 1);
    return out;
}

// An animated cursor: a RIFF "ACON" file whose LIST "fram" holds one "icon" chunk per frame,
// each a complete cursor file. We show the first frame.
std::optional<DecodedCursor> decodeAnimatedCursor(const std::vector<std::uint8_t>& data)
{
    // A tag that would run past the data counts as a mismatch, so callers need no length check of
    // their own.
    auto tagAt = [&](std::size_t at, const char* tag) {
        return at + 4 <= data.size() && std::equal(tag, tag + 4, data.begin() + static_cast<std::ptrdiff_t>(at));
    };
    if (data.size() < 12 || !tagAt(0, "RIFF") || !tagAt(8, "ACON"))
        return std::nullopt;
    // The stored size counts from byte 8, and the real length caps it: a stored 100 ends the walk
    // at 108, or at 80 if the data has only 80 bytes.
    const std::size_t riffEnd = std::min<std::size_t>(data.size(), 8 + static_cast<std::size_t>(readLe(data, 4, 4)));
    // Walks chunks from `at` to `end`, entering LIST "fram".
    std::size_t at = 12;
    std::size_t end = riffEnd;
    while (at + 8 <= end) {
        const std::size_t size = readLe(data, at + 4, 4);
        // The loop condition has ensured at + 8 <= end, so this subtraction cannot wrap. A chunk
        // that claims more than what is left rejects the whole file.
        if (size > end - at - 8)
            return std::nullopt;
        if (tagAt(at, "LIST") && size >= 4 && tagAt(at + 8, "fram")) {
            // Narrows the walk to this list and steps over its tag, size and type: a list at 12
            // with size 100 gives end 120 and at 24. The outer end is not kept, so chunks after
            // the list are not searched.
            end = at + 8 + size;
            at += 12;
            continue;
        }
        if (tagAt(at, "icon")) {
            const auto first = data.begin() + static_cast<std::ptrdiff_t>(at + 8);
            // The frame is copied out because the offsets in its directory count from the start of
            // the embedded cursor file, not from the start of the RIFF data.
            return decodeCursorFile(std::vector<std::uint8_t>(first, first + static_cast<std::ptrdiff_t>(size)));
        }
        // From 12, a chunk of size 5 leads to 12 + 8 + 5 + 1 = 26. A step past the end just
        // finishes the loop.
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// Only the text is lowered, so the suffix must be passed in lower case: ".cur" matches "A.CUR".
bool endsWithNoCase(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

}  // namespace

const Cursor* systemCursor(SystemCursor kind)
{
    ensureToolkit();
    // Built on the first call, after ensureToolkit, because a QCursor needs the application
    // object. The entries must stay in the order of SystemCursor, whose value is used as the index
    // without a range check.
    static const std::array<Cursor, 8> shapes = {
        Cursor(QCursor(Qt::ArrowCursor), {}, {}),     Cursor(QCursor(Qt::WaitCursor), {}, {}),
        Cursor(QCursor(Qt::SizeHorCursor), {}, {}),   Cursor(QCursor(Qt::SizeVerCursor), {}, {}),
        Cursor(QCursor(Qt::SizeFDiagCursor), {}, {}), Cursor(QCursor(Qt::SizeBDiagCursor), {}, {}),
        Cursor(QCursor(Qt::CrossCursor), {}, {}),     Cursor(QCursor(Qt::PointingHandCursor), {}, {}),
    };
    return &shapes[static_cast<std::size_t>(kind)];
}

namespace {

std::shared_ptr<Cursor> cursorOf(const std::optional<DecodedCursor>& decoded)
{
    if (!decoded || decoded->image.isNull())
        return nullptr;
    const QImage& image = decoded->image;
    // A hot spot given by the caller of loadCursorFromFile has not been clamped before this point,
    // unlike one from decodeCursorFile.
    const WindowPoint spot{std::clamp(decoded->hotSpot.x, 0, image.width() - 1),
                           std::clamp(decoded->hotSpot.y, 0, image.height() - 1)};
    return std::make_shared<Cursor>(QCursor(QPixmap::fromImage(image), spot.x, spot.y), spot,
                                    WindowSize{image.width(), image.height()});
}

// Cursor files are small; a huge one is not a cursor.
constexpr std::size_t largestCursorData = 4 * 1024 * 1024;

}  // namespace

// The extension picks the decoder, and for ".ani", ".cur" and ".ico" the hotSpot argument is
// ignored.
std::shared_ptr<Cursor> loadCursorFromFile(const std::string& path, WindowPoint hotSpot)
{
    ensureToolkit();
    QFile file(QString::fromStdString(path));
    // The size is tested before readAll, so an oversized file is not read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(largestCursorData))
        return nullptr;
    const QByteArray bytes = file.readAll();
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    if (endsWithNoCase(path, ".ani"))
        return cursorOf(decodeAnimatedCursor(data));
    if (endsWithNoCase(path, ".cur") || endsWithNoCase(path, ".ico"))
        return cursorOf(decodeCursorFile(data));
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return nullptr;
    return cursorOf(DecodedCursor{std::move(image), hotSpot});
}

std::shared_ptr<Cursor> loadCursorFromBytes(std::span<const std::uint8_t> bytes)
{
    ensureToolkit();
    if (bytes.size() > largestCursorData)
        return nullptr;
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    // There is no file name here, so the leading tag picks the decoder. decodeAnimatedCursor still
    // checks for "ACON" itself.
    if (data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, "RIFF"))
        return cursorOf(decodeAnimatedCursor(data));
    return cursorOf(decodeCursorFile(data));
}

const Cursor* blankCursor()
{
    ensureToolkit();
    static const Cursor blank(QCursor(Qt::BlankCursor), {}, {});
    return &blank;
}

WindowPoint cursorHotSpot(const Cursor& cursor)
{
    return cursor.hotSpot();
}

WindowSize cursorSize(const Cursor& cursor)
{
    return cursor.size();
}

// While the show count is negative the new cursor is stored but the windows stay blank; it appears
// once the count is back at 0.
const Cursor* setCursor(const Cursor* cursor)
{
    const Cursor* previous = cursors().current;
    cursors().current = cursor;
    for (internal::WindowRecord* record : internal::allWindows())
        internal::applyCurrentCursor(record->client);
    return previous;
}

const Cursor* currentCursor()
{
    return cursors().current;
}

int showCursor(bool show)
{
    cursors().showCount += show ? 1 : -1;
    for (internal::WindowRecord* record : internal::allWindows())
        internal::applyCurrentCursor(record->client);
    return cursors().showCount;
}

namespace internal {

void applyCurrentCursor(QWidget* client)
{
    if (client == nullptr)
        return;
    const CursorState& state = cursors();
    // Hiding is tested first, so it wins over whichever cursor is selected.
    if (state.showCount < 0)
        client->setCursor(Qt::BlankCursor);
    else if (state.current != nullptr)
        client->setCursor(state.current->shape());
    else
        client->setCursor(Qt::ArrowCursor);
}

}  // namespace internal

}  // namespace platform
