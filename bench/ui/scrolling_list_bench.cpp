// One scroll step and one thumb-drag step of a 10,000-row list (the 17 visible rows rebuilt,
// laid out, drawn and copied out as a present would), beside the floor of a memcpy of the list
// dialog's picture in the same run: a step should stay within about twenty floors.
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "platform/draw_target.h"
#include "graphics/screen_layout.h"
#include "platform/draw_context.h"
#include "platform/platform_app.h"
#include "ui/scrolling_stack_panel.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kCells = 6;

// Rows of six text cells, no selection, six titles.
class BenchList : public BaseScrollingStackPanel {
public:
    BenchList() : BaseScrollingStackPanel(0, -1, -1, 0, 17, true, "list") {}
    int rowCount() const override { return kRows; }
    int selectedRow() const override { return -1; }
    void setSelectedRow(int) override {}
    const char* columnTitle(int column) const override
    {
        static const char* const titles[] = {"Name", "Type", "Strength", "Supply", "Readiness", "Location"};
        return column < kCells ? titles[column] : nullptr;
    }
    std::shared_ptr<BaseStackPanel> createDataPanel() override
    {
        return std::make_shared<StaticStackPanel>(false, 7, -1, -1, -1, -1, 0, "VStackPanel");
    }
    void buildRowCells(BaseStackPanel& row, int index) override
    {
        for (int c = 0; c < kCells; ++c)
            row.addChildPanel(new TextListComponent("Unit " + std::to_string(index) + "." + std::to_string(c), 0,
                                                    TextButtonFont, "Cell"))
                ->updateTextSize(-1, 0, -1, -1);
    }
};

struct ListDialog {
    ListDialog()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::ensureToolkit();
        setFontsIniFolder({});
        loadFontSettings();
        screenSize = LayoutSize{900, 600};
        saved = drawTargetDc;
        drawTargetDc = &dc;
        root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "CAllUnitsDialogNew");
        list = root->addChildPanel(new BenchList());
        list->toggleSort(0);
        list->dataPanel = list->addChildPanel(list->createDataPanel()).get();
        list->buildScrollBar(false);
        list->rebuildVisibleRows();
        root->layoutTree();  // the one measuring of all rows happens here, outside the timing
    }
    ~ListDialog()
    {
        drawTargetDc = saved;
        releaseFonts();
    }
    // Layout, draw and the copy a present makes.
    void showStep()
    {
        root->layoutTree();
        root->drawTree(true);
        for (int y = 0; y < 600; ++y)
            std::memcpy(window.data() + static_cast<std::size_t>(y) * 900, surface.row(y), 900 * 4);
        benchmark::ClobberMemory();
    }
    platform::Surface surface{900, 600};
    platform::DrawContext dc{&surface};
    DrawContext* saved = nullptr;
    std::shared_ptr<DialogStackPanel> root;
    BenchList* list = nullptr;
    std::vector<std::uint32_t> window = std::vector<std::uint32_t>(900 * 600);
};

void BM_ScrollStep(benchmark::State& state)
{
    ListDialog dialog;
    int direction = 1;
    for (auto _ : state) {
        if (dialog.list->firstRow >= dialog.list->maxFirstRow() || dialog.list->firstRow <= 0)
            direction = dialog.list->firstRow <= 0 ? 1 : -1;
        dialog.list->scrollBy(direction);
        dialog.showStep();
    }
}

void BM_ThumbDragStep(benchmark::State& state)
{
    ListDialog dialog;
    const int height = dialog.list->thumbPanel->effectiveHeight();
    int y = 0;
    for (auto _ : state) {
        y = (y + 7) % std::max(1, height);
        dialog.list->thumbDrag(y);
        dialog.showStep();
    }
}

void BM_MemcpyOfTheListPicture(benchmark::State& state)
{
    std::vector<std::uint32_t> source(900 * 600, 0x11223344U);
    std::vector<std::uint32_t> target(900 * 600);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_ScrollStep);
BENCHMARK(BM_ThumbDragStep);
BENCHMARK(BM_MemcpyOfTheListPicture);
