// The formation dialog's panels and buttons.
#include "dialogs/units/formation_dialog.h"

#include "dialogs/units/all_units_dialog.h"
#include "dialogs/units/formation_dialog_actions.h"
#include "dialogs/units/formation_list.h"
#include "dialogs/units/list_dialog_parts.h"
#include "engine/formation_navigation.h"
#include "engine/turn_sequence.h"
#include "fonts/font_table.h"
#include "graphics/map_geometry.h"
#include "graphics/presentation.h"
#include "mapview/selected_unit_view.h"
#include "model/formation_figures.h"
#include "model/formation_table.h"
#include "model/hex_map.h"
#include "model/play_state.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_component.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

namespace {

// The three ids let updateInfoTexts find these texts again through the root panel. Fixed labels
// are added with id -1 instead, so a text that has to change in place needs an id of its own,
// different from -1 and from the other two.
constexpr int kStatusTextId = -10;
constexpr int kSupportScopeTextId = -11;
constexpr int kCharacteristicsTextId = -12;
// The all-units list opened from here puts the pointer on no button of its own.
constexpr int kForceListPointerTarget = 900;
constexpr int kExitLetterKey = 'F';
constexpr int kDividerWidth = 320;
constexpr int kDividerHeight = 10;

// Both editors count alike here. This test decides whether the name and the support scope are
// buttons or plain text, and whether the row ends with the editing buttons.
bool isEditorState() { return programState == kStateMapEditor || programState == kStateDeploymentEditor; }

StaticStackPanel* addPanel(BaseStackPanel& parent, bool horizontal, int alignment, int width, int height, int style,
                           const char* name)
{
    return parent.addChildPanel(new StaticStackPanel(horizontal, alignment, -1, -1, width, height, style, name));
}

// The id is attached by updateTextSize, not by the constructor. Pass -1 for a label that is never
// looked up later.
TextComponent* addText(BaseStackPanel& parent, GameFont& font, int colourMode, int id, int alignment,
                       const std::string& text)
{
    auto* component = parent.addChildPanel(new TextComponent(colourMode, font, "Text", text));
    component->updateTextSize(id, alignment, -1, -1);
    return component;
}

WideTextButtonComponent* addCaptionButton(BaseStackPanel& parent, const std::string& caption, const char* name,
                                          int alignment)
{
    auto* button = parent.addChildPanel(new WideTextButtonComponent(false, caption, false, name));
    button->alignment = alignment;
    button->frameStyle = 0;
    button->textAlignX = 1;
    return button;
}

// The dialog's anchor, the formation's centre, on the map but not wholly in view: the dialog
// centres the view on it as it opens.
bool centreOutsideView(const FormationRecord* formation)
{
    // The order matters: visibility is asked only for a centre that is on the map. A centre off
    // the map gives false, so stepFormation then treats the view as staying where it is.
    const FormationCentre centre = formationAverages(formation);
    return isOnMap(centre.column, centre.row) && !isHexWhollyVisible(centre.column, centre.row);
}

// Orders that wait for an activation turn, and Manual: the computer does not move them.
bool waitsOrManual(int orders) { return isHeldOrders(orders) || orders == kOrdersManual; }

}  // namespace

// One dialog serves one formation for its whole life: it keeps the pointer, and the anchor is
// worked out once from the averaged centre. Going to another formation means a new dialog, as
// stepFormation and switchEditedSide do. The panels are not made here but in buildPanels, and the
// build methods return at once while their panel is still null.
FormationDialogNew::FormationDialogNew(FormationRecord* formation, bool restorePointerOnClose, int pointerTargetId)
    : BaseDialog({.restorePointerOnClose = restorePointerOnClose,
                  .refreshPanelsOnClose = true,
                  .anchorAtSelectedUnit = true,
                  .pointerTargetId = pointerTargetId}),
      formation(formation)
{
    showCloseBox = false;
    const FormationCentre centre = formationAverages(formation);
    anchorColumn = centre.column;
    anchorRow = centre.row;
}

