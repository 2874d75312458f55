// The equipment information card.
#include "dialogs/units/equipment_dialog.h"

#include "base/text_helpers.h"
#include "dialogs/units/equipment_editor_dialog.h"
#include "dialogs/units/list_dialog_parts.h"
#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "graphics/equipment_lines.h"
#include "model/equipment_queries.h"
#include "model/map_scale.h"
#include "panels/status_line.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

// Shows a read-only card for one equipment record. The two openers check the record and push an
// EquipmentDialog; its buildPanels then lays out a title, three boxes and the buttons. The first
// box holds the strengths and long-range values, the second depends on whether the type is an
// aircraft, and the third lists special capabilities. A card opened with an edit index also gets a
// button that replaces it with the equipment editor. showEquipmentDialogFromEditor takes its
// record from equipmentEditorLaunch and equipmentEditIndex, so both must be set before it is
// called.
bool equipmentEditorLaunch = false;
int equipmentEditIndex = -1;

namespace {

using F = EquipmentFlag;

// Texts the text table does not carry.
constexpr const char* kHeatMark = "(HEAT)";
constexpr const char* kAnyAltitude = " (Any Altitude)";
constexpr const char* kNuclearAttacks = "May make nuclear attacks";

bool has(const EquipmentRecord& r, F flag) { return hasEquipmentFlag(r, flag); }

// Either altitude flag is enough. The answer picks the filler of the second box and the label of
// the range row in the first.
bool isAircraft(const EquipmentRecord& r) { return has(r, F::LowAltitudeAircraft) || has(r, F::HighAltitudeAircraft); }

// Any one of the four naval flags makes a warship, which is what adds the durability, armour,
// accuracy, agility and speed rows.
bool isWarship(const EquipmentRecord& r)
{
    return has(r, F::LightNaval) || has(r, F::MediumNaval) || has(r, F::HeavyNaval) || has(r, F::CarrierNaval);
}

// A 64-bit figure as the card prints it.
int shown(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// Figures beyond the range of an int are held at its limits instead of wrapping: with a 32-bit
// int, 3000000000 prints as 2147483647.
std::string num(std::int64_t value) { return std::to_string(shown(value)); }

// "%d %s (%d %s)" with an optional trailing text.
std::string rangeText(std::int64_t value, const char* unit, std::int64_t hexes, const char* tail = "")
{
    // For example, a value of 24 and 3 hexes give "24", the unit, then "(3", the word for hexes
    // and ")".
    return num(value).append(" ").append(unit).append(" (").append(num(hexes)).append(" ").append(HEXES_STRING).append(")").append(tail);
}

void addRow(BaseStackPanel& panel, const std::string& label, const std::string& value)
{
    BaseStackPanel* row = panel.addStrItemPanel(0, DialogMediumFont, "Text", label, value);
    for (const ComponentPtr& cell : row->children)
        cell->marginY = 1;
}

void addSentence(BaseStackPanel& panel, const std::string& text)
{
    auto* sentence = panel.addChildPanel(new TextComponent(0, DialogMediumFont, "Text", text));
    sentence->updateTextSize(-1, 1, -1, -1);
}

StaticStackPanel* addBox(BaseStackPanel& root, const char* name)
{
    auto* box = root.addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 2, name));
    box->marginX = 4;
    box->marginY = 4;
    return box;
}

