// The tooltip's popup window and the smooth balloon drawing.
#include "platform/popup_window.h"

#include "platform/fonts_qt.h"
#include "platform/platform_app.h"
#include "platform/surface_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace platform {
namespace {

// Holds the picture, the handler for mouse moves and a snapshot of the window beneath. The
// snapshot is taken only when copyBackdrop is called, so later changes in that window do not show
// through until the next call.
class PopupWidget : public QWidget {
public:
    PopupWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus)
    {
        // Opaque: without a compositing manager a translucent window shows black wherever the
        // picture is transparent, so the balloon is blended over a copy of the window beneath.
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Without tracking, Qt reports moves only while a mouse button is held down.
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }
    QImage image;
    std::function<void(int, int)> onMove;

    // Copies what the program's own window under the popup shows, to blend the picture over.
    void copyBackdrop()
    {
        // Cleared first, so each early return below leaves no picture from an earlier position;
        // paintEvent then shows plain black there.
        backdrop = QPixmap();
        const QRect wanted = geometry();
        QWidget* under = QApplication::activeWindow();
        // Accepts only visible, ordinary windows and dialogs that overlap the popup. Other popups
        // are tooltips by window type and so are passed over.
        const auto covers = [&](const QWidget* w) {
            return w != nullptr && w != this && w->isVisible() && !w->isMinimized() &&
                   (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
                   w->frameGeometry().intersects(wanted);
        };
        // The active window is preferred as the one most likely beneath; otherwise the first
        // top-level window that qualifies is taken, without regard to stacking order.
        if (!covers(under)) {
            under = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (covers(w)) {
                    under = w;
                    break;
                }
        }
        if (under == nullptr)
            return;
        // The part of the popup that lies over the window, in the window's coordinates. For a 50 x
        // 50 popup at (100, 100) over a 400 x 300 window whose inside starts at (120, 90), this is
        // 30 x 50 at (0, 10).
        const QRect local = QRect(under->mapFromGlobal(wanted.topLeft()), wanted.size()) & under->rect();
        if (local.isEmpty())
            return;
        backdrop = under->grab(local);
        // Where the snapshot goes inside the popup, since the window may cover only part of it. In
        // the example above, (120, 100) - (100, 100) = (20, 0).
        backdropAt = under->mapToGlobal(local.topLeft()) - wanted.topLeft();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Order matters: black covers the whole opaque widget, the snapshot goes over it where
        // there is one, and the picture is blended last.
        painter.fillRect(rect(), Qt::black);
        if (!backdrop.isNull())
            painter.drawPixmap(backdropAt, backdrop);
        painter.drawImage(0, 0, image);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (onMove) {
            const QPoint p = event->position().toPoint();
            onMove(p.x(), p.y());
        }
    }

private:
    QPixmap backdrop;
    QPoint backdropAt;
};

std::map<int, std::unique_ptr<PopupWidget>>& popups()
{
    // Never destroyed, like the application object: a window still open at exit must not be
    // destroyed from a static destructor after the toolkit's own statics are gone.
    static auto* all = new std::map<int, std::unique_ptr<PopupWidget>>;
    return *all;
}

// The map keeps ownership, so the pointer is good only until destroyPopupWindow is called for that
// handle. Unknown handles, none included, give null.
PopupWidget* findPopup(PopupHandle popup)
{
    const auto it = popups().find(static_cast<int>(popup));
    return it == popups().end() ? nullptr : it->second.get();
}

// Splits a non-premultiplied colour into its channels: 0x80FF0000 becomes red 255, green 0, blue 0
// with alpha 128.
QColor argbColor(std::uint32_t argb)
{
    return QColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                  static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24));
}

int beeps = 0;

}  // namespace

PopupHandle createPopupWindow()
{
    // Qt requires the application object to exist before a widget is constructed.
    ensureToolkit();
    static int next = 0;
    // Ids start at 1, so no popup gets the value of PopupHandle::none, and a destroyed popup's id
    // is not handed out again.
    const int id = ++next;
    auto widget = std::make_unique<PopupWidget>();
    widget->setGeometry(0, 0, 1, 1);
    popups()[id] = std::move(widget);
    return static_cast<PopupHandle>(id);
}

// Erasing the entry destroys the widget, closing it if it is open. False means the handle was not
// in use.
bool destroyPopupWindow(PopupHandle popup)
{
    return popups().erase(static_cast<int>(popup)) != 0;
}

bool setPopupGeometry(PopupHandle popup, const WindowRect& screenRect)
{
    PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return false;
    widget->setGeometry(screenRect.left, screenRect.top, std::max(1, screenRect.width()),
                        std::max(1, screenRect.height()));
    // A hidden popup needs no snapshot yet, because showPopupWindow takes one.
    if (widget->isVisible())
        widget->copyBackdrop();
    return true;
}

