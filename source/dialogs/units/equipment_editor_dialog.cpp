// The equipment type editor.
#include "dialogs/units/equipment_editor_dialog.h"

#include "base/text_conversion.h"
#include "base/text_helpers.h"
#include "dialogs/units/d3_image_select_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "equipment/equipment_record.h"
#include "fonts/font_table.h"
#include "graphics/bitmap_sets.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_services.h"
#include "ui/dialog_stack.h"
#include "ui/input_prompts.h"
#include "ui/text_components.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

// Edits one equipment type through a draft copy. loadEditedEquipment copies a record of
// equipmentTable into editedEquipment and notes its number in editedEquipmentNumber. The text
// buttons, value rows and check boxes of EquipmentEditorStackPanel change just that draft and then
// refill the panel, while the dialog's own buttons rebuild the whole tree. The table changes when
// save writes the draft back; stepping or entering a number loads a record over the draft and
// drops unsaved edits. A separate paste buffer carries a draft from one number to another. Since
// the panel reads the draft while it is built, the load has to come before the dialog is shown.
int editedEquipmentNumber = 0;

// The single draft, shared by the panel and the dialog. A reference to it stays valid for the
// whole run, but loading and pasting overwrite its contents in place. It is all zero until the
// first load.
EquipmentRecord& editedEquipment()
{
    static EquipmentRecord record{};
    return record;
}

// Lives apart from the dialog, so a copied record outlasts a change of number and the closing of
// the editor. It starts all zero, which is what a paste gives before anything was copied.
EquipmentRecord& equipmentPasteBuffer()
{
    static EquipmentRecord record{};
    return record;
}