void FormationDialogNew::buildPanels()
{
    // A second call changes nothing. Later changes go through rebuild, which refills the title,
    // top and bottom panels in place, so their order under the root stays as set here.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "FormationDialog");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    // Each holder panel is attached and stored before its build method runs, because that method
    // fills the stored member and does nothing when it is null.
    titlePanel = root->addChildPanel(std::make_shared<StaticStackPanel>(false, 1, -1, -1, kSizeStretch, -1, 0, "titlePanel"));
    titlePanel->marginX = 4;
    buildTitlePanel();
    topPanel = root->addChildPanel(std::make_shared<StaticStackPanel>(true, 1, -1, -1, kSizeStretch, -1, 0, "topPanel"));
    topPanel->marginX = 4;
    buildSummaryPanel();
    unitList = addListNest(*root, 4)->addChildPanel(new FormationUnitStackPanel(formation, this));
    bottomPanel = root->addChildPanel(std::make_shared<StaticStackPanel>(false, 1, -1, -1, kSizeStretch, -1, 0, "bottomPanel"));
    buildBottomPanel();
}

// The unit list is left as it is; only the three panels around it are refilled. Nothing is drawn
// here, so each click action that calls this follows it with refreshTopDialog.
void FormationDialogNew::rebuild()
{
    buildTitlePanel();
    buildSummaryPanel();
    buildBottomPanel();
}

void FormationDialogNew::buildTitlePanel()
{
    if (titlePanel == nullptr)
        return;
    // Emptying comes first so that a rebuild does not add a second set of components below the old
    // one. The input focus is then given up, since the component holding it may have been among
    // those removed. The summary and bottom panels follow the same order.
    titlePanel->children.clear();
    releaseInputFocus();
    // Outside the editors the name is only part of the title and the method ends here. In the
    // editors the name becomes a button that renames the formation, so it needs the separate title
    // and divider built below.
    if (!isEditorState()) {
        addTitlePanel(*addPanel(*titlePanel, true, 1, -1, -1, 0, "innerPanel"), currentSide,
                      formationNameText(formation), FORMATION_REPORT_STRING);
        return;
    }
    titlePanel->addChildPanel(new TitleComponent(2, TitleFont, "Title", FORMATION_REPORT_STRING))->alignment = 1;
    auto* divider = titlePanel->addChildPanel(new SubTitleFixedDividerComponent());
    divider->marginX = 0;
    divider->marginY = 8;
    auto* name = addCaptionButton(*titlePanel, std::string(formationName(formation)), "WideTextButton", 1);
    name->setToolTipText(NAME_HELP);
    name->setToolTipStatus(formationNameText(formation));
    name->clickAction = [this](int, bool*) {
        renameFormation(formation);
        rebuild();
        refreshTopDialog();
        return true;
    };
}

// Builds the status text, and under the advanced rules also the support scope and the
// characteristics. The scope is a text with an id in play but a button without one in the editors,
// which is why its click refills this whole panel and does not rely on updateInfoTexts.
void FormationDialogNew::buildSummaryPanel()
{
    if (topPanel == nullptr)
        return;
    topPanel->children.clear();
    releaseInputFocus();
    auto* summary = addPanel(*topPanel, false, 7, kSizeStretch, -1, 2, "summaryPanel");
    addText(*summary, DialogMediumFont, 0, kStatusTextId, 0, formationStatusText(formation));
    // Under the simplified rules there is no supply and no support to show.
    if (advancedRulesAreOff())
        return;

    auto* support = addPanel(*summary, false, 1, -1, -1, 0, "supportPanel");
    auto* inner = addPanel(*support, true, 1, -1, -1, 0, "innerPanel");
    auto* label = addText(*inner, DialogMediumFont, 0, -1, 7, SUPPORT_SCOPE_STRING);
    label->marginX = 4;
    label->marginY = 0;
    if (isEditorState()) {
        auto* scope = addCaptionButton(*inner, formationSupportScopeText(formation), "WideTextButton", 3);
        scope->clickAction = [this](int, bool*) {
            stepFormationSupportScope(formation);
            buildSummaryPanel();
            refreshTopDialog();
            return true;
        };
    } else {
        addText(*inner, DialogMediumFont, 0, kSupportScopeTextId, 3, formationSupportScopeText(formation));
    }
    addText(*summary, DialogMediumFont, 0, kCharacteristicsTextId, 0, formationCharacteristicsText(formation));
}

