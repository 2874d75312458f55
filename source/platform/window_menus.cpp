// Menus shown by windows: the model rendered into the toolkit's menu bar and popup menus.
#include "platform/window_menus.h"

#include "platform/layer_internals.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace platform {

namespace {

struct PopupState {
    PopupMenuScript script;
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

int trackPopupMenu(const Menu& menu, WindowHandle owner, WindowPoint screen)
{
    PopupState& state = popups();
    if (state.script) {
        state.open = true;
        const int chosen = state.script(menu, screen);
        state.open = false;
        return chosen;
    }
    ensureToolkit();
    if (isHeadless())
        return 0;  // nobody could ever choose
    const internal::WindowRecord* record = internal::findWindow(owner);
    QMenu popup(record != nullptr ? static_cast<QWidget*>(record->frame.get()) : nullptr);
    fillMenu(&popup, menu, nullptr);
    state.open = true;
    // The toolkit runs its own loop here; our handlers only queue what arrives meanwhile.
    const QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    state.open = false;
    return chosen != nullptr ? chosen->data().toInt() : 0;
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
