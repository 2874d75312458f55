// The item layout of game files: every stored field in file order, with its versions.
#include "files/game_file_layout.h"

#include <algorithm>

#include "equipment/equipment_record.h"
#include "files/old_game_file_forms.h"
#include "files/old_unit_layouts.h"
#include "files/scenario_file.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/lift_log.h"
#include "model/play_state.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/strength_figures.h"
#include "model/supply_levels.h"
#include "model/turn_reports.h"
#include "model/unit_table.h"

// The table here describes a game file as one ordered run of fields, and the small functions after
// it answer what a given target stores. A walk goes through the rows in order, asks fieldPresent
// which ones the target has and fieldSize how many bytes each takes, and moves the bytes through
// the row's memory function. Rows point straight at the global tables, except where memory holds
// pointers or lists: those pass through the staging variables below. stageGameTail must fill them
// before a write, and applySelectionIndices must run after item 37 has been read.
SelectionIndices selectionIndices{kNoUnit, kNoFormation, kNoUnit};
// Signed, so that a negative count from a damaged file can be recognised: the reader tests each
// count before it makes room for the reports of item 48. Entry n belongs to turnReportLists[n].
std::int32_t turnReportCounts[4] = {0, 0, 0, 0};

namespace {

// Taking the object by reference keeps an array from decaying to a pointer, so sizeof(T) covers
// all its elements. The span is a view and not a copy: filling it changes the global itself, byte
// for byte, padding included. It therefore suits only plain data without pointers or constructors
// to respect.
template <typename T>
std::span<std::uint8_t> bytesOf(T& object)
{
    return {reinterpret_cast<std::uint8_t*>(&object), sizeof(T)};
}

// Eight bytes that saved games reserve after the game options: written as zero, read and dropped.
std::uint8_t reservedTail[8];

// A field that is one object in memory, stored whole from `first` on.
#define FIELD(item, kind, first, part, object)                                                      \
    GameFileField{item, #object, ItemKind::kind, sizeof(object), first, kLatestVersion, FilePart::part, \
                  [] { return bytesOf(object); }}
// The same, stored only in versions first..last.
#define FIELD_IN(item, first, last, object)                                                           \
    GameFileField{item, #object, ItemKind::raw, sizeof(object), first, last, FilePart::scenario,      \
                  [] { return bytesOf(object); }}
// The same, with the form that older versions store.
#define FIELD_OLD(item, kind, first, object, form)                                                   \
    GameFileField{item, #object, ItemKind::kind, sizeof(object), first, kLatestVersion,               \
                  FilePart::scenario, [] { return bytesOf(object); }, &form}

// The same in the game tail.
#define FIELD_TAIL(item, kind, first, object, form)                                                  \
    GameFileField{item, #object, ItemKind::kind, sizeof(object), first, kLatestVersion,               \
                  FilePart::gameTail, [] { return bytesOf(object); }, &form}

// Versions 70 to 99 were a branch that already stored the rule variables of much later versions.
constexpr int kBranchFirst = 70;
// Fields of the branch have two rows over the same memory, one for 70 to 99 and one from the
// version where the main line took them up. The ranges must not overlap, or a file would be read
// as holding the field twice. forcePestilence, for example, is found by its first row in version
// 85, by neither in 103 and by its second in 110.
constexpr int kBranchLast = 99;

// Row order is the file format: with no tags in the file, a row moved or given a wrong width or
// version shifts everything read after it. Rows of one item must stay together, because the reader
// does its follow-up work when the item number changes. Scenario rows must all come before the
// game tail, which the reader takes to start at the first gameTail row. First versions need not
// rise within an item: in item 30 a field of version 150 stands before one of 132.
const GameFileField kFields[] = {
    FIELD(1, raw, 46, scenario, scenarioFile.header),
    FIELD(2, block, 149, scenario, scenarioFile.summary),
    FIELD(3, block, 46, scenario, scenarioFile.block),
    FIELD_OLD(4, block, 46, terrainGrid, oldMapForm),
    GameFileField{5, "unitTable", ItemKind::block, sizeof(CUnitType) * kUnitCount, 46, kLatestVersion,
                  FilePart::scenario,
                  [] { return std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(unitTable),
                                                      sizeof(CUnitType) * kUnitCount); },
                  &oldUnitTableForm},
    FIELD_OLD(6, block, 46, formationTable, oldFormationTableForm),
    FIELD(7, block, 46, scenario, forceNames),
    FIELD_OLD(8, block, 46, hexUnitHead, oldHexUnitHeadForm),
    FIELD_OLD(9, block, 46, scenarioCalendar, oldCalendarForm),
    FIELD(10, block, 46, scenario, scenarioEnvironment),
    FIELD_OLD(11, block, 46, eventTable, oldEventTableForm),
    FIELD_OLD(12, block, 46, supplyPoints, oldSupplyPointsForm),
    FIELD_OLD(13, block, 114, forceSupplyGrid, oldSupplyGridForm),
    FIELD_OLD(14, block, 46, placeNames, oldPlaceNamesForm),
    FIELD_OLD(15, block, 46, replacementPools, oldReplacementPoolsForm),
    FIELD(16, raw, 46, scenario, mapMaxColumn),
    FIELD(16, raw, 46, scenario, mapMaxRow),
    FIELD(17, raw, 46, scenario, zoneWeather),
    FIELD(17, raw, 46, scenario, zoneWind),
    FIELD(17, raw, 46, scenario, zoneWindBefore),
    FIELD(18, raw, 46, scenario, forceVariables.chemicalsUsed),
    FIELD(18, raw, 46, scenario, forceVariables.nukesUsed),
    FIELD(18, raw, 46, scenario, forceVariables.chemicalsAvailable),
    FIELD(18, raw, 46, scenario, forceVariables.nukesAvailable),
    FIELD(18, raw, 46, scenario, forceVariables.globalRecce),
    FIELD(18, raw, 46, scenario, forceVariables.globalGuerillas),
    FIELD_OLD(19, raw, 46, forceVariables.globalRailcap, oldRailCapacityForm),
    FIELD_OLD(19, raw, 46, forceVariables.globalAircap, oldAirCapacityForm),
    FIELD_OLD(19, raw, 46, forceVariables.globalSeacap, oldSeaCapacityForm),
    FIELD(20, raw, 46, scenario, scenarioVariables.scenarioIsOver),
    FIELD(21, raw, 46, scenario, forceVariables.newReinforcements),
    FIELD(21, raw, 46, scenario, forceVariables.interdiction),
    FIELD(21, raw, 46, scenario, zoneNextClouds),
    FIELD(21, raw, 46, scenario, messageLogLineCount),
    FIELD(22, block, 46, scenario, messageLogLines),
    FIELD(23, raw, 46, scenario, forceVariables.microUnitIcon),
    FIELD(23, raw, 46, scenario, forceVariables.iconTints),
    FIELD(23, raw, 46, scenario, forceVariables.victoryModifications),
    FIELD(23, raw, 46, scenario, forceVariables.globalHandicap),
    FIELD(23, raw, 46, scenario, forceVariables.globalRailRepair),
    FIELD(23, raw, 46, scenario, forceVariables.globalRailDestruction),
    FIELD(24, raw, 46, scenario, forceVariables.reconstitutionPoint),
    FIELD(25, raw, 46, scenario, forceVariables.roadSupplyRadius),
    FIELD(25, raw, 46, scenario, forceVariables.globalAirHandicap),
    FIELD(25, raw, 46, scenario, scenarioVariables.ceaseFire),
    FIELD(26, raw, 57, scenario, forceVariables.forceNBCReadiness),
    FIELD(26, raw, 57, scenario, forceVariables.forcePGWMultiplier),
    FIELD(26, raw, 57, scenario, forceVariables.forceElectronicSupport),
    FIELD(26, raw, 57, scenario, forceVariables.forceAirRefuel),
    FIELD(26, raw, 57, scenario, forceVariables.forceNightProficiency),
    FIELD(26, raw, 57, scenario, forceVariables.externalPOBias),
    FIELD(26, raw, 57, scenario, forceVariables.currentTrack),
    FIELD(26, raw, 57, scenario, scenarioVariables.eventEngineVariable),
    FIELD_OLD(27, raw, 57, theaterOptions, oldTheaterOptionsForm),
    FIELD(28, raw, 68, scenario, forceVariables.forceMoveBias),
    FIELD_IN(28, kBranchFirst, kBranchLast, forceVariables.forcePestilence),
    FIELD_IN(28, kBranchFirst, kBranchLast, forceVariables.forceCommunication),
    FIELD_IN(28, kBranchFirst, kBranchLast, forceVariables.forceLossIntolerance),
    FIELD_IN(28, kBranchFirst, kBranchLast, scenarioVariables.riversAlongEdges),
    FIELD_IN(28, kBranchFirst, kBranchLast, scenarioVariables.attritionDivider),
    FIELD_IN(28, kBranchFirst, kBranchLast, scenarioVariables.maxRoundsPerBattle),
    FIELD(28, raw, 106, scenario, forceVariables.forcePestilence),
    FIELD(28, raw, 106, scenario, forceVariables.forceCommunication),
    FIELD(28, raw, 106, scenario, forceVariables.forceLossIntolerance),
    FIELD(28, raw, 106, scenario, scenarioVariables.riversAlongEdges),
    FIELD(28, raw, 106, scenario, scenarioVariables.attritionDivider),
    FIELD(28, raw, 108, scenario, scenarioVariables.maxRoundsPerBattle),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.AAALethalityRate),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.engineeringRate),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.hexConversionRate),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.entrenchmentRate),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.combatDensityRate),
    FIELD_IN(29, kBranchFirst, kBranchLast, scenarioVariables.supplyMovementRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.AAALethalityRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.engineeringRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.hexConversionRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.entrenchmentRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.combatDensityRate),
    FIELD(29, raw, 117, scenario, scenarioVariables.supplyMovementRate),
    FIELD(29, raw, 118, scenario, scenarioVariables.supplyReadinessRate),
    FIELD(30, raw, 124, scenario, scenarioVariables.roadCost),
    FIELD(30, raw, 125, scenario, scenarioVariables.navalAttritionDivider),
    FIELD(30, raw, 150, scenario, scenarioVariables.newMudRulesScalar),
    FIELD(30, raw, 132, scenario, forceVariables.extendedSupply),
    FIELD(30, raw, 133, scenario, forceVariables.navalCriticalScalar),
    FIELD(30, raw, 134, scenario, forceVariables.RFCScalar),
    FIELD(31, raw, 119, scenario, forceVariables.ZOCCost),
    // Versions 136 and 137 store both tables in shorter records.
    FIELD_OLD(32, block, 136, equipmentTable, oldEquipmentTableForm),
    FIELD_OLD(33, block, 136, navalClassTable, oldNavalTableForm),
    // Versions 139 to 150 store fewer options; the reader drops them in every version.
    FIELD_OLD(34, raw, 139, gameOptions, oldStoredOptionsForm),
    // Version 141 stores the colours after item 46 instead (the reader's conversion).
    FIELD(35, raw, 142, scenario, unitColorSets),
    // Versions 145 to 150 store longer forms.
    FIELD_OLD(36, raw, 145, designerRulePresets.preset, oldPresetsForm),
    FIELD(37, raw, 46, gameTail, selectionIndices.selectedUnit),
    FIELD(37, raw, 46, gameTail, selectionIndices.selectedFormation),
    FIELD(37, raw, 46, gameTail, currentSide),
    FIELD(37, raw, 46, gameTail, firstSide),
    FIELD(37, raw, 46, gameTail, selectionIndices.panelUnit),
    FIELD(37, raw, 46, gameTail, computerSides),
    FIELD(38, raw, 46, gameTail, forceVariables.recentAirLosses),
    FIELD_TAIL(39, block, 46, scenarioFile.game, oldGameRecordForm),
    FIELD(40, raw, 46, gameTail, playbackRecordCount),
    FIELD_TAIL(41, block, 46, playbackRecords, oldPlaybackForm),
    FIELD(42, raw, 46, gameTail, forceStartValue),
    FIELD(42, raw, 46, gameTail, strengthScale),
    FIELD_TAIL(43, raw, 46, gameOptions, oldTailOptionsForm),
    FIELD(44, raw, 46, gameTail, reservedTail),
    FIELD(45, raw, 48, gameTail, liftOrigin),
    FIELD(45, raw, 48, gameTail, liftLog),
    FIELD(46, raw, 63, gameTail, turnRoundsUsed),
    FIELD_TAIL(47, raw, 139, turnReportCounts, oldReportCountsForm),
    GameFileField{47, "turnReportState", ItemKind::raw, 9, 139, kLatestVersion, FilePart::gameTail,
                  [] { return bytesOf(turnReportState).first(9); }, &oldReportStateForm},
    GameFileField{48, "turnReports", ItemKind::reportBlocks, sizeof(TurnReport), 139, kLatestVersion,
                  FilePart::gameTail, nullptr},
    FIELD(49, raw, 115, gameTail, rndState),
};

