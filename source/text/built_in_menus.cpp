// The program's own seven menus, as data: groups of rows composed into each menu bar.
#include "text/menu_commands.h"
#include "text/menu_definition.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

namespace cmd = command_id;

// One row of a menu: its depth below the group's own level, what it is, its id and caption.
// A popup row is followed by its entries one level deeper.
enum class RowKind { popup, item, separator };

struct MenuRow {
    // Relative, not absolute: builtInMenu adds the level of the part the group is placed in. A
    // return to a smaller level ends a submenu, as there is no closing row.
    int level;
    RowKind kind;
    // The command id of an item; popup and separator rows carry 0.
    int id;
    // An ampersand marks the following letter as the mnemonic. Separators have an empty caption.
    const char* text;
};

// One-letter names for the kind column of the tables below.
constexpr RowKind P = RowKind::popup;
constexpr RowKind I = RowKind::item;
constexpr RowKind S = RowKind::separator;

// ---- Groups shared by several menus ----

constexpr MenuRow kHelpMenu[] = {
    {0, P, 0, "&Help"},
    {1, I, cmd::helpTopics, "&Help Topics"},
    {1, S, 0, ""},
    {1, I, cmd::about, "&About Zarvonne"},
};

// Placed at level 1 behind the Options head in the five menus that have one. The popup row then
// lands at level 1 and its entries at level 2, inside Options.
constexpr MenuRow kSoundPopup[] = {
    {0, P, 0, "&Sound"},
    {1, I, cmd::musicOnly, "&Music"},
    {1, I, cmd::battleSoundsOnly, "&Battle Sounds"},
    {1, I, cmd::musicAndBattleSounds, "Music &and Battle Sounds"},
    {1, I, cmd::noBackgroundSound, "&No Background Sound"},
    {1, S, 0, ""},
    {1, I, cmd::soundEffectsOn, "Sound Effects O&n"},
    {1, I, cmd::soundEffectsOff, "Sound Effects O&ff"},
};

// Its home depends on the composition: ENTRY_MENU puts it in Options, while GAME_MENU, EDITOR_MENU
// and DEPLOYMENT_MENU put it in Display.
constexpr MenuRow kTextContrastPopup[] = {
    {0, P, 0, "&Text Contrast"},
    {1, I, cmd::contrastStandard, "&Standard"},
    {1, I, cmd::contrastHighlight, "&Highlight"},
    {1, I, cmd::contrastMaximum, "&Maximum"},
};

// Opens the Options popup with its two common items and leaves it as the last popup on the bar, so
// that the level 1 parts listed after it continue the same popup.
constexpr MenuRow kOptionsMenuHead[] = {
    {0, P, 0, "&Options"},
    {1, I, cmd::playerOptions, "&Player Options"},
    {1, I, cmd::defaultOptions, "&Default Options"},
};

// The map display popups of every state that shows the map.
constexpr MenuRow kMapDisplayPopups[] = {
    {0, P, 0, "&Possession"},
    {1, I, cmd::possessionFlags, "&Flags"},
    {1, I, cmd::possessionInvisible, "&Invisible"},
    {1, I, cmd::possessionBorders, "&Borders"},
    {0, P, 0, "Place &Names"},
    {1, I, cmd::placeNamesInvisible, "&Invisible"},
    {1, I, cmd::placeNamesFloating, "&Floating"},
    {1, I, cmd::placeNamesVisible, "&Visible"},
    {0, P, 0, "Formation &Hilight"},
    {1, I, cmd::formationHilightVisible, "&Visible"},
    {1, I, cmd::formationHilightInvisible, "&Invisible"},
    {0, P, 0, "Location &Grid"},
    {1, I, cmd::gridVisible, "&Visible"},
    {1, I, cmd::gridInvisible, "&Invisible"},
    {0, P, 0, "&Unit Visibility"},
    {1, I, cmd::unitsInvisible, "&Invisible"},
    {1, I, cmd::unitsVisible, "&Visible"},
    {0, S, 0, ""},
    {0, I, cmd::iconsStrength, "Icons - &Strength"},
    {0, I, cmd::iconsMovement, "Icons - &Movement"},
    {0, S, 0, ""},
    {0, I, cmd::figuresBases, "3d Figures &Bases"},
    {0, I, cmd::figuresNoBases, "3d Figures &No Bases"},
    {0, S, 0, ""},
    {0, P, 0, "Map &View"},
    {1, I, cmd::view2dHuge, "2d &Huge"},
    {1, I, cmd::view2dLarge, "2d &Large"},
    {1, I, cmd::view2dSmall, "2d &Small"},
    {1, I, cmd::view2dTiny, "2d &Tiny"},
    {1, I, cmd::view2dUltraTiny, "2d &Ultra Tiny"},
    {1, I, cmd::view3dLarge, "3d L&arge"},
    {1, I, cmd::view3dSmall, "3d S&mall"},
};

