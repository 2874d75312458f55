// The dialog catalogue: the 75 root names by id and every dialog class with its id and settings.
#include "ui/dialog_catalogue.h"

#include <algorithm>

// Ids 4, 41, 43, 44, 47, 48, 49 and 58 belong to no class; their names keep the later ids in line.
const std::array<std::string_view, kDialogIdCount> dialogNameTable = {
    "AboutDialog", "AirDialog", "AirUnitsDialog", "AlertDialog", "AllBattlesDialog",
    "AllFormationsDialog", "AllPlannedCombats", "AllUnitsDialog", "BigMicroviewDialog", "ButtonsDialog",
    "ButtonsElementsDialog", "CalendarDialog", "ColorSelectDialog", "CombatDialogNew", "CombatReportDialog",
    "CombatReportChartDialog", "CombatChartLegend", "CounterValuesEditor", "D3ImageSelectDialog",
    "DBRColorsEditor", "DiplomacyDialog", "DirectoryChangeDialog", "DesignerGameOptionPreferenceDialog",
    "EnvironmentEditor", "EquipmentDialog", "EquipmentEditorDialog", "EventsDialog", "FlagSelectDialog",
    "FormationDialog", "FontsEditor", "FontEditor", "GameOptionDialog", "GameSelectDescription",
    "GameSelectDialogNew", "GameVictory", "IconSelectDialog", "InitDialog", "MapStackStackPanel",
    "MapPanelUnitViewNew", "MicroviewDialog", "NewsDialog", "PasswordDialog", "PBEMAlertDialog",
    "PBEMChallengeListDialogMine", "PBEMChallengeListDialogTheirs", "PBEMCreateLoginDialog", "PBEMDataEditor",
    "PBEMGameListDialogMine", "PBEMGameListDialogTheirs", "PBEMGameListDialogFinished", "PBEMLoginDialog",
    "PlayerOptionDialog", "PlayerOptionDialog2", "PromptForInput", "PropertiesDialog",
    "ReinforcementsExpected", "ReinforcementsRecent", "Replacements", "RoundsLeftDialog", "WarfareDialog",
    "SituationBriefingDialog", "SituationBriefingDialog2", "SituationBriefingDialog3", "StatusLineDialog",
    "StartDialog", "SizeSelectDialog", "StackDialog", "StrategicOptionDialog", "TypeIconSelectDialog",
    "UnitDialog", "UnitInfoDialog", "UnitReplacementDialog", "UnitViewDialog", "VCRDialog", "WeatherDialog",
};