// Renews the texts in place without emptying a panel, so the buttons stay the same objects. It
// suits changes that cannot alter which controls are shown, such as emphasis, proficiency and
// supply; a change of orders needs rebuild.
void FormationDialogNew::updateInfoTexts()
{
    if (root == nullptr)
        return;
    root->setTextById(kStatusTextId, formationStatusText(formation));
    root->setTextById(kSupportScopeTextId, formationSupportScopeText(formation));
    root->setTextById(kCharacteristicsTextId, formationCharacteristicsText(formation));
}

void FormationDialogNew::buildBottomPanel()
{
    if (bottomPanel == nullptr)
        return;
    bottomPanel->children.clear();
    releaseInputFocus();
    auto* outer = addPanel(*bottomPanel, false, 1, -1, -1, 0, "buttonpanel");
    auto* columns = addPanel(*outer, true, 1, kSizeStretch, -1, 0, "buttonpanel");
    // Three empty stretching panels, before, between and after the two columns, take up the spare
    // width, so orders and emphasis stand spread across the dialog and not pushed to one side.
    addPanel(*columns, false, 7, kSizeStretch, kSizeStretch, 0, "leftPanel");
    buildOrdersPanel(*addPanel(*columns, false, 7, -1, kSizeStretch, 0, "leftPanel"));
    addPanel(*columns, false, 7, kSizeStretch, kSizeStretch, 0, "leftPanel");
    buildEmphasisPanel(*addPanel(*columns, true, 7, -1, kSizeStretch, 0, "rightPanel"));
    addPanel(*columns, false, 7, kSizeStretch, kSizeStretch, 0, "leftPanel");

    auto* divider = bottomPanel->addChildPanel(new BottomFixedDividerComponent(1));
    divider->setPreferredSize(kDividerWidth, kDividerHeight);
    divider->alignment = 1;
    divider->marginX = 0;
    divider->marginY = 4;
    auto* buttons = addPanel(*bottomPanel, true, 1, -1, kSizeStretch, 0, "buttonPanel");
    buttons->marginX = 16;
    buttons->marginY = 0;
    buildButtonRow(*buttons);
}

void FormationDialogNew::buildOrdersPanel(BaseStackPanel& panel)
{
    // In any other program state the column stays empty, but its panel still exists, so the layout
    // around it is unchanged.
    if (programState != kStatePlay && programState != kStateMovePlanning && !isEditorState())
        return;
    const int orders = formationOrders(formation);
    auto* column = addPanel(panel, false, 3, -1, -1, 2, "leftPanel");
    // While a formation in play waits for its activation, the player sees when it activates and
    // what its orders are, but gets no button to change them. Manual orders do not count as held
    // here, so such a formation keeps its orders button in play.
    if (isGameInPlay() && isHeldOrders(orders)) {
        addText(*column, DialogMediumFont, 2, -1, 1, formationActivationText(formation));
        addText(*column, DialogMediumFont, 2, -1, 0, formationOrdersText(formation));
        return;
    }
    // The editors offer the activation button for held orders and for Manual alike. A Manual
    // formation therefore shows an activation button in an editor, but the plain orders label
    // above its orders button in play.
    if (isEditorState() && waitsOrManual(orders)) {
        auto* activation = addCaptionButton(*column, formationActivationText(formation), "ActivationButton", 1);
        activation->setToolTipText(FORMATION_ACTIVATION_HELP);
        activation->setToolTipStatus(formationActivationStatusText(formation));
        activation->clickAction = [this](int, bool*) {
            promptFormationActivation(formation);
            rebuild();
            refreshTopDialog();
            return false;
        };
    } else {
        addText(*column, TextButtonFont, 0, -1, 1, ORDERS_STRING);
    }
    auto* ordersButton = addCaptionButton(*column, formationOrdersText(formation), "OrdersButton", 1);
    ordersButton->setToolTipText(FORMATION_ORDERS_HELP);
    ordersButton->setToolTipStatus(formationOrdersStatusText(formation));
    // The mouse button is passed on, as the orders may change differently with each. The full
    // rebuild is needed because new orders can swap the label for the activation button, or hide
    // or show the move button in the row below.
    ordersButton->clickAction = [this](int button, bool*) {
        clickFormationOrders(formation, button);
        rebuild();
        refreshTopDialog();
        return false;
    };
}