// The display popups that only play has.
constexpr MenuRow kPlayDisplayPopups[] = {
    {0, P, 0, "&Movement Paths"},
    {1, I, cmd::movementPathsVisible, "&Visible"},
    {1, I, cmd::movementPathsInvisible, "&Invisible"},
    {1, I, cmd::movementPathsFloating, "&Floating"},
    {0, P, 0, "S&upply"},
    {1, I, cmd::supplySources, "&Sources"},
    {1, I, cmd::supplyInvisible, "&Invisible"},
    {1, I, cmd::supplyVisible, "&Visible"},
    {0, P, 0, "&Weather"},
    {1, I, cmd::weatherVisible, "&Visible"},
    {1, I, cmd::weatherInvisible, "&Invisible"},
};

// Shared by three menus under different parents: Display in GAME_MENU, Map in EDITOR_MENU and
// Tracks in DEPLOYMENT_MENU.
constexpr MenuRow kObjectiveTrackPopup[] = {
    {0, P, 0, "&Objective Tracks"},
    {1, I, cmd::track1, "Track &1"},
    {1, I, cmd::track2, "Track &2"},
    {1, I, cmd::track3, "Track &3"},
    {1, I, cmd::track4, "Track &4"},
    {1, I, cmd::track5, "Track &5"},
};

// Used where the tracks can be edited, directly after the Objective Tracks popup. Its rows are at
// level 0 and the part at level 1, so they become siblings of that popup rather than entries in
// it; the leading separator divides the two.
constexpr MenuRow kObjectiveTrackEditing[] = {
    {0, S, 0, ""},
    {0, I, cmd::copyTrackTo2, "Co&py Track 1 To Track 2"},
    {0, I, cmd::copyTrackTo3, "Cop&y Track 1 To Track 3"},
    {0, I, cmd::copyTrackTo4, "Cop&y Track 1 To Track 4"},
    {0, I, cmd::copyTrackTo5, "Cop&y Track 1 To Track 5"},
    {0, S, 0, ""},
    {0, I, cmd::clearObjectiveValues, "Clear &All Objective Values"},
};

// A popup of its own on the bar of OOB_MENU and DEPLOYMENT_MENU, where it is placed at level 0.
constexpr MenuRow kScenarioRules[] = {
    {0, P, 0, "&Rules"},
    {1, I, cmd::attritionDivider, "Set Attrition Divider"},
    {1, I, cmd::maxRoundsPerBattle, "Set Max Rounds Per Battle"},
    {1, I, cmd::aaaLethality, "Set AAA Lethality Level"},
    {1, I, cmd::engineeringRate, "Set Engineering Build Rates"},
    {1, I, cmd::hexConversionRate, "Set Enemy-Hex Conversion Costs"},
    {1, I, cmd::entrenchmentRate, "Set Entrenchment Rates"},
    {1, I, cmd::combatDensityRate, "Set Density Combat Penalty Rates"},
    {1, I, cmd::supplyMovementRate, "Set Supply Costs of Movement Rate"},
    {1, I, cmd::readinessMovementRate, "Set Readiness Costs of Movement Rate"},
    {1, I, cmd::roadCost, "Set Divisor of Improved-Road Motorized-Movement"},
    {1, I, cmd::navalAttritionDivider, "Set Naval Attrition Divider"},
    {1, I, cmd::newMudRulesScalar, "Set New Mud Rules Scalar"},
};

// ---- ENTRY_MENU ----

constexpr MenuRow kEntryFile[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::goToGame, "Go To &Game"},
    {1, I, cmd::goToEditor, "Go To &Editor"},
    {1, S, 0, ""},
    {1, I, cmd::exitGame, "E&xit"},
};

// These rows have no popup of their own and rely on being placed at level 1 after the Options
// head. The closing separator divides them from the Text Contrast popup that follows in
// ENTRY_MENU.
constexpr MenuRow kEntryLanguage[] = {
    {0, I, cmd::chooseLanguage, "Choose &Language"},
    {0, S, 0, ""},
};

// ---- GAME_MENU ----

