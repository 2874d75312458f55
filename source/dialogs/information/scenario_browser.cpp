// The scenario browser.
#include "dialogs/information/scenario_browser.h"

#include "base/file_names.h"
#include "base/game_host.h"
#include "base/text_helpers.h"
#include "dialogs/dialog_entry_points.h"
#include "dialogs/information/folder_chooser.h"
#include "dialogs/information/play_modes.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "dialogs/information/start_dialog.h"
#include "dialogs/units/list_dialog_parts.h"
#include "files/data_file_lookup.h"
#include "files/help_documents.h"
#include "files/program_folders.h"
#include "fonts/font_table.h"
#include "graphics/screen_buffers.h"
#include "mapview/menu_checks.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "options/picture_options.h"
#include "platform/messages.h"
#include "platform/window_menus.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/tooltip_services.h"

#include <algorithm>
#include <filesystem>

// Runs the dialog in which a scenario is picked, and returns the path of the one to play.
// chooseScenarioToPlay shows a GameSelectDialogNew, which scans the active folder or takes a list
// already scanned; a click on a row goes through selectRow, which loads that file's header and
// refills the rows. The title, description, picture and buttons draw on the dialog's single loaded
// header, so loading has to come before they are built. This variable carries the result out: a
// selection or Play sets it, Cancel clears it, and empty means nothing was chosen.
std::string chosenScenarioPath;

ScenarioBrowserHooks& scenarioBrowserHooks()
{
    // Made at the first call and shared by later callers. A hook may be unset, so it is tested
    // before use.
    static ScenarioBrowserHooks hooks;
    return hooks;
}

namespace {

// The longest piece of one description line that lineText hands out; the rest of a longer line is
// dropped.
constexpr int kLineLimit = 131;
constexpr int kCautionRows = 16;

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int width, int height,
                           int style, const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, width, height, style, name));
}

// A description-style row holding one text.
void addTextRow(BaseStackPanel& panel, const std::string& text, int row)
{
    BaseStackPanel* rowPanel = BaseScrollingStackPanel::addRowPanel(panel);
    // The same alignment and padding as in the description's rebuildVisibleRows, so these rows and
    // the real ones line up.
    rowPanel->alignment = 1;
    rowPanel->paddingLeft += 8;
    rowPanel->paddingRight += 8;
    auto* cell = addPanel(*rowPanel, true, 0, kSizeStretch, kSizeStretch, 0, nullptr);
    auto* component = cell->addChildPanel(new TextListComponent(text, 0, DocumentFont, "TextList"));
    component->updateTextSize(row, 7, -1, -1);
    component->marginX = 0;
    component->marginY = DocumentFont.Spacing;
}

}  // namespace

std::string browsedSubFolder(std::string_view activeFolder)
{
    // Cut at the last separator, then take the name after the one before it.
    const std::size_t last = activeFolder.find_last_of('/');
    // A name without a separator has no folder part to give.
    if (last == std::string_view::npos)
        return {};
    const std::string_view rest = activeFolder.substr(0, last);
    const std::size_t before = rest.find_last_of('/');
    // "a/Scenarios/Tutorials/" is cut to "a/Scenarios/Tutorials" and gives "Tutorials";
    // "Tutorials/" gives the same. The closing slash matters: "a/b/c" gives "b".
    return std::string(before == std::string_view::npos ? rest : rest.substr(before + 1));
}

// ---- The list ----

GameSelectStackPanel::GameSelectStackPanel(GameSelectDialogNew& dialog, bool challenge, int firstVisibleRow)
    : BaseScrollingStackPanel(0, -1, -1, 0, kVisibleRows, false, "scenarioStack"),
      dialog(dialog),
      challengeMode(challenge)
{
    horizontal = true;
    // Reads the dialog's entries through rowCount, so they must be set before this panel is made.
    // The clamp keeps a scroll position taken from a longer list within this one.
    firstRow = clampFirstRow(firstVisibleRow, rowCount(), kVisibleRows);
}