void fillStrengths(BaseStackPanel& box, const EquipmentRecord& r, int index)
{
    box.addChildPanel(new IconComponent(iconCellOrigin(&r).x, iconCellOrigin(&r).y))->alignment = 1;
    auto* country = box.addChildPanel(
        new TextComponent(2, DialogMediumFont, "Text", std::string(boundedText(r.COUNTRY, sizeof r.COUNTRY))));
    country->updateTextSize(-1, 1, -1, -1);
    box.addChildPanel(new StaticStackPanel(false, 1, -1, -1, -1, 10, 2, "spacer"));

    // This is the effective strength, a separate field from the raw AP value that the editor
    // prompts for.
    addRow(box, CAP_ANTI_PERSONNEL_STRENGTH_STRING, num(r.effectiveAntiPersonnel));
    // Kinetic penetrators are the exception; any other anti-armour weapon is a HEAT weapon.
    const bool heat = !has(r, F::KineticAntiArmor) && r.AT != 0;
    // An AT of 90 prints as "(HEAT) 90" without the KineticAntiArmor flag and as "90" with it; an
    // AT of 0 prints as a bare "0".
    addRow(box, CAP_ANTI_ARMOR_STRENGTH_STRING, heat ? std::string(kHeatMark).append(" ").append(num(r.AT)) : num(r.AT));
    addRow(box,
           std::string(CAP_DEFENSE_STRENGTH_STRING)
               .append(" ")
               .append(has(r, F::ActiveDefender) ? ACTIVE_DEFENDER_STRING : PASSIVE_DEFENDER_STRING),
           num(r.effectiveDefense));
    // A stored range of 0 skips the scaling and counts as range 0, so a LongRange type still gets
    // its rows. A scaled range of -1 drops them.
    const int range = r.ARTY_RNG == 0 ? 0 : scaledRange(r.ARTY_RNG);
    // This return ends the whole box: without the LongRange flag the shell weight, extended range
    // and nuclear rows below are left out too, whatever their own flags say.
    if (!has(r, F::LongRange) || range == -1)
        return;
    // The hex figure is one more than the scaled range, so a scaled range of 2 shows as 3 hexes.
    // The sum is made in 64 bits so that the added one cannot overflow an int.
    addRow(box, isAircraft(r) ? COMBAT_RADIUS_STRING : BOMBARDMENT_RANGE_STRING,
           rangeText(r.ARTY_RNG, KILOMETERS_STRING, std::int64_t{range} + 1));
    addRow(box, SHELL_WEIGHT_STRING, num(r.SHELL_W).append(" ").append(KGS_STRING));
    if (has(r, F::ExtendedRangeFire))
        addRow(box, EXTENDED_BOMBARDMENT_RANGE_STRING,
               std::string("(").append(num(equipmentEffectiveRange(index, 2, 1))).append(" ").append(HEXES_STRING).append(")"));
    if (has(r, F::NuclearCapability))
        addRow(box, kNuclearAttacks,
               std::string("(").append(UNIT_CAPABILITY_STRENGTH_STRING).append(" ").append(num(r.NUKE)).append(")"));
}

void fillAircraft(BaseStackPanel& box, const EquipmentRecord& r)
{
    // An ActiveDefender aircraft is an interceptor when it has neither anti-armour nor
    // anti-personnel strength, and a fighter-bomber when it has either. For the others the high
    // altitude flag wins if both altitude flags are set.
    if (has(r, F::ActiveDefender))
        addSentence(box, r.AT == 0 && r.effectiveAntiPersonnel == 0 ? INTERCEPTOR_STRING : FIGHTER_BOMBER_STRING);
    else
        addSentence(box, has(r, F::HighAltitudeAircraft) ? HIGH_ALTITUDE_BOMBER_STRING : LOW_ALTITUDE_BOMBER_STRING);
    addRow(box, CAP_ANTI_AIR_STRENGTH_STRING, num(r.AA));
    addRow(box, CAP_DEFENSE_STRENGTH_STRING, num(r.effectiveDefense));
    if (has(r, F::AllWeather))
        addSentence(box, ALL_WEATHER_CAPABILITY_STRING);
    if (has(r, F::NavalAircraft))
        addSentence(box, NAVAL_AIR_CAPABILITY_STRING);
}

void fillSurface(BaseStackPanel& box, const EquipmentRecord& r, int index)
{
    const std::pair<F, const char*> kinds[] = {{F::LightNaval, LIGHT_NAVAL_EQUIP_STRING},
                                               {F::MediumNaval, MEDIUM_NAVAL_EQUIP_STRING},
                                               {F::HeavyNaval, HEAVY_NAVAL_EQUIP_STRING},
                                               {F::CarrierNaval, CARRIER_NAVAL_EQUIP_STRING}};
    // The kinds are not exclusive: a record with two naval flags gets two sentences, in table
    // order.
    for (const auto& [flag, sentence] : kinds)
        if (has(r, flag))
            addSentence(box, sentence);
    // The first match wins: the any-altitude flag, then the high altitude flag, then low altitude
    // for a type with some AA strength. With no flag and an AA of 0 the text stays empty, but the
    // row is still added.
    std::string altitude;
    if (has(r, F::HighLowAltitudeAA))
        altitude = kAnyAltitude;
    else if (has(r, F::HighAltitudeAA))
        altitude = HIGH_ALTITUDE_STRING;
    else if (r.AA != 0)
        altitude = LOW_ALTITUDE_STRING;
    addRow(box, std::string(CAP_ANTI_AIR_STRENGTH_STRING).append(" ").append(altitude), num(r.AA));
    if (r.SAM_RNG != 0)
        addRow(box, ANTI_AIR_RANGE_STRING, rangeText(r.SAM_RNG, KILOMETERS_STRING, equipmentAirDefenceRange(index), "."));
    if (isWarship(r)) {
        // The all-weather sentence is given for warships here and for aircraft in fillAircraft;
        // other surface types do not get it even with the flag set.
        if (has(r, F::AllWeather))
            addSentence(box, ALL_WEATHER_CAPABILITY_STRING);
        // Infinities and NaN show as 0, since llround has no defined result for them. The limit of
        // 2e9 keeps the rounded figure within a 32-bit int. Halves round away from zero, so 2.5
        // shows as 3.
        auto rounded = [](float v) { return std::isfinite(v) ? num(std::llround(std::clamp(v, -2e9f, 2e9f))) : num(0); };
        addRow(box, DURABILITY_NAVAL_EQUIP_STRING, rounded(navalClassValue0(index)));
        addRow(box, ARMOR_NAVAL_EQUIP_STRING, rounded(navalClassValue1(index)));
        addRow(box, ACCURACY_NAVAL_EQUIP_STRING, rounded(navalAccuracy(index)));
        addRow(box, AGILITY_NAVAL_EQUIP_STRING, num(navalClassValue2(index)));
        addRow(box, SPEED_NAVAL_EQUIP_STRING,
               num(navalSpeedShown(index)).append(" ").append(KNOTS_STRING).append(" (").append(num(navalSpeed(index)))
                   .append(" ").append(KM_WK_STRING).append(")"));
    }
    if (has(r, F::Armored))
        addRow(box, ARMOR_STRING, equipmentArmorText(r));
}