constexpr MenuRow kGameFile[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::newScenario, "&Begin New Game"},
    {1, I, cmd::openScenario, "&Load Saved Game"},
    {1, I, cmd::saveAs, "Save Game &As..."},
    {1, S, 0, ""},
    {1, I, cmd::goToEditor, "Go To &Editor"},
    {1, S, 0, ""},
    {1, I, cmd::mapImage, "Create &Map Image (JPG)"},
    {1, I, cmd::mapMovie, "Create &Map Image (AVI)"},
    {1, S, 0, ""},
    {1, I, cmd::closeGame, "&Close"},
};

// The characters in parentheses are plain caption text, and nothing in this table binds a key to
// them. The doubled backslash is a C++ escape, so the caption shows a single one.
constexpr MenuRow kGamePlay[] = {
    {0, P, 0, "&Game"},
    {1, I, cmd::undo, "&Undo"},
    {1, I, cmd::endTurn, "End &Turn"},
    {1, S, 0, ""},
    {1, I, cmd::planMoves, "Plan Moves (\\)"},
    {1, I, cmd::executeMoves, "Execute Moves (|)"},
    {1, I, cmd::moveOneFormation, "Move One Formation"},
    {1, I, cmd::formationPath, "Formation Path (/)"},
    {1, I, cmd::allFormationPaths, "All Formation Paths (?)"},
    {1, S, 0, ""},
    {1, I, cmd::computerPlayer, "&Computer Player"},
    {1, I, cmd::endScenario, "&End Scenario"},
};

// The replacements id also appears in the editor's Scenario popup, there captioned as an editor.
// Code that receives the id cannot tell from it alone which of the two menus it came from.
constexpr MenuRow kGameReports[] = {
    {0, P, 0, "&Reports"},
    {1, I, cmd::scenarioBriefing, "Scenario &Briefing"},
    {1, I, cmd::situationBriefing, "&Situation Briefing"},
    {1, I, cmd::recentNews, "Recent &News"},
    {1, I, cmd::weatherBriefing, "&Weather Briefing"},
    {1, I, cmd::airBriefing, "&Air Briefing"},
    {1, S, 0, ""},
    {1, I, cmd::airUnits, "Air &Units"},
    {1, I, cmd::orderOfBattle, "Or&der of Battle"},
    {1, I, cmd::expectedReinforcements, "&Expected Reinforcements"},
    {1, I, cmd::recentReinforcements, "&Recent Reinforcements"},
    {1, I, cmd::replacements, "&Inventory and Replacements"},
    {1, I, cmd::replacementPriorities, "Unit Replacements &Priorities"},
};

// Continues the Options popup of GAME_MENU when placed at level 1. The closing separator stands
// before the Sound popup, which is the next part. The editor offers the same two commands in its
// Scenario popup instead.
constexpr MenuRow kGameOptionsExtra[] = {
    {0, I, cmd::gameOptions, "&Game Options"},
    {0, I, cmd::theaterOptions, "Theater O&ptions"},
    {0, S, 0, ""},
};

// ---- EDITOR_MENU ----

constexpr MenuRow kEditorFile[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::newScenario, "&New Scenario..."},
    {1, I, cmd::openScenario, "&Open Scenario..."},
    {1, I, cmd::saveAs, "Save Scenario &As..."},
    {1, I, cmd::dumpScenario, "&Dump Scenario As..."},
    {1, S, 0, ""},
    {1, I, cmd::openMap, "O&pen Map"},
    {1, I, cmd::saveMap, "Sa&ve Map As..."},
    {1, I, cmd::openMapXml, "O&pen Map(XML)"},
    {1, I, cmd::saveMapXml, "Sa&ve Map(XML) As..."},
    {1, I, cmd::openGameXml, "O&pen Game(XML)"},
    {1, I, cmd::saveGameXml, "Sa&ve Game(XML) As..."},
    {1, I, cmd::saveEquipmentXml, "Save &Equipment(XML) As..."},
    {1, S, 0, ""},
    {1, I, cmd::mapImage, "Create &Map Image (JPG)"},
    {1, I, cmd::exportToSteam, "Export to Steam..."},
    {1, S, 0, ""},
    {1, I, cmd::goToGame, "Go To &Game"},
    {1, S, 0, ""},
    {1, I, cmd::exitGame, "E&xit"},
};

