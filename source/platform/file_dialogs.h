// Open and save file dialogs (real dialogs, or a scripted answer in tests).
#pragma once

#include "platform/window_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
    std::string description;  // "Scenario files"
    std::string patterns;     // "*.sce;*.sal"
};

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string initialFolder;
    std::string initialName;
    std::vector<FileFilter> filters;
    std::string defaultExtension;  // without the dot; added to a saved name that has none
};

// Shows the dialog and waits for the user. The chosen path (UTF-8), or nothing when cancelled.
// A display-less run without a script answers nothing.
std::optional<std::string> openFileDialog(FileDialogRequest request, WindowHandle owner = WindowHandle::none);
std::optional<std::string> saveFileDialog(FileDialogRequest request, WindowHandle owner = WindowHandle::none);

// Test support: while set, the dialogs ask this instead of the user.
using FileDialogScript = std::function<std::optional<std::string>(const FileDialogRequest& request)>;
void setFileDialogScript(FileDialogScript script);

// The system's folder picker: existing folders only, opened at `initialFolder`, without a button
// that makes new folders. The picked folder as the system gives it, or nothing when cancelled;
// a display-less run without a script answers nothing.
struct FolderPickerRequest {
    std::string title;
    std::string initialFolder;
};
std::optional<std::string> pickFolder(const FolderPickerRequest& request, WindowHandle owner = WindowHandle::none);
// Whether pickFolder can ask anybody: a script is set or there is a display.
bool canPickFolder();
using FolderPickerScript = std::function<std::optional<std::string>(const FolderPickerRequest& request)>;
void setFolderPickerScript(FolderPickerScript script);

}  // namespace platform