namespace {

constexpr int kSavePicture = 1203;
constexpr int kDecrementPicture = 1;
constexpr int kIncrementPicture = 2;
constexpr int kCopyPicture = 108;
constexpr int kPastePicture = 1112;
constexpr int kMostValue = 32000;
constexpr int kMostWeight = 1000000;
constexpr int kTextBufferChars = 131;
// The flag columns: 0-21, 22-42, 43-63.
constexpr int kFlagColumnStarts[4] = {0, 22, 43, 64};

// Texts the text table does not carry.
constexpr const char* kCopyHelp = "Click to copy the equipment edit to the Paste Buffer.  (For pasting elsewhere).";
constexpr const char* kCopyStatus = "Copy button.";
constexpr const char* kNameHelp = "Click to enter the Equipment Name.";
constexpr const char* kNameStatus = "Equipment Name entry";
constexpr const char* kCountryHelp = "Click to enter the Country - Date.";
constexpr const char* kCountryStatus = "Country - Date entry";

using Field = std::int32_t EquipmentRecord::*;

// Decides how editValue answers a click: the first two kinds open a picture chooser, the last one
// prompts for a number.
enum class RowKind { Silhouette, Image, Number };

// One value row: its label, the button's name and caption (prefix, value, suffix), its texts,
// and for a number the prompt, the limit, the field it starts from and how the answer is kept.
struct ValueRow {
    RowKind kind;
    // The address of the text variable is kept, not the text it points to. The panel therefore
    // uses what the variable holds when it is built; a plain copy would freeze the value it had
    // when this table was initialised.
    const char* const* label;
    const char* button;
    const char* prefix;
    const char* suffix;
    const char* const* help;
    const char* const* status;
    const char* const* prompt;
    int maximum;
    // The field on the button's caption. It may differ from the one the prompt starts from: the AP
    // row shows effectiveAntiPersonnel but asks for AP, so an AP of 80 entered here shows as 10
    // and is offered again as 80.
    Field shown;
    Field entered;
    // Null means that the answer goes straight into the entered field. A function is given where
    // one answer has to set two fields together.
    void (*store)(EquipmentRecord&, int);
};

void storeDefense(EquipmentRecord& r, int value)
{
    // The defense shown and the one the file keeps are entered together.
    r.effectiveDefense = value;
    r.DF = value;
}

// The sixth row by the Armored flag: vehicle weight, or the defense strength.
const ValueRow kArmoredRow = {RowKind::Number, &DF_BUTTON_STRING2, "DF button", "", "", &DF_BUTTON_PROMPT_HELP2,
                              &DF_BUTTON_INFO_STRING2, &DF_PROMPT_STRING2, kMostValue, &EquipmentRecord::baseDefense,
                              &EquipmentRecord::baseDefense, nullptr};
// The armoured row above writes baseDefense alone, while this one goes through storeDefense and
// sets effectiveDefense and DF. An edit made under one form of the row leaves the other form's
// value untouched.
const ValueRow kUnarmoredRow = {RowKind::Number, &DF_BUTTON_STRING, "DF button", "", "", &DF_BUTTON_PROMPT_HELP,
                                &DF_BUTTON_INFO_STRING, &DF_PROMPT_STRING, kMostValue,
                                &EquipmentRecord::effectiveDefense, &EquipmentRecord::effectiveDefense, storeDefense};

// The rows appear on the panel in this order. The two picture rows may have a null prompt and a
// null entered field because editValue returns from their cases before it uses either.
// kUnarmoredRow is copied in, so it must stay defined above this table to be initialised first.
const ValueRow kValueRows[] = {
    {RowKind::Silhouette, &SILOHOUETTE_BUTTON_STRING, "Silhouette button", "#", "", &SILHOUETTE_BUTTON_PROMPT_HELP,
     &SILHOUETTE_BUTTON_INFO_STRING, nullptr, 0, &EquipmentRecord::EQUIP1, nullptr, nullptr},
    {RowKind::Image, &THREE_D_IMAGE_BUTTON_STRING, "3D Image button", "#", "", &D3_IMAGE_BUTTON_PROMPT_HELP,
     &D3_IMAGE_BUTTON_INFO_STRING, nullptr, 0, &EquipmentRecord::EQUIP2, nullptr, nullptr},
    {RowKind::Number, &AP_BUTTON_STRING, "AP button", "", "", &AP_BUTTON_PROMPT_HELP, &AP_BUTTON_INFO_STRING,
     &AP_PROMPT_STRING2, kMostValue, &EquipmentRecord::effectiveAntiPersonnel, &EquipmentRecord::AP, storeEquipmentAp},
    {RowKind::Number, &AT_BUTTON_STRING, "AT button", "", "", &AT_BUTTON_PROMPT_HELP, &AT_BUTTON_INFO_STRING,
     &AT_PROMPT_STRING, kMostValue, &EquipmentRecord::AT, &EquipmentRecord::AT, nullptr},
    {RowKind::Number, &AA_BUTTON_STRING, "AA button", "", "", &AA_BUTTON_PROMPT_HELP, &AA_BUTTON_INFO_STRING,
     &AA_PROMPT_STRING, kMostValue, &EquipmentRecord::AA, &EquipmentRecord::AA, nullptr},
    kUnarmoredRow,  // replaced by kArmoredRow for an Armored type
    {RowKind::Number, &RANGE_BUTTON_STRING, "Range button", "", " km", &RANGE_BUTTON_PROMPT_HELP,
     &RANGE_BUTTON_INFO_STRING, &RANGE_PROMPT_STRING, kMostValue, &EquipmentRecord::ARTY_RNG,
     &EquipmentRecord::ARTY_RNG, nullptr},
    {RowKind::Number, &EARLY_RANGE_BUTTON_STRING, "Early Range button", "", "", &EARLY_RANGE_BUTTON_PROMPT_HELP,
     &EARLY_RANGE_BUTTON_INFO_STRING, &EARLY_RANGE_PROMPT_STRING, kMostValue, &EquipmentRecord::EARLY_RNG,
     &EquipmentRecord::EARLY_RNG, nullptr},
    {RowKind::Number, &AA_RANGE_BUTTON_STRING, "AA Range button", "", " km", &AA_RANGE_BUTTON_PROMPT_HELP,
     &AA_RANGE_BUTTON_INFO_STRING, &AA_RANGE_PROMPT_STRING, kMostValue, &EquipmentRecord::SAM_RNG,
     &EquipmentRecord::SAM_RNG, nullptr},
    {RowKind::Number, &NUCLEAR_BUTTON_STRING, "Nuclear button", "", "", &NUCLEAR_BUTTON_PROMPT_HELP,
     &NUCLEAR_BUTTON_INFO_STRING, &NUCLEAR_PROMPT_STRING, kMostValue, &EquipmentRecord::NUKE, &EquipmentRecord::NUKE,
     nullptr},
    {RowKind::Number, &VOLUME_BUTTON_STRING, "Volume button", "", " m^3", &VOLUME_BUTTON_PROMPT_HELP,
     &VOLUME_BUTTON_INFO_STRING, &VOLUME_PROMPT_STRING, kMostValue, &EquipmentRecord::VOL, &EquipmentRecord::VOL,
     nullptr},
    {RowKind::Number, &KILOGRAMS_BUTTON_STRING, "Weight button", "", " kg", &WEIGHT_BUTTON_PROMPT_HELP2,
     &WEIGHT_BUTTON_INFO_STRING2, &KILOGRAMS_PROMPT_STRING, kMostWeight, &EquipmentRecord::WEIGHT,
     &EquipmentRecord::WEIGHT, nullptr},
    {RowKind::Number, &SHELL_WEIGHT_BUTTON_STRING, "Shell Weight button", "", " kg", &SHELL_WEIGHT_BUTTON_PROMPT_HELP,
     &SHELL_WEIGHT_BUTTON_INFO_STRING, &SHELL_WEIGHT_PROMPT_STRING, kMostValue, &EquipmentRecord::SHELL_W,
     &EquipmentRecord::SHELL_W, nullptr},
    {RowKind::Number, &ARMOR_BUTTON_STRING, "Armor button", "", " cm", &ARMOR_BUTTON_PROMPT_HELP,
     &ARMOR_BUTTON_INFO_STRING, &ARMOR_PROMPT_STRING, kMostValue, &EquipmentRecord::ARMOR, &EquipmentRecord::ARMOR,
     nullptr},
};
// Counted from 0: silhouette, image, AP, AT and AA are 0 to 4. A row added or removed above the
// defense row must change this number too, or the Armored flag would swap out the wrong row.
constexpr std::size_t kDefenseRow = 5;

// One flag's check box: its component name, label, status line and tooltip.
struct FlagRow {
    const char* name;
    const char* const* label;
    const char* const* status;
    const char* const* help;
};

// The position in this table is the flag's number: buildRows turns the index into an EquipmentFlag
// both to read the flag and to toggle it. Moving an entry would put its label on another flag, so
// new texts must keep the numbering.
const FlagRow kFlagRows[64] = {
    {"Invalid Checkbox", &INVALID_CHECKBOX_STRING, &INVALID_CHECKBOX_INFO_STRING, &INVALID_CHECKBOX_PROMPT_HELP},  // 0
    {"Armor Checkbox", &ARMOR_CHECKBOX_STRING, &ARMOR_CHECKBOX_INFO_STRING, &ARMOR_CHECKBOX_PROMPT_HELP},  // 1
    {"Defend Checkbox", &DEFEND_CHECKBOX_STRING, &DEFEND_CHECKBOX_INFO_STRING, &DEFEND_CHECKBOX_PROMPT_HELP},  // 2
    {"Recon Checkbox", &RECON_CHECKBOX_STRING, &RECON_CHECKBOX_INFO_STRING, &RECON_CHECKBOX_PROMPT_HELP},  // 3
    {"Static Checkbox", &STATIC_CHECKBOX_STRING, &STATIC_CHECKBOX_INFO_STRING, &STATIC_CHECKBOX_PROMPT_HELP},  // 4
    {"Engineer Checkbox", &ENGINEER_CHECKBOX_STRING, &ENGINEER_CHECKBOX_INFO_STRING, &ENGINEER_CHECKBOX_PROMPT_HELP},  // 5
    {"Horse Checkbox", &HORSE_CHECKBOX_STRING, &HORSE_MOVEMENT_CHECKBOX_INFO_STRING, &HORSE_MOVEMENT_CHECKBOX_PROMPT_HELP},  // 6
    {"Fixed Checkbox", &FIXED_CHECKBOX_STRING, &FIXED_CHECKBOX_INFO_STRING, &FIXED_CHECKBOX_PROMPT_HELP},  // 7
    {"Transport Checkbox", &TRANSPORT_CHECKBOX_STRING, &TRANSPORT_CHECKBOX_INFO_STRING, &TRANSPORT_CHECKBOX_PROMPT_HELP},  // 8
    {"Slow Checkbox", &SLOW_CHECKBOX_STRING, &SLOW_MOVEMENT_CHECKBOX_INFO_STRING, &SLOW_MOVEMENT_CHECKBOX_PROMPT_HELP},  // 9
    {"Motor Checkbox", &MOTOR_CHECKBOX_STRING, &MOTOR_MOVEMENT_CHECKBOX_INFO_STRING, &MOTOR_MOVEMENT_CHECKBOX_PROMPT_HELP},  // 10
    {"Helicopter Checkbox", &HELICOPTER_CHECKBOX_STRING, &HELICOPTER_MOVEMENT_CHECKBOX_INFO_STRING, &HELICOPTER_MOVEMENT_CHECKBOX_PROMPT_HELP},  // 11
    {"High AA Checkbox", &HIGH_AA_CHECKBOX_STRING, &HIGH_AA_CHECKBOX_INFO_STRING, &HIGH_AA_CHECKBOX_PROMPT_HELP},  // 12
    {"Long Range Checkbox", &LONG_RANGE_CHECKBOX_STRING, &LONG_RANGE_CHECKBOX_INFO_STRING, &LONG_RANGE_CHECKBOX_PROMPT_HELP},  // 13
    {"Light Naval Checkbox", &LIGHT_NAVAL_CHECKBOX_STRING, &LIGHT_NAVAL_CHECKBOX_INFO_STRING, &LIGHT_NAVAL_CHECKBOX_PROMPT_HELP},  // 14
    {"Medium Naval Checkbox", &MEDIUM_NAVAL_CHECKBOX_STRING, &MEDIUM_NAVAL_CHECKBOX_INFO_STRING, &MEDIUM_NAVAL_CHECKBOX_PROMPT_HELP},  // 15
    {"Heavy Naval Checkbox", &HEAVY_NAVAL_CHECKBOX_STRING, &HEAVY_NAVAL_CHECKBOX_INFO_STRING, &HEAVY_NAVAL_CHECKBOX_PROMPT_HELP},  // 16
    {"Carrier Naval Checkbox", &CARRIER_NAVAL_CHECKBOX_STRING, &CARRIER_NAVAL_CHECKBOX_INFO_STRING, &CARRIER_NAVAL_CHECKBOX_PROMPT_HELP},  // 17
    {"Low Air Checkbox", &LOW_AIR_CHECKBOX_STRING, &LOW_AIR_CHECKBOX_INFO_STRING, &LOW_AIR_CHECKBOX_PROMPT_HELP},  // 18
    {"High Air Checkbox", &HIGH_AIR_CHECKBOX_STRING, &HIGH_AIR_CHECKBOX_INFO_STRING, &HIGH_AIR_CHECKBOX_PROMPT_HELP},  // 19
    {"Amphibious Checkbox", &AMPHIBIOUS_CHECKBOX_STRING, &AMPHIBIOUS_CHECKBOX_INFO_STRING, &AMPHIBIOUS_CHECKBOX_PROMPT_HELP},  // 20
    {"Naval Air Checkbox", &NAVAL_AIR_CHECKBOX_STRING, &NAVAL_AIR_CHECKBOX_INFO_STRING, &NAVAL_AIR_CHECKBOX_PROMPT_HELP},  // 21
    {"Riverine Checkbox", &RIVERINE_CHECKBOX_STRING, &RIVERINE_CHECKBOX_INFO_STRING, &RIVERINE_CHECKBOX_PROMPT_HELP},  // 22
    {"High/Low AA Checkbox", &HIGH_LOW_AA_CHECKBOX_STRING, &HIGH_LOW_CHECKBOX_INFO_STRING, &HIGH_LOW_CHECKBOX_PROMPT_HELP},  // 23
    {"All Weather Checkbox", &ALL_WEATHER_CHECKBOX_STRING, &ALL_WEATHER_CHECKBOX_INFO_STRING, &ALL_WEATHER_CHECKBOX_PROMPT_HELP},  // 24
    {"Anti-Shipping Checkbox", &ANTI_SHIPPING_CHECKBOX_STRING, &ANTI_SHIPPING_CHECKBOX_INFO_STRING, &ANTI_SHIPPING_CHECKBOX_PROMPT_HELP},  // 25
    {"Fast Horse Checkbox", &FAST_HORSE_CHECKBOX_STRING, &FAST_HORSE_CHECKBOX_INFO_STRING, &FAST_HORSE_CHECKBOX_PROMPT_HELP},  // 26
    {"Major Fording Checkbox", &MAJOR_FORDING_CHECKBOX_STRING, &MAJOR_FORDING_CHECKBOX_INFO_STRING, &MAJOR_FORDING_CHECKBOX_PROMPT_HELP},  // 27
    {"Rail Move Checkbox", &RAIL_MOVE_CHECKBOX_STRING, &RAIL_MOVEMENT_CHECKBOX_INFO_STRING, &RAIL_MOVEMENT_CHECKBOX_PROMPT_HELP},  // 28
    {"Anti-Shipping Only Checkbox", &ANTI_SHIPPING_ONLY_CHECKBOX_STRING, &ANTI_SHIPPING_ONLY_CHECKBOX_INFO_STRING, &ANTI_SHIPPING_ONLY_CHECKBOX_PROMPT_HELP},  // 29
    {"Slow Motor Checkbox", &SLOW_MOTOR_CHECKBOX_STRING, &SLOW_MOTORIZED_CHECKBOX_INFO_STRING, &SLOW_MOTORIZED_CHECKBOX_PROMPT_HELP},  // 30
    {"Fast Motor Checkbox", &FAST_MOTOR_CHECKBOX_STRING, &FAST_MOTORIZED_CHECKBOX_INFO_STRING, &FAST_MOTORIZED_CHECKBOX_PROMPT_HELP},  // 31
    {"Composite Armor Checkbox", &COMPOSITE_ARMOR_CHECKBOX_STRING, &COMPOSITE_ARMOR_CHECKBOX_INFO_STRING, &COMPOSITE_ARMOR_CHECKBOX_PROMPT_HELP},  // 32
    {"Laminate Armor Checkbox", &LAMINATE_ARMOR_CHECKBOX_STRING, &LAMINATE_ARMOR_CHECKBOX_INFO_STRING, &LAMINATE_ARMOR_CHECKBOX_PROMPT_HELP},  // 33
    {"NBC Checkbox", &NBC_CHECKBOX_STRING, &NBC_CHECKBOX_INFO_STRING, &NBC_CHECKBOX_PROMPT_HELP},  // 34
    {"Nuclear Checkbox", &NUCLEAR_CHECKBOX_STRING, &NUCLEAR_CHECKBOX_INFO_STRING, &NUCLEAR_CHECKBOX_PROMPT_HELP},  // 35
    {"Kinetic Checkbox", &KINETIC_CHECKBOX_STRING, &KINETIC_CHECKBOX_INFO_STRING, &KINETIC_CHECKBOX_PROMPT_HELP},  // 36
    {"PGW Checkbox", &PGW_CHECKBOX_STRING, &PGW_CHECKBOX_INFO_STRING, &PGW_CHECKBOX_PROMPT_HELP},  // 37
    {"IFR Checkbox", &IFR_CHECKBOX_STRING, &IFR_CHECKBOX_INFO_STRING, &IFR_CHECKBOX_PROMPT_HELP},  // 38
    {"Lightweight Checkbox", &LIGHTWEIGHT_CHECKBOX_STRING, &LIGHTWEIGHT_CHECKBOX_INFO_STRING, &LIGHTWEIGHT_CHECKBOX_PROMPT_HELP},  // 39
    {"Airborne Checkbox", &AIRBORNE_CHECKBOX_STRING, &AIRBORNE_CHECKBOX_INFO_STRING, &AIRBORNE_CHECKBOX_PROMPT_HELP},  // 40
    {"Optics1 Checkbox", &OPTICS1_CHECKBOX_STRING, &OPTICS1_CHECKBOX_INFO_STRING, &OPTICS1_CHECKBOX_PROMPT_HELP},  // 41
    {"Optics2 Checkbox", &OPTICS2_CHECKBOX_STRING, &OPTICS2_CHECKBOX_INFO_STRING, &OPTICS2_CHECKBOX_PROMPT_HELP},  // 42
    {"Optics3 Checkbox", &OPTICS3_CHECKBOX_STRING, &OPTICS3_CHECKBOX_INFO_STRING, &OPTICS3_CHECKBOX_PROMPT_HELP},  // 43
    {"Optics4 Checkbox", &OPTICS4_CHECKBOX_STRING, &OPTICS4_CHECKBOX_INFO_STRING, &OPTICS4_CHECKBOX_PROMPT_HELP},  // 44
    {"Support Checkbox", &SUPPORT_CHECKBOX_STRING, &SUPPORT_CHECKBOX_INFO_STRING, &SUPPORT_CHECKBOX_PROMPT_HELP},  // 45
    {"Command Checkbox", &COMMAND_CHECKBOX_STRING, &COMMAND_CHECKBOX_INFO_STRING, &COMMAND_CHECKBOX_PROMPT_HELP},  // 46
    {"Smoke Checkbox", &SMOKE_CHECKBOX_STRING, &SMOKE_CHECKBOX_INFO_STRING, &SMOKE_CHECKBOX_PROMPT_HELP},  // 47
    {"Reactive Armor Checkbox", &REACTIVE_ARMOR_CHECKBOX_STRING, &REACTIVE_ARMOR_CHECKBOX_INFO_STRING, &REACTIVE_ARMOR_CHECKBOX_PROMPT_HELP},  // 48
    {"Police Checkbox", &POLICE_CHECKBOX_STRING, &POLICE_CHECKBOX_INFO_STRING, &POLICE_CHECKBOX_PROMPT_HELP},  // 49
    {"Light Txp HH Checkbox", &LIGHT_TXP_HH_CHECKBOX_STRING, &LIGHT_TXP_HH_CHECKBOX_INFO_STRING, &LIGHT_TXP_HH_CHECKBOX_PROMPT_HELP},  // 50
    {"Medium Txp HH Checkbox", &MEDIUM_TXP_HH_CHECKBOX_STRING, &MEDIUM_TXP_HH_CHECKBOX_INFO_STRING, &MEDIUM_TXP_HH_CHECKBOX_PROMPT_HELP},  // 51
    {"Heavy Txp HH Checkbox", &HEAVY_TXP_HH_CHECKBOX_STRING, &HEAVY_TXP_HH_CHECKBOX_INFO_STRING, &HEAVY_TXP_HH_CHECKBOX_PROMPT_HELP},  // 52
    {"Agile Checkbox", &AGILE_CHECKBOX_STRING, &AGILE_CHECKBOX_INFO_STRING, &AGILE_CHECKBOX_PROMPT_HELP},  // 53
    {"Roadbound Checkbox", &ROADBOUND_CHECKBOX_STRING, &ROADBOUND_CHECKBOX_INFO_STRING, &ROADBOUND_CHECKBOX_PROMPT_HELP},  // 54
    {"RAP Checkbox", &ROCKET_CHECKBOX_STRING, &RAP_CHECKBOX_INFO_STRING, &RAP_CHECKBOX_PROMPT_HELP},  // 55
    {"Standoff Checkbox", &STANDOFF_CHECKBOX_STRING, &STANDOFF_CHECKBOX_INFO_STRING, &STANDOFF_CHECKBOX_PROMPT_HELP},  // 56
    {"Cavalry Checkbox", &CAVALRY_CHECKBOX_STRING, &CAVALRY_CHECKBOX_INFO_STRING, &CAVALRY_CHECKBOX_PROMPT_HELP},  // 57
    {"Rail Repair Checkbox", &RAIL_REPAIR_CHECKBOX_STRING, &RAIL_REPAIR_CHECKBOX_INFO_STRING, &RAIL_REPAIR_CHECKBOX_PROMPT_HELP},  // 58
    {"Infantry Checkbox", &INFANTRY_CHECKBOX_STRING, &INFANTRY_CHECKBOX_INFO_STRING, &INFANTRY_CHECKBOX_PROMPT_HELP},  // 59
    {"Boxy Checkbox", &BOXY_CHECKBOX_STRING, &BOXY_CHECKBOX_INFO_STRING, &BOXY_CHECKBOX_PROMPT_HELP},  // 60
    {"Semiboxy Checkbox", &SEMIBOXY_CHECKBOX_STRING, &SEMIBOXY_CHECKBOX_INFO_STRING, &SEMIBOXY_CHECKBOX_PROMPT_HELP},  // 61
    {"DPMX Checkbox", &ANTI_SHIP_MISSILE_CHECKBOX_STRING, &ANTI_SHIP_MISSILE_CHECKBOX_INFO_STRING, &ANTI_SHIP_MISSILE_CHECKBOX_PROMPT_HELP},  // 62
    {"Torpedo Checkbox", &TORPEDO_CHECKBOX_STRING, &TORPEDO_CHECKBOX_INFO_STRING, &TORPEDO_CHECKBOX_PROMPT_HELP},  // 63
};

// A label and its wide button, side by side.
WideTextButtonComponent* addFieldRow(BaseStackPanel& column, const std::string& label, const char* name,
                                     const std::string& caption, const std::string& help, const std::string& status)
{
    auto* row = column.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, "HStackPanel"));
    addEditorLabel(*row, label);
    auto* button = row->addChildPanel(new WideTextButtonComponent(false, caption, false, name));
    // The usual size of a value button. The callers for the name and the country set a wider
    // layout on the returned button afterwards.
    button->setLayout(-1, 7, -1, -1, 120, 22);
    button->setToolTipText(help);
    button->setToolTipStatus(status);
    return button;
}