#undef FIELD
#undef FIELD_IN
#undef FIELD_OLD
#undef FIELD_TAIL

}  // namespace

// All three parts must agree. A file with the current version number but a smaller size class or
// an older unit layout still goes through the old forms, since its grids and unit records differ
// from those in memory.
bool isCurrentForm(const FileTarget& target)
{
    return target.version >= kCurrentFileVersion && target.sizeClass == 3 && target.unitLayout == 4;
}

// Meant for writing, where the version alone settles the form: 151 gives size class 3 and layout
// 4, while 121 gives 2 and 2. A file being read may pair an old version with another size class,
// so the reader builds its target from the magic instead.
FileTarget targetForVersion(int version)
{
    return version >= kCurrentFileVersion ? FileTarget{version, 3, 4} : FileTarget{version, 2, 2};
}

// The span views a constant table that lives as long as the program, so callers may keep it and
// the row pointers taken from it.
std::span<const GameFileField> gameFileFields()
{
    return kFields;
}

// A field can be missing for two reasons: the version lies outside the row's range, or the old
// form reports zero bytes because that size class or layout has no such field.
bool fieldPresent(const GameFileField& field, const FileTarget& target)
{
    // Both ends count as inside. A row for 70 to 99 still applies to version 99 and no longer to
    // 100.
    if (target.version < field.firstVersion || target.version > field.lastVersion) {
        return false;
    }
    // The order of the tests matters: a null oldForm must be caught before size is called through
    // it, and size is asked only for versions that passed the range test above.
    return isCurrentForm(target) || field.oldForm == nullptr || field.oldForm->size(target) != 0;
}

