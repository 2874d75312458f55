// A window's placement (state, normal position and size) and its 44-byte stored form.
#include "platform/window_placement.h"

#include "platform/main_window.h"
#include "platform/window_widgets.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstring>

namespace platform {

namespace {

// One 32-bit field of the record: where it sits and which member it is.
struct PlacementField {
    // Byte position of the field's lowest byte in the stored record; the field takes that byte and
    // the three after it.
    std::size_t offset;
    // A row uses one of three routes to its member: this pointer alone, `point` together with
    // `pointCoordinate`, or `rectEdge` alone. The pointers of the other routes stay null, and
    // readField and writeField choose the route by that.
    std::uint32_t WindowPlacement::*unsignedField;
    int WindowPoint::*pointCoordinate;
    WindowPoint WindowPlacement::*point;
    int WindowRect::*rectEdge;
};

// The eleven rows of four bytes run from offset 0 to 43 without a gap, so they cover the 44 bytes
// exactly. Reading and writing both walk this table, which keeps the two directions in step.
constexpr PlacementField placementFields[] = {
    {0, &WindowPlacement::length, nullptr, nullptr, nullptr},
    {4, &WindowPlacement::flags, nullptr, nullptr, nullptr},
    {8, &WindowPlacement::showCmd, nullptr, nullptr, nullptr},
    {12, nullptr, &WindowPoint::x, &WindowPlacement::minPosition, nullptr},
    {16, nullptr, &WindowPoint::y, &WindowPlacement::minPosition, nullptr},
    {20, nullptr, &WindowPoint::x, &WindowPlacement::maxPosition, nullptr},
    {24, nullptr, &WindowPoint::y, &WindowPlacement::maxPosition, nullptr},
    {28, nullptr, nullptr, nullptr, &WindowRect::left},
    {32, nullptr, nullptr, nullptr, &WindowRect::top},
    {36, nullptr, nullptr, nullptr, &WindowRect::right},
    {40, nullptr, nullptr, nullptr, &WindowRect::bottom},
};

// Signed members come back as their two's complement bits, so a minPosition.x of -1 is returned as
// 0xFFFFFFFF.
std::uint32_t readField(const WindowPlacement& p, const PlacementField& f)
{
    if (f.unsignedField != nullptr)
        return p.*(f.unsignedField);
    if (f.rectEdge != nullptr)
        return static_cast<std::uint32_t>(p.normalRect.*(f.rectEdge));
    // With both other routes null the row must be a point row; `point` and `pointCoordinate` are
    // dereferenced without a check.
    return static_cast<std::uint32_t>((p.*(f.point)).*(f.pointCoordinate));
}

// The inverse of readField: casting to a signed 32-bit value turns 0xFFFFFFFF back into -1 for the
// point and rectangle members.
void writeField(WindowPlacement& p, const PlacementField& f, std::uint32_t value)
{
    if (f.unsignedField != nullptr)
        p.*(f.unsignedField) = value;
    else if (f.rectEdge != nullptr)
        p.normalRect.*(f.rectEdge) = static_cast<std::int32_t>(value);
    else
        (p.*(f.point)).*(f.pointCoordinate) = static_cast<std::int32_t>(value);
}

// Frames larger than this are not a real window but a damaged file.
constexpr int largestSoundCoordinate = 100000;

// Checked on the way in from bytes and again before a placement is applied to a window, since a
// caller can fill the structure by hand.
bool isSound(const WindowPlacement& p)
{
    if (p.length != windowPlacementSize)
        return false;
    // Commands 4 to 11 are accepted although they have no constant here; setWindowPlacement shows
    // such a window in the normal state.
    if (p.showCmd < 1 || p.showCmd > 11)
        return false;
    const WindowRect& r = p.normalRect;
    // The limit also keeps later arithmetic small: with edges within 100000 of zero, a width or
    // height is at most 200000 and cannot overflow.
    for (int v : {r.left, r.top, r.right, r.bottom})
        if (v < -largestSoundCoordinate || v > largestSoundCoordinate)
            return false;
    return !r.empty();
}

}  // namespace

// Writes without checking soundness, so an unsound placement is stored as it is and only refused
// when parsed.
std::array<std::uint8_t, windowPlacementSize> serializePlacement(const WindowPlacement& placement)
{
    std::array<std::uint8_t, windowPlacementSize> bytes{};
    for (const PlacementField& f : placementFields) {
        const std::uint32_t v = readField(placement, f);
        // Shifting the value rather than copying memory gives little-endian bytes on any host: the
        // length 44 becomes 2C 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[f.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return bytes;
}

bool parsePlacement(const std::uint8_t* bytes, std::size_t size, WindowPlacement& out)
{
    // Bytes beyond the first 44 are ignored, so a larger buffer may be passed.
    if (bytes == nullptr || size < windowPlacementSize)
        return false;
    WindowPlacement p;
    for (const PlacementField& f : placementFields) {
        std::uint32_t v = 0;
        // The cast comes before the shift because a byte would otherwise be promoted to int, and
        // one of 0x80 or more shifted by 24 would reach the sign bit.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes[f.offset + static_cast<std::size_t>(i)]) << (8 * i);
        writeField(p, f, v);
    }
    if (!isSound(p))
        return false;
    out = p;
    return true;
}

// Only showCmd and normalRect are filled from the window; the length, flags and two positions keep
// their defaults, which serialize as 44, 0 and -1.
bool getWindowPlacement(WindowHandle window, WindowPlacement& out)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    const QMainWindow& frame = *record->frame;
    // Minimised is tested first, so a frame that reports both states is recorded as minimised.
    WindowPlacement p;
    p.showCmd = frame.isMinimized() ? placementShowMinimized
              : frame.isMaximized() ? placementShowMaximized
                                    : placementShowNormal;
    // The normal rectangle is the frame's size when neither maximised nor minimised.
    const bool notNormal = frame.isMaximized() || frame.isMinimized();
    // The rectangle saved by the layer wins over the toolkit's, because the layer maximises by
    // setting the size itself and the toolkit may then remember the maximised one. The current
    // geometry is the last resort.
    const QRect normal = notNormal && record->normalBeforeMaximise.isValid() ? record->normalBeforeMaximise
                         : notNormal && frame.normalGeometry().isValid()     ? frame.normalGeometry()
                                                                             : frame.geometry();
    // The right and bottom edges are exclusive, while QRect::right() is left + width - 1. For left
    // 100 and width 800 the sum gives 900, where right() would give 899.
    p.normalRect = WindowRect{normal.left(), normal.top(), normal.left() + normal.width(),
                              normal.top() + normal.height()};
    out = p;
    return true;
}

// Both refusals come before the frame is touched, so a false result leaves the window as it was.
bool setWindowPlacement(WindowHandle window, const WindowPlacement& placement)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr || !isSound(placement))
        return false;
    QRect rect(placement.normalRect.left, placement.normalRect.top, placement.normalRect.width(),
               placement.normalRect.height());
    // A placement stored on a screen that is gone would put the window out of reach.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Any overlap with the available area leaves the rectangle alone, even if most of it lies
        // outside; only one wholly outside is moved.
        const QRect available = screen->availableVirtualGeometry();
        if (!available.intersects(rect)) {
            // The size is cut before the move so that the window fits from the corner: 1200 by 900
            // on an available 1024 by 768 becomes 1024 by 768 at its top left.
            rect.setSize(rect.size().boundedTo(available.size()));
            rect.moveTopLeft(available.topLeft());
        }
    }
    // The geometry is set before the state, so the normal rectangle is already in place when the
    // window is maximised or minimised.
    record->frame->setGeometry(rect);
    switch (placement.showCmd) {
    case placementShowMaximized: showWindow(window, ShowMode::maximized); break;
    case placementShowMinimized: showWindow(window, ShowMode::minimized); break;
    default: showWindow(window, ShowMode::normal); break;
    }
    return true;
}

}  // namespace platform
