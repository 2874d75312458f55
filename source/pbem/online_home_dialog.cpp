// The online home dialog.
#include "pbem/online_home_dialog.h"

#include "fonts/font_table.h"
#include "graphics/screen_layout.h"
#include "pbem/online_actions.h"
#include "pbem/online_list_panels.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <array>

namespace {

// One row of the tab table. The text on the tab and the title above the list are separate: the
// third tab reads "Load next turn", but its list is headed "My turns".
struct HomeTab {
    const char* name;
    const char* text;
    const char* tooltip;
    const char* title;
};

// The position in this table is the tab number used throughout: selectedTab indexes it,
// makeOnlineList picks the list by it, and showOnlineTab receives it on a click. Moving a row
// therefore puts its texts on another list.
constexpr std::array<HomeTab, kOnlineHomeTabs> kTabs{{
    {"Tab1", "Challenges", "Click here to view and create challenges", "Challenges"},
    {"Tab2", "Accept challenge", "Accept a challenge", "Accept challenge"},
    {"Tab3", "Load next turn", "Load the next turn", "My turns"},
    {"Tab4", "Waiting turns", "Click to show waiting turns.", "Waiting turns"},
    {"Tab5", "Completed games", "View completed games", "Finished games"},
}};

constexpr const char* kWelcome = "Welcome to Zarvonne";
// Taken off the width and the height of the layout area alike.
constexpr int kFixedMargin = 120;
constexpr int kTabIndent = 22;

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, const char* name, int width = -1,
                           int height = -1, int style = 0)
{
    auto* panel = parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, width, height, style, name));
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

TextComponent* addSpacer(BaseStackPanel& panel)
{
    auto* spacer = panel.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", ""));
    spacer->visible = false;
    return spacer;
}

// Accepts null because the build functions call it before their own null test, so they do nothing
// when they run before buildPanels.
void clearPanel(BaseStackPanel* panel)
{
    if (panel == nullptr)
        return;
    panel->children.clear();
    releaseInputFocus();
}

}  // namespace

// The tab number is clamped so that it can index kTabs: with five tabs, 7 becomes 4 and -1 becomes
// 0. Later writes to selectedTab are not checked, so they must keep to the same range.
InitDialogNew::InitDialogNew(int selectedTab)
    : BaseDialog({.restorePointerOnClose = false}), selectedTab(std::clamp(selectedTab, 0, kOnlineHomeTabs - 1))
{
}

// Builds the fixed frame once and stores the panels that the other build functions fill. A second
// call returns at once.
void InitDialogNew::buildPanels()
{
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel2>(false, 0, -1, -1, -1, -1, 0, "InitDialog");
    // The size follows the layout area down to a minimum. An area of 1024 by 768 gives 904 by 648,
    // while 400 by 300 would give 280 by 180 and is raised to 320 by 240.
    const int width = std::max(320, layoutArea.width - kFixedMargin);
    const int height = std::max(240, layoutArea.height - kFixedMargin);
    auto* fixed = addPanel(*root, false, 8, "fixedPanel", width, height);
    auto* inner = addPanel(*fixed, false, 0, "fixedPanel", kSizeStretch, kSizeStretch);
    auto* outer = addPanel(*inner, false, 5, "outerPanel", kSizeStretch, kSizeStretch, 7);
    auto* main = addPanel(*outer, false, 0, "mainPanel", -1, kSizeStretch, 2);
    titlePanel = addPanel(*main, true, 0, "titlePanel");
    topButtonPanel = addPanel(*main, true, 0, "topButtonPanel");
    gridPanel = addPanel(*main, true, 0, "gridPanel");
    addSpacer(*main);
    bottomButtonPanel = addPanel(*main, true, 5, "bottomButtonPanel");
    bottomButtonPanel->setOffsetX(4);
    // Bottom-aligned right after the buttons, the divider stacks just above them.
    main->addChildPanel(new BottomFixedDividerComponent(5));
    // The tab row belongs to the inner panel, beside the outer panel and not inside it, so
    // rebuilding the title, list or buttons leaves it alone.
    tabPanel = addPanel(*inner, true, 5, "tabPanel", kSizeStretch);
    // Stretched to the dialog's width, so the tabs are moved in by padding: an offset would push
    // the stretched row past the right edge.
    tabPanel->paddingLeft = kTabIndent;
    tabPanel->setOffsetY(-1);
    // Has to come last, since it fills the panels assigned above.
    rebuildContent();
}

// Each step clears its own panel before filling it, so this can be called again after selectedTab
// has changed, without building the frame anew.
void InitDialogNew::rebuildContent()
{
    setTitle(kTabs[static_cast<std::size_t>(selectedTab)].title);
    buildTabs();
    buildList();
    buildBottomButtons();
}

void InitDialogNew::setTitle(const std::string& text)
{
    clearPanel(titlePanel);
    if (titlePanel == nullptr)
        return;
    auto* column = addPanel(*titlePanel, false, 0, nullptr);
    addSpacer(*column);
    column->addChildPanel(new TitleComponent(2, TitleFont, "Title", text));
    addSpacer(*column);
    column->addChildPanel(new TitleDividerComponent());
    addSpacer(*column);
}

void InitDialogNew::buildTabs()
{
    clearPanel(tabPanel);
    if (tabPanel == nullptr)
        return;
    for (int k = 0; k < kOnlineHomeTabs; ++k) {
        const HomeTab& tab = kTabs[static_cast<std::size_t>(k)];
        auto* button = tabPanel->addChildPanel(new TabbarComponentHorizontal(tab.text, tab.name));
        button->isSelectedTab = k == selectedTab;
        button->setToolTipText(tab.tooltip);
        button->setToolTipStatus(kWelcome);
        // The tab number is captured by value, because the loop variable is gone by the time of a
        // click.
        button->clickAction = [k](int, bool*) { return showOnlineTab(k); };
    }
}

void InitDialogNew::buildList()
{
    clearPanel(gridPanel);
    if (gridPanel == nullptr)
        return;
    std::shared_ptr<BaseScrollingStackPanel> made = makeOnlineList(selectedTab);
    // A plain pointer beside the shared one that goes to gridPanel. It does not keep the list
    // alive, so it must not be used once gridPanel has been cleared.
    list = made.get();
    gridPanel->addChildPanel(made);
}

void InitDialogNew::buildBottomButtons()
{
    clearPanel(bottomButtonPanel);
    if (bottomButtonPanel == nullptr)
        return;
    // The create button belongs to the challenges tab alone, so this panel has to be rebuilt
    // whenever the tab changes.
    if (selectedTab == 0) {
        auto* create =
            bottomButtonPanel->addChildPanel(new WideTextButtonComponent(true, "Create a challenge", true, "WideTextButton"));
        create->setToolTipText("Challenge other players");
        create->clickAction = [](int, bool*) { return issueChallenge(); };
    }
    auto* close = bottomButtonPanel->addChildPanel(new WideTextButtonComponent(true, "Close", false, "WideTextButton"));
    close->addHotKey(27);
    close->addHotKey(13);
    close->setToolTipText("Click here to exit.");
    // Closing runs the action for leaving the service, the same one the login dialog's exit button
    // uses, and not a mere closeDialog.
    close->clickAction = [](int, bool*) { return leaveOnlineService(); };
}

// The tab may be out of range, as the constructor clamps it. With replaceTop the new dialog takes
// the place of the top one, otherwise it goes above it.
void openOnlineHome(int tab, bool replaceTop)
{
    auto dialog = std::make_shared<InitDialogNew>(tab);
    if (replaceTop)
        replaceTopDialog(dialog);
    else
        pushDialog(dialog);
}