// An absent field counts as 0 bytes, so sizes can be added up over all rows without asking
// fieldPresent first. For report blocks the result must still be multiplied by the number of
// reports.
std::size_t fieldSize(const GameFileField& field, const FileTarget& target)
{
    if (!fieldPresent(field, target)) {
        return 0;
    }
    // The condition is the whole "current or no old form" part, as || binds tighter than ?:. A row
    // without an old form thus keeps its width in every version: selectedUnit takes 4 bytes in
    // version 110 as in 151.
    return isCurrentForm(target) || field.oldForm == nullptr ? field.width : field.oldForm->size(target);
}

// The rows of items 37 and 47 read only the staged copies, so a selection or list changed between
// this call and the end of the walk would be missed. currentSide is not staged, because its row
// stores the variable directly.
void stageGameTail()
{
    selectionIndices.selectedUnit = getUnitIndex(selectedUnit);
    selectionIndices.selectedFormation = formationIndex(selectedFormation);
    selectionIndices.panelUnit = getUnitIndex(unitPanelUnit);
    // These counts are the only mark of where one list ends and the next begins in item 48. They
    // must equal the number of report blocks written for each list, in the same order.
    for (int list = 0; list < kTurnReportLists; ++list) {
        turnReportCounts[list] = static_cast<std::int32_t>(turnReportLists[list].size());
    }
}

// The reader calls this as soon as item 37 is complete and its sides have been checked, since the
// formation can only be found once currentSide is known. unitLayout is the file's layout, not the
// current one: older layouts number units differently, so each unit index is translated before
// use.
void applySelectionIndices(int unitLayout)
{
    const int unit = upgradeUnitRef(selectionIndices.selectedUnit, unitLayout);
    // The index comes from the file, so unitAt is asked only for 0 to kUnitCount - 1. Anything
    // else, negative values included, selects nullUnit. The panel unit below follows the same
    // rule.
    selectedUnit = unit >= 0 && unit < kUnitCount ? unitAt(unit) : nullUnit;
    const int panel = upgradeUnitRef(selectionIndices.panelUnit, unitLayout);
    unitPanelUnit = panel >= 0 && panel < kUnitCount ? unitAt(panel) : nullUnit;
    // Limits the side only for the lookup below and leaves currentSide itself alone: a stored 7
    // would look in force 0, while 1 stays 1.
    const int side = currentSide == 0 || currentSide == 1 ? currentSide : 0;
    selectedFormation = formationAt(side, selectionIndices.selectedFormation);
}
