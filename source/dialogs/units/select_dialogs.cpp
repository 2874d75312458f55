// The pickers of flags, equipment pictures, unit sizes, colours and type symbols.
#include "dialogs/units/select_dialogs.h"

#include "fonts/font_table.h"
#include "model/name_tables.h"
#include "model/unit_texts.h"
#include "text/game_text.h"
#include "ui/button_components.h"
#include "ui/decorations.h"
#include "ui/dialog_catalogue.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"
#include "ui/stack_panels.h"
#include "ui/text_components.h"
#include "ui/unit_components.h"

#include <algorithm>

namespace {

// Shows a modal grid of picture buttons and turns a click into an int for the caller. An opener
// goes through runPicker, which creates a shared int holding kSelectClosed, gives it to the dialog
// and reads it back once showDialog returns. In between, buildPanels asks the subclass for the
// button of each cell and attaches an action that writes the button's id to the shared int and
// closes the dialog. The id a button has when buildItem returns is therefore the answer, so each
// subclass must number its cells the way the caller expects.
constexpr int kEscape = 27;
constexpr int kEnter = 13;
constexpr int kExitPicture = 4;
constexpr int kNonePicture = 109;
constexpr int kSizePictures = 200;
constexpr int kFirstColourSet = 55;
constexpr int kColourSets = 110;
constexpr int kIconsPerSet = 128;

// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string nameOf(const TextRef& ref)
{
    const char* text = ref.get();
    return text != nullptr ? text : "";
}

// A picture button of the button row (50 x 50) that answers `value`, or leaves the answer alone
// when `value` is -1.
StandardLargeButtonComponent* addRowButton(BaseStackPanel& row, int picture, const std::shared_ptr<int>& result,
                                           int value)
{
    auto* button = row.addChildPanel(new StandardLargeButtonComponent(picture, false));
    button->setLayout(-27, 7, -1, -1, 50, 50);
    button->marginX = 1;
    button->marginY = 0;
    // The action holds its own share of the answer, so the int lives as long as the button can be
    // clicked.
    button->clickAction = [result, value](int, bool*) {
        if (value != kSelectClosed)
            *result = value;
        closeDialog();
        return true;
    };
    return button;
}

}  // namespace

// Row by row; 13 must equal FlagSelectDialog::columnCount, or items would repeat or be left out.
// Row 2, column 3 is flag 29.
int flagItemAt(int row, int column) { return row * 13 + column; }
// Column by column; 5 must equal ColorSelectDialog::rowCount. Row 2, column 3 is colour 17.
int colorItemAt(int row, int column) { return column * 5 + row; }

int typeIconItemAt(int iconValue, int row, int column)
{
    // A value outside the colour sets (no secondary symbol is -1) keeps the first set.
    const int colourSet = iconValue >= 0 ? std::min(iconValue / kIconsPerSet, kColourSets - 1) : 0;
    // Keeps the colour set and replaces the symbol: icon value 300 lies in set 2, so row 3, column
    // 4 gives 256 + 32 + 3 = 291. The 8 must equal the dialog's row count.
    return colourSet * kIconsPerSet + column * 8 + row;
}

// A null `result` is replaced by an int of the dialog's own, so the click actions can write
// without a test. Inside the initialiser the name means the parameter, not the member.
BaseSelectDialog::BaseSelectDialog(std::shared_ptr<int> result, bool offerNone)
    : BaseDialog(DialogSettings{}),
      result(result != nullptr ? std::move(result) : std::make_shared<int>(kSelectClosed)),
      offerNone(offerNone)
{
}

void BaseSelectDialog::buildPanels()
{
    // The tree is built once; a further call keeps the existing one.
    if (root != nullptr)
        return;
    const int id = dialogId();
    const char* name = id >= 0 && id < kDialogIdCount ? dialogNameTable[static_cast<std::size_t>(id)].data() : "";
    root = std::make_shared<DialogStackPanel>(false, 0, -1, -1, -1, -1, 5, name);
    root->paddingTop += 2;
    root->paddingBottom += 2;

    auto* outer = root->addChildPanel(new StaticStackPanel(false, 1, -1, -1, kSizeStretch, -1, 0, "outerPanel"));
    outer->marginX = 4;
    outer->marginY = 4;
    outer->addChildPanel(new TextComponent(2, DialogMediumFont, "Title", titleText()))->updateTextSize(-1, 1, -1, -1);

    for (int r = 0; r < rowCount(); ++r) {
        auto* row = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "rowPanel"));
        for (int c = 0; c < columnCount(); ++c) {
            BaseButtonComponent* item = buildItem(r, c);
            // A cell without a button adds nothing to its row, not even a gap.
            if (item == nullptr)
                continue;
            row->addChildPanel(item);
            // Read after buildItem has returned, so a later change of the id does not alter the
            // answer. The action set next replaces any that buildItem gave the button.
            const int value = item->id;
            item->clickAction = [answer = result, value](int, bool*) {
                *answer = value;
                closeDialog();
                return true;
            };
        }
    }

    auto* buttons = root->addChildPanel(new StaticStackPanel(true, 1, -1, -1, -1, -1, 0, "buttonPanel"));
    if (offerNone)
        addRowButton(*buttons, kNonePicture, result, kSelectNone)->setToolTipText(CLEAR_UNIT_TYPE_HELP);
    // kSelectClosed tells addRowButton to write nothing, so the shared int keeps its initial -1.
    auto* exit = addRowButton(*buttons, kExitPicture, result, kSelectClosed);
    exit->setToolTipText(STANDARD_DONE_HELP);
    exit->addHotKey(kEscape);
    // Enter leaves without a choice, just as Escape does; it does not take an item.
    exit->addHotKey(kEnter);
}

