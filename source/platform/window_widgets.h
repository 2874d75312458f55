// The toolkit widgets behind a layer window (private to the platform layer: includes Qt).
#pragma once

#include "platform/message_queue.h"
#include "platform/window_types.h"

#include <QImage>
#include <QMainWindow>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Menu;

namespace internal {

// The client area: receives mouse, keyboard and paint events and shows the window's image.
class ClientArea : public QWidget {
public:
    explicit ClientArea(WindowHandle handle, QWidget* parent);

    QImage& image() { return image_; }
    // Shows part of the image; repaints this causes are not reported back as invalid areas.
    void flush(const QRect& rect);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void keyEvent(QKeyEvent* event, bool press);
    void queueMouse(std::uint32_t message, std::uintptr_t extraWParam, const QPointF& position);

    WindowHandle handle_;
    QImage image_;
    QRegion flushed_;
    // Our own double-click detection, so the order is always down, up, double-click, up.
    int lastPressButton_ = 0;
    std::uint64_t lastPressTime_ = 0;
    QPoint lastPressPos_;
};

// The top-level frame: title, menu bar, close box, window state and activation.
class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(WindowHandle handle);
    bool destroying = false;
    bool ownStateChange = false;  // a state change the program asked for itself

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    WindowHandle handle_;
};

struct WindowRecord {
    WindowHandle handle = WindowHandle::none;
    std::unique_ptr<FrameWindow> frame;
    ClientArea* client = nullptr;  // owned by frame
    WindowProc proc;
    QRegion invalid;
    std::shared_ptr<Menu> menu;
    std::uint64_t menuRevision = ~std::uint64_t{0};
    // The frame before the layer maximised it by setting the screen's available area itself;
    // restoring goes back to it (the toolkit would remember the maximised size). Invalid: none.
    QRect normalBeforeMaximise;
};

WindowRecord* findWindow(WindowHandle window);
// The frame a modal dialog of the window opens over; null for no such window.
QWidget* dialogOwner(WindowHandle window);
// Maximised to the screen's available area, set by the layer before the state is asked for; and
// back to the frame from before that.
void maximiseFrame(WindowRecord& record);
void restoreNormalFrame(WindowRecord& record);
void invalidateRegion(WindowHandle window, const QRegion& region);

}  // namespace internal
}  // namespace platform

namespace platform::internal {
// window_menus.cpp: rebuilds the menu bar when the window's menu model changed.
void syncMenuBar(WindowRecord& record);
}  // namespace platform::internal

namespace platform::internal {
std::vector<WindowRecord*> allWindows();
// cursors.cpp: gives a client area the program's current cursor (or none while hidden).
void applyCurrentCursor(QWidget* client);
}  // namespace platform::internal