int GameSelectStackPanel::rowCount() const { return static_cast<int>(dialog.entries->size()); }
int GameSelectStackPanel::selectedRow() const { return dialog.selectedIndex; }
// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. An
// empty list therefore gives index 0, which selectedEntry turns into null.
void GameSelectStackPanel::setSelectedRow(int row) { dialog.selectedIndex = std::clamp(row, 0, std::max(0, rowCount() - 1)); }

std::shared_ptr<BaseStackPanel> GameSelectStackPanel::createDataPanel()
{
    auto panel = std::make_shared<StaticStackPanel>(false, 0, -1, -1, -1, -1, 0, "GameSelectData");
    panel->marginX = 0;
    panel->marginY = 0;
    return panel;
}

void GameSelectStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    // Rows past the end of a short list stay without cells.
    if (row < 0 || row >= rowCount())
        return;
    const ScenarioEntry& entry = (*dialog.entries)[static_cast<std::size_t>(row)];
    auto* button = rowPanel.addChildPanel(new WideTextButtonComponent(false, entry.displayName, false, "WideTextButton"));
    const bool selected = row == dialog.selectedIndex;
    button->id = row;
    button->alignment = 7;
    button->frameStyle = 0;
    button->captionColour = selected ? 2 : 0;
    button->altColour = selected;
    // The click action gets the dialog's address and the row number by value, and nothing that
    // belongs to this panel or its button.
    GameSelectDialogNew* owner = &dialog;
    button->clickAction = [owner, row](int which, bool*) {
        // Other mouse buttons count as handled but select nothing.
        if (which != 0)
            return true;
        // The rows are rebuilt under this button: nothing of it is used after the selection.
        GameSelectDialogNew* const browser = owner;
        // A local, not a captured value: it must still be readable after selectRow has replaced
        // the rows, and this button with them.
        const int previous = programState;
        programState = kStateEntryScreen;
        browser->selectRow(row);
        // Restored before the refresh, so the entry-screen state holds just for selectRow. A
        // return placed between the two assignments would leave the program in the wrong state.
        programState = previous;
        refreshTopDialog();
        return true;
    };
}

void GameSelectStackPanel::rebuildVisibleRows()
{
    // With no scenarios there is no selection to follow, and the description keeps the rows its
    // data panel started with.
    if (rowCount() == 0)
        return;
    followSelection();
    BaseScrollingStackPanel::rebuildVisibleRows();
}

void GameSelectStackPanel::refillForSelection()
{
    if (rowCount() == 0)
        return;
    // The same steps as a rebuild, but for a click: the rows are refilled and the layout is left
    // to the refresh that the caller makes.
    followSelection();
    refillVisibleRows();
}

void GameSelectStackPanel::followSelection()
{
    // Costs nothing on a scroll, since a path that is already loaded returns at once.
    if (const ScenarioEntry* entry = dialog.selectedEntry())
        dialog.loadSelectedScenario(entry->path);
    // The flag covers the first pass: if the first file cannot be read, both paths are empty and
    // equal, yet the parts still have to be described once. A later failed read leaves loadedPath
    // alone, so the old description stays.
    const bool changed = !dialog.described || dialog.loadedPath != dialog.describedPath;
    dialog.described = true;
    dialog.describedPath = dialog.loadedPath;
    // The selection's parts first: the rows' rebuild below lays the dialog out with them.
    dialog.buildTitlePanel();
    // Skipped on a plain scroll of the list, as describing would throw the description back to its
    // first row.
    if (changed)
        describeSelection();
}

void GameSelectStackPanel::describeSelection()
{
    // Both updates accept a missing button, as buildPanels fills the list before it makes the
    // buttons.
    dialog.updateDocumentsButton();
    dialog.updatePlayModeTip();
    if (GameDescriptionStackPanel* description = dialog.description) {
        // Another text: its rows are measured again at the next layout, as a new dialog's are.
        description->columnsMeasured = false;
        description->columnWidths = {};
        description->columnHeights = {};
        description->rowCountCache = -1;
        // Reset before the rebuild, which starts at firstRow: a position kept from a long text
        // could lie past the end of a short one and show nothing.
        description->firstRow = 0;
        description->cursor = 0;
        description->rebuildVisibleRows();
    }
}

// ---- The description ----