// Taking the array by reference keeps its size in the type, so sizeof gives the size of the field
// and not of a pointer. It also limits the function to fields of exactly kEquipmentNameSize, which
// NAME and COUNTRY both are.
void editText(char (&field)[kEquipmentNameSize], const char* title, const char* prompt)
{
    // The prompt works on this separate string, and the draft's field is written once, after the
    // prompt has returned.
    std::string buffer(boundedText(field, sizeof field));
    buffer = cutUtf8(buffer, kTextBufferChars);
    promptForText(title, prompt, buffer, kEquipmentTextChars);
    // Two limits apply here: the cut holds the text to kEquipmentTextChars, and the copy is given
    // the field's size in bytes. Both are needed because one UTF-8 character can take several
    // bytes.
    copyUtf8Cut(field, sizeof field, cutUtf8(buffer, kEquipmentTextChars));
}

void editValue(const ValueRow& row)
{
    EquipmentRecord& r = editedEquipment();
    switch (row.kind) {
    case RowKind::Silhouette:
        // A negative result leaves the silhouette as it was; 0 is a valid choice and is stored.
        if (const int chosen = pickEquipmentSilhouette(); chosen >= 0)
            r.EQUIP1 = chosen;
        return;
    case RowKind::Image:
        // Loading and releasing the pictures enclose the chooser's whole life. A new way out of
        // this case would have to release them as well.
        loadD3SelectionPictures();
        // The chooser has no argument or result, so the number goes in and comes back through this
        // global. A number above the last picture goes in unchanged, and is stored again as it was
        // if the user closes the chooser without changing it.
        current3dImageNumber = r.EQUIP2;
        showDialog(std::make_shared<D3ImageSelectDialog>());
        // No cancel: the number on show when the chooser closed is the one kept.
        r.EQUIP2 = current3dImageNumber;
        releaseD3SelectionPictures();
        return;
    case RowKind::Number: {
        // The start value is brought into range first, as a record may hold anything: a stored -5
        // is offered as 0, and a stored 40000 as 32000 in a row with that limit. The record keeps
        // its old value until the answer is stored.
        const int typed = promptForNumber(*row.label, *row.prompt, std::clamp(r.*row.entered, 0, row.maximum), 0,
                                          row.maximum);
        // The limits are applied to the answer as well, so nothing outside 0 to the row's maximum
        // can reach the record.
        const int value = std::clamp(typed, 0, row.maximum);
        if (row.store != nullptr)
            row.store(r, value);
        else
            r.*row.entered = value;
        return;
    }
    }
}