void fillCapabilities(BaseStackPanel& box, const EquipmentRecord& r, int index)
{
    // A value of 0 adds no row. Otherwise the label depends on whether the type also has an
    // effective anti-personnel strength.
    const int bombard = equipmentBombardValue(index);
    if (bombard != 0)
        addRow(box, r.effectiveAntiPersonnel != 0 ? ANTI_SHIPPING_CAPABILITY_STRING : ANTI_SHIPPING_0_CAPABILITY_STRING,
               num(bombard));
    for (const std::string& sentence : equipmentCapabilitySentences(r))
        addSentence(box, sentence);
}

}  // namespace

ArmorValues equipmentArmorValues(const EquipmentRecord& record)
{
    // Working in 64 bits keeps the multiplications below from overflowing, whatever the record
    // holds.
    const std::int64_t a = record.ARMOR;
    ArmorValues v{a, a, 0};
    if (has(record, F::CompositeArmor)) {
        // Multiplying before dividing keeps the integer result as close as it can be: an ARMOR of
        // 35 gives 385 / 10 = 38. An ARMOR of 40 gives 44 kinetic and 60 HEAT here, or 48 and 80
        // as laminate. Composite wins when both flags are set.
        v.kinetic = a * 11 / 10;
        v.heat = a * 15 / 10;
    } else if (has(record, F::LaminateArmor)) {
        v.kinetic = a * 12 / 10;
        v.heat = 2 * a;
    }
    // Reactive armour is added on top of whichever case applied above, and to the HEAT value
    // alone: a plain 40 becomes 40 kinetic and 70 HEAT.
    if (has(record, F::ReactiveArmor))
        v.heat += 30;
    // Taken from the adjusted kinetic value: 44 / 3 gives 14. The lower limit means that even an
    // ARMOR of 0 shows 1 against aircraft.
    v.air = std::clamp<std::int64_t>(v.kinetic / 3, 1, 9999);
    return v;
}

std::string equipmentArmorText(const EquipmentRecord& record)
{
    const ArmorValues v = equipmentArmorValues(record);
    std::string text = num(v.kinetic).append(", ");
    // The HEAT figure is left out when it equals the kinetic one. A plain ARMOR of 40 gives the
    // figures 40 and 13, while composite 40 gives 44, 60 and 14.
    if (v.kinetic != v.heat)
        text.append(num(v.heat)).append(" ").append(VS_HEAT_STRING).append(", ");
    return text.append(num(v.air)).append(" ").append(VS_AIR_STRING);
}

