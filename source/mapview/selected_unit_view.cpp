// The map view following the selected unit.
#include "mapview/selected_unit_view.h"

#include "engine/formation_navigation.h"
#include "engine/move_preview.h"
#include "graphics/map_zoom.h"
#include "graphics/view_metrics.h"
#include "mapview/map_options.h"
#include "mapview/map_redraws.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/objective_tracks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/unit_table.h"

#include <algorithm>
#include <limits>
#include <utility>

// The answer tells whether the view moved, not whether a unit is selected: a unit already wholly
// visible gives false, just as an absent one does.
bool centerOnSelectedUnit()
{
    const CUnitType* unit = selectedUnit;
    if (!isPresentUnit(unit, true) || isHexWhollyVisible(unit->column, unit->row))
        return false;
    centerMapOnHex(unit->column, unit->row);
    return true;
}

void moveCursorToSelectedUnit()
{
    const CUnitType* unit = selectedUnit;
    if (isPresentUnit(unit, true))
        setCursorHex(unit->column, unit->row, true);
}

namespace {

// Column decides first, then row, so (3, 9) comes before (4, 1). Equal hexes end up side by side,
// which sortEachOnce relies on.
bool hexBefore(const MapHex& a, const MapHex& b)
{
    return a.column != b.column ? a.column < b.column : a.row < b.row;
}

void sortEachOnce(std::vector<MapHex>& hexes)
{
    std::sort(hexes.begin(), hexes.end(), hexBefore);
    // unique drops only neighbouring duplicates, so the sort has to come first.
    hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
}

}  // namespace

namespace {

// The marked hexes, only those `keep` allows; nothing once more than `most` differ.
template <typename Keep>
std::optional<std::vector<MapHex>> markedHexes(std::size_t most, Keep keep)
{
    std::vector<MapHex> hexes;
    // Folded every time the list doubles, so a large highlighted formation gives up after a few
    // hundred units instead of sorting all of them.
    std::size_t foldAt = 256;
    // Once set, add ignores further hexes, the unit loop stops and the answer is nullopt.
    bool tooMany = false;
    const auto add = [&](int column, int row) {
        if (tooMany || !isOnMap(column, row) || !keep(column, row))
            return;
        hexes.push_back(MapHex{column, row});
        // With `most` at 48, 256 entries folding to 40 hexes go on, and the next fold comes at 256
        // again; folding to 60 gives up. Without a limit, 200 different hexes move the next fold
        // to 400.
        if (hexes.size() >= foldAt) {
            sortEachOnce(hexes);
            tooMany = hexes.size() > most;
            foldAt = 2 * std::max<std::size_t>(hexes.size(), 128);
        }
    };
    if (isUnitInTable(selectedUnit))
        add(selectedUnit->column, selectedUnit->row);
    const FormationRecord* formation = selectedFormation;
    // The highlight goes by the formation's number alone, so the other force's formation of the
    // same number shows it too.
    if (mapOptions.formationHighlight == 1 && formation != nullptr) {
        // A number of kFormationsPerForce or more skips the whole scan, as the loop condition
        // tests it too.
        const int number = formationIndex(formation);
        // The number table first: a click reads it for every unit of both forces twice.
        for (int i = 0; i < kUnitCount && number < kFormationsPerForce && !tooMany; ++i)
            if (unitFormationIndex[i] == number && isUnitOnMap(unitAt(i)))
                add(unitAt(i)->column, unitAt(i)->row);
    }
    for (const PreviewMark& mark : pathPreviewMarks())
        add(mark.column, mark.row);
    const PreviewTarget target = pathPreviewTarget();
    add(target.column, target.row);
    if ((programState == kStateDeploymentEditor || programState == kStateMovePlanning) && formation != nullptr)
        if (const Objective* track = currentObjectiveTrack(currentSide, formation))
            for (int n = 0; n < kObjectivesPerTrack; ++n)
                add(track[n].column, track[n].row);
    // Entries added since the last fold may still repeat, so the limit is tested only after this
    // one: 60 entries on 30 hexes pass a limit of 48.
    sortEachOnce(hexes);
    if (tooMany || hexes.size() > most)
        return std::nullopt;
    return hexes;
}

}  // namespace

std::vector<MapHex> selectionMarkedHexes()
{
    // No list can outgrow the largest size_t, so the optional always holds a value here.
    return *markedHexes(std::numeric_limits<std::size_t>::max(), [](int, int) { return true; });
}

std::optional<std::vector<MapHex>> selectionMarkedHexesInView(std::size_t most)
{
    return markedHexes(most, hexInRedrawView);
}

namespace {

// More hexes than this changing in one step are drawn faster by a full pass.
constexpr std::size_t kMostHexesRedrawnAlone = 48;

}  // namespace

SelectionRedraw::ViewStanding SelectionRedraw::ViewStanding::now()
{
    // The values follow the order in which ViewStanding declares its fields.
    return ViewStanding{mapScrollOrigin, mapPixelOffset, mapBufferRect, zoomOffset,
                        mapZoom,         mapViewMode(),  currentSide,   programState};
}

// A field added to ViewStanding must be compared here as well, or finish would miss its change.
bool SelectionRedraw::ViewStanding::operator==(const ViewStanding& o) const
{
    return origin == o.origin && pixelOffset.x == o.pixelOffset.x && pixelOffset.y == o.pixelOffset.y &&
           buffer.x == o.buffer.x && buffer.y == o.buffer.y && buffer.width == o.buffer.width &&
           buffer.height == o.buffer.height && zoomShift.x == o.zoomShift.x && zoomShift.y == o.zoomShift.y &&
           zoom == o.zoom && view == o.view && side == o.side && state == o.state;
}

// Must be built before the selection changes: standing_ and the marked hexes are taken here as the
// state to compare with. `alsoChanged` stays in before_ without counting towards the limit yet.
SelectionRedraw::SelectionRedraw(std::vector<MapHex> alsoChanged) : before_(std::move(alsoChanged))
{
    const std::optional<std::vector<MapHex>> marked = selectionMarkedHexesInView(kMostHexesRedrawnAlone);
    if (marked)
        before_.insert(before_.end(), marked->begin(), marked->end());
    else
        tooMany_ = true;
}

void SelectionRedraw::finish()
{
    // Asked before the reset below, while the hold is still in place.
    const bool moreAsked = HeldMapRedraws::moreThanUnitHexesAsked();
    // Released before drawing, so that the redraws below are not held themselves.
    held_.reset();
    const bool overlays = mapView.formationLineMode != 0 || mapView.rangeRingMode != 0;
    if (!tooMany_ && !moreAsked && !overlays && !isView3d(mapViewMode()) && standing_ == ViewStanding::now()) {
        if (std::optional<std::vector<MapHex>> hexes = selectionMarkedHexesInView(kMostHexesRedrawnAlone)) {
            // Hexes that lost their marks need drawing as much as those that gained them. 40
            // before and 30 after may make 70 different hexes, so the limit is passed on again
            // with the joined list.
            hexes->insert(hexes->end(), before_.begin(), before_.end());
            sortEachOnce(*hexes);
            if (redrawHexesInView(*hexes, kMostHexesRedrawnAlone))
                return;
        }
    }
    // Reached when a condition above fails, the marked hexes are too many, or redrawHexesInView
    // answers false.
    redrawMap(kRedrawAll);
}