// The Briefings popup sits at level 1 and its entries at level 2; the separator after them is back
// at level 1 and so belongs to Scenario again.
constexpr MenuRow kEditorScenario[] = {
    {0, P, 0, "&Scenario"},
    {1, I, cmd::forceEditor, "&Forces"},
    {1, I, cmd::deploymentEditor, "&Deployment"},
    {1, S, 0, ""},
    {1, I, cmd::properties, "&Properties"},
    {1, I, cmd::environment, "&Environment"},
    {1, I, cmd::calendar, "&Calendar"},
    {1, I, cmd::events, "E&vents"},
    {1, I, cmd::replacements, "Force Replacements &Editor"},
    {1, I, cmd::firstForce, "First F&orce"},
    {1, S, 0, ""},
    {1, P, 0, "&Briefings"},
    {2, I, cmd::editScenarioBriefing, "&Scenario Briefing"},
    {2, I, cmd::editForce1Briefing, "Force &1 Victory Briefing"},
    {2, I, cmd::editForce2Briefing, "Force &2 Victory Briefing"},
    {2, I, cmd::editDrawBriefing, "&No Victory (draw) Briefing"},
    {1, S, 0, ""},
    {1, I, cmd::gameOptions, "&Game Options"},
    {1, I, cmd::theaterOptions, "Theater O&ptions"},
    {1, I, cmd::advancedRulesPreset, "&Advanced Rules Preset"},
};

// Ends in a separator because EDITOR_MENU goes on with the objective track parts in this same
// popup. Without those parts following, the separator would be left hanging at the bottom.
constexpr MenuRow kEditorMap[] = {
    {0, P, 0, "&Map"},
    {1, I, cmd::mapBoundaries, "Set &Map Boundaries"},
    {1, P, 0, "Map M&argins"},
    {2, I, cmd::increaseTopMargin, "Increase &Top Margin"},
    {2, I, cmd::increaseRightMargin, "Increase &Right Margin"},
    {2, I, cmd::increaseBottomMargin, "Increase &Bottom Margin"},
    {2, I, cmd::increaseLeftMargin, "Increase &Left Margin"},
    {2, S, 0, ""},
    {2, I, cmd::clipTopMargin, "Clip T&op Margin"},
    {2, I, cmd::clipRightMargin, "Clip R&ight Margin"},
    {2, I, cmd::clipBottomMargin, "Clip Bottom M&argin"},
    {2, I, cmd::clipLeftMargin, "Clip Left Mar&gin"},
    {1, I, cmd::clearMap, "C&lear Map"},
    {1, I, cmd::automaticOwnership, "&Automatic Ownership"},
    {1, P, 0, "Auto &Contouring"},
    {2, I, cmd::autoContouringOn, "O&n"},
    {2, I, cmd::autoContouringOff, "O&ff"},
    {1, S, 0, ""},
};

// ---- OOB_MENU ----

constexpr MenuRow kOobFile[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::openOob, "Open OO&B"},
    {1, I, cmd::saveOob, "Sa&ve OOB As..."},
    {1, I, cmd::openUnit, "Open Unit"},
    {1, I, cmd::saveUnit, "Save Unit As..."},
    {1, S, 0, ""},
    {1, I, cmd::saveAs, "Save Scenario &As..."},
    {1, S, 0, ""},
    {1, I, cmd::exitGame, "E&xit"},
};

