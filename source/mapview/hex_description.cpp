// The words that describe a hex for the status line, the hover texts and the microview, and the
// formation objective found at a hex.
#include "mapview/hex_description.h"

#include "engine/undo_snapshot.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/hex_marks.h"
#include "model/hex_weather.h"
#include "model/name_tables.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "base/text_helpers.h"
#include "text/game_text.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// Words of the description that the text table holds no slot for.
constexpr const char* kExcludedWord = "excluded";
constexpr const char* kVeryColdWord = "very cold";
constexpr const char* kObjectiveWord = "objective";
constexpr const char* kReentryWord = "reentry";
constexpr const char* kDistanceWord = "distance";

const char* slotText(const char* slot) { return slot != nullptr ? slot : ""; }
const char* featureName(int index) { return slotText(terrainFeatureNames[index]); }

// The description under construction: a 132-byte text as the status line holds it.
class Description {
public:
    Description() { text_[0] = '\0'; }
    bool empty() const { return text_[0] == '\0'; }
    void set(const char* piece) { copyBoundedText(text_, sizeof text_, piece); }
    void append(const char* piece) { appendText(text_, piece); }
    // A piece after a comma, the comma left out at the start of the text.
    void appendItem(const char* piece)
    {
        if (!empty())
            append(",");
        append(piece);
    }
    // The next text formatted from this one; built apart, so the text is never formatted into
    // itself, and cut to the field.
    template <typename... Args>
    void format(const char* pattern, Args... args)
    {
        const std::string next = printfText(pattern, text_, args...);
        copyBoundedText(text_, sizeof text_, next);
    }
    std::string str() const { return text_; }

private:
    char text_[kTextSize];
};

bool isPlayableLand(const HexRef& hex) { return hex.isPlayableHex() && !hex.hexHasWater(); }

// The first present feature of the list, 0 when none.
int firstPresent(const TerrainTile& tile, std::initializer_list<int> features)
{
    for (int feature : features)
        if (tile.has(feature))
            return feature;
    return 0;
}

// Knowledge byte bits of the side to move: spotted is bit 0 or 1, observed bit 2 or 3.
std::uint8_t spottedBit(int side) { return side == 1 ? 0x02 : 0x01; }
std::uint8_t observedBit(int side) { return side == 1 ? 0x08 : 0x04; }

// The scenario is over, fog of war is off or the simple rules hide it: everything is known.
bool everythingKnown()
{
    return scenarioVariables.scenarioIsOver != 0 || gameOptions.option[kOptionFogOfWar] == 0 ||
           advancedRulesAreOff();
}

void describeEditorTerrain(Description& d, const TerrainTile& tile)
{
    for (int feature = kFeatureArid; feature <= kFeatureDeepWater; ++feature)
        if (tile.has(feature))
            d.appendItem(featureName(feature));
}

void describePlayTerrain(Description& d, const HexRef& hex)
{
    if (hex.hexHasDeepWater()) {
        d.set(featureName(kFeatureDeepWater));
        return;
    }
    if (hex.hexHasShallowWater()) {
        d.set(hex.isFrozen() ? slotText(FROZEN_SHALLOW_WATER_STRING) : featureName(kFeatureShallowWater));
        return;
    }
    // Each feature replaces the one before: the last present one names the ground.
    for (int feature = kFeatureArid; feature <= kFeatureFloodedMarsh; ++feature) {
        if (!hex.tile->has(feature))
            continue;
        if (feature == kFeatureMarsh && hexTemperature(hex.column, hex.row) == 0)
            d.set(slotText(FROZEN_MARSH_STRING));
        else
            d.set(featureName(feature));
    }
}

void describeExclusion(Description& d, const TerrainTile& tile, bool editor)
{
    const bool force1 = (tile.turnState & kHexExclusionZone1) != 0;
    const bool force2 = (tile.turnState & kHexExclusionZone2) != 0;
    if (!force1 && !force2)
        return;
    d.appendItem(kExcludedWord);
    if (!editor)
        return;
    if (force1)
        d.format("%s(1)");
    if (force2)
        d.format("%s(2)");
}

void describeEditorFeatures(Description& d, const TerrainTile& tile)
{
    for (int feature = kFeatureCropland; feature <= kLastTerrainFeature; ++feature)
        if (tile.has(feature))
            d.appendItem(featureName(feature));
}

void describeWaterLines(Description& d, const HexRef& hex)
{
    struct WaterLine {
        int feature;
        const char* const* frozenSlot;
        bool frozenByRiverRule;  // river and canal freeze with the ground; the wide ones as water
    };
    static const WaterLine lines[] = {
        {kFeatureSuezCanal, &FROZEN_MAJOR_CANAL_STRING, false},
        {kFeatureCanal, &FROZEN_CANAL_STRING, true},
        {kFeatureSuperRiver, &FROZEN_MAJOR_RIVER_STRING, false},
        {kFeatureRiver, &FROZEN_RIVER_STRING, true},
    };
    for (const WaterLine& line : lines) {
        if (!hex.tile->has(line.feature))
            continue;
        const bool frozen = line.frozenByRiverRule ? hex.isRiverFrozen() : hex.isFrozen();
        d.appendItem(frozen ? slotText(*line.frozenSlot) : featureName(line.feature));
    }
}

