// The tape-recorder dialog: a text panel, large buttons and a menu over a view.
#include "platform/tape_dialog.h"

#include "platform/platform_app.h"
#include "platform/window_widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {

// Keeps a dialog of text lines, buttons, a menu and a one-shot timer in step with a view that
// holds the state. A button, a menu item or a timeout is passed to the view, and sync() then reads
// back its texts, its delay and whether it is closed. The free functions below reach into the
// members to open, run, inspect and drive the dialog along the same paths. The view is held by
// reference and must outlive the dialog, and open_ turns false once on closing and is not set
// again.
class TapeDialog {
public:
    TapeDialog(const TapeDialogSpec& spec, TapeDialogView& view, QWidget* owner) : view_(view), dialog_(owner)
    {
        dialog_.setWindowTitle(QString::fromStdString(spec.title));
        auto* layout = new QVBoxLayout(&dialog_);
        auto* menuBar = new QMenuBar(&dialog_);
        QMenu* menu = menuBar->addMenu(QString::fromStdString(spec.menuTitle));
        for (const TapeMenuItem& item : spec.menu) {
            QAction* action = menu->addAction(QString::fromStdString(item.text));
            // Copied out of the spec because the handler runs long after the constructor's
            // argument may be gone.
            const std::uint32_t command = item.command;
            QObject::connect(action, &QAction::triggered, [this, command] { send(command); });
            menuActions_.push_back(action);
        }
        layout->setMenuBar(menuBar);
        title_ = new QLabel(QString::fromStdString(spec.title), &dialog_);
        layout->addWidget(title_);
        list_ = new QListWidget(&dialog_);
        layout->addWidget(list_);
        auto* row = new QHBoxLayout();
        // Inside the loop spec is the button; the range itself is still taken from the dialog's
        // spec.
        for (const TapeButton& spec : spec.buttons) {
            auto* button = new QPushButton(QString::fromStdString(spec.caption), &dialog_);
            button->setToolTip(QString::fromStdString(spec.tooltip));
            button->setMinimumSize(64, 48);
            const std::uint32_t command = spec.command;
            const std::uint32_t alternate = spec.alternateCommand;
            QObject::connect(button, &QPushButton::clicked, [this, command] { send(command); });
            // With an alternate command of 0 nothing is connected, so a right click sends nothing.
            if (alternate != 0) {
                button->setContextMenuPolicy(Qt::CustomContextMenu);
                QObject::connect(button, &QWidget::customContextMenuRequested, [this, alternate] { send(alternate); });
            }
            buttons_.push_back({button, command, alternate});
            row->addWidget(button);
        }
        layout->addLayout(row);
        // One timeout for each start: the view is asked for a delay again after every tick, so the
        // interval may change from tick to tick.
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            view_.timerTick();
            sync();
        });
        // Fills the list and starts the timer before anyone presses anything. The view may already
        // be closed here, which leaves open_ false before openTapeDialog connects its handler.
        sync();
    }

    void send(std::uint32_t command)
    {
        view_.command(command);
        sync();
    }

    void tick()
    {
        // Called by hand while the timer still runs, so the pending timeout is cancelled first;
        // otherwise it could deliver a second tick during the view's call.
        timer_.stop();
        view_.timerTick();
        sync();
    }

    // Shows what the view holds now.
    void sync()
    {
        const std::vector<std::string>& texts = view_.texts();
        // Only the counts are compared. With 3 rows shown and 5 texts, rows 3 and 4 are added;
        // with 3 rows and 2 texts the list is cleared and both are added afresh.
        if (static_cast<int>(texts.size()) < list_->count())
            list_->clear();
        for (int i = list_->count(); i < static_cast<int>(texts.size()); ++i)
            list_->addItem(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
        if (list_->count() > 0)
            list_->scrollToBottom();
        // Starting a running timer restarts it, so a command also begins the countdown anew with
        // the full delay.
        const int delay = view_.timerDelayMs();
        if (delay < 0)
            timer_.stop();
        else
            timer_.start(delay);
        // Checked last, so the final texts are shown, and the timer that may just have been
        // started is stopped again. done() ends a modal exec().
        if (view_.closed()) {
            timer_.stop();
            open_ = false;
            dialog_.done(0);
            dialog_.hide();
        }
    }

    struct Button {
        QPushButton* widget;
        std::uint32_t command;
        std::uint32_t alternate;
    };

    TapeDialogView& view_;
    QDialog dialog_;
    QLabel* title_ = nullptr;
    QListWidget* list_ = nullptr;
    // In the order of the spec, which is the index pressTapeButton takes; the widgets belong to
    // dialog_.
    std::vector<Button> buttons_;
    std::vector<QAction*> menuActions_;
    QTimer timer_;
    bool open_ = true;
};