// A stretched group asks for the spare width of the button row; the others are left at their
// default width.
BaseStackPanel* addGroup(BaseStackPanel& row, bool stretched)
{
    return row.addChildPanel(
        new StaticStackPanel(true, 1, -1, -1, stretched ? kSizeStretch : -1, -1, 0, "buttonPanel"));
}

}  // namespace

// Sets the raw value and the effective one together so that they cannot drift apart. The division
// drops the remainder: 100 gives 12, and anything from 0 to 7 gives 0. Since the prompt starts
// from AP, entering the same value again does not lose more.
void storeEquipmentAp(EquipmentRecord& record, int value)
{
    record.AP = value;
    record.effectiveAntiPersonnel = value / 8;
}

// Changes the draft alone. Flag 0 is refused although it has a check box, so a click there leaves
// the flag as it was, and the refill that follows draws the box from the draft again.
void toggleEditedEquipmentFlag(int flag)
{
    // A heading stays a heading and a type a type: the lists and the card depend on it.
    if (flag < 1 || flag > 63)
        return;
    const auto bit = static_cast<EquipmentFlag>(flag);
    setEquipmentFlag(editedEquipment(), bit, !hasEquipmentFlag(editedEquipment(), bit));
}

void loadEditedEquipment(int number)
{
    // The number is set first because the next line uses it as the index. Holding it in range here
    // lets callers pass one step too far: -1 loads record 0, and a number past the end loads the
    // last record.
    editedEquipmentNumber = std::clamp(number, 0, kLastEquipmentNumber);
    editedEquipment() = equipmentTable[editedEquipmentNumber];
}