void describePlayFeatures(Description& d, const HexRef& hex)
{
    const TerrainTile& tile = *hex.tile;
    const bool playableWater = hex.isPlayableHex() && (tile.has(kFeatureShallowWater) || tile.has(kFeatureDeepWater));
    if (!playableWater) {
        // Of each group only the densest cover is named.
        for (int feature : {firstPresent(tile, {kFeatureJungle, kFeatureLightWoods, kFeatureForest,
                                                kFeatureEvergreenForest}),
                            firstPresent(tile, {kFeatureDenseUrbanRuin, kFeatureUrbanRuin, kFeatureDenseUrban,
                                                kFeatureUrban}),
                            firstPresent(tile, {kFeatureBocage, kFeatureCropland})})
            if (feature != 0)
                d.appendItem(featureName(feature));
        for (int feature = kFeatureRocky; feature <= kFeatureWadi; ++feature)
            if (tile.has(feature))
                d.appendItem(featureName(feature));
        if (hex.isPlayableHex())
            describeWaterLines(d, hex);
    }
    const bool refugees = hexHasRefugeesOnRoad(hex.column, hex.row, currentSide);
    for (int feature = kFeatureRoad; feature <= kFeatureBrokenRail; ++feature) {
        if (!tile.has(feature))
            continue;
        d.appendItem(featureName(feature));
        if (refugees && (feature == kFeatureRoad || feature == kFeatureImprovedRoad))
            d.append(slotText(REFUGEES_STRING));
    }
}

void describeMarks(Description& d, const TerrainTile& tile)
{
    for (int bit = 0; bit < 8; ++bit) {
        if ((tile.conditionFlags & (1u << bit)) == 0)
            continue;
        d.append(",");
        d.append(featureName(kLastTerrainFeature + 1 + bit));
    }
    if ((tile.conditionFlags & kHexSnowy) == 0 && (tile.ownerAndWeather & kHexVeryCold) != 0) {
        d.append(",");
        d.append(kVeryColdWord);
    }
}

void describeObjective(Description& d, const HexRef& hex)
{
    if (isGameInPlay()) {
        if (const int value = hex.hexObjectiveValue(); value != 0)
            d.format("%s,%s(%d)", kObjectiveWord, value);
        return;
    }
    if (programState != kStateDeploymentEditor)
        return;
    if (findObjectiveAtHex(hex.column, hex.row).found())
        d.format("%s,%s(%d)", kObjectiveWord, hex.hexObjectiveValue());
    for (int force = 0; force < 2; ++force) {
        const std::int32_t* point = forceVariables.reconstitutionPoint[force];
        if (point[0] == hex.column && point[1] == hex.row)
            d.format("%s,%s", kReentryWord);
    }
}

bool entrenchmentKnown(const HexRef& hex)
{
    if (!isGameInPlay() || everythingKnown())
        return true;
    const int side = currentSide;
    return (hex.tile->sideMarks & spottedBit(side)) != 0 || (hex.tile->ownerAndWeather & kHexOwnerForce2) == side;
}

const char* knowledgeWord(const TerrainTile& tile)
{
    const int side = currentSide;
    if (everythingKnown() || (tile.sideMarks & spottedBit(side)) != 0)
        return slotText(SPOTTED_STRING);
    if ((tile.sideMarks & (spottedBit(side) | observedBit(side))) != 0)
        return slotText(OBSERVED_STRING);
    return slotText(UNOBSERVED_STRING);
}

}  // namespace

std::string hexDescription(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (!hex.isOnMap())
        return "Off map";
    const TerrainTile& tile = *hex.tile;
    const bool play = isGameInPlay();
    Description d;
    if (play)
        describePlayTerrain(d, hex);
    else
        describeEditorTerrain(d, tile);
    describeExclusion(d, tile, !play);
    if (play)
        describePlayFeatures(d, hex);
    else
        describeEditorFeatures(d, tile);
    if (d.empty())
        d.set(featureName(0));
    describeMarks(d, tile);
    describeObjective(d, hex);
    if (const int entrenchment = hex.hexEntrenchmentLevel(); entrenchment != 0 && entrenchmentKnown(hex))
        d.format("%s,%s:%d%%", slotText(ENTRENCHMENT_STRING), entrenchment);
    if (tile.extraDistance != 0)
        d.format("%s,%s+%d", kDistanceWord, static_cast<int>(tile.extraDistance));
    if (play && isPlayableLand(hex))
        d.format("%s,%s", knowledgeWord(tile));
    return d.str();
}

ObjectiveAtHex findObjectiveAtHex(int column, int row)
{
    // A track with no point set holds only blank points, whose column is off the map: where the
    // undo's watch tells which tracks those are, only the others are read.
    static std::vector<std::uint8_t> lookOver;
    const bool known = column != kOffMap && objectiveTracksToLookOver(lookOver);
    for (int force = 0; force < 2; ++force) {
        const int track = forceVariables.currentTrack[force];
        const bool trackInRange = track >= 0 && track < kObjectiveTracks;
        for (int formation = 0; formation < kFormationsPerForce; ++formation) {
            if (known && trackInRange &&
                lookOver[static_cast<std::size_t>((force * kFormationsPerForce + formation) * kObjectiveTracks + track)] == 0)
                continue;
            const int slot = objectiveIndexAt(&formationTable[force][formation], column, row, force);
            if (slot < kNoObjective)
                return {force, formation, slot};
        }
    }
    return {};
}

bool hexShowsObjective(int column, int row)
{
    const HexRef hex = makeHexRef(column, row);
    if (isGameInPlay())
        return hex.hexObjectiveValue() != 0;
    return programState == kStateDeploymentEditor && findObjectiveAtHex(column, row).found();
}
