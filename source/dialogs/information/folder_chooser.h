// The scenario folder chooser: the sub-folders of the installation's and the user's scenario
// folders as a list, the system's folder picker behind a button, and the exit button.
#pragma once

#include "dialogs/units/list_dialog_parts.h"
#include "ui/base_dialog.h"

#include <string>
#include <vector>

inline constexpr int kDirectoryChangeDialogId = 21;
inline constexpr int kDefaultFolderPicture = 212;

// One listed folder: its name, and its path with a final separator.
struct FolderItem {
    std::string folderName;
    std::string folderPath;
};

// The folder the chooser answers: the one it was given, a clicked row's or the picker's.
extern std::string chosenFolderPath;

// Appends the sub-folders of `base` (ending in a separator): names starting with "." and names
// already listed are left out, so the first folder that has a name keeps it.
void addSubFolders(const std::string& base, std::vector<FolderItem>& items);
// The sub-folders of the installation's scenario folder, then of the user's.
std::vector<FolderItem> listScenarioSubFolders();
// The system's picker at `initial`: the folder picked, else `initial`; empty when the picker
// cannot run here.
std::string browseForScenarioFolder(const std::string& initial);

class DirectoryChangeStackPanel : public PlainRowsListPanel {
public:
    static constexpr int kVisibleRows = 16;
    explicit DirectoryChangeStackPanel(std::vector<FolderItem> items);
    const char* typeName() const override { return "DirectoryChangeStackPanel"; }
    int rowCount() const override { return static_cast<int>(items_.size()); }
    void buildRowCells(BaseStackPanel& rowPanel, int row) override;

private:
    std::vector<FolderItem> items_;
};

class DirectoryChangeDialog : public BaseDialog {
public:
    explicit DirectoryChangeDialog(const std::string& folder);
    int dialogId() const override { return kDirectoryChangeDialogId; }
    void buildPanels() override;

    DirectoryChangeStackPanel* list = nullptr;
};

// Runs the chooser to its end for the folder `current`; the folder chosen, or `current` when the
// player left without choosing.
std::string chooseScenarioFolder(const std::string& current);