GameDescriptionStackPanel::GameDescriptionStackPanel(GameSelectDialogNew& dialog)
    : TextLinesListPanel("descriptionStack", DocumentFont), dialog(dialog)
{
    horizontal = true;
    width = preferredWidth = -1;
    visibleRows = kVisibleRows;
}

int GameDescriptionStackPanel::rowCount() const { return static_cast<int>(dialog.lines.size()) + kSummaryRows; }

std::shared_ptr<BaseStackPanel> GameDescriptionStackPanel::createDataPanel()
{
    std::shared_ptr<BaseStackPanel> panel = TextLinesListPanel::createDataPanel();
    // Shown while the list is empty; the first rebuild of the rows replaces them.
    const bool caution = programState == kStatePlay || programState == kStateEntryScreen ||
                         programState == kStateMovePlanning;
    // Reads the header, so the selected scenario must be loaded before this panel is created.
    if (caution && dialog.header->fileType != 2) {
        // The first two rows carry text and the other 14 are blank.
        for (int row = 0; row < kCautionRows; ++row) {
            std::string text;
            if (row == 0)
                text = std::string(INCOMPLETE_SCENARIO_STRING) + " " + CAUTION_STRING;
            else if (row == 1)
                text = INCOMPLETE_SCENARIO_STRING;
            addTextRow(*panel, text, row);
        }
    }
    return panel;
}

std::string GameDescriptionStackPanel::lineText(int row) const
{
    switch (row) {
    case 0: return dialog.summary.titleText();
    case 1: return dialog.summary.complexityText();
    case 2: return dialog.summary.datesText();
    case 3: return dialog.summary.scaleText();
    case 4: return dialog.summary.countsText();
    default: break;
    }
    const int index = row - kSummaryRows;
    // A row outside both the summary and the wrapped lines gives an empty text instead of reading
    // past the vector.
    if (index < 0 || index >= static_cast<int>(dialog.lines.size()))
        return {};
    // A line holds a start and a length within header->description, not the text itself. It is
    // valid just for the header it was wrapped from, which is why loadSelectedScenario replaces
    // both together.
    const DescriptionLine& line = dialog.lines[static_cast<std::size_t>(index)];
    const std::string_view text(boundedText(dialog.header->description, sizeof dialog.header->description));
    // The start is checked against the bounded text, as substr throws when it begins past the end.
    if (line.start < 0 || static_cast<std::size_t>(line.start) >= text.size())
        return {};
    // The lower clamp matters as much as the upper: a negative length turned into size_t would
    // take the whole rest of the text.
    return std::string(text.substr(static_cast<std::size_t>(line.start),
                                   static_cast<std::size_t>(std::clamp(line.length, 0, kLineLimit))));
}

void GameDescriptionStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    auto* cell = addPanel(rowPanel, true, 0, kSizeStretch, kSizeStretch, 0, nullptr);
    // Measured when the dialog is laid out: a click that only selects builds the rows unmeasured.
    auto* component =
        cell->addChildPanel(new TextListComponent(SizeAtLayout{}, rowText(row), 0, DocumentFont, "TextList"));
    component->updateTextSizeAtLayout(row, 7);
    component->marginX = 0;
    component->marginY = DocumentFont.Spacing;
}

void GameDescriptionStackPanel::buildAllRows(BaseStackPanel& panel)
{
    // The rows differ only in their text, so the widest text and the tallest set the column's
    // size: only those two are built for the measure, not every wrapped line. The extents land
    // in the shared memo, where the visible rows find them at the layout.
    KeptTextExtent measure;
    // Starting the indexes and extents at -1 lets even a row of zero width win the first
    // comparison, so widest stays -1 when there are no rows at all.
    int widest = -1;
    int tallest = -1;
    TextExtent most{-1, -1};
    for (int row = 0, n = cachedRowCount(); row < n; ++row) {
        const TextExtent extent = measure.get(DocumentFont, rowText(row), -1);
        if (extent.width > most.width) {
            most.width = extent.width;
            widest = row;
        }
        if (extent.height > most.height) {
            most.height = extent.height;
            tallest = row;
        }
    }
    if (widest < 0)
        return;
    // Built in list order: with the widest at row 12 and the tallest at row 3, row 3 comes first.
    // When one row is both, it is built once.
    buildRowCells(*addRowPanel(panel), std::min(widest, tallest));
    if (widest != tallest)
        buildRowCells(*addRowPanel(panel), std::max(widest, tallest));
}

