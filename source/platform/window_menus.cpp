// Menus shown by windows: the model rendered into the toolkit's menu bar and popup menus.
#include "platform/window_menus.h"

#include "platform/cursors.h"
#include "platform/layer_internals.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/surface_qt.h"
#include "platform/window_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace platform {

namespace {

struct PopupState {
    PopupMenuScript script;
    PopupShownHook shownHook;
    bool open = false;
};

PopupState& popups()
{
    static PopupState state;
    return state;
}

// Fills a toolkit menu (or bar) from the model. onChosen is connected to command items when
// given; popups read the chosen action's id instead.
template <typename Target>
void fillMenu(Target* target, const Menu& menu, const std::function<void(int)>& onChosen)
{
    QActionGroup* radios = nullptr;
    for (const MenuItem& item : menu.items()) {
        const QString text = QString::fromStdString(item.text);
        switch (item.kind) {
        case MenuItem::Kind::separator:
            target->addSeparator();
            break;
        case MenuItem::Kind::submenu: {
            QMenu* sub = target->addMenu(text);
            sub->setEnabled(item.enabled);
            if (item.submenu)
                fillMenu(sub, *item.submenu, onChosen);
            break;
        }
        case MenuItem::Kind::command: {
            QAction* action = target->addAction(text);
            action->setData(item.id);
            action->setEnabled(item.enabled);
            if (item.checked || item.radio) {
                action->setCheckable(true);
                action->setChecked(item.checked);
            }
            if (item.radio) {
                // An exclusive group only for the look of the mark; the model decides the checks.
                if (radios == nullptr) {
                    radios = new QActionGroup(target);
                    radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
                radios->addAction(action);
            }
            if (onChosen) {
                const int id = item.id;
                QObject::connect(action, &QAction::triggered, action, [onChosen, id] { onChosen(id); });
            }
            break;
        }
        }
    }
}

bool hasColumnBreak(const Menu& menu)
{
    return std::any_of(menu.items().begin(), menu.items().end(), [](const MenuItem& i) { return i.columnBreak; });
}

QFrame* dividingLine(QFrame::Shape shape)
{
    auto* line = new QFrame;
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Popups follow either mouse button: a right-button release on an item of a column popup chooses
// it as a left click does (the toolkit's own menus take either button already).
class RightButtonChooses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::MouseButtonRelease && button->isEnabled() &&
            button->rect().contains(mouse->position().toPoint()))
            button->click();
        return true;
    }
};

// The toolkit's menus know no columns: a popup with column breaks is one widget of columns side
// by side, each item a flat button that closes the popup and leaves its id in *chosen.
void fillColumnMenu(QMenu* popup, const Menu& menu, int* chosen)
{
    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(2);
    QVBoxLayout* column = nullptr;
    auto* rightButton = new RightButtonChooses(popup);
    for (const MenuItem& item : menu.items()) {
        if (column == nullptr || item.columnBreak) {
            if (column != nullptr) {
                column->addStretch(1);
                columns->addWidget(dividingLine(QFrame::VLine));
            }
            column = new QVBoxLayout;
            column->setSpacing(0);
            columns->addLayout(column);
        }
        if (item.kind == MenuItem::Kind::separator) {
            column->addWidget(dividingLine(QFrame::HLine));
            continue;
        }
        // A flat push button: it takes the style sheet's left alignment, which a tool button ignores.
        auto* button = new QPushButton(QString::fromStdString(menuTextWithoutMnemonic(item.text)));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 1px 8px; border: none; }"
                                             "QPushButton:hover { background: palette(highlight);"
                                             " color: palette(highlighted-text); }"));
        button->setEnabled(item.enabled && item.kind == MenuItem::Kind::command);
        button->setProperty("menuItemId", item.id);
        const int id = item.id;
        QObject::connect(button, &QPushButton::clicked, popup, [popup, chosen, id] {
            *chosen = id;
            popup->close();
        });
        button->installEventFilter(rightButton);
        column->addWidget(button);
    }
    if (column != nullptr)
        column->addStretch(1);
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(body);
    popup->addAction(holder);
}

// The places of a filled popup's command items, relative to its top left corner. `laidOut`: the
// popup is on the screen and its widgets have their real places.
std::vector<MenuItemRect> itemRects(QMenu& popup, bool columns, bool laidOut)
{
    std::vector<MenuItemRect> rects;
    if (columns) {
        auto* holder = static_cast<QWidgetAction*>(popup.actions().front());
        QWidget* body = holder->defaultWidget();
        if (!laidOut) {
            body->resize(body->sizeHint());
            body->layout()->activate();
        }
        for (const QPushButton* button : body->findChildren<QPushButton*>()) {
            const QRect r = laidOut ? QRect(button->mapTo(&popup, QPoint(0, 0)), button->size()) : button->geometry();
            rects.push_back({button->property("menuItemId").toInt(), r.x(), r.y(), r.width(), r.height()});
        }
        return rects;
    }
    for (QAction* action : popup.actions()) {
        if (action->isSeparator())
            continue;
        const QRect r = popup.actionGeometry(action);
        rects.push_back({action->data().toInt(), r.x(), r.y(), r.width(), r.height()});
    }
    return rects;
}

