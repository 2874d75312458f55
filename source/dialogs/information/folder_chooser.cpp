// The scenario folder chooser.
#include "dialogs/information/folder_chooser.h"

#include "base/file_names.h"
#include "base/game_host.h"
#include "files/program_folders.h"
#include "fonts/font_table.h"
#include "graphics/screen_buffers.h"
#include "model/scenario_state.h"
#include "platform/file_dialogs.h"
#include "platform/folders.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <memory>

// Offers the scenario sub-folders as rows to click and hands one path back through this global.
// chooseScenarioFolder seeds it by way of the dialog's constructor, a row click or the picker
// button overwrites it and closes the dialog, and it is read once showDialog returns. The seed has
// to be in place before the rows are built, because each row compares its own path with it to show
// itself as chosen.
std::string chosenFolderPath;

namespace {

std::string withSeparator(std::string folder)
{
    // An empty name stays empty, since adding a separator would turn it into "/", the root.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

}  // namespace

void addSubFolders(const std::string& base, std::vector<FolderItem>& items)
{
    // With an empty base the paths below would come out as "name/", relative to the working
    // directory.
    if (base.empty())
        return;
    const std::string folder = withSeparator(base);
    for (const platform::FolderEntry& entry : platform::listFolder(folder)) {
        // The empty test has to come before front(), which is undefined on an empty string. The
        // dot test drops "." and ".." together with hidden folders.
        if (!entry.isFolder || entry.name.empty() || entry.name.front() == '.')
            continue;
        // The search covers what earlier calls appended too, and names must match exactly: after
        // "Desert" from one base, "Desert" from the next is dropped while "desert" is kept.
        const bool listed = std::any_of(items.begin(), items.end(),
                                        [&](const FolderItem& item) { return item.folderName == entry.name; });
        if (listed)
            continue;
        std::string path = folder + entry.name + "/";
        // Left out rather than cut: a cut path names another folder.
        if (!isSupportedPathLength(path)) {
            gameHost().logLine("General  :", "Scenario folder skipped, its path is too long: " + path);
            continue;
        }
        items.push_back(FolderItem{entry.name, std::move(path)});
    }
}

std::vector<FolderItem> listScenarioSubFolders()
{
    std::vector<FolderItem> items;
    // The order decides duplicates: a user folder named like an installed one does not appear.
    addSubFolders(installScenariosFolder(), items);
    addSubFolders(userScenariosFolder(), items);
    return items;
}

std::string browseForScenarioFolder(const std::string& initial)
{
    // Without a picker the empty answer makes the browser list the scenario folders themselves.
    if (!platform::canPickFolder()) {
        gameHost().logLine("General  :", "The folder picker cannot run without a display.");
        return {};
    }
    platform::FolderPickerRequest request;
    request.title = "Select Scenario Directory";
    request.initialFolder = initial;
    // A picker closed without a choice yields no value, so the caller gets back the folder it
    // passed in.
    return platform::pickFolder(request, mainWindow).value_or(initial);
}

DirectoryChangeStackPanel::DirectoryChangeStackPanel(std::vector<FolderItem> items)
    : PlainRowsListPanel(1, -1, -1, 0, kVisibleRows, false, "unitStack"), items_(std::move(items))
{
    horizontal = true;
    buildListBody(*this);
}

void DirectoryChangeStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // A row number outside the folders leaves the row without cells and keeps the index below in
    // range.
    if (row < 0 || row >= rowCount())
        return;
    const FolderItem& item = items_[static_cast<std::size_t>(row)];
    // The comparison is by exact text, so a seed path lacking the final "/" marks no row.
    const bool chosen = item.folderPath == chosenFolderPath;
    auto* button = rowPanel.addChildPanel(new WideTextButtonComponent(false, item.folderName, false, "WideTextButton"));
    button->id = -1;
    button->alignment = 7;
    button->frameStyle = 0;
    button->captionColour = chosen ? 2 : 0;
    button->altColour = chosen;
    // The handler owns a copy of the path, so a click does not depend on items_ or on the
    // reference above.
    const std::string path = item.folderPath;
    button->clickAction = [path](int button, bool*) {
        if (button != 0)
            return false;
        chosenFolderPath = path;
        closeDialog();
        return true;
    };
}

DirectoryChangeDialog::DirectoryChangeDialog(const std::string& folder)
    : BaseDialog({.refreshPanelsOnClose = true, .anchorAtSelectedUnit = true, .pointerTargetId = 0})
{
    chosenFolderPath = folder;
    showCloseBox = false;
}

void DirectoryChangeDialog::buildPanels()
{
    // The tree is built once; a second call keeps it, and with it the pointer in `list`.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "DirectoryChangeDialog");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    auto* outer = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, "outerPanel"));
    outer->marginX = 4;
    outer->marginY = 4;

    auto* titleRow = outer->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "mainPanel"));
    titleRow->addChildPanel(new TitleComponent(2, TitleFont, "TitleComponent", DIRECTORY_TITLE));

    auto* listRow = outer->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "mainPanel"));
    auto* unitPanel = listRow->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "unitPanel"));
    unitPanel->marginX = 4;
    unitPanel->marginY = 4;
    list = unitPanel->addChildPanel(new DirectoryChangeStackPanel(listScenarioSubFolders()));

    auto* bottom = outer->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "bottom"));
    StandardLargeButtonComponent* pick = addLargeButton(*bottom, kDefaultFolderPicture, 7);
    pick->setToolTipText(DIRECTORY_HELP);
    pick->setToolTipStatus(DIRECTORY_INFO);
    // Unlike a row click, this changes the active scenario folder at once, then reads it back as
    // the answer. The picker starts from the active folder, not from the one the chooser was
    // opened with.
    pick->clickAction = [](int, bool*) {
        setActiveScenarioFolder(browseForScenarioFolder(getActiveScenarioFolder()));
        chosenFolderPath = getActiveScenarioFolder();
        closeDialog();
        return true;
    };
    StandardLargeButtonComponent* exit = addExitButton(*bottom, 7, 0, STANDARD_DONE_HELP);
    exit->setToolTipStatus(FORMATION_REPORT_DONE_INFO);
}

std::string chooseScenarioFolder(const std::string& current)
{
    // Leaving by the exit button writes nothing to the global, so the seed, `current`, comes back.
    showDialog(std::make_shared<DirectoryChangeDialog>(current));
    return chosenFolderPath;
}