void GameDescriptionStackPanel::rebuildVisibleRows()
{
    // A description whose data panel has not been created yet has nowhere to put rows.
    if (dataPanel == nullptr)
        return;
    dataPanel->children.clear();
    // The panel is given a bare pointer to the dialog's picture. After loadSelectedScenario puts
    // another in place, describeSelection comes back here to hand over the new one.
    if (pictureOptions.textContrast == 2 || !dialog.picture->hasImage())
        dataPanel->setBackground(nullptr, false);
    else
        dataPanel->setBackground(dialog.picture.get(), false);
    // The last page may be short: 20 rows from firstRow 15 end at 20, even if more would fit.
    const int end = std::min(firstRow + visibleRows, cachedRowCount());
    for (int row = firstRow; row < end; ++row) {
        BaseStackPanel* rowPanel = addRowPanel(*dataPanel);
        rowPanel->alignment = 1;
        rowPanel->paddingLeft += 8;
        rowPanel->paddingRight += 8;
        buildRowCells(*rowPanel, row);
    }
}

// ---- The dialog ----

GameSelectDialogNew::GameSelectDialogNew(char& playMode, const std::string& initialPath, bool challenge,
                                         int firstVisibleRow, int pointerTarget,
                                         std::shared_ptr<const std::vector<ScenarioEntry>> scanned)
    : BaseDialog({.restorePointerOnClose = false, .pointerTargetId = pointerTarget}),
      entries(std::move(scanned)),
      header(std::make_unique<ScenarioHeader>()),
      firstVisibleRow(firstVisibleRow),
      playMode(playMode),
      challengeMode(challenge)
{
    // A list passed in is used as it is; without one the folders are scanned here, with the
    // workshop items added if that hook is set.
    if (entries == nullptr) {
        const std::vector<WorkshopScenario> workshop =
            scenarioBrowserHooks().workshopItems ? scenarioBrowserHooks().workshopItems() : std::vector<WorkshopScenario>{};
        entries = std::make_shared<const std::vector<ScenarioEntry>>(
            buildScenarioList(browsedSubFolder(getActiveScenarioFolder()), workshop));
    }
    // An empty path, as the folder button passes, clears an earlier choice.
    chosenScenarioPath = initialPath;
    if (!initialPath.empty()) {
        // The paths must be identical. If the scenario is not in this list, selectedIndex keeps
        // its starting value.
        const auto found = std::find_if(entries->begin(), entries->end(),
                                        [&](const ScenarioEntry& e) { return e.path == initialPath; });
        if (found != entries->end())
            selectedIndex = static_cast<int>(found - entries->begin());
    }
}

void GameSelectDialogNew::selectRow(int row)
{
    // The list does not exist until buildPanels has run, so a selection before that is ignored.
    if (row < 0 || row >= static_cast<int>(entries->size()) || list == nullptr)
        return;
    // Set before the calls on the list, which read the selection back from the dialog.
    selectedIndex = row;
    chosenScenarioPath = (*entries)[static_cast<std::size_t>(row)].path;
    list->ensureSelectionVisible();
    // The caller's refresh lays the dialog out once, with the new rows and texts.
    list->refillForSelection();
}

const ScenarioEntry* GameSelectDialogNew::selectedEntry() const
{
    // Covers the empty list too, where index 0 has no entry. Callers have to expect null.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(entries->size()))
        return nullptr;
    return &(*entries)[static_cast<std::size_t>(selectedIndex)];
}