namespace {

// The pointer target of the map-side panels and the screens that stand in for them.
constexpr int kPanelPointerTarget = 2012;

// The common settings, changed by the few fields a class differs in.
struct S {
    // Starts with the defaults of DialogSettings. The setters return the same object by reference,
    // so they chain within one expression, and the closing `.s` is copied into the table entry
    // while the temporary still lives.
    DialogSettings s;
    // applyClassSettings passes this value on only for entries without the R bit; with R the
    // dialog keeps what its creator set.
    constexpr S& noRestore() { s.restorePointerOnClose = false; return *this; }
    // handleDialogMessage swallows mouse moves and clicks for a visible modal dialog even when
    // they fall outside it. A panel that stays beside the map must therefore not be modal, or the
    // map would get none of them.
    constexpr S& nonModal() { s.modal = false; return *this; }
    constexpr S& refresh() { s.refreshPanelsOnClose = true; return *this; }
    constexpr S& recentre() { s.recentreOnClose = true; return *this; }
    constexpr S& atUnit() { s.anchorAtSelectedUnit = true; return *this; }
    constexpr S& target(int id) { s.pointerTargetId = id; return *this; }
    constexpr S& mode(int m) { s.placementMode = m; return *this; }
    // Without draggable, a press on the frame starts no drag in buttonDown, so the dialog stays
    // where it was placed.
    constexpr S& fixed() { s.draggable = false; return *this; }
    // A map-side panel: not modal, the pointer left alone, placed by `m`.
    constexpr S& panel(int m) { return nonModal().noRestore().target(kPanelPointerTarget).mode(m); }
};

// The unchanged defaults, for classes that differ in nothing; returned by value, so each entry
// owns its copy.
constexpr DialogSettings common() { return S{}.s; }

// Short names for the last table column. The bits are joined with `|`: R | T makes
// applyClassSettings leave both pointer fields as the creator set them.
constexpr unsigned R = kCallerRestorePointer;
constexpr unsigned T = kCallerPointerTarget;
// Marks the anchor hex as the creator's. applyClassSettings writes no anchor hex, so this bit
// masks nothing there.
constexpr unsigned A = kCallerAnchorHex;

// Each row holds the class name, id, settings, whether the close square stays, and the creator's
// bits. Class names are unique but ids are not: 6, 10, 34 and 50 each serve two classes. A class
// name may also differ from the root name of its id: AirUnitsDialogNew has id 2, whose root is
// AirUnitsDialog. A new row needs an id below kDialogIdCount, or dialogName returns an empty name
// for it.
const DialogClassEntry kClasses[] = {
    {"AboutDialog", 0, S{}.fixed().s, false, kCallerNone},
    {"AirDialog", 1, common(), false, kCallerNone},
    {"AirUnitsDialogNew", 2, S{}.refresh().s, false, R | T},
    {"AlertDialog", 3, common(), false, kCallerNone},
    {"AllFormations", 5, S{}.refresh().atUnit().s, false, R | T},
    {"AllPlannedCombats", 6, S{}.refresh().recentre().s, false, R | T | A},
    {"AllBattlesDialog", 6, S{}.refresh().recentre().s, false, R | T | A},
    {"CAllUnitsDialogNew", 7, S{}.refresh().s, false, R | T},
    // A microview panel that its constructor makes modal again.
    {"BigMapPanelMicroview", 8, S{}.noRestore().target(kPanelPointerTarget).s, false, kCallerNone},
    {"MapPanelButtons", 9, S{}.panel(3).s, false, kCallerNone},
    {"MapPanelButtonsElements", 10, S{}.panel(2).s, false, kCallerNone},
    {"MapPanelButtonsElementsMain", 10, S{}.panel(2).s, false, kCallerNone},
    {"CalendarDialog", 11, common(), false, kCallerNone},
    {"ColorSelectDialog", 12, common(), true, kCallerNone},
    {"CombatDialogNew", 13, S{}.refresh().recentre().s, false, T},
    {"CombatReportDialog", 14, S{}.refresh().recentre().s, false, R | T | A},
    {"CombatReportChartDialog", 15, S{}.refresh().recentre().atUnit().s, false, R | T},
    {"CombatChartLegend", 16, S{}.refresh().target(1401).s, false, kCallerNone},
    {"CounterValuesEditor", 17, S{}.refresh().s, false, kCallerNone},
    {"D3ImageSelectDialog", 18, S{}.refresh().s, false, kCallerNone},
    {"DBRColorsEditor", 19, S{}.refresh().s, false, kCallerNone},
    {"DiplomacyDialog", 20, common(), false, R | T},
    {"DirectoryChangeDialog", 21, S{}.refresh().atUnit().s, false, R | T},
    {"DesignerGameOptionPresetDialog", 22, S{}.noRestore().refresh().s, false, kCallerNone},
    {"EnvironmentEditor", 23, S{}.noRestore().target(kPanelPointerTarget).s, false, kCallerNone},
    {"EquipmentDialog", 24, common(), false, kCallerNone},
    {"EquipmentEditorDialog", 25, S{}.refresh().s, false, kCallerNone},
    {"EventsDialogNew", 26, common(), false, R},
    {"FlagSelectDialog", 27, common(), true, kCallerNone},
    {"FormationDialogNew", 28, S{}.refresh().atUnit().s, false, R | T},
    {"FontsEditor", 29, S{}.refresh().s, false, kCallerNone},
    {"FontEditor", 30, S{}.refresh().s, false, kCallerNone},
    {"GameOptionDialog", 31, S{}.refresh().s, false, R},
    {"GameDescription", 32, common(), false, R},
    {"GameSelectDialogNew", 33, common(), false, R | T},
    {"GameVictory", 34, common(), false, kCallerNone},
    {"VersionWarning", 34, common(), false, kCallerNone},
    {"IconSelectDialog", 35, common(), true, kCallerNone},
    {"InitDialogNew", 36, S{}.noRestore().target(kPanelPointerTarget).fixed().s, false, kCallerNone},
    {"MapPanelStackPanel", 37, S{}.panel(3).s, false, kCallerNone},
    {"MapPanelUnitViewNew", 38, S{}.panel(3).s, false, kCallerNone},
    {"MapPanelMicroview", 39, S{}.panel(1).s, false, kCallerNone},
    {"NewsDialogNew", 40, common(), false, R},
    {"PBEMAlertDialog", 42, common(), false, kCallerNone},
    {"PBEMCreateLoginDialog", 45, common(), false, kCallerNone},
    {"PBEMDataEditor", 46, S{}.refresh().s, false, kCallerNone},
    {"PBEMLoginDialog", 50, common(), false, kCallerNone},
    {"PasswordDialog", 50, common(), false, kCallerNone},
    {"PlayerOptionDialog", 51, S{}.noRestore().refresh().s, false, R | T},
    {"PlayerOptionDialog2", 52, S{}.refresh().s, false, R | T},
    {"PromptForInput", 53, common(), false, kCallerNone},
    {"PropertiesDialog", 54, common(), false, kCallerNone},
    {"ReinforcementsExpectedDialogNew", 55, common(), false, R},
    {"ReinforcementsRecentDialogNew", 56, S{}.refresh().s, false, R},
    {"ReplacementsDialog", 57, common(), false, R | T},
    {"MapPanelWarfare", 59, S{}.panel(3).s, false, kCallerNone},
    {"SituationBriefingDialog", 60, common(), false, T},
    {"SituationBriefingDialog2", 61, common(), false, T},
    {"SituationBriefingDialog3", 62, common(), false, T},
    {"MapPanelStatusLine", 63, S{}.panel(4).s, false, kCallerNone},
    {"StartDialog", 64, S{}.nonModal().noRestore().target(kPanelPointerTarget).fixed().s, false, kCallerNone},
    {"SizeSelectDialog", 65, common(), true, kCallerNone},
    {"StackDialogNew", 66, S{}.refresh().atUnit().s, false, kCallerNone},
    {"StrategicOptionDialogNew", 67, S{}.refresh().s, false, R},
    {"TypeIconSelectDialog", 68, common(), true, kCallerNone},
    {"UnitDialogNew", 69, S{}.refresh().recentre().atUnit().s, false, R | T},
    {"MapPanelUnitInfo", 70, S{}.panel(5).s, false, kCallerNone},
    {"UnitReplacementDialog", 71, S{}.refresh().s, false, R | T},
    {"OldMapPanelUnitView", 72, S{}.panel(2).s, false, kCallerNone},
    {"VCRDialog", 73, S{}.noRestore().target(kPanelPointerTarget).s, false, kCallerNone},
    {"WeatherDialog", 74, common(), false, kCallerNone},
};

}  // namespace

