// The language switch: restores the built-in texts, applies a bundle and a text file, and
// answers which menu is in force.
#include "text/language_switch.h"

#include "base/file_names.h"
#include "base/replacing_file.h"
#include "base/game_host.h"
#include "base/text_conversion.h"
#include "text/game_text.h"
#include "text/game_text_xml.h"
#include "text/new_game_text_xml.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace {

LanguageFolders folders;
// The bundle in force; none means the program's own texts and menus.
std::unique_ptr<LanguageBundle> bundleInForce;

// Longest language choice offered, in bytes.
constexpr std::size_t kChoiceLabelLimit = 259;
constexpr std::size_t kMaxLanguageChoices = 9;
constexpr std::string_view kTextFileEnding = "gametext.xml";

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
    return out;
}

std::string joinPath(const std::string& folder, std::string_view name)
{
    if (folder.empty())
        return {};
    return (std::filesystem::path(folder) / std::string(name)).string();
}

// The regular file of that name in `folder`, ignoring case (an exact match first), or "".
std::string findIgnoringCase(const std::string& folder, std::string_view name)
{
    if (folder.empty() || !isSafeFileName(name))
        return {};
    std::error_code error;
    const std::filesystem::path exact = std::filesystem::path(folder) / std::string(name);
    if (std::filesystem::is_regular_file(exact, error))
        return exact.string();
    const std::string wanted = lowerAscii(name);
    std::string found;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        if (lowerAscii(candidate) != wanted || !it->is_regular_file(error))
            continue;
        // Sorted, so the same file wins on every run when several differ only in case.
        if (found.empty() || candidate < std::filesystem::path(found).filename().string())
            found = it->path().string();
    }
    return found;
}

void logStart(const std::string& line)
{
    gameHost().logLine(kStartLogCategory, cutUtf8(line, kGameTextMaxBytes));
}

// Loads the first bundle found: the scenario's, then the general one from the data folders,
// then from the working folder (where the old program's system lookup found "language").
std::unique_ptr<LanguageBundle> loadBundleFor(std::string_view scenarioName)
{
    std::vector<std::string> candidates;
    if (!scenarioName.empty())
        candidates.push_back(findLanguageDataFile(std::string(scenarioName) + ".dll"));
    // The player's choice of English outranks a general bundle installed with the program.
    if (!englishChosen()) {
        candidates.push_back(findLanguageDataFile(kGeneralBundleName));
        candidates.push_back(findIgnoringCase(folders.workingFolder, kGeneralBundleName));
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& path = candidates[i];
        // The working folder may also be a data folder: one try per file.
        if (path.empty() || std::find(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(i), path) !=
                                candidates.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        auto bundle = std::make_unique<LanguageBundle>();
        if (readLanguageBundle(path, *bundle))
            return bundle;
    }
    return nullptr;
}

}  // namespace

void setLanguageFolders(LanguageFolders newFolders)
{
    folders = std::move(newFolders);
}

const LanguageFolders& languageFolders()
{
    return folders;
}

std::string gameTextXmlPath()
{
    return joinPath(folders.documentFolder, kGameTextFileName);
}

std::string newGameTextXmlPath()
{
    return joinPath(folders.documentFolder, kNewGameTextFileName);
}

std::string findLanguageDataFile(std::string_view fileName)
{
    for (const std::string& folder : folders.dataFolders) {
        std::string found = findIgnoringCase(folder, fileName);
        if (!found.empty())
            return found;
    }
    return {};
}

bool isSafeScenarioName(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    // The longest name formed from it must still be one safe file name.
    return isSafeFileName(std::string(name) + std::string(kGameTextFileName));
}

void switchLanguageTexts(std::string_view scenarioName)
{
    if (!scenarioName.empty() && !isSafeScenarioName(scenarioName)) {
        logStart("Scenario name not usable for language files : " +
                 withoutControlCharacters(cutUtf8(scenarioName, 64)));
        scenarioName = {};
    }
    // Every switch starts from the built-in texts: a text that the new language does not replace
    // must not keep the previous language's or scenario's version. The pool is the units
    // database's and stays.
    restoreBuiltInTexts();
    bundleInForce = loadBundleFor(scenarioName);
    if (bundleInForce)
        applyBundleTexts(*bundleInForce);

    std::string textFile;
    if (!scenarioName.empty())
        textFile = findLanguageDataFile(std::string(scenarioName) + std::string(kGameTextFileName));
    if (textFile.empty())
        textFile = gameTextXmlPath();
    readGameTextXml(textFile);
}

const LanguageBundle* currentLanguageBundle()
{
    return bundleInForce.get();
}

void unloadLanguageBundle()
{
    bundleInForce.reset();
}

MenuDefinition resourceMenu(std::string_view name)
{
    MenuDefinition menu;
    if (bundleInForce) {
        if (const MenuDefinition* own = bundleMenu(*bundleInForce, name))
            return *own;
    }
    // A bundle without this menu falls back to the program's own rather than leaving the window
    // without a menu.
    if (!builtInMenu(name, menu))
        menu.name = std::string(name);
    return menu;
}

bool resolveMenu(std::string_view name, MenuDefinition& menu)
{
    if (canonicalMenuName(name).empty())
        return false;
    if (loadGameTextMenu(gameTextXmlPath(), name, menu))
        return true;
    menu = resourceMenu(name);
    return true;
}

bool writeNewGameTextXml()
{
    const std::string path = newGameTextXmlPath();
    if (path.empty())
        return false;
    return writeNewGameTextXml(path, [](std::string_view name) { return resourceMenu(name); });
}

std::vector<LanguageChoice> findLanguageChoices(const std::string& folder)
{
    std::vector<LanguageChoice> choices{{"English", ""}};
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_regular_file(kindError))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        if (choices.size() >= kMaxLanguageChoices)
            break;
        const std::string name = file.filename().string();
        const std::string lower = lowerAscii(name);
        if (lower.size() <= kTextFileEnding.size() || !lower.ends_with(kTextFileEnding) || !isValidUtf8(name))
            continue;
        if (lower == "englishgametext.xml" || lower == "newgametext.xml")
            continue;
        std::string label = lower.substr(0, lower.size() - kTextFileEnding.size());
        label[0] = static_cast<char>(label[0] >= 'a' && label[0] <= 'z' ? label[0] - 'a' + 'A' : label[0]);
        choices.push_back({cutUtf8(label, kChoiceLabelLimit), file.string()});
    }
    return choices;
}

bool installLanguageChoice(const LanguageChoice& choice)
{
    const std::string installed = gameTextXmlPath();
    if (installed.empty())
        return false;
    std::error_code error;
    const std::string marker = joinPath(folders.documentFolder, kEnglishChoiceFileName);
    if (choice.path.empty()) {
        // The choice is the player's and lives in the document folder: nothing of the program's
        // installation is deleted. A failed delete is no failure of the choice.
        std::filesystem::remove(installed, error);
        return replaceFileContent(marker, "English", 7);
    }
    const std::uintmax_t size = std::filesystem::file_size(choice.path, error);
    if (error || size > kLanguageFileLimit)
        return false;
    std::ifstream in(choice.path, std::ios::binary);
    std::string content(static_cast<std::size_t>(size), '\0');
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size())))
        return false;
    if (!replaceFileContent(installed, content.data(), content.size()))
        return false;
    std::filesystem::remove(marker, error);
    return true;
}

bool englishChosen()
{
    std::error_code error;
    return !folders.documentFolder.empty() &&
           std::filesystem::is_regular_file(joinPath(folders.documentFolder, kEnglishChoiceFileName), error);
}