// The deepest of the tables: a row at level 3, such as Add Equipment, lies in Unit Equipment, in
// Modify Current Force, in Edit. The same captions return under force, formation and unit, but
// with separate ids, so the id alone tells the scope of a change. The narrower scopes offer fewer
// operations: for a single unit, proficiency, readiness and supply can only be set or randomized.
constexpr MenuRow kOobEdit[] = {
    {0, P, 0, "&Edit"},
    {1, I, cmd::copyFormation, "&Copy Current Formation"},
    {1, I, cmd::cutFormation, "Cu&t Current Formation"},
    {1, I, cmd::pasteFormation, "&Paste Formation"},
    {1, S, 0, ""},
    {1, P, 0, "Modify Current &Force"},
    {2, I, cmd::forceOverallProficiency, "Force Overall Proficiency"},
    {2, I, cmd::forceSupplyStockpile, "Force Supply Stockpile Level"},
    {2, I, cmd::forceGuidedWeapons, "Force Precision Guided Weapons Level"},
    {2, I, cmd::forceAirRefueling, "Force Air Refueling Range Multiplier"},
    {2, I, cmd::forceNbcProficiency, "Force NBC Combat Proficiency"},
    {2, I, cmd::forceNightProficiency, "Force Night Combat Proficiency"},
    {2, I, cmd::forceElectronicSupport, "Force Electronic Support Level"},
    {2, I, cmd::forceMovementBias, "Force Movement Bias"},
    {2, I, cmd::forcePestilence, "Force Pestilence Level"},
    {2, I, cmd::forceCommunication, "Force Communication Level"},
    {2, I, cmd::forceLossIntolerance, "Force Loss Intolerance"},
    {2, I, cmd::forceZocCost, "Force ZOC Cost"},
    {2, I, cmd::forceOverextendedSupply, "Force Overextended Supply Threshold"},
    {2, I, cmd::forceNavalCriticalHit, "Force Naval Critical Hit Scalar"},
    {2, I, cmd::forceRfcScalar, "Force RFC Scalar"},
    {2, S, 0, ""},
    {2, P, 0, "Unit &Equipment"},
    {3, I, cmd::forceEquipmentAdd, "&Add Equipment"},
    {3, I, cmd::forceEquipmentSubtract, "&Subtract Equipment"},
    {3, I, cmd::forceEquipmentSet, "S&et Equipment"},
    {3, I, cmd::forceEquipmentRandomize, "&Randomize Equipment"},
    {2, P, 0, "Unit &Proficiency"},
    {3, I, cmd::forceProficiencyAdd, "&Add Proficiency"},
    {3, I, cmd::forceProficiencySubtract, "&Subtract Proficiency"},
    {3, I, cmd::forceProficiencySet, "S&et Proficiency"},
    {3, I, cmd::forceProficiencyRandomize, "&Randomize Proficiency"},
    {2, P, 0, "Unit &Readiness"},
    {3, I, cmd::forceReadinessAdd, "&Add Readiness"},
    {3, I, cmd::forceReadinessSubtract, "&Subtract Readiness"},
    {3, I, cmd::forceReadinessSet, "S&et Readiness"},
    {3, I, cmd::forceReadinessRandomize, "&Randomize Readiness"},
    {2, P, 0, "Unit S&upply"},
    {3, I, cmd::forceSupplyAdd, "&Add Supply"},
    {3, I, cmd::forceSupplySubtract, "&Subtract Supply"},
    {3, I, cmd::forceSupplySet, "S&et Supply"},
    {3, I, cmd::forceSupplyRandomize, "&Randomize Supply"},
    {2, P, 0, "Formation Pr&oficiency"},
    {3, I, cmd::forceFormationProficiencyAdd, "&Add Proficiency"},
    {3, I, cmd::forceFormationProficiencySubtract, "&Subtract Proficiency"},
    {3, I, cmd::forceFormationProficiencySet, "S&et Proficiency"},
    {3, I, cmd::forceFormationProficiencyRandomize, "&Randomize Proficiency"},
    {2, P, 0, "Formation Supp&ly"},
    {3, I, cmd::forceFormationSupplyAdd, "&Add Supply"},
    {3, I, cmd::forceFormationSupplySubtract, "&Subtract Supply"},
    {3, I, cmd::forceFormationSupplySet, "S&et Supply"},
    {3, I, cmd::forceFormationSupplyRandomize, "&Randomize Supply"},
    {2, S, 0, ""},
    {2, I, cmd::forceUnitRename, "Unit Re&name"},
    {2, I, cmd::forceFormationRename, "Format&ion Rename"},
    {2, I, cmd::recolorForceIcons, "Unit Recolor 2D Icons"},
    {1, P, 0, "Modify Current For&mation"},
    {2, P, 0, "Unit &Equipment"},
    {3, I, cmd::formationEquipmentAdd, "&Add Equipment"},
    {3, I, cmd::formationEquipmentSubtract, "&Subtract Equipment"},
    {3, I, cmd::formationEquipmentSet, "S&et Equipment"},
    {3, I, cmd::formationEquipmentRandomize, "&Randomize Equipment"},
    {2, P, 0, "Unit &Proficiency"},
    {3, I, cmd::formationProficiencyAdd, "&Add Proficiency"},
    {3, I, cmd::formationProficiencySubtract, "&Subtract Proficiency"},
    {3, I, cmd::formationProficiencySet, "S&et Proficiency"},
    {3, I, cmd::formationProficiencyRandomize, "&Randomize Proficiency"},
    {2, P, 0, "Unit &Readiness"},
    {3, I, cmd::formationReadinessAdd, "&Add Readiness"},
    {3, I, cmd::formationReadinessSubtract, "&Subtract Readiness"},
    {3, I, cmd::formationReadinessSet, "S&et Readiness"},
    {3, I, cmd::formationReadinessRandomize, "&Randomize Readiness"},
    {2, P, 0, "Unit S&upply"},
    {3, I, cmd::formationSupplyAdd, "&Add Supply"},
    {3, I, cmd::formationSupplySubtract, "&Subtract Supply"},
    {3, I, cmd::formationSupplySet, "S&et Supply"},
    {3, I, cmd::formationSupplyRandomize, "&Randomize Supply"},
    {2, P, 0, "Formation Pr&oficiency"},
    {3, I, cmd::formationOwnProficiencySet, "S&et Proficiency"},
    {3, I, cmd::formationOwnProficiencyRandomize, "&Randomize Proficiency"},
    {2, P, 0, "Formation Supp&ly"},
    {3, I, cmd::formationOwnSupplySet, "S&et Supply"},
    {3, I, cmd::formationOwnSupplyRandomize, "&Randomize Supply"},
    {2, S, 0, ""},
    {2, I, cmd::formationUnitRename, "Unit Re&name"},
    {2, I, cmd::formationRename, "Format&ion Rename"},
    {2, I, cmd::recolorFormationIcons, "Unit Recolor 2D Icons"},
    {1, P, 0, "Modify Current U&nit"},
    {2, P, 0, "Unit &Equipment"},
    {3, I, cmd::unitEquipmentAdd, "&Add Equipment"},
    {3, I, cmd::unitEquipmentSubtract, "&Subtract Equipment"},
    {3, I, cmd::unitEquipmentSet, "S&et Equipment"},
    {3, I, cmd::unitEquipmentRandomize, "&Randomize Equipment"},
    {2, P, 0, "Unit &Proficiency"},
    {3, I, cmd::unitProficiencySet, "S&et Proficiency"},
    {3, I, cmd::unitProficiencyRandomize, "&Randomize Proficiency"},
    {2, P, 0, "Unit &Readiness"},
    {3, I, cmd::unitReadinessSet, "S&et Readiness"},
    {3, I, cmd::unitReadinessRandomize, "&Randomize Readiness"},
    {2, P, 0, "Unit S&upply"},
    {3, I, cmd::unitSupplySet, "S&et Supply"},
    {3, I, cmd::unitSupplyRandomize, "&Randomize Supply"},
    {2, S, 0, ""},
    {2, I, cmd::unitRename, "Unit Re&name"},
    {1, S, 0, ""},
    {1, I, cmd::defaultReplacements1, "Default &1% Force Replacements"},
    {1, I, cmd::defaultReplacements2, "Default &2% Force Replacements"},
    {1, S, 0, ""},
    {1, I, cmd::microviewIcons, "Set Microvie&w Icons"},
    {1, I, cmd::iconTint3d, "Set &3d Icon Tint"},
};