int pickEquipmentSilhouette() { return selectEquipmentPicture(); }

// The draft is loaded before the dialog is made, because the panel takes its captions from it. The
// editor takes the place of the top dialog instead of opening above it, so closing it does not
// lead back to the equipment card. The result is true in each case, so a click handler can return
// it directly.
bool openEquipmentEditor(int equipmentNumber)
{
    loadEditedEquipment(equipmentNumber);
    replaceTopDialog(std::make_shared<EquipmentEditorDialog>());
    return true;
}

void EquipmentEditorStackPanel::buildRows(BaseStackPanel& panel)
{
    // Captions and check marks are taken from the draft at this moment and do not follow it later.
    // That is why each handler below ends with refill after its change.
    EquipmentRecord& r = editedEquipment();
    auto* texts = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, "HStackPanel"));
    auto* nameColumn = texts->addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 0, "VStackPanel"));
    auto* name = addFieldRow(*nameColumn, NAME_BUTTON_STRING, "Name button",
                             std::string(boundedText(r.NAME, sizeof r.NAME)), kNameHelp, kNameStatus);
    // Replaces the narrower size set by addFieldRow, since names need more room than numbers.
    name->setLayout(-1, 7, -1, -1, 272, 22);
    name->clickAction = [this](int, bool*) {
        editText(editedEquipment().NAME, NAME_BUTTON_STRING, NAME_PROMPT_STRING);
        refill();
        return true;
    };
    auto* countryColumn =
        texts->addChildPanel(new StaticStackPanel(false, 0, -1, -1, kSizeStretch, -1, 0, "VStackPanel"));
    auto* country = addFieldRow(*countryColumn, INFO_BUTTON_STRING, "Info button",
                                std::string(boundedText(r.COUNTRY, sizeof r.COUNTRY)), kCountryHelp, kCountryStatus);
    country->setLayout(-1, 7, -1, -1, 272, 22);
    country->clickAction = [this](int, bool*) {
        editText(editedEquipment().COUNTRY, INFO_BUTTON_STRING, INFO_PROMPT_STRING);
        refill();
        return true;
    };

    auto* columns = panel.addChildPanel(new StaticStackPanel(true, 0, -1, -1, kSizeStretch, -1, 0, "HStackPanel"));
    auto* values = columns->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "VStackPanel"));
    values->marginX = 4;
    // Read anew at each build, so toggling the Armored check box swaps the sixth row during the
    // refill that follows.
    const bool armored = hasEquipmentFlag(r, EquipmentFlag::Armored);
    for (std::size_t i = 0; i < std::size(kValueRows); ++i) {
        // This binds to a table entry and makes no copy, as both sides of the choice are constants
        // that last for the whole run. The click handler below can therefore keep a reference to
        // the row after the loop has moved on. A temporary row built here would leave that
        // reference dangling.
        const ValueRow& row = i == kDefenseRow && armored ? kArmoredRow : kValueRows[i];
        // For example, silhouette 12 reads "#12" and a range of 24 reads "24 km".
        const std::string caption = std::string(row.prefix).append(std::to_string(r.*row.shown)).append(row.suffix);
        auto* button = addFieldRow(*values, *row.label, row.button, caption, *row.help, *row.status);
        button->clickAction = [this, &row](int, bool*) {
            editValue(row);
            refill();
            return true;
        };
    }
    for (int c = 0; c < 3; ++c) {
        auto* flags = columns->addChildPanel(new StaticStackPanel(false, 0, -1, -1, -1, -1, 0, "VStackPanel"));
        flags->marginX = 4;
        // Each column runs from its own start up to, but not including, the next one, giving 22,
        // 21 and 21 boxes. The fourth entry, 64, is there to end the last column, and must stay
        // equal to the length of kFlagRows.
        for (int k = kFlagColumnStarts[c]; k < kFlagColumnStarts[c + 1]; ++k) {
            const FlagRow& f = kFlagRows[k];
            auto* line = flags->addChildPanel(new StaticStackPanel(true, 0, -1, -1, -1, -1, 0, "HStackPanel"));
            auto* box = line->addChildPanel(
                new CheckBoxComponent(7, hasEquipmentFlag(r, static_cast<EquipmentFlag>(k)), f.name));
            box->setPreferredSize(14, 13);
            box->offsetY = 4;
            box->setToolTipText(*f.help);
            box->setToolTipStatus(*f.status);
            // The flag number is captured by value, as k changes with each turn of the loop and is
            // gone when the click comes.
            box->clickAction = [this, k](int, bool*) {
                toggleEditedEquipmentFlag(k);
                refill();
                return true;
            };
            addEditorLabel(*line, *f.label);
        }
    }
}

