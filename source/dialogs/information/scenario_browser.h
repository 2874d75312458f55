// The scenario browser: the scenarios of one scenario folder as a list, the selected one's picture,
// summary and description, and the buttons that change the folder, the play mode and the options,
// then play or cancel.
#pragma once

#include "dialogs/information/scenario_list.h"
#include "dialogs/information/scenario_text_dialogs.h"
#include "dialogs/information/text_lines_dialog.h"
#include "files/scenario_file.h"
#include "files/scenario_summary.h"
#include "graphics/uber_bitmap.h"
#include "ui/base_dialog.h"
#include "ui/scrolling_stack_panel.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class StandardLargeButtonComponent;
class StaticStackPanel;

inline constexpr int kGameSelectDialogId = 33;
// The pointer target a fresh browser asks for: no button has it, so the pointer stays.
inline constexpr int kBrowserNoPointerTarget = 2012;

// The path chosen in the browser; empty when none was. Kept between runs: the next run opens with
// that scenario selected when it is listed.
extern std::string chosenScenarioPath;

// What the browser needs from the shell, registered at start-up: the menu put on the main window
// while it runs, and the subscribed Workshop scenarios (none without the Workshop).
struct ScenarioBrowserHooks {
    std::function<bool(std::string_view menuName)> loadMenu;
    std::function<std::vector<WorkshopScenario>()> workshopItems;
};
ScenarioBrowserHooks& scenarioBrowserHooks();

class GameSelectDialogNew;

class GameSelectStackPanel : public BaseScrollingStackPanel {
public:
    static constexpr int kVisibleRows = 16;
    GameSelectStackPanel(GameSelectDialogNew& dialog, bool challenge, int firstVisibleRow);
    const char* typeName() const override { return "GameSelectStackPanel"; }
    int rowCount() const override;
    int selectedRow() const override;
    void setSelectedRow(int row) override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void rebuildVisibleRows() override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    // The rows and the selection's parts rebuilt without laying the dialog out.
    void refillForSelection();

    GameSelectDialogNew& dialog;
    bool challengeMode;

private:
    // The title, and for a newly selected scenario its description and tips, before the rows.
    void followSelection();
    // The documents button, the side's tip and the description, for a newly selected scenario.
    void describeSelection();
};

// The summary and description steps its cursor as the other text lists do.
class GameDescriptionStackPanel : public TextLinesListPanel {
public:
    static constexpr int kVisibleRows = 24;
    static constexpr int kSummaryRows = 5;
    explicit GameDescriptionStackPanel(GameSelectDialogNew& dialog);
    const char* typeName() const override { return "GameDescriptionStackPanel"; }
    int rowCount() const override;
    std::shared_ptr<BaseStackPanel> createDataPanel() override;
    void rebuildVisibleRows() override;
    void buildAllRows(BaseStackPanel& panel) override;
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;
    // The text of row `row`: the summary lines, then the wrapped description.
    std::string lineText(int row) const override;
    std::string rowText(int row) const { return lineText(row); }

    GameSelectDialogNew& dialog;
};

class GameSelectDialogNew : public BaseDialog {
public:
    // `entries`, when given, is the list already scanned (a row click keeps the folder); otherwise
    // the active scenario folder is scanned.
    GameSelectDialogNew(char& playMode, const std::string& initialPath, bool challenge, int firstVisibleRow,
                        int pointerTarget = kBrowserNoPointerTarget,
                        std::shared_ptr<const std::vector<ScenarioEntry>> entries = nullptr);
    int dialogId() const override { return kGameSelectDialogId; }
    void buildPanels() override;

    // Selects `row` in place, as a click on it does: the list stays where it is; the title, the
    // description, the picture, the side's tip and the documents button follow the selection.
    // The caller lays the dialog out (a click's refresh does).
    void selectRow(int row);
    // Reads the header, summary, description lines and picture of `path`; a file that does not
    // read leaves them as they were.
    void loadSelectedScenario(const std::string& path);
    void buildTitlePanel();
    void buildButtonPanel();
    void updateDocumentsButton();
    void updatePlayModeTip();
    const ScenarioEntry* selectedEntry() const;
    // The selected scenario's help document, empty when it has none.
    std::string documentPath() const;

    std::shared_ptr<const std::vector<ScenarioEntry>> entries;
    std::unique_ptr<ScenarioHeader> header;
    ScenarioSummary summary{};
    std::shared_ptr<UberBitmap> picture = std::make_shared<UberBitmap>();
    int selectedIndex = 0;
    int firstVisibleRow = 0;
    std::vector<DescriptionLine> lines;
    char& playMode;
    bool challengeMode;
    std::string loadedPath;  // the file the header was read from
    // The file the title, description and tips show, once they were first built.
    bool described = false;
    std::string describedPath;

    StaticStackPanel* titlePanel = nullptr;
    GameSelectStackPanel* list = nullptr;
    StaticStackPanel* picturePanel = nullptr;
    GameDescriptionStackPanel* description = nullptr;
    StaticStackPanel* buttonPanel = nullptr;
    StandardLargeButtonComponent* sideButton = nullptr;
    StandardLargeButtonComponent* documentsButton = nullptr;
};

// The sub-folder the browser lists for an active scenario folder: the folder's own name for a
// path ending in a separator; for one without, the name of its parent.
std::string browsedSubFolder(std::string_view activeFolder);

// Runs the browser to its end: the chosen scenario's path (playMode and computerSides set from the
// chosen mode), or the empty text. Challenge mode offers only the two sides against the computer.
std::string chooseScenarioToPlay(bool challengeMode);