// The Map entry sends the goToEditor command, the same one that GAME_MENU and ENTRY_MENU caption
// as going to the editor.
constexpr MenuRow kOobGoTo[] = {
    {0, P, 0, "&Go To"},
    {1, I, cmd::goToEditor, "&Map"},
    {1, I, cmd::deploymentEditor, "&Deployment"},
};

// ---- DEPLOYMENT_MENU ----

constexpr MenuRow kDeploymentFile[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::saveAs, "Save Scenario &As..."},
    {1, I, cmd::mapImage, "Create &Map Image (JPG)"},
    {1, S, 0, ""},
    {1, I, cmd::exitGame, "E&xit"},
};

// The replacement and icon items at the end repeat the last rows of the OOB Edit popup with the
// same ids and captions. The two tables are separate, so a change to one must be carried over by
// hand.
constexpr MenuRow kDeploymentEdit[] = {
    {0, P, 0, "&Edit"},
    {1, I, cmd::removeAllUnits, "&Remove all units"},
    {1, I, cmd::automaticOwnership, "&Automatic Ownership"},
    {1, I, cmd::firstForce, "First F&orce"},
    {1, S, 0, ""},
    {1, I, cmd::defaultReplacements1, "Default &1% Force Replacements"},
    {1, I, cmd::defaultReplacements2, "Default &2% Force Replacements"},
    {1, S, 0, ""},
    {1, I, cmd::microviewIcons, "Set Microvie&w Icons"},
    {1, I, cmd::iconTint3d, "Set &3d Icon Tint"},
};

// The counterpart of the OOB Go To popup: each of the two offers the map and the other's screen.
constexpr MenuRow kDeploymentGoTo[] = {
    {0, P, 0, "&Go To"},
    {1, I, cmd::goToEditor, "&Map"},
    {1, I, cmd::forceEditor, "&Forces"},
};

// ---- LOADGAME_MENU and VCR_MENU ----