EquipmentEditorDialog::EquipmentEditorDialog() { applyEditorClassSettings(*this, "EquipmentEditorDialog"); }

void EquipmentEditorDialog::buildPanels()
{
    // The first call builds the tree; after that the handlers call rebuild themselves, so a
    // further call here must not build it twice.
    if (root == nullptr)
        rebuild();
}

void EquipmentEditorDialog::rebuild()
{
    // A new panel is made each time and fills itself from the current draft. The buttons added
    // below go into the row that the frame returns, and so have to be made again with it.
    BaseStackPanel* row = buildEditorFrame(root, dialogName(dialogId()).data(), EQUIPMENT_EDITOR_STRING, true,
                                           new EquipmentEditorStackPanel(), true);
    addEditorPictureButton(*addGroup(*row, true), kSavePicture, SAVE_EQUIPMENT_PROMPT_HELP, SAVE_EQUIPMENT_BUTTON_INFO_STRING,
                 [this] { save(); });
    addEditorPictureButton(*addGroup(*row, false), kDecrementPicture, EQUIPMENT_NUMBER_DECREMENT_PROMPT_HELP,
                 EQUIPMENT_NUMBER_DECREMENT_BUTTON_INFO_STRING, [this] { step(-1); });
    BaseStackPanel* third = addGroup(*row, false);
    addEditorExitButton(*third);
    addEditorPictureButton(*third, kIncrementPicture, EQUIPMENT_NUMBER_INCREMENT_PROMPT_HELP,
                 EQUIPMENT_NUMBER_INCREMENT_BUTTON_INFO_STRING, [this] { step(1); });
    addEditorPictureButton(*third, kCopyPicture, kCopyHelp, kCopyStatus, [this] { copyToPasteBuffer(); });
    addEditorPictureButton(*third, kPastePicture, PASTE_EQUIPMENT_PROMPT_HELP, PASTE_EQUIPMENT_BUTTON_INFO_STRING,
                 [this] { pasteFromBuffer(); });
    BaseStackPanel* fourth = addGroup(*row, true);
    auto* label = fourth->addChildPanel(new TextComponent(0, TextButtonFont, "Text", EQUIPMENT_NUMBER_STRING));
    label->updateTextSize(-1, 7, -1, -1);
    // This button shows the number of the loaded record and also opens the prompt for another one.
    // The caption is fixed when built, so a change of number needs a rebuild.
    auto* number = fourth->addChildPanel(
        new WideTextButtonComponent(false, std::to_string(editedEquipmentNumber), false, "equipmentNumber button"));
    number->alignment = 7;
    number->setToolTipText(EQUIPMENT_NUMBER_ENTRY_PROMPT_HELP);
    number->setToolTipStatus(EQUIPMENT_NUMBER_ENTRY_BUTTON_INFO_STRING);
    number->clickAction = [this](int, bool*) {
        enterNumber();
        return true;
    };
}