void GameSelectDialogNew::loadSelectedScenario(const std::string& path)
{
    if (path.empty())
        return;
    // One read per selection: a scroll step rebuilds the rows, not the selection.
    if (path == loadedPath)
        return;
    // Straight into the dialog's header: a read that fails writes nothing.
    ScenarioSummary readSummary{};
    // On failure the header, summary, lines and picture of the previous scenario stay together
    // under the old loadedPath. As that path still differs, the next rebuild tries the file again.
    if (!readKeptHeaderOfFile(path, *header, &readSummary))
        return;
    summary = readSummary;
    loadedPath = path;
    // The name of the folder holding the file: "a/Tutorials/b" gives "Tutorials".
    const std::string folder = std::filesystem::path(path).parent_path().filename().string();
    selectGraphicsFolder(boundedText(header->name, sizeof header->name), folder);
    // The header must already be the new one, as the lines are offsets into its description.
    lines = wrapDescription(std::string_view(header->description, sizeof header->description));
    picture = scenarioPicture(boundedText(header->name, sizeof header->name), folder);
}

std::string GameSelectDialogNew::documentPath() const
{
    const ScenarioEntry* entry = selectedEntry();
    // Without a loaded header there is no scenario name to search by.
    if (entry == nullptr || loadedPath.empty())
        return {};
    // Only beside the scenario itself, inside the scenario folders that were listed.
    std::string path;
    int position = -1;
    const std::filesystem::path folder = std::filesystem::path(entry->path).parent_path();
    if (!findHelpDocument(folder, boundedText(header->name, sizeof header->name), path, position))
        return {};
    return path;
}

void GameSelectDialogNew::updateDocumentsButton()
{
    // The button is null before buildButtonPanel and stays so for an empty list. A changed picture
    // does not disable it, so its click action checks the path again.
    if (documentsButton != nullptr)
        documentsButton->setImage(documentPath().empty() ? kNoDocumentsPicture : kDocumentsPicture);
}

void GameSelectDialogNew::updatePlayModeTip()
{
    if (sideButton != nullptr)
        sideButton->setToolTipText(playModeSentence(playMode, challengeMode,
                                                    boundedText(header->forceName1, sizeof header->forceName1),
                                                    boundedText(header->forceName2, sizeof header->forceName2)));
}

void GameSelectDialogNew::buildTitlePanel()
{
    if (titlePanel == nullptr)
        return;
    // Just the contents are replaced; the panel itself keeps its place in the dialog.
    titlePanel->children.clear();
    titlePanel->addChildPanel(new TitleComponent(2, TitleFont, "TitleComponent", LOADGAME_STRING));
    const ScenarioEntry* entry = selectedEntry();
    // Takes the name from the list entry and not from the header, so it follows the selection even
    // when the file could not be read. With no selection the subtitle is empty.
    titlePanel->addChildPanel(new SubtitleComponent(2, SubtitleFont, "SubtitleComponent",
                                                    entry != nullptr ? entry->displayName : std::string()));
}

void GameSelectDialogNew::buildPanels()
{
    // The panels are built once; later changes go through the members kept here.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "GameSelectDialogNew");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    titlePanel = addPanel(*root, false, 1, -1, -1, 0, "titlePanel");
    root->addChildPanel(new TitleDividerComponent());

    auto* outer = addPanel(*root, true, 0, -1, kSizeStretch, 0, "outerPanel");
    outer->marginX = 4;
    outer->marginY = 4;
    auto* left = addPanel(*outer, true, 0, -1, kSizeStretch, 0, "mainPanel");
    auto* unitPanel = addPanel(*left, false, 0, -1, kSizeStretch, 3, "unitPanel");
    unitPanel->addChildPanel(new TextComponent(2, TextButtonFont, "TextComponent", AVAILABLE_SCENARIOS_STRING))->alignment = 1;
    addPanel(*unitPanel, false, 1, -1, 10, 0, "titlePanel");
    list = unitPanel->addChildPanel(new GameSelectStackPanel(*this, challengeMode, firstVisibleRow));
    addPanel(*outer, true, 0, 10, kSizeStretch, 0, "dividerPanel");

    // Comes before the description is made, because createDataPanel looks at the header's file
    // type.
    if (const ScenarioEntry* entry = selectedEntry())
        loadSelectedScenario(entry->path);
    auto* right = addPanel(*outer, true, 0, -1, kSizeStretch, 0, "mainPanel");
    picturePanel = addPanel(*right, false, 3, kSizeStretch, kSizeStretch, 0, "descriptionBitmap");
    // Invisible, it keeps the two columns' rows level.
    auto* twin = picturePanel->addChildPanel(new TextComponent(2, TextButtonFont, "TextComponent", AVAILABLE_SCENARIOS_STRING));
    twin->alignment = 1;
    twin->visible = false;
    twin->enabled = false;
    addPanel(*picturePanel, false, 1, -1, 10, 0, "titlePanel");
    description = picturePanel->addChildPanel(new GameDescriptionStackPanel(*this));
    // Its rows come with the list's: until then it shows what its data panel starts with.
    description->dataPanel = description->addChildPanel(description->createDataPanel()).get();
    description->buildScrollBar(false);
    // Comes after the description exists, since filling the list follows the selection and writes
    // the description's rows as well.
    buildListBody(*list);

    buttonPanel = addPanel(*root, true, 1, -1, -1, 0, "buttonPanel");
    buttonPanel->marginX = 4;
    buttonPanel->marginY = 16;
    buildButtonPanel();
    buttonPanel->paddingTop += 4;
    buttonPanel->paddingBottom += 4;
}