constexpr MenuRow kLoadGameMenu[] = {
    {0, P, 0, "&File"},
    {1, I, cmd::exitGame, "E&xit"},
};

// Leaving the replay has its own id, replayExit, and is not the exitGame command behind the Exit
// items of the File popups.
constexpr MenuRow kVcrMenu[] = {
    {0, P, 0, "Playback"},
    {1, I, cmd::replayRewind, "&Rewind"},
    {1, I, cmd::replayStop, "Sto&p"},
    {1, I, cmd::replayPlay, "&Play"},
    {1, S, 0, ""},
    {1, I, cmd::replayExit, "&Exit"},
};

// ---- Composition ----

// A group placed at `level`: level 0 puts its popups on the bar, level 1 inside the popup that
// the preceding part opened.
struct MenuPart {
    // A view of one of the constant tables above, which live as long as the program; nothing is
    // copied until builtInMenu builds the entries.
    std::span<const MenuRow> rows;
    // Added to the level of each row in the group. At level 1 the Sound popup row goes from 0 to 1
    // and its Music item from 1 to 2.
    int level;
};

// Only opens an empty popup, so at least one level 1 part has to come after it in a composition to
// give it entries.
constexpr MenuRow kDisplayMenuHead[] = {{0, P, 0, "&Display"}};
// Opens the popup captioned Tracks, used by DEPLOYMENT_MENU alone to hold the objective track
// groups.
constexpr MenuRow kMapMenuHead[] = {{0, P, 0, "&Tracks"}};

// The level 1 parts gather in Options, which ends up with six entries: Player Options, Default
// Options, Choose Language, a separator, Text Contrast and Sound.
constexpr MenuPart kEntryMenu[] = {
    {kEntryFile, 0},
    {kOptionsMenuHead, 0}, {kEntryLanguage, 1}, {kTextContrastPopup, 1}, {kSoundPopup, 1},
    {kHelpMenu, 0},
};

// The order of the parts is the order on the screen and also decides ownership, since a level 1
// part joins whichever popup was opened last on the bar. Moving Sound in front of the Options
// head, for example, would put it in Display.
constexpr MenuPart kGameMenu[] = {
    {kGameFile, 0},
    {kGamePlay, 0},
    {kGameReports, 0},
    {kDisplayMenuHead, 0}, {kMapDisplayPopups, 1}, {kPlayDisplayPopups, 1}, {kTextContrastPopup, 1},
    {kObjectiveTrackPopup, 1},
    {kOptionsMenuHead, 0}, {kGameOptionsExtra, 1}, {kSoundPopup, 1},
    {kHelpMenu, 0},
};

// The objective tracks follow the Map popup here, so they are found under Map and not under
// Display as in GAME_MENU. They have to stay ahead of the Display head for that.
constexpr MenuPart kEditorMenu[] = {
    {kEditorFile, 0},
    {kEditorScenario, 0},
    {kEditorMap, 0}, {kObjectiveTrackPopup, 1}, {kObjectiveTrackEditing, 1},
    {kDisplayMenuHead, 0}, {kMapDisplayPopups, 1}, {kTextContrastPopup, 1},
    {kOptionsMenuHead, 0}, {kSoundPopup, 1},
    {kHelpMenu, 0},
};

// This bar has no Display popup, and with it neither the map display groups nor Text Contrast.
constexpr MenuPart kOobMenu[] = {
    {kOobFile, 0},
    {kOobEdit, 0},
    {kScenarioRules, 0},
    {kOobGoTo, 0},
    {kOptionsMenuHead, 0}, {kSoundPopup, 1},
    {kHelpMenu, 0},
};

// The longest bar, with eight popups: File, Edit, Rules, Display, Tracks, Go To, Options and Help.
constexpr MenuPart kDeploymentMenu[] = {
    {kDeploymentFile, 0},
    {kDeploymentEdit, 0},
    {kScenarioRules, 0},
    {kDisplayMenuHead, 0}, {kMapDisplayPopups, 1}, {kTextContrastPopup, 1},
    {kMapMenuHead, 0}, {kObjectiveTrackPopup, 1}, {kObjectiveTrackEditing, 1},
    {kDeploymentGoTo, 0},
    {kOptionsMenuHead, 0}, {kSoundPopup, 1},
    {kHelpMenu, 0},
};

// A menu made of a single group is still wrapped in a list of parts, so that builtInMenu can treat
// it like the composed ones.
constexpr MenuPart kLoadGameParts[] = {{kLoadGameMenu, 0}};
constexpr MenuPart kVcrParts[] = {{kVcrMenu, 0}};