std::shared_ptr<TapeDialog> openTapeDialog(const TapeDialogSpec& spec, TapeDialogView& view, WindowHandle owner)
{
    ensureToolkit();
    auto dialog = std::make_shared<TapeDialog>(spec, view, internal::dialogOwner(owner));
    // Covers the user closing the window, which does not pass through sync(). The capture is a raw
    // pointer because a shared one, stored in the dialog's own connection, would keep the dialog
    // alive for good.
    QObject::connect(&dialog->dialog_, &QDialog::finished, [d = dialog.get()] {
        d->timer_.stop();
        d->open_ = false;
    });
    return dialog;
}

void runTapeDialog(const TapeDialogSpec& spec, TapeDialogView& view, WindowHandle owner)
{
    ensureToolkit();
    if (isHeadless())
        return;
    std::shared_ptr<TapeDialog> dialog = openTapeDialog(spec, view, owner);
    // A view closed from the start has already had its done() call, so exec() would wait for a
    // close that has passed.
    if (dialog->open_)
        dialog->dialog_.exec();
}

std::string tapeDialogTitle(const TapeDialog& dialog)
{
    return dialog.title_->text().toStdString();
}

std::vector<std::string> tapeDialogLines(const TapeDialog& dialog)
{
    std::vector<std::string> lines;
    for (int i = 0; i < dialog.list_->count(); ++i)
        lines.push_back(dialog.list_->item(i)->text().toStdString());
    return lines;
}

std::vector<std::string> tapeDialogTooltips(const TapeDialog& dialog)
{
    std::vector<std::string> tips;
    for (const TapeDialog::Button& button : dialog.buttons_)
        tips.push_back(button.widget->toolTip().toStdString());
    return tips;
}

std::vector<std::string> tapeDialogMenu(const TapeDialog& dialog)
{
    std::vector<std::string> items;
    for (const QAction* action : dialog.menuActions_)
        items.push_back(action->text().toStdString());
    return items;
}

void pressTapeButton(TapeDialog& dialog, int index, bool alternate)
{
    if (index < 0 || index >= static_cast<int>(dialog.buttons_.size()) || !dialog.open_)
        return;
    const TapeDialog::Button& button = dialog.buttons_[static_cast<std::size_t>(index)];
    // A left press goes through the widget's own click. For the right one the signal is emitted
    // directly; its position is arbitrary, as the handler ignores it.
    if (!alternate)
        button.widget->click();
    else if (button.alternate != 0)
        emit button.widget->customContextMenuRequested(QPoint(1, 1));
}

void chooseTapeMenuItem(TapeDialog& dialog, int index)
{
    if (index >= 0 && index < static_cast<int>(dialog.menuActions_.size()) && dialog.open_)
        dialog.menuActions_[static_cast<std::size_t>(index)]->trigger();
}

int tapeDialogTimerMs(const TapeDialog& dialog)
{
    // The full delay last set, not the time remaining.
    return dialog.timer_.isActive() ? dialog.timer_.interval() : -1;
}

void fireTapeTimer(TapeDialog& dialog)
{
    // A stopped timer gives no tick, just as in a live run.
    if (dialog.open_ && dialog.timer_.isActive())
        dialog.tick();
}

bool tapeDialogOpen(const TapeDialog& dialog)
{
    return dialog.open_;
}

void closeTapeDialog(TapeDialog& dialog)
{
    // hide() does not emit finished, so the timer and the flag are settled here.
    dialog.timer_.stop();
    dialog.open_ = false;
    dialog.dialog_.hide();
}

}  // namespace platform
