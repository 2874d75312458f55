// The list dialogs' tests: the modal dialog fixture with a scenario in the tables, clicks with
// either button and keys routed as the window routes them, and readers of the shown rows.
#pragma once

#include "order_of_battle_fixture.h"

#include "engine/opponent_hooks.h"
#include "engine/turn_state.h"
#include "graphics/main_window_messages.h"
#include "graphics/standard_bitmaps.h"
#include "model/play_state.h"
#include "model/stand_in_calls.h"
#include "support/modal_dialog_fixture.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/scrolling_stack_panel.h"
#include "platform/surface.h"
#include "ui/text_components.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zarvonne::test {

class ListDialogTest : public ModalDialogTest {
protected:
    // The glyph sheets of plain and highlighted list texts, one colour each so that the pixel
    // probes tell them apart.
    static constexpr platform::ColorRef kPlainText = platform::rgb(20, 230, 20);
    static constexpr platform::ColorRef kSelectedText = platform::rgb(230, 120, 20);

    void SetUp() override
    {
        ModalDialogTest::SetUp();
        savedSheets_ = {zrvFontBitmap.current, zrvBoldFontBitmap.current};
        giveSheet(zrvFontBitmap, kPlainText);
        giveSheet(zrvBoldFontBitmap, kSelectedText);
        builder.emplace(29, 29);
        programState = kStatePlay;
        currentSide = 0;
        selectedUnit = nullUnit;
        selectedFormation = nullptr;
        setStandInObserver([this](std::string_view name) -> std::optional<int> {
            standIns.emplace_back(name);
            return std::nullopt;
        });
    }
    void TearDown() override
    {
        setStandInObserver(nullptr);
        opponentHooks().run = nullptr;
        zrvFontBitmap.current = savedSheets_[0];
        zrvBoldFontBitmap.current = savedSheets_[1];
        programState = kStatePlay;
        selectedUnit = nullUnit;
        selectedFormation = nullptr;
        ModalDialogTest::TearDown();
    }

    static void wheelDown(const BaseComponent& c) { route(c, {platform::WM_MOUSEMOVE, kMsgZoomOut}); }
    static void key(int virtualKey) { filterDialogMessage(platform::activeWindow(), platform::WM_KEYDOWN, static_cast<std::uintptr_t>(virtualKey), 0); }

    // The column title of the top dialog's list.
    static TextComponent* title(const std::string& text)
    {
        for (TextComponent* t : allInTopDialog<TextComponent>())
            if (t->text == text && t->parent != nullptr && std::string(t->parent->name) == "TitlePanel")
                return t;
        return nullptr;
    }
    // The caption or text of the first cell of each shown row, the header (when the list has
    // one) left out.
    static std::vector<std::string> firstCells(const BaseScrollingStackPanel& list, bool withHeader = true)
    {
        std::vector<std::string> cells;
        bool header = withHeader;
        for (const ComponentPtr& child : list.dataPanel->children) {
            auto* row = dynamic_cast<BaseStackPanel*>(child.get());
            if (row == nullptr || row->children.empty())
                continue;
            if (header) {
                header = false;
                continue;
            }
            const BaseComponent* cell = row->children.front().get();
            if (auto* b = dynamic_cast<const WideTextButtonComponent*>(cell))
                cells.push_back(b->caption);
            else if (auto* t = dynamic_cast<const TextComponent*>(cell))
                cells.push_back(t->text);
        }
        return cells;
    }
    // The computer player's runs (first move, formation) are recorded instead of played, from the
    // first round of a phase.
    void recordComputerRuns()
    {
        opponentHooks().run = [this](bool firstMove, int formation) {
            computerRuns.emplace_back(firstMove, formation);
            takeoverDuringRuns.push_back(computerTakeover);
            return false;
        };
        turnRoundsUsed = 0;
        executeMovesUsed = 0;
    }
    // Pixels of a component's rectangle in the top dialog's own picture, drawn afresh, within a
    // small tolerance of a colour.
    static int pixelsNear(const BaseComponent& c, platform::ColorRef colour)
    {
        BaseDialog& dialog = *dialogStack().back();
        dialog.RefreshDialog();
        const platform::Surface* picture = dialog.bitmap();
        if (picture == nullptr)
            return -1;
        // The picture covers the dialog's screen rectangle.
        const int left = dialog.root->originX + c.left() - dialog.screenX;
        const int top = dialog.root->originY + c.top() - dialog.screenY;
        const auto near = [](int a, int b) { return a - b < 40 && b - a < 40; };
        int count = 0;
        for (int y = std::max(0, top); y < std::min(picture->height(), top + c.effectiveHeight()); ++y)
            for (int x = std::max(0, left); x < std::min(picture->width(), left + c.effectiveWidth()); ++x) {
                const platform::ColorRef p = picture->colorAt(x, y);
                count += near(platform::getR(p), platform::getR(colour)) && near(platform::getG(p), platform::getG(colour)) &&
                         near(platform::getB(p), platform::getB(colour));
            }
        return count;
    }

    bool calledStandIn(std::string_view name) const
    {
        return std::find(standIns.begin(), standIns.end(), name) != standIns.end();
    }

    std::optional<ScenarioBuilder> builder;
    std::vector<std::string> standIns;
    std::vector<std::pair<bool, int>> computerRuns;
    // computerTakeover as each recorded run found it.
    std::vector<int> takeoverDuringRuns;

private:
    static void giveSheet(UberBitmap& sheet, platform::ColorRef colour)
    {
        auto image = std::make_shared<platform::Surface>(256, 256);
        image->fill(platform::pixelFromColor(colour));
        sheet.current = UberBitmapImage{};
        sheet.current.image = image;
        sheet.current.width = 256;
        sheet.current.height = 256;
    }

    std::array<UberBitmapImage, 2> savedSheets_{};
};

}  // namespace zarvonne::test
