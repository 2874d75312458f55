// A copy of the whole game state taken before a load.
#include "files/game_state_backup.h"

#include <cstring>

#include "files/game_file_layout.h"
#include "files/scenario_file.h"
#include "model/formation_table.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/region_labels.h"
#include "model/scenario_state.h"

namespace {

template <typename T>
std::span<std::uint8_t> bytesOf(T& object)
{
    return {reinterpret_cast<std::uint8_t*>(&object), sizeof(T)};
}

}  // namespace

GameStateBackup::GameStateBackup()
{
    for (const GameFileField& field : gameFileFields()) {
        if (field.memory != nullptr) {
            regions_.push_back(field.memory());
        }
    }
    // What the load changes besides the stored fields.
    regions_.push_back(bytesOf(scenarioFile));
    regions_.push_back(bytesOf(designerRulePresets));
    regions_.push_back(bytesOf(forceVariables));
    regions_.push_back(bytesOf(scenarioVariables));
    regions_.push_back(bytesOf(aiThresholds));
    regions_.push_back(bytesOf(advancedRulesOff));
    regions_.push_back(bytesOf(rndAltState));
    regions_.push_back(bytesOf(unitFormationIndex));
    regions_.push_back(bytesOf(selectionIndices));
    regions_.push_back(bytesOf(turnReportCounts));
    // The labels of the open game's map come back with it, cheaper than labelling it again.
    regions_.push_back(bytesOf(regionLabels));
    std::size_t total = 0;
    for (const auto& region : regions_) {
        total += region.size();
    }
    bytes_.resize(total);
    std::size_t at = 0;
    for (const auto& region : regions_) {
        std::memcpy(bytes_.data() + at, region.data(), region.size());
        at += region.size();
    }
    // The reports are moved, not copied: the load empties the lists first in any case.
    for (int list = 0; list < kTurnReportLists; ++list) {
        reports_[list] = std::move(turnReportLists[list]);
        turnReportLists[list].clear();
    }
    pointers_[0] = selectedUnit;
    pointers_[1] = selectedFormation;
    pointers_[2] = unitPanelUnit;
}

void GameStateBackup::restore()
{
    std::size_t at = 0;
    for (const auto& region : regions_) {
        std::memcpy(region.data(), bytes_.data() + at, region.size());
        at += region.size();
    }
    for (int list = 0; list < kTurnReportLists; ++list) {
        turnReportLists[list].swap(reports_[list]);
    }
    selectedUnit = static_cast<CUnitType*>(pointers_[0]);
    selectedFormation = static_cast<FormationRecord*>(pointers_[1]);
    unitPanelUnit = static_cast<CUnitType*>(pointers_[2]);
}
