// Presentation of a full 1920 x 1080 screen with 10 map-side panels and 2 modal dialogs, beside a
// memcpy of the frame; and one hover-only mouse move over a 17-row list dialog (routing, the
// refresh of what changed, the presentation of its rectangle) beside a memcpy of that dialog's
// picture. The "redraws" counter of the hover must stay 0: a move that changes no button state
// draws nothing.
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/presentation.h"
#include "graphics/screen_buffers.h"
#include "graphics/screen_layout.h"
#include "model/program_state.h"
#include "platform/input_state.h"
#include "platform/main_window.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/platform_app.h"
#include "platform/timers.h"
#include "ui/base_dialog.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a full-size offscreen window filled with synthetic dialogs and times how they are
// presented and hovered, each timing paired with a plain memory copy as its yardstick. Screen sets
// up the global window, buffers, fonts and layout, and takes them down again, so one must be alive
// before a dialog is opened. Its open() pushes a BenchDialog, whose row count sets the size of the
// panel tree and which counts its own refreshes. The hover run sends mouse messages straight to
// the dialog filter and reads that count to tell whether a move caused a redraw.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class BenchDialog : public BaseDialog {
public:
    BenchDialog(const DialogSettings& settings, int rows) : BaseDialog(settings), rows_(rows) {}
    int dialogId() const override { return 3; }
    // Returns at once when a tree already exists, so repeated calls keep the same cells; root must
    // be reset before a rebuild. The tree is a title plus rows_ rows of six cells, so 17 rows give
    // 102 cells.
    void buildPanels() override
    {
        if (root != nullptr)
            return;
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "BenchDialog");
        root->addChildPanel(new TitleComponent(0, TitleFont, "Title", "Formations of the force"));
        for (int r = 0; r < rows_; ++r) {
            auto* row = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -2, -1, 0, "Row"));
            for (int c = 0; c < 6; ++c) {
                auto* cell = row->addChildPanel(new TextListComponent(
                    "Cell " + std::to_string(r) + "." + std::to_string(c), 0, TextButtonFont, "Cell"));
                cell->updateTextSize(-1, 7, 136, -1);
            }
        }
    }
    void RefreshDialog(bool unused = false) override
    {
        // Counts before handing on to the base class, so a refresh is recorded whatever the base
        // then does with it.
        ++refreshes;
        BaseDialog::RefreshDialog(unused);
    }
    int refreshes = 0;

private:
    int rows_;
};

// The toolkit, a main window of the full size with its screen buffers, the fonts configured.
struct Screen {
    Screen()
    {
        // The final 0 keeps a platform already chosen in the environment. This has to come before
        // the toolkit starts, because Qt picks its platform plugin when the application object is
        // created.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        setFontsIniFolder({});
        loadFontSettings();
        platform::setTestClock(true);
        programState = kStatePlay;
        platform::MainWindowOptions options;
        options.title = "presentation bench";
        options.clientSize = {kWidth, kHeight};
        options.proc = [](platform::WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
            // Dialogs get each message first; one they take ends here with 0, and only the rest
            // reach the default handling.
            if (filterDialogMessage(w, m, wp, lp))
                return std::intptr_t{0};
            return platform::defWindowProc(w, m, wp, lp);
        };
        mainWindow = platform::createMainWindow(options);
        platform::showWindow(mainWindow, platform::ShowMode::normal);
        backBufferSize = kMinimumBackBufferSize;
        createScreenBuffers();
        screenSize = LayoutSize{kWidth, kHeight};
        computeMapOnlyLayout();
        // Raised last, once window, buffers and layout are in place.
        screenReady = 1;
    }
    ~Screen()
    {
        // Teardown runs roughly backwards: dialogs go first, while the buffers, window and fonts
        // still exist.
        closeAllDialogs();
        releaseScreenBuffers();
        platform::destroyWindow(mainWindow);
        mainWindow = platform::WindowHandle::none;
        platform::clearMessageQueue();
        releaseFonts();
        screenReady = 0;
    }
    std::shared_ptr<BenchDialog> open(bool modal, int placement, int rows)
    {
        DialogSettings settings;
        settings.modal = modal;
        settings.restorePointerOnClose = false;
        settings.placementMode = placement;
        auto dialog = std::make_shared<BenchDialog>(settings, rows);
        pushDialog(dialog, [] {});
        return dialog;
    }
};

void BM_PresentScreenWithTenPanelsAndTwoModalDialogs(benchmark::State& state)
{
    Screen screen;
    for (int i = 0; i < 10; ++i)
        screen.open(false, 2 + i % 4, 2);
    screen.open(true, 1, 5);
    screen.open(true, 1, 3);
    for (auto _ : state) {
        presentScreen(false, true);
        benchmark::ClobberMemory();
    }
    platform::clearMessageQueue();
}

void BM_MemcpyOfTheFrame(benchmark::State& state)
{
    // Widening to size_t comes before the multiplication. The copy moves 1920 x 1080 x 4 =
    // 8,294,400 bytes per iteration.
    std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0x11223344U);
    std::vector<std::uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
}

void BM_HoverMoveOverAListDialog(benchmark::State& state)
{
    Screen screen;
    const auto dialog = screen.open(true, 1, 17);
    // The first refresh and presentation happen before the baseline count is taken, so opening the
    // dialog does not show up as a redraw.
    refreshFlaggedDialogs();
    presentScreen(false, true);
    // Over the cells, which change no button state: two points taken in turn.
    const int x0 = dialog->screenX + 40;
    const int y0 = dialog->screenY + dialog->height / 2;
    const int refreshesBefore = dialog->refreshes;
    int step = 0;
    for (auto _ : state) {
        // Alternates between x0 and x0 + 1, so each move differs in position from the one before.
        const int x = x0 + (step++ & 1);
        platform::setCursorPos(platform::clientToScreen(mainWindow, {x, y0}));
        // Packs y into the high 16 bits and x into the low 16: x = 500, y = 300 gives 19,661,300.
        // These are client coordinates, while the cursor above is set in screen coordinates; both
        // name the same point.
        filterDialogMessage(mainWindow, platform::WM_MOUSEMOVE, 0,
                            static_cast<std::intptr_t>((y0 << 16) | (x & 0xFFFF)));
        // A move that leaves the dialog clean costs only the routing; otherwise the whole dialog
        // rectangle is presented.
        if (dialog->dirty) {
            refreshFlaggedDialogs();
            presentRect(dialog->screenX, dialog->screenY, dialog->width, dialog->height, false);
        }
        benchmark::ClobberMemory();
    }
    state.counters["redraws"] = dialog->refreshes - refreshesBefore;
    // Guards the meaning of the timing: 0 says no hovered component was remembered at the end, so
    // the moves may have measured a miss.
    state.counters["overACell"] = rememberedComponents().hovered.lock() != nullptr ? 1 : 0;
    state.counters["dialogBytes"] = static_cast<double>(dialog->width) * dialog->height * 4;
    platform::clearMessageQueue();
}

void BM_MemcpyOfAListDialogPicture(benchmark::State& state)
{
    // The 17-row dialog's picture is about 860 x 420 pixels.
    std::vector<std::uint32_t> source(860 * 420, 0x11223344U);
    std::vector<std::uint32_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Each measurement is registered just before its copy, so the pairs come out next to each other in
// the default run order.
BENCHMARK(BM_PresentScreenWithTenPanelsAndTwoModalDialogs);
BENCHMARK(BM_MemcpyOfTheFrame);
BENCHMARK(BM_HoverMoveOverAListDialog);
BENCHMARK(BM_MemcpyOfAListDialogPicture);