// Ties a menu's name to its composition. Both members are views of constant data, so the table
// owns nothing.
struct NamedMenu {
    std::string_view name;
    std::span<const MenuPart> parts;
};

// The spelling here is what ends up in MenuDefinition::name. canonicalMenuName searches kMenuNames
// and not this table, so a new menu needs an entry in both before both functions know it.
constexpr NamedMenu kBuiltInMenus[] = {
    {"EDITOR_MENU", kEditorMenu},     {"ENTRY_MENU", kEntryMenu}, {"GAME_MENU", kGameMenu},
    {"LOADGAME_MENU", kLoadGameParts}, {"OOB_MENU", kOobMenu},    {"DEPLOYMENT_MENU", kDeploymentMenu},
    {"VCR_MENU", kVcrParts},
};

// Folds only the letters A to Z and takes no account of the locale; any other character has to
// match exactly.
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Equal lengths are also what makes indexing b with a's index valid in the loop.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The arithmetic is done in int, hence the cast back to char: 'G' - 'A' + 'a' gives 'g'.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Appends a row at an absolute level: into the last popup of each level above it.
void appendRow(std::vector<MenuEntry>& bar, int level, const MenuRow& row)
{
    // Points at the list the row will join and starts at the bar on each call, so no position has
    // to be remembered between rows.
    std::vector<MenuEntry>* list = &bar;
    for (int depth = 0; depth < level; ++depth) {
        // The tables above always open a popup before they fill it; a row without one joins the
        // nearest list instead of being lost.
        if (list->empty() || list->back().kind != MenuEntry::Kind::popup)
            break;
        // Goes down into the newest popup of this list. For a row at level 2 this happens twice,
        // from the bar to its last popup and from there to that popup's last popup, which is why
        // the rows must arrive in table order.
        list = &list->back().children;
    }
    // A new popup starts without children; the deeper rows that come after it fill it through
    // later calls.
    MenuEntry entry;
    entry.id = row.id;
    entry.text = row.text;
    switch (row.kind) {
    case RowKind::popup: entry.kind = MenuEntry::Kind::popup; break;
    case RowKind::item: entry.kind = MenuEntry::Kind::command; break;
    case RowKind::separator: entry.kind = MenuEntry::Kind::separator; break;
    }
    // Growing the list can move its entries in memory, so a pointer into it must not be kept
    // beyond this call.
    list->push_back(std::move(entry));
}

}  // namespace

// Matches without regard to case and returns the spelling held in kMenuNames instead of the
// caller's, so the result does not depend on the buffer behind `name`.
std::string_view canonicalMenuName(std::string_view name)
{
    for (std::string_view known : kMenuNames)
        if (equalIgnoringCase(known, name))
            return known;
    // An unknown name, the empty one of a failed lookup included, is answered with an empty view
    // that callers can test with empty().
    return {};
}

// Returns true and replaces `menu` when the name is known in any case; for an unknown name it
// returns false and leaves `menu` as it was.
bool builtInMenu(std::string_view name, MenuDefinition& menu)
{
    for (const NamedMenu& named : kBuiltInMenus) {
        if (!equalIgnoringCase(named.name, name))
            continue;
        // Built in a local definition, so entries already held by the caller's object are replaced
        // and not added to.
        MenuDefinition built;
        // Takes the table's spelling, so a request for "game_menu" yields a menu named
        // "GAME_MENU".
        built.name = std::string(named.name);
        // Parts and rows are taken strictly in order because appendRow hangs a row on the most
        // recent popup above it. For Music in the Sound popup the levels 1 + 1 give 2, which leads
        // through Options into Sound.
        for (const MenuPart& part : named.parts)
            for (const MenuRow& row : part.rows)
                appendRow(built.entries, part.level + row.level, row);
        menu = std::move(built);
        return true;
    }
    return false;
}

// Counts how many popups are nested at the deepest place. Commands and separators add nothing, so
// an empty list or one without popups gives 0, and VCR_MENU gives 1.
int menuDepth(const std::vector<MenuEntry>& entries)
{
    int deepest = 0;
    // A popup counts 1 plus the depth of its children, even when it has none. In OOB_MENU the
    // chain Edit, Modify Current Force, Unit Equipment gives 1 + (1 + (1 + 0)) = 3.
    for (const MenuEntry& entry : entries)
        if (entry.kind == MenuEntry::Kind::popup)
            deepest = std::max(deepest, 1 + menuDepth(entry.children));
    return deepest;
}