namespace {

// Holds the addresses of the text pointers, not the texts, so addBrowserButton reads whatever text
// is set at the moment the button is made.
struct BrowserButton {
    const char* const* label;
    const char* const* help;
    const char* const* info;
};

StandardLargeButtonComponent* addBrowserButton(BaseStackPanel& row, const BrowserButton& b, int picture)
{
    // The cell stacks its children vertically: the picture button with its caption beneath.
    auto* cell = addPanel(row, false, 7, -1, -1, 0, "buttonCell");
    // A caption wider than its button would touch the next one: each cell keeps a gap around it.
    cell->paddingLeft += 6;
    cell->paddingRight += 6;
    StandardLargeButtonComponent* button = addLargeButton(*cell, picture, 1);
    button->setToolTipText(*b.help);
    button->setToolTipStatus(*b.info);
    cell->addChildPanel(new TextComponent(0, DialogMediumFont, "TextComponent", *b.label))->alignment = 1;
    return button;
}

}  // namespace

void GameSelectDialogNew::buildButtonPanel()
{
    if (buttonPanel == nullptr)
        return;
    // Takes the old buttons out, so the two kept pointers are reset right after. With an empty
    // list they are not set again, and the update methods then do nothing.
    buttonPanel->children.clear();
    sideButton = nullptr;
    documentsButton = nullptr;
    const bool any = !entries->empty();
    // Points to the play mode of whoever opened the dialog. The folder action captures this and
    // not the dialog, which it replaces, so the next dialog goes on with the same variable.
    char* mode = &playMode;
    const bool challenge = challengeMode;

    StandardLargeButtonComponent* folder =
        addBrowserButton(*buttonPanel, {&SELECT_DIRECTORY, &DIRECTORY_HELP, &DIRECTORY_INFO}, kDefaultFolderPicture);
    folder->clickAction = [mode, challenge](int, bool*) {
        // Has to precede the new dialog, whose constructor scans the active folder. No list is
        // passed on, as the old one belongs to the old folder.
        setActiveScenarioFolder(chooseScenarioFolder(getActiveScenarioFolder()));
        replaceTopDialog(std::make_shared<GameSelectDialogNew>(*mode, std::string(), challenge, 0, 0));
        return true;
    };

    if (any) {
        sideButton = addBrowserButton(*buttonPanel, {&SELECT_SIDE, &PLAY_MODE_HELP, &PLAY_MODE_INFO},
                                      playModeBitmap(playMode));
        updatePlayModeTip();
        sideButton->clickAction = [this](int, bool*) {
            // Writes through to the caller's variable, so the choice outlives the dialog.
            playMode = cyclePlayMode(playMode, challengeMode, header->fileType == 2);
            sideButton->setImage(playModeBitmap(playMode));
            updatePlayModeTip();
            // The new sentence at once, unless the computer is moving in play.
            const bool computerMoves =
                isGameInPlay() && (computerSides == 3 || computerSides == currentSide || computerTakeover != 0);
            if (!computerMoves) {
                // The text set on the button serves the next tip; the one now on the screen needs
                // its window changed as well.
                setToolTipWindowText(playModeSentence(playMode, challengeMode,
                                                      boundedText(header->forceName1, sizeof header->forceName1),
                                                      boundedText(header->forceName2, sizeof header->forceName2)));
                createCustomToolTip();
                updateToolTipWindow();
            }
            refreshTopDialog();
            return true;
        };
    }

    StandardLargeButtonComponent* options =
        addBrowserButton(*buttonPanel, {&SELECT_OPTIONS, &INIT_BUTTON_CHOICE_3, &INIT_INFO}, 1404);
    options->clickAction = [](int, bool*) {
        showGameAndPlayerOptions();
        return true;
    };

    StandardLargeButtonComponent* cancel =
        addBrowserButton(*buttonPanel, {&CANCEL_STRING, &EXIT_SCENARIOS_HELP, &EXIT_SCENARIOS_INFO}, 1010);
    cancel->id = kExitButtonId;
    cancel->addHotKey(kEscapeKey);
    cancel->clickAction = [](int, bool*) {
        // The empty path is how chooseScenarioToPlay learns that nothing was picked.
        chosenScenarioPath.clear();
        // Outside play there is no game to go back to, so the start dialog takes this one's place.
        if (!isGameInPlay()) {
            replaceTopDialog(std::make_shared<StartDialog>());
        } else {
            closeDialog();
            postToMainWindow(platform::WM_USER + 7);
        }
        return true;
    };

    if (any) {
        StandardLargeButtonComponent* play =
            addBrowserButton(*buttonPanel, {&SELECT_PLAY, &PLAY_SCENARIO_HELP, &PLAY_SCENARIO_INFO}, 0);
        play->addHotKey(kEnterKey);
        play->clickAction = [this](int, bool*) {
            // Stored before the dialog closes, because the caller reads it as soon as showDialog
            // returns.
            if (const ScenarioEntry* entry = selectedEntry())
                chosenScenarioPath = entry->path;
            closeDialog();
            return true;
        };
        documentsButton = addBrowserButton(
            *buttonPanel, {&SELECT_DOCUMENTATION, &DOC_SCENARIO_HELP, &DOC_SCENARIO_INFO}, kNoDocumentsPicture);
        documentsButton->clickAction = [this](int, bool*) {
            // Looked up at the click, so it fits the scenario selected now; without a document the
            // click does nothing.
            const std::string path = documentPath();
            if (!path.empty())
                gameHost().openDocument(path);
            return true;
        };
        // The button is made with the no-documents picture; this corrects it for the scenario
        // already loaded.
        updateDocumentsButton();
    }
}