// Copies the whole draft over the table's record of that number. The draft stays loaded, and edits
// made afterwards need another save. The index is held in range once more because
// editedEquipmentNumber is a global that can be set without loadEditedEquipment.
void EquipmentEditorDialog::save()
{
    // Memory only: the equipment file is written by its own command.
    equipmentTable[std::clamp(editedEquipmentNumber, 0, kLastEquipmentNumber)] = editedEquipment();
    rebuild();
    refreshTopDialog();
}

// Just the sign of delta is used, and 0 counts as a step up. At number 0 a step down asks for -1,
// which the load turns back into 0, so the record is read again from the table.
void EquipmentEditorDialog::step(int delta)
{
    // Unsaved edits are dropped even at either end, as the button's help says.
    loadEditedEquipment(editedEquipmentNumber + (delta < 0 ? -1 : 1));
    rebuild();
    refreshTopDialog();
}

// Takes the draft as it stands, unsaved edits included. It is a full copy, so later edits do not
// reach the buffer.
void EquipmentEditorDialog::copyToPasteBuffer()
{
    equipmentPasteBuffer() = editedEquipment();
    rebuild();
    refreshTopDialog();
}

// Replaces the whole draft, name and country included, but not the number. To duplicate type 100
// as type 200: load 100, copy, go to 200, paste and save. Until that save the table still holds
// the old record 200.
void EquipmentEditorDialog::pasteFromBuffer()
{
    editedEquipment() = equipmentPasteBuffer();
    rebuild();
    refreshTopDialog();
}

void EquipmentEditorDialog::enterNumber()
{
    const int typed = promptForNumber(EQUIPMENT_NUMBER_STRING, EQUIPMENT_NUMBER_PROMPT_STRING, editedEquipmentNumber,
                                      0, kLastEquipmentNumber);
    // Loads from the table even when the number is the current one, so entering the same number
    // again is a way to drop unsaved edits.
    loadEditedEquipment(typed);
    rebuild();
    refreshTopDialog();
}