bool setPopupImage(PopupHandle popup, const Surface& image)
{
    PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return false;
    // A deep copy, so the caller may go on drawing on its surface or destroy it. A mask or a
    // surface without an image clears the popup's picture.
    widget->image = image.impl() != nullptr && !image.isMask() ? image.impl()->image.copy() : QImage();
    if (widget->isVisible())
        widget->copyBackdrop();
    widget->update();
    return true;
}

bool showPopupWindow(PopupHandle popup, bool show)
{
    PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return false;
    if (show) {
        // Taken before show, so the first paint already has the window beneath to blend over.
        widget->copyBackdrop();
        widget->show();
        widget->raise();
    } else {
        widget->hide();
    }
    return true;
}

// Replaces the earlier handler; passing an empty function turns reporting off.
bool setPopupMouseMove(PopupHandle popup, std::function<void(int x, int y)> onMove)
{
    PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return false;
    widget->onMove = std::move(onMove);
    return true;
}

PopupState popupState(PopupHandle popup)
{
    const PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return {};
    const QRect g = widget->geometry();
    // The right and bottom edges are exclusive, so they are computed as left + width; QRect's own
    // right() is one less.
    return {true, widget->isVisible(), WindowRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
            widget->image.width(), widget->image.height()};
}

Pixel popupPixel(PopupHandle popup, int x, int y)
{
    const PopupWidget* widget = findPopup(popup);
    if (widget == nullptr || !widget->image.valid(x, y))
        return 0;
    return widget->image.pixel(x, y);
}

Pixel popupShownPixel(PopupHandle popup, int x, int y)
{
    PopupWidget* widget = findPopup(popup);
    if (widget == nullptr)
        return 0;
    // grab runs paintEvent into a pixmap, so this reads the blended result even while the popup is
    // hidden, using the snapshot last taken.
    const QImage shown = widget->grab().toImage();
    return shown.valid(x, y) ? shown.pixel(x, y) : 0;
}

// Calls the handler directly, without a Qt event and without checking that the point lies inside
// the popup.
void sendPopupMouseMove(PopupHandle popup, int x, int y)
{
    PopupWidget* widget = findPopup(popup);
    if (widget != nullptr && widget->onMove)
        widget->onMove(x, y);
}

void fillBalloon(Surface& target, int x, int y, int width, int height, int cornerDiameter, int tailLength,
                 std::uint32_t argb)
{
    if (target.impl() == nullptr || target.isMask() || width <= 0 || height <= 0)
        return;
    QPainterPath path;
    // The corner cannot be rounder than the shorter side: a diameter of 30 on a 100 x 20 box
    // becomes 20, a radius of 10. The early return keeps the clamp's upper bound positive.
    const double d = std::clamp(cornerDiameter, 0, std::min(width, height));
    path.addRoundedRect(QRectF(x, y, width, height), d / 2, d / 2);
    if (tailLength > 0) {
        const double middle = x + width / 2.0;
        const double bottom = y + height;
        QPainterPath tail;
        // The tail starts one pixel inside the box so that the shapes overlap and unite into one
        // outline with no line across the joint. For x = 10 and width = 100, it runs from 68 to
        // its tip at 60 and back to 52.
        tail.moveTo(middle + 8, bottom - 1);
        tail.lineTo(middle, bottom + tailLength);
        tail.lineTo(middle - 8, bottom - 1);
        tail.closeSubpath();
        path = path.united(tail);
    }
    QPainter painter(&target.impl()->image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(argbColor(argb), 1));
    painter.setBrush(argbColor(argb));
    painter.drawPath(path);
}

void drawWrappedText(Surface& target, const Font& font, std::string_view utf8, int x, int y, int width,
                     int height, std::uint32_t argb)
{
    if (target.impl() == nullptr || target.isMask() || width <= 0 || height <= 0)
        return;
    QPainter painter(&target.impl()->image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(qtFontFor(font, 0));
    painter.setPen(argbColor(argb));
    painter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qtText(utf8));
}

// Uses the same font and wrapping flags as drawWrappedText, so the measured box follows the same
// line breaks when the widths match. The very tall rectangle leaves width as the only constraint,
// and a layout width below 1 counts as 1.
void measureWrappedText(const Font& font, std::string_view utf8, int layoutWidth, double& width, double& height)
{
    ensureToolkit();
    const QFontMetricsF metrics(qtFontFor(font, 0));
    const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(1, layoutWidth), 1.0e6),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qtText(utf8));
    width = box.width();
    height = box.height();
}

// Makes no sound; the call only raises the number that beepCount returns.
void beep(int frequency, int durationMs)
{
    // The toolkit has no tone generator; the refusal stays silent rather than blocking.
    (void)frequency;
    (void)durationMs;
    ++beeps;
}

int beepCount()
{
    return beeps;
}

}  // namespace platform