BaseButtonComponent* FlagSelectDialog::buildItem(int row, int column)
{
    const int flag = flagItemAt(row, column);
    auto* item = new FlagComponent(flag, flag, false, 7);
    item->marginX = 4;
    item->marginY = 4;
    item->setToolTipText(CLICK_ON_A_BUTTON_TO_SET_THE_FORCE_FLAG_STRING);
    item->setToolTipStatus(nameOf(flagNames[flag]));
    return item;
}
std::string FlagSelectDialog::titleText() const { return FORCE_FLAGS_STRING; }

BaseButtonComponent* IconSelectDialog::buildItem(int row, int column)
{
    // Row by row with 20 to a row, matching columnCount; the 15 rows cover pictures 0 to 299.
    const int icon = row * 20 + column;
    auto* item = new EquipmentIconComponent(icon, icon);
    item->setToolTipStatus(nameOf(equipmentIconNames[icon]));
    return item;
}
std::string IconSelectDialog::titleText() const { return EQUIPMENT_ICONS_STRING; }

BaseButtonComponent* SizeSelectDialog::buildItem(int row, int column)
{
    const int size = row * 4 + column;
    auto* item = new StandardLargeButtonComponent(kSizePictures + size, false);
    // The picture number is not the answer: row 1, column 2 shows picture 206 but must answer size
    // 6.
    item->id = size;
    item->setToolTipText(CLICK_ON_A_BUTTON_TO_SET_THE_UNIT_SIZE_SYMBOL_STRING);
    item->setToolTipStatus(nameOf(unitSizeNames[size]));
    return item;
}
std::string SizeSelectDialog::titleText() const { return UNIT_SIZE_STRING; }

BaseButtonComponent* ColorSelectDialog::buildItem(int row, int column)
{
    const int colour = colorItemAt(row, column);
    // The second sheet numbers its icons from 0 again, so colour 60 is its icon 5. The id set
    // below stays the full colour, which keeps the answers of both sheets apart.
    BaseButtonComponent* item = colour < kFirstColourSet
                                    ? static_cast<BaseButtonComponent*>(new StandardFirstUnitIconComponent(colour, false))
                                    : new StandardSecondUnitIconComponent(colour - kFirstColourSet, false);
    item->id = colour;
    item->setToolTipText(CLICK_ON_A_BUTTON_TO_SET_THE_UNIT_ICON_COLORS_STRING);
    return item;
}
std::string ColorSelectDialog::titleText() const { return UNIT_COLORS_STRING; }

TypeIconSelectDialog::TypeIconSelectDialog(std::shared_ptr<int> result, int iconValue, bool offerNone)
    : BaseSelectDialog(std::move(result), offerNone), iconValue(iconValue)
{
}

BaseButtonComponent* TypeIconSelectDialog::buildItem(int row, int column)
{
    const int value = typeIconItemAt(iconValue, row, column);
    auto* item = new IconPaletteButtonComponent(value);
    item->id = value;
    item->setToolTipText(CLICK_ON_A_BUTTON_TO_SET_THE_UNIT_TYPE_SYMBOL_STRING);
    // The name depends on the symbol alone, so the colour part of `value` is left out here.
    item->setToolTipStatus(getIconTypeName(column * 8 + row));
    return item;
}
std::string TypeIconSelectDialog::titleText() const { return UNIT_ICON_STRING; }

namespace {

template <typename Dialog, typename... Args>
int runPicker(Args... args)
{
    // The dialog and this function share the int, so it can still be read when the dialog itself
    // is gone.
    auto result = std::make_shared<int>(kSelectClosed);
    showDialog(std::make_shared<Dialog>(result, args...));
    return *result;
}

}  // namespace

int selectForceFlag() { return runPicker<FlagSelectDialog>(); }
int selectEquipmentPicture() { return runPicker<IconSelectDialog>(); }
int selectUnitSize() { return runPicker<SizeSelectDialog>(); }
int selectUnitColors() { return runPicker<ColorSelectDialog>(); }
// `secondary` becomes offerNone, so kSelectNone can be answered for the secondary symbol but not
// for the primary one.
int selectUnitSymbol(int iconValue, bool secondary) { return runPicker<TypeIconSelectDialog>(iconValue, secondary); }