void FormationDialogNew::buildEmphasisPanel(BaseStackPanel& panel)
{
    if (programState != kStatePlay && programState != kStateMovePlanning && !isEditorState())
        return;
    auto* column = addPanel(panel, false, 7, -1, -1, 2, "leftPanel");
    column->marginX = 8;
    column->marginY = 0;
    addText(*column, TextButtonFont, 0, -1, 1, EMPHASIS_STRING);
    auto* emphasis = addCaptionButton(*column, formationEmphasisText(formation), "EmphasisButton", 1);
    emphasis->setToolTipText(FORMATION_EMPHASIS_HELP);
    emphasis->setToolTipStatus(formationOrdersStatusText(formation));
    // The click changes the caption of the captured button and leaves the panel standing, so the
    // pointer stays good for the next click. A rebuild makes a new button together with a new
    // action that captures it.
    emphasis->clickAction = [this, emphasis](int, bool*) {
        stepFormationEmphasis(formation);
        emphasis->caption = formationEmphasisText(formation);
        updateInfoTexts();
        refreshTopDialog();
        return false;
    };
}

// Buttons are added in the order they appear in the row. Several pass their picture number on as
// the pointer target of the dialog they open, so the pointer can rest on the same button there.
void FormationDialogNew::buildButtonRow(BaseStackPanel& panel)
{
    const bool planning = programState == kStateMovePlanning;
    auto* move = addLargeButton(panel, planning ? kFormationMovePlanningPicture : kFormationMovePicture, 7);
    move->marginX = 4;
    // The button is hidden and disabled but still added, so it keeps its place and the buttons
    // after it do not shift when the orders change.
    if (isEditorState() || (isGameInPlay() && waitsOrManual(formationOrders(formation)))) {
        move->visible = false;
        move->enabled = false;
    }
    move->setToolTipText(planning ? MOVE_FORMATION_PO_PROMPT : SHOW_PO_MOVE_HELP2);
    move->setToolTipStatus(planning ? MOVE_FORMATION_PO_INFO : SHOW_PO_MOVE_BUTTON_HELP2);
    move->clickAction = [this](int button, bool*) { return moveByComputer(button); };

    const int force = formationForce(formation);
    const int index = formationIndex(formation);
    // A forward search that comes back to the starting index means there is no other formation to
    // show, and both buttons are left out. From index 3, a result of 3 gives no buttons and a
    // result of 5 gives both. The test for kNoFormation stands first so that the search never
    // starts from it.
    if (index != kNoFormation && nextFormationWithUnits(force, index, 1, true) != index) {
        auto* previous = addLargeButton(panel, kPreviousFormationPicture, 7);
        previous->setToolTipText(EXAMINE_PREVIOUS_FORMATION_HELP);
        previous->setToolTipStatus(EXAMINE_PREVIOUS_FORMATION_INFO);
        previous->clickAction = [this](int, bool*) { return stepFormation(-1, kPreviousFormationPicture); };
        auto* next = addLargeButton(panel, kNextFormationPicture, 7);
        next->setToolTipText(EXAMINE_NEXT_FORMATION_HELP);
        next->setToolTipStatus(EXAMINE_NEXT_FORMATION_INFO);
        next->clickAction = [this](int, bool*) { return stepFormation(1, kNextFormationPicture); };
    }

    auto* forceList = addLargeButton(panel, kForceListPicture, 7);
    forceList->setToolTipText(OOB_FORCE_HELP);
    forceList->clickAction = [this](int, bool*) {
        replaceTopDialog(std::make_shared<CAllUnitsDialogNew>(nullptr, formation, true, kForceListPointerTarget));
        return false;
    };
    auto* formationList = addLargeButton(panel, kFormationListPicture, 7);
    formationList->setToolTipText(FORMATION_OOB_INFO_HELP);
    formationList->clickAction = [this](int, bool*) {
        replaceTopDialog(std::make_shared<AllFormations>(formation, true, kNoPointerTarget));
        return false;
    };
    addExitButton(panel, 7, kExitLetterKey, STANDARD_DONE_HELP);

    if (!isEditorState())
        return;
    // An empty place before the switch button, as wide as a button.
    auto* spacer = addLargeButton(panel, kFormationSidesPicture, 7);
    spacer->visible = false;
    spacer->enabled = false;
    auto* sides = addLargeButton(panel, kFormationSidesPicture, 7);
    sides->setToolTipText(SWITCH_SIDES_HELP);
    sides->setToolTipStatus(SWITCH_REPLACEMENTS_INFO);
    sides->clickAction = [this](int, bool*) { return switchEditedSide(); };
    // Proficiency and supply belong to the formation, yet their buttons appear only while the
    // selected unit is a whole unit.
    if (!isWholeUnit(selectedUnit))
        return;
    auto* proficiency = addLargeButton(panel, kFormationProficiencyPicture, 7);
    proficiency->setToolTipText(OOB_FORMATION_PROFICIENCY_HELP);
    proficiency->clickAction = [this](int, bool*) {
        promptFormationProficiency(formation);
        updateInfoTexts();
        refreshTopDialog();
        return true;
    };
    auto* supply = addLargeButton(panel, kFormationSupplyPicture, 7);
    supply->setToolTipText(OOB_FORMATION_SUPPLY_HELP);
    supply->clickAction = [this](int, bool*) {
        promptFormationSupply(formation);
        updateInfoTexts();
        refreshTopDialog();
        return true;
    };
}