std::string_view dialogName(int id)
{
    // Both bounds are tested before the cast, since a negative id would turn into a huge index.
    // Ids without a class still have a name: 4 gives AllBattlesDialog. The view points at a string
    // literal and stays valid for the whole run.
    return id >= 0 && id < kDialogIdCount ? dialogNameTable[static_cast<std::size_t>(id)] : std::string_view{};
}

// A view of the static table in its written order; nothing is copied, and callers cannot change
// the entries.
std::span<const DialogClassEntry> dialogClasses() { return kClasses; }

// An exact, case-sensitive search by class name, not by root name: "AirUnitsDialogNew" is found,
// "AirUnitsDialog" is not. The result points into the static table, so the caller must not free
// it.
const DialogClassEntry* dialogClass(std::string_view className)
{
    const auto it = std::ranges::find(kClasses, className, &DialogClassEntry::className);
    // The end iterator must not be dereferenced, so a failed search becomes null before a pointer
    // is taken.
    return it != std::end(kClasses) ? &*it : nullptr;
}

// The id does not lead back to the class, because some are shared: PasswordDialog and
// PBEMLoginDialog both give 50. For AllBattlesDialog it gives 6, whose root name is
// AllPlannedCombats. The -1 of an unknown class can be passed on to dialogName, which answers with
// an empty name.
int dialogIdOfClass(std::string_view className)
{
    const DialogClassEntry* entry = dialogClass(className);
    return entry != nullptr ? entry->id : -1;
}

// Copies an entry into an existing dialog. Apart from the two pointer fields, whatever the dialog
// held in the fields written here is lost, so a class that wants another value must set it after
// this call.
void applyClassSettings(BaseDialog& dialog, const DialogClassEntry& entry)
{
    const DialogSettings& s = entry.settings;
    // A clear bit means the table decides. AboutDialog takes both pointer fields from its row;
    // EventsDialogNew, with R alone, keeps its own restore flag but takes the target;
    // CombatDialogNew, with T alone, does the reverse.
    if ((entry.fromCaller & kCallerRestorePointer) == 0)
        dialog.restorePointerOnClose = s.restorePointerOnClose;
    if ((entry.fromCaller & kCallerPointerTarget) == 0)
        dialog.pointerTargetId = s.pointerTargetId;
    // From here on the fields have no caller bit and are written unconditionally.
    dialog.modal = s.modal;
    dialog.refreshPanelsOnClose = s.refreshPanelsOnClose;
    dialog.recentreOnClose = s.recentreOnClose;
    dialog.placementMode = s.placementMode;
    dialog.draggable = s.draggable;
    // buttonUp tests this flag before it looks for a click on the square, so without it a click
    // there closes nothing.
    dialog.showCloseBox = entry.keepsCloseBox;
}
