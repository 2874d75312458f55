// The formation dialog's list of units: one row per valid unit of the formation's slots.
#include "dialogs/units/formation_dialog.h"

#include "dialogs/unit_dialog_openers.h"
#include "dialogs/units/formation_dialog_actions.h"
#include "dialogs/units/list_dialog_parts.h"
#include "dialogs/units/unit_entry_location.h"
#include "engine/unit_selection.h"
#include "fonts/font_table.h"
#include "model/hex_stacks.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "base/text_conversion.h"
#include "engine/unit_status_commands.h"
#include "model/unit_status_text.h"
#include "model/unit_helpers.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

namespace {

// Builds the scrolling rows of the formation dialog and handles the clicks on them. The row count
// and the row contents both come from a fresh formationListedUnits call, so a row number means a
// position in that list at that moment. buildUnitRow then chooses among four layouts: a unit
// without equipment, a state that shows no deployment, a unit not shown on the map, and the full
// row with a working deployment button. Clicks on a name select the unit and leave the dialog,
// while a deployment click changes the unit and updates the cells of its row in place.
constexpr const char* kDeploymentFixed = "Deployment or mission may not be changed at this time.";

bool isEditorState() { return programState == kStateMapEditor || programState == kStateDeploymentEditor; }
bool showsDeployment() { return isGameInPlay() || isEditorState(); }

// A row cell in the row's colours: silver and marked for the selected unit, gold otherwise.
TextComponent* addRowText(BaseStackPanel& row, const std::string& text, GameFont& font, bool selected, int alignment,
                          int marginX)
{
    auto* cell = row.addChildPanel(new TextComponent(selected ? 2 : 0, font, "Text", text));
    cell->updateTextSize(-1, alignment, -1, -1);
    cell->useAltColour = selected;
    cell->marginX = marginX;
    cell->marginY = 0;
    return cell;
}

WideTextButtonComponent* addRowButton(BaseStackPanel& row, const std::string& caption, bool selected)
{
    auto* button = row.addChildPanel(new WideTextButtonComponent(false, caption, false, "WideTextButton"));
    button->alignment = 7;
    button->frameStyle = 0;
    // The caption colour and the altColour flag both follow the selection, so a selected row's
    // buttons match its text cells.
    button->captionColour = selected ? 2 : 0;
    button->altColour = selected;
    return button;
}

// The full row uses this text twice, when it is built and after a deployment change, so both show
// the same wording and the same cut.
std::string deploymentStatusText(const CUnitType* unit)
{
    return cutUtf8(std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(getUnitStatusDescription(unit)),
                   kStatusTextBytes);
}

// The health tooltip, condition picture and unit symbol of a row.
void addConditionCells(BaseStackPanel& row, const CUnitType* unit)
{
    const std::string health = std::string(UNIT_DISPLAY_HEALTH_HELP_2)
                                   .append(std::to_string(getUnitAverageCondition(unit)))
                                   .append("%");
    row.setToolTipText(health);
    // The condition level is shifted by 3 for the second argument: level 2 passes 5.
    auto* view = row.addChildPanel(new SmallUnitViewNewComponent(7, getUnitConditionLevel(unit) + 3));
    view->setToolTipText(health);
    auto* symbol = row.addChildPanel(new TinyUnitSymbolComponent(unit));
    symbol->marginX = 4;
    symbol->marginY = 0;
    // The icon id is reduced to its remainder by 128 before the name lookup, so 130 looks up the
    // name of 2.
    symbol->setToolTipText(getIconTypeName(unit->iconId % 128));
}

// Button 0 goes to the map; another button goes on to the unit's own dialog. Both ways select the
// unit and close this dialog.
bool unitNameClick(CUnitType* unit, int button)
{
    if (button == 0) {
        // The dialog closes so that the map shows the unit just selected.
        closeDialog();
        selectUnit(unit, true, true);
        return true;
    }
    selectUnit(unit, true, true);
    closeDialog();
    // The dialog opens for selectedUnit, so it follows what selectUnit left selected rather than
    // the clicked pointer.
    openUnitDialog(selectedUnit);
    return true;
}

}  // namespace

// Two limits apply in turn. The joined text is first cut to kStatusTextBytes; if it is still
// longer than kDividedTextLongest, it is cut again to kDividedTextCut and gets three dots. A text
// of exactly kDividedTextLongest bytes stays whole.
std::string dividedUnitText(const CUnitType* unit)
{
    std::string text = cutUtf8(std::string(getUnitStatusText(unit)).append("-").append(listSubunitNames(unit)),
                               kStatusTextBytes);
    if (text.size() > kDividedTextLongest)
        text = cutUtf8(text, kDividedTextCut).append("...");
    return text;
}

