// The command ids that menu items, panel buttons and dialogs send to the main window.
#pragma once

// The program acts on a command by its id alone, so translated menus keep these numbers; they
// are also the numbers of the older menu files, and never change.
namespace command_id {

// Files, program states and the entry screen.
inline constexpr int openSavedGame = 101;             // entry screen
// 101 and 102 lie far below the other ids, so a range test starting at 40000 would miss the entry
// screen's commands.
inline constexpr int openPbemGame = 102;              // entry screen
// The start dialog has its own id for leaving, quitProgram (40276); code that must catch both has
// to test both numbers.
inline constexpr int exitGame = 40004;                // "E&xit"
inline constexpr int closeGame = 40012;               // "&Close"
inline constexpr int goToGame = 40005;
// Two captions share this one id, so a handler cannot tell from the number which of them was
// picked. The start dialog sends enterScenarioEditor instead.
inline constexpr int goToEditor = 40006;              // "&Map", "Go To &Editor"
inline constexpr int enterScenarioEditor = 40274;     // start dialog
inline constexpr int newScenario = 40010;
inline constexpr int openScenario = 40011;
inline constexpr int forceEditor = 40022;
inline constexpr int deploymentEditor = 40023;
inline constexpr int quitProgram = 40276;             // start dialog
inline constexpr int saveAs = 40014;
inline constexpr int dumpScenario = 40028;
// Save comes before open in this run of four (40119 to 40122) and in the XML pairs below, but
// openUnit (40190) comes before saveUnit (40191). Do not derive one from the other by a fixed
// step.
inline constexpr int saveOob = 40119;
inline constexpr int openOob = 40120;
inline constexpr int saveMap = 40121;
inline constexpr int openMap = 40122;
inline constexpr int openUnit = 40190;
inline constexpr int saveUnit = 40191;
inline constexpr int mapImage = 40195;
inline constexpr int mapMovie = 40243;
inline constexpr int saveMapXml = 40238;
inline constexpr int openMapXml = 40239;
inline constexpr int saveGameXml = 40241;
inline constexpr int openGameXml = 40242;
// This number sits between the map pair (40238, 40239) and the game pair (40241, 40242), and has
// no matching open command in this list.
inline constexpr int saveEquipmentXml = 40240;
// The highest id in the list. Like all the 40000 numbers it exceeds 32767, so a signed 16-bit
// variable cannot hold it: 40277 would turn into -25259.
inline constexpr int exportToSteam = 40277;

// Play.
inline constexpr int undo = 40015;
inline constexpr int endScenario = 40079;
inline constexpr int computerPlayer = 40080;
inline constexpr int endTurn = 40200;
inline constexpr int planMoves = 40246;
inline constexpr int executeMoves = 40247;
inline constexpr int moveOneFormation = 40253;
// The two path commands (40244, 40245) are numbered just before planMoves and executeMoves (40246,
// 40247), though they are listed after them.
inline constexpr int formationPath = 40244;
inline constexpr int allFormationPaths = 40245;
inline constexpr int redrawSelectedHex = 40269;       // unit dialogs

// Dialogs and information.
inline constexpr int about = 40008;
inline constexpr int properties = 40034;
inline constexpr int gameOptions = 40202;
inline constexpr int playerOptions = 40254;
inline constexpr int defaultOptions = 40255;
inline constexpr int theaterOptions = 40223;
inline constexpr int replacementPriorities = 40224;
inline constexpr int replacements = 40041;
inline constexpr int events = 40031;
inline constexpr int environment = 40021;
inline constexpr int calendar = 40030;
inline constexpr int scenarioBriefing = 40081;
inline constexpr int situationBriefing = 40068;
inline constexpr int recentNews = 40069;
inline constexpr int weatherBriefing = 40070;
inline constexpr int airBriefing = 40078;
inline constexpr int airUnits = 40193;
inline constexpr int expectedReinforcements = 40071;
inline constexpr int recentReinforcements = 40194;
inline constexpr int orderOfBattle = 40203;
inline constexpr int advancedRulesPreset = 40275;
// The four edit commands run from 40125 to 40128 and are separate from scenarioBriefing (40081)
// and situationBriefing (40068) above.
inline constexpr int editScenarioBriefing = 40125;
inline constexpr int editForce1Briefing = 40126;
inline constexpr int editForce2Briefing = 40127;
inline constexpr int editDrawBriefing = 40128;
inline constexpr int onlinePlay = 40267;              // entry screen
inline constexpr int diplomacy = 40272;               // online game panels
inline constexpr int closeTopDialog = 40273;          // dialogs
inline constexpr int helpTopics = 40062;
inline constexpr int chooseLanguage = 40237;
inline constexpr int nothing1 = 40007;
inline constexpr int nothing2 = 40266;

// Display options and sound.
inline constexpr int possessionFlags = 40035;
// Display options have one id per state instead of one toggle, so the id alone says which state is
// wanted, whatever the present one is.
inline constexpr int possessionInvisible = 40036;
inline constexpr int possessionBorders = 40037;
// The order here is invisible, floating, visible, while movementPathsVisible starts a run of
// visible, invisible, floating. An offset that works for one option picks the wrong state in the
// other.
inline constexpr int placeNamesInvisible = 40038;
inline constexpr int placeNamesFloating = 40039;
inline constexpr int placeNamesVisible = 40040;
inline constexpr int iconsStrength = 40042;
inline constexpr int iconsMovement = 40043;
inline constexpr int formationHilightVisible = 40045;
inline constexpr int formationHilightInvisible = 40046;
inline constexpr int gridVisible = 40047;
inline constexpr int gridInvisible = 40048;
// The digit in the name is not the offset: 40049 is 1, 40050 is 0 and 40051 is 2. Subtracting
// 40049 from the id would swap the first two.
inline constexpr int spareDisplay1 = 40049;
inline constexpr int spareDisplay0 = 40050;
inline constexpr int spareDisplay2 = 40051;
inline constexpr int movementPathsVisible = 40059;
inline constexpr int movementPathsInvisible = 40060;
inline constexpr int movementPathsFloating = 40061;
inline constexpr int supplySources = 40072;
// Invisible comes first here and for the units (40196), but second for the weather (40076) and the
// grid (40048).
inline constexpr int supplyInvisible = 40073;
inline constexpr int supplyVisible = 40074;
inline constexpr int weatherVisible = 40075;
inline constexpr int weatherInvisible = 40076;
inline constexpr int unitsInvisible = 40196;
inline constexpr int unitsVisible = 40197;
inline constexpr int figuresBases = 40198;
inline constexpr int figuresNoBases = 40199;
inline constexpr int contrastStandard = 40207;
inline constexpr int contrastHighlight = 40208;
inline constexpr int contrastMaximum = 40209;
inline constexpr int noIntroOn = 40211;
inline constexpr int noIntroOff = 40212;
inline constexpr int autoContouringOn = 40214;
inline constexpr int autoContouringOff = 40215;
// Four ids cover the combinations of music and battle sounds, so each one settles both at once.
// Sound effects have a separate pair.
inline constexpr int musicOnly = 40087;
inline constexpr int battleSoundsOnly = 40088;
inline constexpr int musicAndBattleSounds = 40089;
inline constexpr int noBackgroundSound = 40090;
inline constexpr int soundEffectsOn = 40091;
inline constexpr int soundEffectsOff = 40092;
// The seven views are numbered without a gap, 40259 to 40265, with the five 2D sizes before the
// two 3D ones.
inline constexpr int view2dHuge = 40259;
inline constexpr int view2dLarge = 40260;
inline constexpr int view2dSmall = 40261;
inline constexpr int view2dTiny = 40262;
inline constexpr int view2dUltraTiny = 40263;
inline constexpr int view3dLarge = 40264;
inline constexpr int view3dSmall = 40265;

// Objective tracks and rule switches.
inline constexpr int track1 = 40225;
inline constexpr int track2 = 40226;
inline constexpr int track3 = 40227;
// Tracks 4 and 5 do not follow on from track 3. Computing the id as 40225 plus the track number
// less one gives 40228 for track 4, which is copyTrackTo2.
inline constexpr int track4 = 40249;
inline constexpr int track5 = 40250;
inline constexpr int copyTrackTo2 = 40228;
inline constexpr int copyTrackTo3 = 40229;
// The copy commands have the same break: the number after copyTrackTo3 (40229) is simpleRulesOn
// (40230). Track 1 has no copy command here.
inline constexpr int copyTrackTo4 = 40251;
inline constexpr int copyTrackTo5 = 40252;
inline constexpr int clearObjectiveValues = 40232;
inline constexpr int simpleRulesOn = 40230;
inline constexpr int simpleRulesOff = 40231;

// Scenario editing.
inline constexpr int mapBoundaries = 40020;
inline constexpr int increaseTopMargin = 40103;
inline constexpr int increaseRightMargin = 40104;
inline constexpr int increaseBottomMargin = 40105;
inline constexpr int increaseLeftMargin = 40106;
// The clip commands keep the order top, right, bottom, left of the increase commands, four numbers
// higher: right is 40104 to increase and 40108 to clip.
inline constexpr int clipTopMargin = 40107;
inline constexpr int clipRightMargin = 40108;
inline constexpr int clipBottomMargin = 40109;
inline constexpr int clipLeftMargin = 40110;
inline constexpr int randomizeMap = 40025;
inline constexpr int clearMap = 40026;
inline constexpr int removeAllUnits = 40029;
inline constexpr int automaticOwnership = 40032;
inline constexpr int firstForce = 40082;
inline constexpr int copyFormation = 40118;
// Cut is 40124 and paste 40123, the reverse of their order here, and copy stands apart at 40118.
inline constexpr int cutFormation = 40124;
inline constexpr int pasteFormation = 40123;
inline constexpr int defaultReplacements1 = 40131;
inline constexpr int defaultReplacements2 = 40132;
inline constexpr int microviewIcons = 40192;
inline constexpr int iconTint3d = 40201;
inline constexpr int recolorForceIcons = 40204;
inline constexpr int recolorFormationIcons = 40205;

// Force editor: modify commands by scope (force, formation, unit).
inline constexpr int forceEquipmentAdd = 40181;
inline constexpr int forceEquipmentSubtract = 40182;
inline constexpr int forceEquipmentSet = 40183;
// The force's randomize commands form a run of their own, 40133 to 40138, with equipment last,
// apart from their add, subtract and set commands.
inline constexpr int forceEquipmentRandomize = 40138;
inline constexpr int forceProficiencyAdd = 40094;
inline constexpr int forceProficiencySubtract = 40095;
inline constexpr int forceProficiencySet = 40096;
// Adding 3 to the add command does not lead here: 40094 plus 3 is 40097, forceReadinessAdd. That
// step does hold for the formation's proficiency, readiness and supply.
inline constexpr int forceProficiencyRandomize = 40133;
inline constexpr int forceReadinessAdd = 40097;
inline constexpr int forceReadinessSubtract = 40098;
inline constexpr int forceReadinessSet = 40099;
inline constexpr int forceReadinessRandomize = 40134;
inline constexpr int forceSupplyAdd = 40100;
inline constexpr int forceSupplySubtract = 40101;
inline constexpr int forceSupplySet = 40102;
inline constexpr int forceSupplyRandomize = 40135;
// These change the formations' own values across the force. Supply (40111 to 40113) is numbered
// before proficiency (40114 to 40116), the reverse of the listing.
inline constexpr int forceFormationProficiencyAdd = 40114;
inline constexpr int forceFormationProficiencySubtract = 40115;
inline constexpr int forceFormationProficiencySet = 40116;
inline constexpr int forceFormationProficiencyRandomize = 40136;
inline constexpr int forceFormationSupplyAdd = 40111;
inline constexpr int forceFormationSupplySubtract = 40112;
inline constexpr int forceFormationSupplySet = 40113;
inline constexpr int forceFormationSupplyRandomize = 40137;
inline constexpr int forceUnitRename = 40093;
inline constexpr int forceFormationRename = 40117;

// The formation's equipment numbers run backwards: set is 40184, subtract 40185 and add 40186. The
// force and the unit count up from add, so an offset shared between scopes would exchange add and
// set.
inline constexpr int formationEquipmentAdd = 40186;
inline constexpr int formationEquipmentSubtract = 40185;
inline constexpr int formationEquipmentSet = 40184;
inline constexpr int formationEquipmentRandomize = 40166;
inline constexpr int formationProficiencyAdd = 40162;
inline constexpr int formationProficiencySubtract = 40163;
inline constexpr int formationProficiencySet = 40164;
// Within the formation scope each of proficiency, readiness and supply fills four numbers in a
// row, as 40162 to 40165 here; equipment's randomize (40166) stands apart from its other three.
inline constexpr int formationProficiencyRandomize = 40165;
inline constexpr int formationReadinessAdd = 40158;
inline constexpr int formationReadinessSubtract = 40159;
inline constexpr int formationReadinessSet = 40160;
inline constexpr int formationReadinessRandomize = 40161;
inline constexpr int formationSupplyAdd = 40154;
inline constexpr int formationSupplySubtract = 40155;
inline constexpr int formationSupplySet = 40156;
inline constexpr int formationSupplyRandomize = 40157;
inline constexpr int formationOwnProficiencySet = 40151;
inline constexpr int formationOwnProficiencyRandomize = 40152;
// For the formation's own supply, set (40145) is one above randomize (40144); for its own
// proficiency, set (40151) is one below (40152).
inline constexpr int formationOwnSupplySet = 40145;
inline constexpr int formationOwnSupplyRandomize = 40144;
inline constexpr int formationUnitRename = 40153;
inline constexpr int formationRename = 40148;

inline constexpr int unitEquipmentAdd = 40187;
inline constexpr int unitEquipmentSubtract = 40188;
inline constexpr int unitEquipmentSet = 40189;
inline constexpr int unitEquipmentRandomize = 40167;
// A single unit has only set and randomize for proficiency, readiness and supply; add and subtract
// exist for its equipment alone. The pairs start four numbers apart: 40170, 40174, 40178.
inline constexpr int unitProficiencySet = 40170;
inline constexpr int unitProficiencyRandomize = 40171;
inline constexpr int unitReadinessSet = 40174;
inline constexpr int unitReadinessRandomize = 40175;
inline constexpr int unitSupplySet = 40178;
inline constexpr int unitSupplyRandomize = 40179;
inline constexpr int unitRename = 40180;

// Rule parameters of the scenario.
inline constexpr int attritionDivider = 40083;
// From here to newMudRulesScalar the ids run from 10237 to 10247, and each has a counterpart 30000
// higher with another meaning: 10237 is this one, 40237 is chooseLanguage. A mistyped first digit
// therefore still gives a valid command.
inline constexpr int maxRoundsPerBattle = 10237;
inline constexpr int aaaLethality = 10238;
inline constexpr int engineeringRate = 10239;
inline constexpr int hexConversionRate = 10240;
inline constexpr int entrenchmentRate = 10241;
inline constexpr int combatDensityRate = 10242;
inline constexpr int supplyMovementRate = 10243;
inline constexpr int readinessMovementRate = 10244;
inline constexpr int roadCost = 10245;
inline constexpr int navalAttritionDivider = 10246;
inline constexpr int newMudRulesScalar = 10247;

// Parameters of the current force.
inline constexpr int forceOverallProficiency = 40216;
inline constexpr int forceSupplyStockpile = 40217;
inline constexpr int forceGuidedWeapons = 40218;
inline constexpr int forceAirRefueling = 40219;
inline constexpr int forceNbcProficiency = 40220;
inline constexpr int forceNightProficiency = 40221;
inline constexpr int forceElectronicSupport = 40222;
inline constexpr int forceMovementBias = 40233;
inline constexpr int forcePestilence = 40234;
inline constexpr int forceCommunication = 40235;
inline constexpr int forceLossIntolerance = 40236;
inline constexpr int forceZocCost = 40248;
inline constexpr int forceOverextendedSupply = 40256;
inline constexpr int forceNavalCriticalHit = 40257;
inline constexpr int forceRfcScalar = 40258;

// Replay of the other side's turn.
inline constexpr int replayExit = 40139;
inline constexpr int replayRewind = 40140;
inline constexpr int replayStop = 40141;
inline constexpr int replayPlay = 40142;
// The step commands lie far from the four replay commands above (40139 to 40142), so a test for
// replay commands needs both ranges. Forward has the lower number.
inline constexpr int replayStepForward = 40270;
inline constexpr int replayStepBack = 40271;

}  // namespace command_id