// ---- The run ----

std::string chooseScenarioToPlay(bool challengeMode)
{
    // The closing slash is needed: browsedSubFolder takes the folder's name from before the last
    // separator.
    if (getActiveScenarioFolder().empty())
        setActiveScenarioFolder(installScenariosFolder() + "Tutorials/");

    // Kept so that the menu can be put back once the dialog has closed.
    const std::shared_ptr<platform::Menu> previousMenu = platform::windowMenu(mainWindow);
    ScenarioBrowserHooks& hooks = scenarioBrowserHooks();
    if (hooks.loadMenu)
        hooks.loadMenu("LOADGAME_MENU");

    // The dialog works on this local copy by reference, so it must live until showDialog returns.
    // A challenge starts from its own mode and not from the last one used.
    char mode = challengeMode ? kComputerForce2 : playMode;
    showDialog(std::make_shared<GameSelectDialogNew>(mode, chosenScenarioPath, challengeMode, 0));

    // Restored just when the hook replaced the menu, and before the cancel test, so both outcomes
    // get the old menu back.
    if (hooks.loadMenu) {
        platform::setWindowMenu(mainWindow, previousMenu);
        updateMenuChecks(false);
        platform::drawMenuBar(mainWindow);
    }
    // A cancelled choice leaves playMode and computerSides as they were.
    if (chosenScenarioPath.empty())
        return {};
    gameHost().showBusyNotice();
    playMode = mode;
    // Derived from the mode just stored, so the two must be set together.
    computerSides = computerSidesOfPlayMode(mode);
    return chosenScenarioPath;
}
