// Translation of the toolkit's window events into queued messages with Windows numbering.
#include "platform/input_state.h"
#include "platform/key_mapping.h"
#include "platform/layer_internals.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/virtual_keys.h"
#include "platform/window_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include <cstdlib>

namespace platform::internal {

namespace {

struct ButtonMessages {
    Qt::MouseButton button;
    std::uint32_t down;
    std::uint32_t up;
    std::uint32_t doubleClick;
    std::uint32_t xButton;  // high word of wParam for the extra buttons
};

constexpr ButtonMessages buttonTable[] = {
    {Qt::LeftButton, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, 0},
    {Qt::RightButton, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, 0},
    {Qt::MiddleButton, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0},
    {Qt::BackButton, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON1},
    {Qt::ForwardButton, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, XBUTTON2},
};

void syncModifiersOf(const QInputEvent* event, int skipKey = 0)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    syncModifiers((mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0,
                  skipKey);
}

const ButtonMessages* buttonMessages(Qt::MouseButton button)
{
    for (const ButtonMessages& b : buttonTable)
        if (b.button == button)
            return &b;
    return nullptr;
}

std::uint32_t sizeKind(const QWidget* frame)
{
    if (frame->isMinimized())
        return SIZE_MINIMIZED;
    if (frame->isMaximized())
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

}  // namespace

ClientArea::ClientArea(WindowHandle handle, QWidget* parent) : QWidget(parent), handle_(handle)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ClientArea::flush(const QRect& rect)
{
    const QRect r = rect.intersected(this->rect());
    if (r.isEmpty())
        return;
    flushed_ += r;
    update(r);
}

bool ClientArea::event(QEvent* event)
{
    // Keys are taken here, before the widget's own handling would use Tab to move the focus.
    switch (event->type()) {
    case QEvent::KeyPress:
        keyEvent(static_cast<QKeyEvent*>(event), true);
        return true;
    case QEvent::KeyRelease:
        keyEvent(static_cast<QKeyEvent*>(event), false);
        return true;
    default:
        return QWidget::event(event);
    }
}

void ClientArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), image_, r);
    // Areas the window system lost must be redrawn by the program; our own flushes need not.
    const QRegion exposed = event->region() - flushed_;
    flushed_ -= event->region();
    if (!exposed.isEmpty())
        invalidateRegion(handle_, exposed);
}

void ClientArea::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    if (size.width() > 0 && size.height() > 0 && size != image_.size()) {
        QImage resized(size, QImage::Format_ARGB32_Premultiplied);
        resized.fill(0xFF000000u);
        if (!image_.isNull()) {
            QPainter p(&resized);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, image_);
        }
        image_ = std::move(resized);
    }
    const QWidget* frame = window();
    const std::uint32_t kind = sizeKind(frame);
    queueInput(Message{handle_, WM_SIZE, kind,
                       kind == SIZE_MINIMIZED ? 0 : makeLParam(size.width(), size.height()), 0, 0});
}

void ClientArea::queueMouse(std::uint32_t message, std::uintptr_t wParam, const QPointF& position)
{
    const QPoint p = position.toPoint();
    queueInput(Message{handle_, message, wParam, makeLParam(p.x(), p.y()), 0, 0});
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    syncModifiersOf(event);
    const ButtonMessages* b = buttonMessages(event->button());
    if (b == nullptr)
        return;
    const std::uint64_t now = tickCount64();
    const QPoint pos = event->position().toPoint();
    const int button = static_cast<int>(event->button());
    const QPoint moved = pos - lastPressPos_;
    const int slop = QApplication::startDragDistance();
    const bool isDouble = button == lastPressButton_
        && now - lastPressTime_ <= static_cast<std::uint64_t>(QApplication::doubleClickInterval())
        && std::abs(moved.x()) <= slop && std::abs(moved.y()) <= slop;
    // A third press after a double click starts a new pair, as on Windows.
    lastPressButton_ = isDouble ? 0 : button;
    lastPressTime_ = now;
    lastPressPos_ = pos;
    const std::uint32_t message = isDouble ? b->doubleClick : b->down;
    // Flags are computed after the state table learns of the press, so it is included.
    Message m{handle_, message, makeWParam(0, static_cast<int>(b->xButton)), makeLParam(pos.x(), pos.y()), 0, 0};
    inputArrived(m);
    m.wParam = makeWParam(static_cast<int>(mouseKeyFlags()), static_cast<int>(b->xButton));
    queueInput(m);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    syncModifiersOf(event);
    const ButtonMessages* b = buttonMessages(event->button());
    if (b == nullptr)
        return;
    const QPoint pos = event->position().toPoint();
    Message m{handle_, b->up, makeWParam(0, static_cast<int>(b->xButton)), makeLParam(pos.x(), pos.y()), 0, 0};
    inputArrived(m);
    m.wParam = makeWParam(static_cast<int>(mouseKeyFlags()), static_cast<int>(b->xButton));
    queueInput(m);
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent*)
{
    // The toolkit reports the second press as well; our own detection turns that one into the
    // double-click message.
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    syncModifiersOf(event);
    queueMouse(WM_MOUSEMOVE, mouseKeyFlags(), event->position());
}

