// The language switch: which bundle and text file are in force, and the menus they give.
#pragma once

#include "text/language_bundle.h"
#include "text/menu_definition.h"

#include <string>
#include <string_view>
#include <vector>

// Where the language files are looked for. The application shell sets them at start-up.
struct LanguageFolders {
    std::string documentFolder;            // GameText.xml and NewGameText.xml
    std::string workingFolder;             // the general "language.dll" and the languages' text files
    std::vector<std::string> dataFolders;  // a scenario's own files, searched in this order
};

void setLanguageFolders(LanguageFolders folders);
const LanguageFolders& languageFolders();

// The document folder's "GameText.xml".
std::string gameTextXmlPath();
// The document folder's "NewGameText.xml".
std::string newGameTextXmlPath();

// The first data folder holding a regular file of that name (ignoring case, an exact match
// first), or "" when none does. Names that could leave the folder are never looked up.
std::string findLanguageDataFile(std::string_view fileName);

// True when a scenario name may become part of a file name ("<name>.dll", "<name>GameText.xml"):
// no separators, no "..", no control characters, not absolute, valid UTF-8, not too long.
bool isSafeScenarioName(std::string_view name);

// The text part of the switch. Puts the built-in texts back into the keyed slots (so nothing of
// an earlier language or scenario stays), loads the bundle of the scenario ("<name>.dll" from the
// data folders) or else the general bundle ("language.dll" from the data folders, then the
// working folder), applies its texts, then reads the scenario's text file ("<name>GameText.xml")
// or else the document folder's GameText.xml over them. An empty name selects the general
// language; an unsafe one is logged and treated as empty.
void switchLanguageTexts(std::string_view scenarioName);

// The bundle in force, or nullptr when the program's own texts and menus are.
const LanguageBundle* currentLanguageBundle();
// Puts the program's own menus back in force (the language choice does this before it switches).
void unloadLanguageBundle();

// The menu of that name as the window shows it: from GameText.xml in the document folder, else
// from the bundle in force, else the program's own. False only for a name that is none of the
// seven menus.
bool resolveMenu(std::string_view name, MenuDefinition& menu);

// The menu of that name from the bundle in force or the program's own, without GameText.xml
// (what NewGameText.xml lists). An unknown name gives an empty menu.
MenuDefinition resourceMenu(std::string_view name);

// Writes NewGameText.xml into the document folder (the F11 key).
bool writeNewGameTextXml();

// One language the user can choose: its label and the text file that installs it (empty path
// for English, which removes the installed files instead).
struct LanguageChoice {
    std::string label;
    std::string path;
};

// "English" first, then one choice per "<Language>GameText.xml" in `folder` (names matched
// ignoring case, labels "Xxxx" as the old program showed them, the path the file really has);
// "GameText.xml", "EnglishGameText.xml" and "NewGameText.xml" are not offered. Nine at most.
std::vector<LanguageChoice> findLanguageChoices(const std::string& folder);

// Installs a choice: English deletes the document folder's GameText.xml and records the choice
// there; another language copies its file over GameText.xml (the old file is replaced only when
// the copy is complete) and clears that record. False when a copy failed.
bool installLanguageChoice(const LanguageChoice& choice);
// The document folder's record that the player chose English: a general language bundle is then
// not loaded (the installation's files are never deleted for the choice).
inline constexpr std::string_view kEnglishChoiceFileName = "English.language";
bool englishChosen();