// Fills a popup from the model: the plain toolkit menu, or columns when the model asks for them.
void fillPopup(QMenu* popup, const Menu& menu, int* chosen)
{
    if (hasColumnBreak(menu))
        fillColumnMenu(popup, menu, chosen);
    else
        fillMenu(popup, menu, nullptr);
}

}  // namespace

namespace internal {

void syncMenuBar(WindowRecord& record)
{
    const std::uint64_t revision = record.menu ? record.menu->revision() : 0;
    if (revision == record.menuRevision)
        return;
    // Rebuilding closes an open menu; wait until the user is done with it.
    if (QApplication::activePopupWidget() != nullptr)
        return;
    record.menuRevision = revision;
    QMenuBar* bar = record.frame->menuBar();
    bar->clear();
    if (!record.menu) {
        bar->hide();
        return;
    }
    WindowRecord* recordPtr = &record;
    const WindowHandle handle = record.handle;
    fillMenu(bar, *record.menu, [handle, recordPtr](int id) {
        // The toolkit flips check marks on its own; the model's marks are put back.
        if (findWindow(handle) == recordPtr)
            recordPtr->menuRevision = ~std::uint64_t{0};
        postMessage(handle, WM_COMMAND, makeWParam(id, 0), 0);
    });
    if (!record.frame->isFullScreen())
        bar->show();
}

}  // namespace internal

bool setWindowMenu(WindowHandle window, std::shared_ptr<Menu> menu)
{
    internal::WindowRecord* record = internal::findWindow(window);
    if (record == nullptr)
        return false;
    record->menu = std::move(menu);
    record->menuRevision = ~std::uint64_t{0};
    internal::syncMenuBar(*record);
    return true;
}

std::shared_ptr<Menu> windowMenu(WindowHandle window)
{
    const internal::WindowRecord* record = internal::findWindow(window);
    return record == nullptr ? nullptr : record->menu;
}

void drawMenuBar(WindowHandle window)
{
    if (internal::WindowRecord* record = internal::findWindow(window))
        internal::syncMenuBar(*record);
}

namespace {

// While a popup menu tracks: the open flag set and the arrow shown, both put back however the
// tracking ends (an exception included), so the game's own cursor returns with the flag.
class PopupTracking {
public:
    PopupTracking() : savedCursor_(setCursor(systemCursor(SystemCursor::arrow))) { popups().open = true; }
    ~PopupTracking()
    {
        popups().open = false;
        setCursor(savedCursor_);
    }
    PopupTracking(const PopupTracking&) = delete;
    PopupTracking& operator=(const PopupTracking&) = delete;

private:
    const Cursor* savedCursor_;
};

}  // namespace

int trackPopupMenu(const Menu& menu, WindowHandle owner, WindowPoint screen, std::uint32_t flags)
{
    PopupState& state = popups();
    if (state.script) {
        const PopupTracking tracking;
        return state.script(menu, screen);
    }
    ensureToolkit();
    if (isHeadless())
        return 0;  // nobody could ever choose
    const internal::WindowRecord* record = internal::findWindow(owner);
    QMenu popup(record != nullptr ? static_cast<QWidget*>(record->frame.get()) : nullptr);
    int chosenByHand = 0;  // chosen in a column popup (or by the shown hook)
    fillPopup(&popup, menu, &chosenByHand);
    QPoint at(screen.x, screen.y);
    if ((flags & popupCenterAlign) != 0)
        at.rx() -= popup.sizeHint().width() / 2;
    const PopupTracking tracking;
    if (state.shownHook) {
        // Asked once the popup is up: what it shows, and what to choose.
        const bool columns = hasColumnBreak(menu);
        QTimer::singleShot(0, &popup, [&popup, &state, &chosenByHand, columns] {
            PopupShown shown;
            shown.origin = {popup.x(), popup.y()};
            shown.items = itemRects(popup, columns, true);
            shown.picture =
                surfaceFromImage(popup.grab().toImage().convertToFormat(qtFormatFor(SurfaceFormat::Argb32)),
                                 SurfaceFormat::Argb32);
            // An answer is taken as a click on its item would be; popupKeepTracking leaves the
            // popup to the input that arrives.
            const int answer = state.shownHook(shown);
            if (answer == popupKeepTracking)
                return;
            chosenByHand = answer;
            popup.close();
        });
    }
    // The toolkit runs its own loop here; our handlers only queue what arrives meanwhile.
    const QAction* chosen = popup.exec(at);
    if (chosenByHand != 0)
        return chosenByHand;
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

std::vector<MenuItemRect> popupMenuItemRects(const Menu& menu)
{
    ensureToolkit();
    QMenu popup;
    int chosen = 0;
    fillPopup(&popup, menu, &chosen);
    popup.ensurePolished();
    popup.resize(popup.sizeHint());
    return itemRects(popup, hasColumnBreak(menu), false);
}

void setPopupShownHook(PopupShownHook hook)
{
    popups().shownHook = std::move(hook);
}

bool popupMenuOpen()
{
    return popups().open;
}

void setPopupMenuScript(PopupMenuScript script)
{
    popups().script = std::move(script);
}

}  // namespace platform