std::vector<std::string> equipmentCapabilitySentences(const EquipmentRecord& r)
{
    // The four optics flags share one sentence, and so do the three special armour flags below, so
    // a type with several of them does not repeat it.
    const bool optics = has(r, F::Optics1) || has(r, F::Optics2) || has(r, F::Optics3) || has(r, F::Optics4);
    const bool armour = has(r, F::CompositeArmor) || has(r, F::LaminateArmor) || has(r, F::ReactiveArmor);
    // The order of this table is the order on the card; moving an entry moves its sentence.
    const std::pair<bool, const char*> sentences[] = {
        {has(r, F::Reconnaissance), RECCE_CAPABILITY_STRING},
        {has(r, F::Static), NEEDS_TRANSPORT_STRING},
        {has(r, F::Engineer), ENGINEERING_CAPABILITY_STRING},
        {has(r, F::Transport), TRANSPORT_CAPABILITY_STRING},
        {has(r, F::SlowMovement), SLOW_CAPABILITY_STRING},
        {has(r, F::MotorizedMovement), MOTORIZED_CAPABILITY_STRING},
        {has(r, F::SlowMotorizedMovement), SLOW_MOTORIZED_CAPABILITY_STRING},
        {has(r, F::FastMotorizedMovement), FAST_MOTORIZED_CAPABILITY_STRING},
        {has(r, F::RailRepair), RAIL_REPAIR_CAPABILITY_STRING},
        {optics, SPECIAL_OPTICS_CAPABILITY_STRING},
        {armour, SPECIAL_ARMOR_CAPABILITY_STRING},
        {has(r, F::NBCProtection), NBC_CAPABILITY_STRING},
        {has(r, F::InFlightRefueling), IFR_CAPABILITY_STRING},
        {has(r, F::PrecisionGuidedWeapon), PGW_CAPABILITY_STRING},
        {has(r, F::Agile), AGILE_CAPABILITY_STRING},
        {has(r, F::Roadbound), ROADBOUND_CAPABILITY_STRING},
    };
    std::vector<std::string> shownSentences;
    for (const auto& [on, sentence] : sentences)
        if (on)
            shownSentences.emplace_back(sentence);
    return shownSentences;
}

// The card keeps the pointer and not a copy, so the record must outlive the dialog.
EquipmentDialog::EquipmentDialog(const EquipmentRecord* shown, int index)
    : BaseDialog(DialogSettings{}), record(shown), editIndex(index)
{
    showCloseBox = false;
}

void EquipmentDialog::buildPanels()
{
    // The card is built once. Its figures are not refreshed if the record changes while the card
    // is open.
    if (root != nullptr)
        return;
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, "EquipmentDialog");
    root->paddingTop += 2;
    root->paddingBottom += 2;
    // Found from the record because editIndex is -1 for a card opened outside the editor. The
    // index is needed by the lookups for range, naval and bombardment values.
    const int index = equipmentIndexOf(record);
    if (index < 0 || index >= kEquipmentTypeCount)
        return;  // the openers refuse such records; an empty card is the safe answer
    const EquipmentRecord& r = *record;
    root->addChildPanel(
        new TitleComponent(2, TitleFont, "Title", std::string(boundedText(r.NAME, sizeof r.NAME))));
    root->addChildPanel(new TopFixedDividerComponent());
    fillStrengths(*addBox(*root, "panelA"), r, index);
    BaseStackPanel& second = *addBox(*root, "panelB");
    if (isAircraft(r))
        fillAircraft(second, r);
    else
        fillSurface(second, r, index);
    fillCapabilities(*addBox(*root, "panelC"), r, index);
    if (statusLineMessagesOn) {
        setStatusLine2With(SHOWING_WEAPON_SYSTEM_INFO_STRING, false);
        setStatusLine1(STANDARD_DONE_HELP);
    }
    root->addChildPanel(new BottomFixedDividerComponent(1));
    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "buttonPanel"));
    buttons->marginX = 4;
    addExitButton(*buttons, 5, 0, STANDARD_DONE_HELP);
    // Without an edit index the card is complete here, with just its exit button.
    if (editIndex < 0)
        return;
    auto* edit = buttons->addChildPanel(
        new WideTextButtonComponent(false, EQUIPMENT_EDITOR_LAUNCH_STRING, false, "WideTextButton"));
    edit->alignment = 7;
    // The handler takes its own copy of the index, so it does not reach into this dialog, which
    // openEquipmentEditor replaces as the top dialog.
    const int edited = editIndex;
    edit->clickAction = [edited](int, bool*) { return openEquipmentEditor(edited); };
}

void showEquipmentDialog(const EquipmentRecord* record)
{
    // The null test must come first, because the validity check is given the record itself.
    if (record == nullptr || !equipmentRecordIsValid(*record))
        return;
    pushDialog(std::make_shared<EquipmentDialog>(record, -1), [] {});
}

void showEquipmentDialogFromEditor()
{
    // Both conditions are needed: the initial index of -1 must never be used to index the table
    // below.
    if (!equipmentEditorLaunch || !equipmentIndexIsValid(equipmentEditIndex))
        return;
    // The card points into equipmentTable itself, so it shows the stored record and not the
    // editor's unsaved draft.
    pushDialog(std::make_shared<EquipmentDialog>(&equipmentTable[equipmentEditIndex], equipmentEditIndex), [] {});
}
