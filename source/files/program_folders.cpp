// Where the program's files live: the installation folder and the user's document folder tree.
#include "files/program_folders.h"

#include "model/scenario_state.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/replacing_file.h"

namespace fs = std::filesystem;

namespace {

// Locates the installation folder and the document folder, creates the tree under the latter and
// builds the paths below both. setupFolders fills the two path strings that the accessors read, so
// it or setProgramFolders has to run before them, and a documents override has an effect only if
// it is set before setupFolders. The accessors append their own slash to these strings.
std::string installPath;
std::string documentPath;
std::string documentsOverride;

fs::path pathOf(std::string_view utf8)
{
    // Going through u8string makes the path read the bytes as UTF-8 whatever the platform's narrow
    // encoding is.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool existsAnyKind(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

std::string programFolderFromPath(std::string_view programPath)
{
    std::string folder(programPath);
    const std::size_t slash = folder.find_last_of('/');
    // A program path without a slash gives an empty folder. Otherwise the file name goes first and
    // then the build folder: "/opt/game/Release/run" becomes "/opt/game/Release" and then
    // "/opt/game".
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    for (const char* build : {"/Debug", "/VDebug", "/Release", "/VRelease"}) {
        const std::size_t at = folder.find(build);
        if (at != std::string::npos) {
            folder.resize(at);
        }
    }
    return folder;
}

std::string dataFolderFor(std::string_view programFolder)
{
    // For a program in "/usr/bin" this is "/usr/share/zarvonne"; if that is not a directory, the
    // data is expected beside the program.
    const fs::path installed = (pathOf(programFolder) / ".." / "share" / "zarvonne").lexically_normal();
    std::error_code error;
    if (!programFolder.empty() && fs::is_directory(installed, error)) {
        std::string folder = utf8Of(installed);
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder;
    }
    return std::string(programFolder);
}

std::string documentsRoot()
{
    // The override wins, then XDG_DOCUMENTS_DIR, then HOME; a variable set to nothing counts as
    // unset. An empty result makes setupFolders fail unless a redirect file was used.
    if (!documentsOverride.empty()) {
        return documentsOverride;
    }
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg != nullptr && *xdg != 0) {
        return xdg;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        return std::string(home) + "/Documents";
    }
    return {};
}

void setDocumentsRoot(std::string folder)
{
    documentsOverride = std::move(folder);
}

bool ensureDocumentSubfolder(std::string_view base, std::string_view sub, std::string& error)
{
    // The shared path is changed before anything is checked, so after the call it names the folder
    // asked for last, even on failure. setupFolders relies on this to leave the right folder in
    // place.
    documentPath = sub.empty() ? std::string(base) : std::string(base) + "/" + std::string(sub);
    const fs::path path = pathOf(documentPath);
    std::error_code code;
    if (!existsAnyKind(path)) {
        fs::create_directories(path, code);
    }
    // Existence decides, not the code from the creation, so a folder that something else made in
    // the meantime still counts as success.
    if (!existsAnyKind(path)) {
        error = "Can not start game.\r\nUnable to create directory\r\ninstalled folder.\r\n failed creating " +
                documentPath + ": " + code.message();
        return false;
    }
    return true;
}

namespace {

// What a save that crashed left in the folders the program saves into (the options file's, the
// saved games', the scenarios'); the folder of any other save is cleared before each save there.
void removeUnfinishedSaves()
{
    for (const std::string& folder : {documentPath, documentPath + "/Saves", userScenariosFolder()}) {
        removeStaleTemporaryFiles(pathOf(folder));
    }
}

}  // namespace

bool setupFolders(std::string_view programPath, std::string& error, FolderSetup setup)
{
    installPath = dataFolderFor(programFolderFromPath(programPath));
    std::error_code ignored;
    const auto ensure = [&](std::string_view base, std::string_view sub) {
        // A look-only setup works out the same document path but creates no folder.
        if (setup.lookOnly) {
            documentPath = sub.empty() ? std::string(base) : std::string(base) + "/" + std::string(sub);
            return true;
        }
        return ensureDocumentSubfolder(base, sub, error);
    };
    if (!installPath.empty() && !setup.lookOnly) {
        fs::current_path(pathOf(installPath), ignored);
    }
    // The first line of this file, if it can be read, replaces the documents root and the "My
    // Games" tree below it. An absent or empty file falls through to the normal search.
    std::ifstream redirect(pathOf(installPath + "/DefaultFolder.txt"));
    std::string line;
    if (redirect && std::getline(redirect, line)) {
        // A UTF-8 byte order mark would otherwise become part of the folder name, as would the
        // carriage return of a Windows line end, which getline leaves on.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        line = line.substr(0, 259);
        // The first empty entry makes the folder itself; the last one points documentPath back at
        // it, which would otherwise stay on "Saves".
        for (const char* sub : {"", "Graphics Override", "Saves", ""}) {
            if (!ensure(line, sub)) {
                return false;
            }
        }
        if (!setup.lookOnly) {
            removeUnfinishedSaves();
        }
        return true;
    }
    const std::string root = documentsRoot();
    if (root.empty()) {
        error = "Can not start game.\r\nUnable to create directory\r\ninstalled folder.\r\n failed creating : no documents folder";
        return false;
    }
    // The game folder is repeated at the end so that documentPath finishes on it and not on
    // "Sound". With the root "/home/a/Documents" it ends as "/home/a/Documents/My Games/Zarvonne
    // IV".
    for (const char* sub : {"My Games", "My Games/Zarvonne IV", "My Games/Zarvonne IV/Graphics Override",
                            "My Games/Zarvonne IV/Saves", "My Games/Zarvonne IV/My Fonts", "My Games/Zarvonne IV/Sound",
                            "My Games/Zarvonne IV"}) {
        if (!ensure(root, sub)) {
            return false;
        }
    }
    if (!setup.lookOnly) {
        removeUnfinishedSaves();
    }
    return true;
}

const std::string& installFolder()
{
    return installPath;
}

const std::string& documentFolder()
{
    return documentPath;
}

void setProgramFolders(std::string install, std::string document)
{
    // Nothing is checked or created here, and the current directory stays as it is.
    installPath = std::move(install);
    documentPath = std::move(document);
}

std::string installFolderPath() { return installPath + "/"; }
std::string userDataFolderPath() { return documentPath + "/"; }
std::string installSoundFolder() { return installFolderPath() + "Sound/"; }
std::string userSoundFolder() { return userDataFolderPath() + "Sound/"; }
std::string userSavesFolder() { return userDataFolderPath() + "Saves/"; }
std::string installScenariosFolder() { return installFolderPath() + "Scenarios/"; }
std::string userScenariosFolder() { return userDataFolderPath() + "Scenarios/"; }
std::string installFontsFolder() { return installFolderPath() + "My Fonts/"; }
std::string userFontsFolder() { return userDataFolderPath() + "My Fonts/"; }
std::string installGraphicsFolderPath() { return installFolderPath() + "Graphics/"; }
std::string userGraphicsOverridePath() { return userDataFolderPath() + "Graphics Override/"; }
std::string installFilePath(std::string_view name) { return installPath + "/" + std::string(name); }
std::string userDataFilePath(std::string_view name) { return documentPath + "/" + std::string(name); }

std::string scenarioDialogFolder()
{
    std::error_code ignored;
    const std::string& active = getActiveScenarioFolder();
    // The active scenario folder comes first, then the installed and the user's scenarios; the
    // document folder is the last resort and, unlike those two, comes without a trailing slash.
    if (!active.empty() && std::filesystem::is_directory(active, ignored))
        return active;
    for (const std::string& folder : {installScenariosFolder(), userScenariosFolder()})
        if (std::filesystem::is_directory(folder, ignored))
            return folder;
    return documentFolder();
}

bool configFileExists()
{
    std::error_code error;
    return fs::is_regular_file(pathOf(userDataFilePath("zrv.cfg")), error);
}

// Merges one tree into another without overwriting files. Both arguments must end in a slash,
// because entry names are appended directly, and the top target folder must already exist since
// only subfolders are created.
void copyFolderTree(const std::string& source, const std::string& target)
{
    std::error_code error;
    // The increment sets the error code anew before each check, so one entry that fails to copy
    // does not end the loop, while a source that cannot be opened copies nothing.
    for (fs::directory_iterator it(pathOf(source), error), end; !error && it != end; it.increment(error)) {
        const std::string name = utf8Of(it->path().filename());
        // Links are not followed: a link back up the tree would never end.
        if (name.empty() || name[0] == '.' || it->is_symlink(error)) {
            continue;
        }
        const fs::path to = pathOf(target + name);
        if (it->is_directory(error)) {
            if (!fs::is_directory(to, error)) {
                fs::create_directory(to, error);
            }
            copyFolderTree(source + name + "/", target + name + "/");
        } else if (!existsAnyKind(to)) {
            fs::copy_file(it->path(), to, error);
        }
    }
}