bool FormationDialogNew::moveByComputer(int /*button*/)
{
    // Outside move planning the button says it is off: no click of any kind moves units.
    if (programState != kStateMovePlanning)
        return false;
    // The pointer is copied to a local because the dialog is closed on the next line; from there
    // on nothing reads a member. Closing comes before the computer's moves, so they run without
    // this dialog on the stack.
    FormationRecord* moved = formation;
    closeDialog(shared_from_this());
    runComputerForFormation(formationIndex(moved));
    // This dialog is gone; a new one for the same formation takes its place.
    showFormationDialog(moved, kFormationMovePicture);
    return true;
}

bool FormationDialogNew::stepFormation(int step, int picture)
{
    // The force is needed beside the index that selectFormationUnit returns, since formationAt
    // finds a record by both. It is read before the selection changes.
    const int force = formationForce(formation);
    // Only the hexes the selection marks change while the view stays; the new dialog then finds
    // the map drawn.
    SelectionRedraw redraw;
    // This moves the selection as well as finding the formation, so the redraw object above must
    // already exist. If no record is found, viewMoves is false, the marked hexes are still
    // redrawn, and this dialog stays open.
    const int index = selectFormationUnit(step, true);
    FormationRecord* reached = formationAt(force, index);
    // A formation centred outside the view moves it as its dialog opens, and the whole map is drawn
    // then: its marked hexes drawn first would be drawn again. Should the view stay after all, the
    // dialog draws the map itself.
    const bool viewMoves = reached != nullptr && centreOutsideView(reached);
    if (!viewMoves)
        redraw.finish();
    if (reached == nullptr)
        return true;
    auto next = std::make_shared<FormationDialogNew>(reached, true, picture);
    // True exactly when finish ran above. With the centre in view the hexes are already drawn and
    // the new dialog is told so; with the centre outside, it is told false and the drawing is left
    // to it.
    next->mapDrawnByOpener = !viewMoves;
    replaceTopDialog(next);
    return true;
}

bool FormationDialogNew::switchEditedSide()
{
    const bool wasModal = modal;
    deleteBitmaps();
    if (!wasModal)
        presentScreen(true, false);
    switchSides(false);
    // The selected unit and formation are read after the switch, not before. The new dialog shows
    // the selected formation, not the one this dialog held; without a unit that has equipment, or
    // without a formation, the dialog just closes.
    if (unitHasEquipment(selectedUnit) && selectedFormation != nullptr)
        replaceTopDialog(std::make_shared<FormationDialogNew>(selectedFormation, true, kFormationSidesPicture));
    else
        closeDialog(shared_from_this());
    return false;
}

// Opens nothing for a null formation or for a force above 1, so only forces 0 and 1 get a dialog.
// The null test must come first, as the force is read from the record. The dialog is pushed on top
// and replaces nothing, which is why moveByComputer closes its own before calling this.
void showFormationDialog(FormationRecord* formation, int pointerTargetId)
{
    if (formation == nullptr || formationForce(formation) > 1)
        return;
    pushDialog(std::make_shared<FormationDialogNew>(formation, true, pointerTargetId));
}
