// Layout and drawing of a list-shaped dialog tree (a header and 17 rows of 6 cells, about 130
// components, configured fonts) into a 900 x 600 surface, beside the floor of a memcpy of the
// surface's bytes; and a panel background named by file, kept from draw to draw beside the same
// panel reading its picture at every draw.
#include "files/data_file_lookup.h"
#include "fonts/font_table.h"
#include "fonts/fonts_ini.h"
#include "graphics/bitmap_sets.h"
#include "platform/draw_target.h"
#include "graphics/screen_blits.h"
#include "graphics/screen_layout.h"
#include "platform/draw_context.h"
#include "platform/images.h"
#include "platform/platform_app.h"
#include "ui/button_components.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;

void setUp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::ensureToolkit();
    setFontsIniFolder({});
    loadFontSettings();
    screenSize = LayoutSize{kWidth, kHeight};
}

// A 900 x 600 surface as the drawing target while it lives, the fonts configured.
struct DrawingSurface {
    DrawingSurface()
    {
        setUp();
        saved = drawTargetDc;
        drawTargetDc = &dc;
    }
    ~DrawingSurface()
    {
        drawTargetDc = saved;
        releaseFonts();
    }
    platform::Surface surface{kWidth, kHeight};
    platform::DrawContext dc{&surface};
    DrawContext* saved = nullptr;
};

std::shared_ptr<DialogStackPanel> listTree()
{
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 4, "ListDialog");
    root->addChildPanel(new TitleComponent(0, TitleFont, "Title", "Formations of the force"));
    auto* header = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -2, -1, 0, "HStackPanel"));
    for (int c = 0; c < 6; ++c)
        header->addChildPanel(new WideTextButtonComponent(false, "Column " + std::to_string(c), false, "Header"));
    for (int r = 0; r < 17; ++r) {
        auto* row = root->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -2, -1, 0, "Row"));
        for (int c = 0; c < 6; ++c) {
            auto* cell = row->addChildPanel(
                new TextListComponent("Cell " + std::to_string(r) + "." + std::to_string(c), 0, TextButtonFont, "Cell"));
            cell->updateTextSize(-1, 7, 136, -1);
        }
    }
    return root;
}

void BM_LayoutAndDrawListTree(benchmark::State& state)
{
    const DrawingSurface target;
    const auto root = listTree();
    for (auto _ : state) {
        root->layoutTree();
        root->drawTree(true);
        benchmark::ClobberMemory();
    }
}

void BM_MemcpyOfTheSurface(benchmark::State& state)
{
    std::vector<std::uint32_t> source(kWidth * kHeight, 0x11223344U);
    std::vector<std::uint32_t> target(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
}

// A 640 x 480 background picture in a folder of its own.
struct BackgroundFolder {
    BackgroundFolder()
    {
        folder = std::filesystem::temp_directory_path() / ("zarvonne-ui-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::Surface picture(640, 480);
        picture.fill(0xFF336699U);
        platform::savePng(picture, (folder / "benchBackground.png").string());
        setDataFileFolders({folder});
    }
    ~BackgroundFolder()
    {
        setDataFileFolders({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BM_NamedBackground_KeptByThePanel(benchmark::State& state)
{
    const DrawingSurface target;
    const BackgroundFolder files;
    auto root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, 640, 480, 0, "Backdrop");
    auto* panel = root->addChildPanel(new StaticStackPanel(false, 0, -1, -1, 600, 440, 0, "Picture"));
    panel->backgroundName = "benchBackground";
    root->layoutTree();
    for (auto _ : state) {
        root->drawTree(true);
        benchmark::ClobberMemory();
    }
}

// What a panel did when it read its background at every draw.
void BM_NamedBackground_ReadAtEveryDraw(benchmark::State& state)
{
    const DrawingSurface target;
    const BackgroundFolder files;
    for (auto _ : state) {
        UberBitmap picture;
        if (loadSplashBackground(picture, "benchBackground"))
            alphaBlit(picture, 15, 15, 600, 440, false);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_LayoutAndDrawListTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyOfTheSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamedBackground_KeptByThePanel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamedBackground_ReadAtEveryDraw)->Unit(benchmark::kMicrosecond);
