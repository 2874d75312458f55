// Where the program's files live: the installation folder and the user's document folder tree
// ("My Games/Zarvonne IV" with "Graphics Override", "Saves", "My Fonts" and "Sound"), with the
// path operations that build names in them. Paths are UTF-8 and use "/".
#pragma once

#include <string>
#include <string_view>

// The installation folder from the program's path: its folder, cut at a build output folder
// ("/Debug", "/VDebug", "/Release", "/VRelease") so that a program run from there uses the folder
// above.
std::string programFolderFromPath(std::string_view programPath);
// The folder of the program's data for a program in `programFolder`: the installed layout's
// "../share/zarvonne" when it is there (the program in PREFIX/bin), else the build tree's layout
// with the data beside the program.
std::string dataFolderFor(std::string_view programFolder);

// The user's documents folder: the one the shell set, else XDG_DOCUMENTS_DIR, else
// $HOME/Documents (as the platform layer finds it). Empty when none can be found.
std::string documentsRoot();
void setDocumentsRoot(std::string folder);

// Sets the installation folder (dataFolderFor the program's folder) and the document folder and creates the document tree; a
// "DefaultFolder.txt" in the installation folder names another document folder on its first
// line (a UTF-8 byte-order mark is dropped), under which only the folder itself, "Graphics
// Override" and "Saves" are created. False with `error` set when a folder cannot be created: the
// shell shows it and ends the program.
// At the end the saved-game folders are cleared of the temporary files of saves that crashed.
//
// With `lookOnly` (a tool that only reads files) the folders are found as above, but nothing is
// created or removed and the working folder stays.
struct FolderSetup {
    bool lookOnly = false;
};
bool setupFolders(std::string_view programPath, std::string& error, FolderSetup setup = {});
// documentFolder := base + "/" + sub (base alone for an empty sub), created when missing.
bool ensureDocumentSubfolder(std::string_view base, std::string_view sub, std::string& error);

const std::string& installFolder();   // no trailing "/"
const std::string& documentFolder();  // no trailing "/"
// For tests and the shell: both folders set without touching the disk.
void setProgramFolders(std::string install, std::string document);

std::string installFolderPath();  // with "/"
std::string userDataFolderPath();
std::string installSoundFolder();
std::string userSoundFolder();
std::string userSavesFolder();
std::string installScenariosFolder();
std::string userScenariosFolder();
std::string installFontsFolder();
std::string userFontsFolder();
std::string installGraphicsFolderPath();
std::string userGraphicsOverridePath();
std::string installFilePath(std::string_view name);
std::string userDataFilePath(std::string_view name);
bool configFileExists();
// The folder the scenario and side-file dialogs start in: the active scenario folder while it
// names a folder that exists, else the installation's "Scenarios", the user's, the document
// folder. Never empty: the toolkit would start in the current working folder.
std::string scenarioDialogFolder();

// Copies what `source` holds into `target` (both with a trailing "/"), folders recursively,
// never overwriting an existing file; names beginning with "." are skipped.
void copyFolderTree(const std::string& source, const std::string& target);