void ClientArea::wheelEvent(QWheelEvent* event)
{
    // The toolkit's angle delta is in eighths of a degree: 120 per notch, as WM_MOUSEWHEEL has.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    syncModifiersOf(event);
    const QPoint global = event->globalPosition().toPoint();
    trackCursor(WindowPoint{global.x(), global.y()});
    // WM_MOUSEWHEEL carries screen coordinates.
    queueInput(Message{handle_, WM_MOUSEWHEEL, makeWParam(static_cast<int>(mouseKeyFlags()), delta),
                       makeLParam(global.x(), global.y()), 0, 0});
}

void ClientArea::keyEvent(QKeyEvent* event, bool press)
{
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    const int vk = virtualKeyFromToolkit(event->key(), keypad);
    if (vk == 0)
        return;
    syncModifiersOf(event, vk);
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // Alt combinations and F10 are system keys, as the menu bar keys are on Windows.
    const bool system = (alt && !control) || vk == VK_MENU || vk == VK_F10;
    std::uint32_t message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const std::uint32_t scan = event->nativeScanCode() >= 8 ? (event->nativeScanCode() - 8) & 0xFF : 0;
    std::uint32_t lParam = 1 | (scan << 16);
    if (press && event->isAutoRepeat())
        lParam |= 1u << 30;  // the key was already down
    if (!press)
        lParam |= (1u << 30) | (1u << 31);
    Message m{handle_, message, static_cast<std::uintptr_t>(vk), static_cast<std::intptr_t>(lParam), 0, 0};
    if (press) {
        const QString text = event->text();
        const char32_t first = text.isEmpty() ? 0 : text.toUcs4().value(0);
        m.character = typedCharacter(vk, first, control, alt);
    }
    queueInput(m);
}

FrameWindow::FrameWindow(WindowHandle handle) : handle_(handle) {}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    if (destroying) {
        event->accept();
        return;
    }
    // The program decides: WM_CLOSE goes to the window procedure, whose default destroys it.
    event->ignore();
    queueInput(Message{handle_, WM_CLOSE, 0, 0, 0, 0});
}

void FrameWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const Qt::WindowStates was = change->oldState();
        const Qt::WindowStates now = windowState();
        if (!ownStateChange) {
            // The user used the frame's buttons: tell the program as its system menu would.
            if ((now & Qt::WindowMinimized) && !(was & Qt::WindowMinimized))
                queueInput(Message{handle_, WM_SYSCOMMAND, SC_MINIMIZE, 0, 0, 0});
            else if ((now & Qt::WindowMaximized) && !(was & Qt::WindowMaximized))
                queueInput(Message{handle_, WM_SYSCOMMAND, SC_MAXIMIZE, 0, 0, 0});
            // Restored by the window manager from the size the layer set: back to the frame from before.
            else if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized)) && (was & Qt::WindowMaximized)) {
                if (WindowRecord* record = findWindow(handle_))
                    restoreNormalFrame(*record);
            }
        }
        // A minimised window keeps its size in the toolkit; the program still hears of it.
        if ((now & Qt::WindowMinimized) != (was & Qt::WindowMinimized)) {
            const WindowRecord* record = findWindow(handle_);
            const QSize size = record != nullptr && record->client != nullptr ? record->client->size() : QSize();
            const bool minimised = (now & Qt::WindowMinimized) != 0;
            queueInput(Message{handle_, WM_SIZE, minimised ? SIZE_MINIMIZED : sizeKind(this),
                               minimised ? 0 : makeLParam(size.width(), size.height()), 0, 0});
        }
    }
    QMainWindow::changeEvent(event);
}

bool FrameWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        queueInput(Message{handle_, WM_ACTIVATE, WA_ACTIVE, 0, 0, 0});
        break;
    case QEvent::WindowDeactivate:
        // Keys released while another window has the keyboard are never seen here.
        resetInputState();
        queueInput(Message{handle_, WM_ACTIVATE, WA_INACTIVE, 0, 0, 0});
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

}  // namespace platform::internal
