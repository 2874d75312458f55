// The unit dialog's transport buttons and dismount check box.
#include "dialogs/units/unit_dialog_transport.h"

#include "dialogs/units/unit_dialog.h"
#include "dialogs/units/unit_dialog_actions.h"
#include "engine/disembarking.h"
#include "fonts/font_table.h"
#include "mapview/map_redraws.h"
#include "graphics/presentation.h"
#include "model/transport.h"
#include "model/unit_table.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

namespace {

// Offers the unit's ways of boarding or leaving transport as buttons, and dismounting as a check
// box. The choices open to the unit are gathered as codes; a code then picks the caption and help
// text, becomes the button's id and decides which engine call a click makes. After a click the
// dialog is replaced, so the offer is worked out again from the unit's new state. The check box
// stands apart from the codes and hands over to toggleUnitDismount.
constexpr const char* kDismountLabel = "Dismount:   ";
constexpr const char* kDismountStatus = "Toggle the unit between mounted and dismounted.";
constexpr const char* kDismountHelp =
    "Click here to dismount.  This will send all motorized transport and towed guns to the On Hand pools (or "
    "lost, if unsupplied).";

// Holds the addresses of the text pointers, not the texts, so each use reads whatever text the
// pointer holds at that time.
struct ChoiceTexts {
    const char* const* caption;
    const char* const* help;
};

const ChoiceTexts* choiceTexts(int code)
{
    // The rows stand in the order of the codes, which start at 1: code 4 reads table[3], the
    // helicopters. A new choice must keep this order and widen the range test below.
    static const ChoiceTexts table[] = {
        {&DISEMBARK_STRING, &DISEMBARK_HELP_STRING},
        {&BOARD_TRAIN_STRING, &BOARD_TRAIN_HELP_STRING},
        {&BOARD_AIRCRAFT_STRING, &BOARD_AIRCRAFT_HELP_STRING},
        {&BOARD_HELICOPTERS_STRING, &BOARD_HELICOPTERS_HELP_STRING},
        {&BOARD_SHIP_STRING, &BOARD_SHIPS_HELP_STRING},
    };
    return code >= kChoiceDisembark && code <= kChoiceBoardShips ? &table[code - 1] : nullptr;
}

const char* transportTitle(const CUnitType* unit)
{
    // The train is tested first, so a unit on a train gets the rail title whatever the air test
    // would say.
    if (unitHasEquipment(unit) && unitStatus(unit) == kStatusOnTrain)
        return RAIL_TRANSPORT_STRING;
    return isAirTransported(unit) ? AIR_TRANSPORT_STRING : TRANSPORT_OPTIONS_STRING;
}

}  // namespace

int collectTransportChoices(const CUnitType* unit, std::array<int, 4>& codes)
{
    // Cleared first, so the places past the returned count hold 0, which is no choice code.
    codes.fill(0);
    if (isUnitEmbarked(unit) && canDisembark(unit)) {
        codes[0] = kChoiceDisembark;
        return 1;
    }
    // The four offers below can fill the array exactly; a fifth would need a larger one. A unit
    // that can board a train and ships gives the codes 2, 5, 0, 0 and a count of 2.
    int count = 0;
    const auto offer = [&](bool offered, int code) {
        if (offered)
            codes[static_cast<std::size_t>(count++)] = code;
    };
    // Ships before helicopters: the order the buttons have always had.
    offer(canBoardTrain(unit), kChoiceBoardTrain);
    offer(canBoardAircraft(unit), kChoiceBoardAircraft);
    offer(canBoardShips(unit), kChoiceBoardShips);
    offer(canBoardHelicopters(unit), kChoiceBoardHelicopters);
    return count;
}

const char* transportChoiceCaption(int code)
{
    const ChoiceTexts* texts = choiceTexts(code);
    return texts != nullptr ? *texts->caption : "";
}

const char* transportChoiceHelp(int code)
{
    const ChoiceTexts* texts = choiceTexts(code);
    return texts != nullptr ? *texts->help : "";
}

// True says only that the code was known. The engine calls' own results are not passed on.
bool runTransportChoice(CUnitType* unit, int code)
{
    switch (code) {
    case kChoiceDisembark: disembarkUnit(unit, true); return true;
    case kChoiceBoardTrain: boardTrain(unit); return true;
    case kChoiceBoardAircraft: boardAircraft(unit); return true;
    case kChoiceBoardHelicopters: boardHelicopters(unit); return true;
    case kChoiceBoardShips: boardShips(unit); return true;
    default: return false;
    }
}

void buildUnitTransportPanel(UnitDialogNew& dialog, BaseStackPanel& panel)
{
    CUnitType* unit = dialog.unit;
    std::array<int, 4> codes{};
    const int count = collectTransportChoices(unit, codes);
    if (count > 0) {
        auto* box = panel.addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, -1, 2, nullptr));
        box->marginX = 4;
        box->marginY = 4;
        auto* title = box->addChildPanel(new TextComponent(2, TextButtonFont, "Text", transportTitle(unit)));
        title->useAltColour = true;
        title->updateTextSize(-1, 0, -1, -1);
        for (int i = 0; i < count; ++i) {
            const int code = codes[static_cast<std::size_t>(i)];
            auto* button = box->addChildPanel(
                new WideTextButtonComponent(false, transportChoiceCaption(code), false, "WideTextButton"));
            button->alignment = 1;
            button->id = code;
            button->setToolTipText(transportChoiceHelp(code));
            // Unit and code are captured by value, because the locals of this function are gone by
            // the time of a click.
            button->clickAction = [unit, code](int, bool*) {
                runTransportChoice(unit, code);
                // Replaces the dialog that holds this very button, so neither the button nor its
                // panel is used from here on.
                reopenUnitDialog(kTransportPointerTarget);
                redrawMap();
                // Comes last, so that the copy takes the redrawn map along.
                copyScreenToWindow(true, true);
                return true;
            };
        }
    }
    // applyDismountToSlots sets this flag while an equipment list is built; without it the check
    // box row is left out.
    if ((unit->characteristics2 & kCanDismount) == 0)
        return;
    auto* row = panel.addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 2, nullptr));
    row->marginX = 4;
    row->marginY = 4;
    auto* label = row->addChildPanel(new TextComponent(0, DialogMediumFont, "Text", kDismountLabel));
    label->updateTextSize(-1, 7, -1, -1);
    auto* box = row->addChildPanel(new CheckBoxComponent(3, (unit->characteristics2 & kDismounted) != 0, "Dismount Checkbox"));
    box->setToolTipText(kDismountHelp);
    // Keeps a reference to the dialog, so the check box must not outlive it.
    box->clickAction = [&dialog](int, bool*) { return toggleUnitDismount(dialog); };
    row->setToolTipText(kDismountHelp);
    row->setToolTipStatus(kDismountStatus);
}