FormationUnitStackPanel::FormationUnitStackPanel(FormationRecord* formation, FormationDialogNew* dialog)
    : BaseScrollingStackPanel(0, -1, -1, 0, kFormationDialogRows, true, "unitStack"),
      formation(formation),
      dialog(dialog)
{
    // rowCount and buildRowCells read the formation, so it is set in the initialiser list before
    // the body is built.
    buildListBody(*this);
}

int FormationUnitStackPanel::rowCount() const { return static_cast<int>(formationListedUnits(formation).size()); }

std::shared_ptr<BaseStackPanel> FormationUnitStackPanel::createDataPanel() { return makeRowsPanel(); }

void FormationUnitStackPanel::buildRowCells(BaseStackPanel& rowPanel, int row)
{
    const std::vector<CUnitType*> units = formationListedUnits(formation);
    // The list was fetched anew just above and may be shorter than when the row was counted; a row
    // past its end gets no cells.
    if (row >= 0 && row < static_cast<int>(units.size()))
        buildUnitRow(units[static_cast<std::size_t>(row)], rowPanel);
}

void FormationUnitStackPanel::buildUnitRow(CUnitType* unit, BaseStackPanel& row)
{
    if (!isValidUnit(unit))
        return;
    const bool selected = isSameUnit(unit, selectedUnit);
    // Unit status is looked at only after this test, so a divided unit gets the text with its
    // subunits here only when it has no equipment. The early return leaves these rows without any
    // click action.
    if (!unitHasEquipment(unit)) {
        // Eliminated and divided units keep their row: the name and what became of them.
        addRowText(row, std::string(unitName(unit)), TextButtonFont, selected, 7, 4);
        auto* right = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, kSizeStretch, -1, 0, "rightPanel"));
        if (unitStatus(unit) == kStatusDivided)
            addRowText(*right, dividedUnitText(unit), DialogMediumFont, selected, 8, 0);
        else
            addRowText(*right, getUnitStatusText(unit), TextButtonFont, selected, 7, 0);
        return;
    }

    auto* name = addRowButton(row, std::string(unitName(unit)), selected);
    name->clickAction = [unit](int button, bool*) { return unitNameClick(unit, button); };

    // Outside play and the editors the row ends after the name and a disabled, blank button. The
    // deployment can still be read there, from the button's status text.
    if (!showsDeployment()) {
        auto* status = addRowButton(row, "", selected);
        status->enabled = false;
        status->setToolTipText(kDeploymentFixed);
        status->setToolTipStatus(
            cutUtf8(std::string(CURRENT_DEPLOYMENT_STRING).append(" ").append(getUnitStatusText(unit)), kStatusTextBytes));
        return;
    }

    // The status is a plain text cell here, not a button, since the deployment click below refuses
    // a unit that is not shown on the map.
    if (!isUnitShownOnMap(unit, true)) {
        auto* statusPanel = row.addChildPanel(new StaticStackPanel(true, 7, -1, -1, -1, -1, 0, "statusPanel"));
        addRowText(*statusPanel, getUnitStatusText(unit), TextButtonFont, selected, 8, 0);
        addRowText(row, formatUnitLocationText(unit), TextButtonFont, selected, 7, 8);
        addConditionCells(row, unit);
        addRowText(row, formatUnitStrengthText(unit), EquipmentDialogMediumFont, selected, 7, 0);
        return;
    }

    auto* deployment = addRowButton(row, getUnitStatusText(unit), selected);
    deployment->setToolTipText(UNIT_DEPLOYMENT_HELP);
    deployment->setToolTipStatus(deploymentStatusText(unit));
    // In the editor states the location is a button handed to makeUnitLocationButton; in play it
    // is text.
    if (isEditorState()) {
        makeUnitLocationButton(*addRowButton(row, formatUnitLocationText(unit), selected), unit);
    } else {
        addRowText(row, formatUnitLocationText(unit), TextButtonFont, selected, 7, 8);
    }
    addConditionCells(row, unit);
    auto* strength = addRowText(row, formatUnitStrengthText(unit), TextButtonFont, selected, 7, 0);
    // The map test is repeated at the click because the unit may have left the map since the row
    // was built, and it stands first so that the command is not run for such a unit. When either
    // test fails the row keeps its texts. After a change the strength, status text and caption are
    // read again from the unit, then the dialog is refreshed. The captured cell pointers need the
    // row to be still in place.
    deployment->clickAction = [unit, deployment, strength](int, bool*) {
        if (!isUnitShownOnMap(unit, true) || !changeUnitStatusCommand(unit))
            return false;
        strength->setText(formatUnitStrengthText(unit));
        deployment->setToolTipStatus(deploymentStatusText(unit));
        deployment->caption = getUnitStatusText(unit);
        refreshTopDialog();
        return false;
    };
}
