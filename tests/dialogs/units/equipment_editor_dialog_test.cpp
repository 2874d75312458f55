// The equipment type editor and its 3D picture chooser: entries land in the working copy within
// their limits (AP as eight times the strength, the sixth row by the Armored flag), the Invalid
// flag never moves, Save alone writes the table, the number controls reload even at either end,
// the paste buffer starts empty, and the chooser keeps its number within the pictures.
#include "dialogs/units/equipment_editor_dialog.h"

#include "../options/option_editor_fixture.h"

#include "base/text_helpers.h"
#include "dialogs/units/d3_image_select_dialog.h"
#include "dialogs/units/select_dialogs.h"
#include "equipment/equipment_record.h"
#include "platform/main_window.h"
#include "ui/dialog_stack.h"
#include "ui/game_components.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zarvonne::test {
namespace {

// Tests also use rows 11 and 13, so this row needs a neighbour on both sides within 0 to 5000.
constexpr int kTank = 12;

// Plants one known record in the global equipment table and opens the editor on it. The table, the
// working copy, the paste buffer and the two current numbers are all globals, so whatever a test
// changes in them has to be undone in TearDown.
class EquipmentEditorTest : public OptionEditorTest {
protected:
    void SetUp() override
    {
        OptionEditorTest::SetUp();
        // The editor is wider than the fixture's usual window; the game's window holds it.
        platform::setClientSize(mainWindow, {1400, 900});
        // The whole table is kept as raw bytes, because tests write to several rows and Save can
        // write to whichever row is being edited.
        std::memcpy(savedTable_.data(), equipmentTable, sizeof equipmentTable);
        // Value initialisation leaves both flag words and the remaining numbers at zero. The flag
        // test compares whole words and the layout test expects captions such as "0 km", so both
        // rely on it.
        EquipmentRecord tank{};
        copyBoundedText(tank.NAME, sizeof tank.NAME, "Leopard 1");
        copyBoundedText(tank.COUNTRY, sizeof tank.COUNTRY, "Germany - 1965");
        tank.AT = 30;
        // The strength row shows a stored AP of 40 as 5, because 40 / 8 = 5.
        tank.AP = 40;
        tank.effectiveAntiPersonnel = 5;
        tank.DF = 20;
        tank.effectiveDefense = 20;
        // Differs from the defense of 20, so a test can tell from the caption which of the two
        // values the sixth row is showing.
        tank.baseDefense = 42;
        tank.EQUIP2 = 5;
        equipmentTable[kTank] = tank;
        // The buffer outlives an editor, so a Copy made in one test could otherwise turn up in the
        // next.
        equipmentPasteBuffer() = EquipmentRecord{};
    }
    void TearDown() override
    {
        OptionEditorTest::TearDown();
        std::memcpy(equipmentTable, savedTable_.data(), sizeof equipmentTable);
        equipmentPasteBuffer() = EquipmentRecord{};
        editedEquipment() = EquipmentRecord{};
        editedEquipmentNumber = 0;
        current3dImageNumber = 0;
    }
    // Loading comes before construction: the dialog takes no argument and works on the global copy
    // that loadEditedEquipment fills from the table row.
    static std::shared_ptr<EquipmentEditorDialog> open(int number)
    {
        loadEditedEquipment(number);
        auto dialog = std::make_shared<EquipmentEditorDialog>();
        pushDialog(dialog);
        return dialog;
    }
    // Relies on the check boxes being found in flag order, so that box n belongs to flag n. The
    // box is looked up again on each call, so no pointer is held across a click, and at() throws
    // when the box does not exist.
    static CheckBoxComponent* flagBox(int flag) { return allInTopDialog<CheckBoxComponent>().at(static_cast<std::size_t>(flag)); }
    // This is the working copy, not the table row; the two differ from the first edit until Save.
    static EquipmentRecord& copy() { return editedEquipment(); }

    std::vector<unsigned char> savedTable_ = std::vector<unsigned char>(sizeof equipmentTable);
};

TEST_F(EquipmentEditorTest, LaysOutTheValueRowsTheFlagColumnsAndTheButtonRow)
{
    open(kTank);
    // The fourteen value rows in order, with their captions.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Silhouette", "#0"},
        {"3D Image", "#5"},
        {"Anti-Personnel Strength", "5"},
        {"Anti-Armor Strength", "30"},
        {"Anti-Air Strength", "0"},
        {"Defense Strength", "20"},
        {"Anti-Personnel Range (km)", "0 km"},
        {"Early Range", "0"},
        {"Anti-Air Range (km)", "0 km"},
        {"Nuclear Strength", "0"},
        {"Volume (cubic meters)", "0 m^3"},
        {"Weight (kg)", "0 kg"},
        {"Shell Weight (kg)", "0 kg"},
        {"Armor (cm)", "0 cm"},
    };
    // Labels are matched exactly, including the leading and trailing blanks of the two name rows
    // below.
    for (const auto& [label, caption] : rows)
        EXPECT_EQ(rowCaption(label), caption) << label;
    EXPECT_EQ(rowCaption("Equipment Name "), "Leopard 1");
    EXPECT_EQ(rowCaption("   Country - Date "), "Germany - 1965");

    // 64 check boxes, column by column: 0-21, 22-42, 43-63, each followed by its label.
    const auto boxes = allInTopDialog<CheckBoxComponent>();
    // Fatal on a mismatch, because the checks below index up to box 63.
    ASSERT_EQ(boxes.size(), 64u);
    EXPECT_STREQ(boxes[0]->name, "Invalid Checkbox");
    EXPECT_EQ(boxes[0]->toolTipText, "This flag cannot be changed.");
    EXPECT_STREQ(boxes[63]->name, "Torpedo Checkbox");
    // A box's parent is its own row with the label, and the parent of that row is the column.
    // Comparing the boxes on either side of a break (21 and 22, 42 and 43) pins where each column
    // ends.
    EXPECT_EQ(boxes[22]->parent->parent, boxes[42]->parent->parent);
    EXPECT_NE(boxes[21]->parent->parent, boxes[22]->parent->parent);
    EXPECT_NE(boxes[42]->parent->parent, boxes[43]->parent->parent);
    EXPECT_EQ(boxes[0]->parent->parent, boxes[21]->parent->parent);
    // The label is the last child of the box's row; the cast gives null if something other than a
    // text stands there.
    auto* label = dynamic_cast<TextComponent*>(boxes[9]->parent->children.back().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Slow Movement  9     ");

    // Save, decrement | Done, increment, Copy, Paste | the number; Done answers Escape and Enter.
    std::vector<int> pictures;
    // Collected in dialog order, so the expected list below fixes the placement of the buttons as
    // well as their presence.
    for (StandardLargeButtonComponent* b : allInTopDialog<StandardLargeButtonComponent>())
        pictures.push_back(b->imageIndex);
    EXPECT_EQ(pictures, (std::vector<int>{1203, 1, 0, 2, 108, 1112}));
    StandardLargeButtonComponent* done = picture(0);
    // 27 and 13 are the key codes of Escape and Enter.
    EXPECT_NE(std::find(done->hotKeys.begin(), done->hotKeys.end(), 27), done->hotKeys.end());
    EXPECT_NE(std::find(done->hotKeys.begin(), done->hotKeys.end(), 13), done->hotKeys.end());
    EXPECT_NE(buttonCaptioned(std::to_string(kTank)), nullptr) << "the number button";
}

TEST_F(EquipmentEditorTest, ValueEntriesStayWithinTheirLimits)
{
    struct Case {
        const char* label;
        const char* typed;
        // A pointer to member lets one loop check a different field in each case.
        std::int32_t EquipmentRecord::*field;
        int stored;
        const char* caption;
    };
    // Entries below zero become 0 and entries above the limit become the limit, which is 32000 for
    // the strengths and 1000000 for the weight. The AP caption divides by eight and drops the
    // remainder: 13 shows as 1, 7 as 0, and 40000 is stored as 32000 and shows as 4000.
    const Case cases[] = {
        // The AP prompt takes eight times the strength shown.
        {"Anti-Personnel Strength", "13", &EquipmentRecord::AP, 13, "1"},
        {"Anti-Personnel Strength", "7", &EquipmentRecord::AP, 7, "0"},
        {"Anti-Personnel Strength", "32000", &EquipmentRecord::AP, 32000, "4000"},
        {"Anti-Personnel Strength", "40000", &EquipmentRecord::AP, 32000, "4000"},
        {"Anti-Armor Strength", "-5", &EquipmentRecord::AT, 0, "0"},
        {"Anti-Armor Strength", "250", &EquipmentRecord::AT, 250, "250"},
        {"Anti-Air Strength", "32001", &EquipmentRecord::AA, 32000, "32000"},
        {"Anti-Personnel Range (km)", "12", &EquipmentRecord::ARTY_RNG, 12, "12 km"},
        {"Early Range", "3", &EquipmentRecord::EARLY_RNG, 3, "3"},
        {"Anti-Air Range (km)", "8", &EquipmentRecord::SAM_RNG, 8, "8 km"},
        {"Nuclear Strength", "9", &EquipmentRecord::NUKE, 9, "9"},
        {"Volume (cubic meters)", "11", &EquipmentRecord::VOL, 11, "11 m^3"},
        {"Weight (kg)", "1000000", &EquipmentRecord::WEIGHT, 1000000, "1000000 kg"},
        {"Weight (kg)", "1000001", &EquipmentRecord::WEIGHT, 1000000, "1000000 kg"},
        {"Shell Weight (kg)", "45", &EquipmentRecord::SHELL_W, 45, "45 kg"},
        {"Armor (cm)", "32000", &EquipmentRecord::ARMOR, 32000, "32000 cm"},
    };
    open(kTank);
    for (const Case& c : cases) {
        // The answer is queued before the click, because the click opens the prompt that consumes
        // it.
        answerPrompt(c.typed);
        leftClick(*rowButton(c.label));
        EXPECT_EQ(copy().*c.field, c.stored) << c.label << " " << c.typed;
        EXPECT_EQ(rowCaption(c.label), c.caption) << c.label << " " << c.typed;
    }
    // The working copy holds 250 by now, while the row still has the 30 planted in SetUp.
    EXPECT_EQ(equipmentTable[kTank].AT, 30) << "nothing reaches the table before Save";
}

TEST_F(EquipmentEditorTest, TheSixthRowFollowsTheArmoredFlagAndKeepsBothValues)
{
    open(kTank);
    answerPrompt("40");
    leftClick(*rowButton("Defense Strength"));
    // One entry writes both defense fields, so they stay equal.
    EXPECT_EQ(copy().DF, 40);
    EXPECT_EQ(copy().effectiveDefense, 40);

    // Flag 1 is Armored. Setting it swaps the sixth row's label and the field it edits; rowCaption
    // answers "(no row)" for a label that is no longer there.
    leftClick(*flagBox(1));
    EXPECT_EQ(rowCaption("Defense Strength"), "(no row)");
    EXPECT_EQ(rowCaption("Vehicle Weight (tons)"), "42");
    answerPrompt("55");
    leftClick(*rowButton("Vehicle Weight (tons)"));
    EXPECT_EQ(copy().baseDefense, 55);
    EXPECT_EQ(copy().DF, 40) << "a vehicle weight never touches the defense";
    EXPECT_EQ(copy().effectiveDefense, 40);

    // Clearing the flag brings back the defense of 40 entered earlier, while the weight of 55
    // stays stored unseen.
    leftClick(*flagBox(1));
    EXPECT_EQ(rowCaption("Defense Strength"), "40");
    EXPECT_EQ(copy().baseDefense, 55);
}

TEST_F(EquipmentEditorTest, FlagBoxesToggleTheirBitButInvalidStays)
{
    struct Case {
        int flag;
        std::uint32_t word1;
        std::uint32_t word2;
    };
    // Flag n is bit n % 32 of word n / 32. Flag 31 is therefore the top bit of the first word and
    // flag 32 the lowest bit of the second. Flag 0 expects no bit at all, since its box cannot be
    // changed.
    const Case cases[] = {
        {0, 0, 0},
        {1, 1u << 1, 0},
        {31, 1u << 31, 0},
        {32, 0, 1u << 0},
        {63, 0, 1u << 31},
    };
    open(kTank);
    for (const Case& c : cases) {
        leftClick(*flagBox(c.flag));
        // Whole words are compared, so a click that also disturbed another flag would fail here.
        EXPECT_EQ(copy().flagWord1, c.word1) << c.flag;
        EXPECT_EQ(copy().flagWord2, c.word2) << c.flag;
        EXPECT_EQ(flagBox(c.flag)->isChecked, c.flag != 0) << c.flag;
        // The second click clears the bit again, which also leaves both words at zero for the next
        // case.
        leftClick(*flagBox(c.flag));
        EXPECT_EQ(copy().flagWord1 | copy().flagWord2, 0u) << c.flag;
    }
    // A heading read from a file keeps its Invalid flag too.
    setEquipmentFlag(equipmentTable[kTank + 1], EquipmentFlag::Invalid, true);
    // The loop showed that a click cannot set Invalid; this row already has it, so the click shows
    // that it cannot be cleared either.
    open(kTank + 1);
    leftClick(*flagBox(0));
    EXPECT_TRUE(hasEquipmentFlag(copy(), EquipmentFlag::Invalid));
}

TEST_F(EquipmentEditorTest, NamesAreCutToThirtyFiveBytesOnAWholeCharacter)
{
    struct Case {
        const char* label;
        std::string typed;
        std::string stored;
    };
    // Forty letters are cut to 35. The last entry is 34 + 2 = 36 bytes, one too many, and keeping
    // 35 would leave half a letter, so 34 remain.
    const Case cases[] = {
        {"Equipment Name ", "T-72B", "T-72B"},
        {"Equipment Name ", std::string(40, 'x'), std::string(35, 'x')},
        // 34 bytes and a two-byte letter: the letter does not fit and goes whole.
        {"   Country - Date ", std::string(34, 'y') + "\xc3\xa9", std::string(34, 'y')},
    };
    open(kTank);
    for (const Case& c : cases) {
        // The text is captured by value because the step runs later, while the prompt opened by
        // the click is waiting for keys.
        script.add([typed = c.typed] {
            // The field holds up to 35 bytes of the old text: clear them all first.
            type(std::string(40, '\b') + typed);
            ScriptedSteps::pressKey(platform::VK_RETURN);
        });
        leftClick(*rowButton(c.label));
        const bool name = std::string(c.label) == "Equipment Name ";
        // boundedText stops at the field size, so the comparison does not depend on a terminator
        // being stored.
        EXPECT_EQ(std::string(boundedText(name ? copy().NAME : copy().COUNTRY, kEquipmentNameSize)), c.stored)
            << c.label;
    }
    // A name without its terminator (a hostile file) shows its 35 bytes and nothing beyond.
    std::memset(equipmentTable[kTank].NAME, 'z', sizeof equipmentTable[kTank].NAME);
    // Opened again because the editor shows the copy taken at load, not the table row just
    // overwritten.
    open(kTank);
    EXPECT_EQ(rowCaption("Equipment Name "), std::string(35, 'z'));
}

TEST_F(EquipmentEditorTest, SaveAloneWritesTheTable_NumbersReloadEvenAtTheEnds)
{
    auto editor = open(kTank);
    answerPrompt("99");
    leftClick(*rowButton("Anti-Armor Strength"));
    // Done without Save leaves the table.
    leftClick(*picture(0));
    EXPECT_TRUE(dialogStack().empty());
    EXPECT_EQ(equipmentTable[kTank].AT, 30);

    // The first edit was dropped with its editor, so the value is entered again before Save is
    // pressed.
    editor = open(kTank);
    answerPrompt("99");
    leftClick(*rowButton("Anti-Armor Strength"));
    leftClick(*picture(1203));
    EXPECT_EQ(equipmentTable[kTank].AT, 99) << "Save";

    // Decrement at 0 and increment at 5000 stay, but read the record again.
    struct Case {
        int from;
        int picture;
        int to;
    };
    // The first two cases ask for a step beyond either end, the last two for ordinary steps from
    // 12 to 11 and to 13.
    const Case cases[] = {{0, 1, 0}, {5000, 2, 5000}, {kTank, 1, kTank - 1}, {kTank, 2, kTank + 1}};
    for (const Case& c : cases) {
        closeAllDialogs();
        open(c.from);
        // A marker that only a reload removes. If a button did nothing at the end of the range,
        // 1234 would still be in the copy.
        copy().AT = 1234;
        leftClick(*picture(c.picture));
        EXPECT_EQ(editedEquipmentNumber, c.to) << c.from;
        EXPECT_EQ(copy().AT, equipmentTable[c.to].AT) << "unsaved edits are dropped";
        EXPECT_NE(buttonCaptioned(std::to_string(c.to)), nullptr);
    }

    // The number typed, held to 0..5000.
    const std::pair<const char*, int> typed[] = {{"12", 12}, {"6000", 5000}, {"-5", 0}, {"", 0}};
    // Out of range numbers go to the nearer end, so 6000 gives 5000 and -5 gives 0; an empty
    // answer counts as 0.
    for (const auto& [text, number] : typed) {
        answerPrompt(text);
        // The number button is found by its caption, which changes with every round.
        leftClick(*buttonCaptioned(std::to_string(editedEquipmentNumber)));
        EXPECT_EQ(editedEquipmentNumber, number) << text;
        EXPECT_EQ(std::memcmp(&copy(), &equipmentTable[number], sizeof(EquipmentRecord)), 0) << text;
    }
}

TEST_F(EquipmentEditorTest, PasteBeforeCopyIsEmpty_CopyStepPasteSaveDuplicates)
{
    open(kTank);
    // Pasting replaces the whole working copy, here with an empty record; the table row is
    // untouched because Save is not pressed.
    leftClick(*picture(1112));
    const EquipmentRecord zero{};
    EXPECT_EQ(std::memcmp(&copy(), &zero, sizeof zero), 0) << "the paste buffer starts empty";

    closeAllDialogs();
    open(kTank);
    // Copy takes row 12, the step loads row 13 over the working copy, Paste puts the buffered
    // record there and Save writes it to row 13. The step must not disturb the buffer.
    leftClick(*picture(108));
    leftClick(*picture(2));
    leftClick(*picture(1112));
    leftClick(*picture(1203));
    EXPECT_EQ(std::memcmp(&equipmentTable[kTank + 1], &equipmentTable[kTank], sizeof zero), 0);
    EXPECT_STREQ(equipmentTable[kTank + 1].NAME, "Leopard 1");
    // The buffer outlives the editor.
    closeAllDialogs();
    open(0);
    leftClick(*picture(1112));
    EXPECT_STREQ(copy().NAME, "Leopard 1");
}

TEST_F(EquipmentEditorTest, TheChooserStoresItsNumberAndKeepsItWithinThePictures)
{
    // Opened on image 5 and closed at once: 5 again.
    open(kTank);
    // Queued first, because the click opens the chooser and the key press is what closes it.
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    leftClick(*rowButton("3D Image"));
    EXPECT_EQ(copy().EQUIP2, 5);
    EXPECT_EQ(rowCaption("3D Image"), "#5");

    struct Case {
        int from;
        int delta;  // 0: typed
        const char* typed;
        int to;
    };
    // Pictures run from 0 to 386. Typed numbers are held to that range, so 400 gives 386. A step
    // never goes further out, but from a number already outside it may come back: 500 stays on
    // increment and goes to 499 on decrement, while -3 stays on decrement.
    const Case cases[] = {
        {0, -1, "", 0},     {386, 1, "", 386},   {0, 1, "", 1},      {0, 0, "400", 386},
        {9, 0, "-5", 0},    {500, 1, "", 500},   {500, -1, "", 499}, {-3, -1, "", -3},
    };
    for (const Case& c : cases) {
        // The chooser is built without a number and works on this global, so it is set before
        // construction.
        current3dImageNumber = c.from;
        auto chooser = std::make_shared<D3ImageSelectDialog>();
        pushDialog(chooser);
        if (c.delta == 0) {
            answerPrompt(c.typed);
            leftClick(*buttonCaptioned(std::to_string(c.from)));
        } else {
            leftClick(*picture(c.delta < 0 ? 1 : 2));
        }
        EXPECT_EQ(current3dImageNumber, c.to) << c.from << " " << c.delta << " " << c.typed;
        EXPECT_NE(buttonCaptioned(std::to_string(c.to)), nullptr) << "the caption follows";
        const auto pictures = allInTopDialog<D3IconComponent>();
        // Fatal on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures.front()->imageIndex, c.to);
        // Applies to the cases ending at 500, 499 and -3, where a lookup by number would fall
        // outside the names.
        if (c.to < 0 || c.to > kLast3dImage) {
            EXPECT_EQ(pictures.front()->toolTipStatus, "") << "no name outside the pictures";
        }
        closeAllDialogs();
    }

    // Each step names its picture.
    current3dImageNumber = 0;
    pushDialog(std::make_shared<D3ImageSelectDialog>());
    EXPECT_EQ(allInTopDialog<D3IconComponent>().front()->toolTipStatus, "Default Image");
    // The step from 0 to 1 must change the picture's name as well as the number on the button.
    leftClick(*picture(2));
    EXPECT_EQ(allInTopDialog<D3IconComponent>().front()->toolTipStatus, "T-37/T-38");
    EXPECT_NE(buttonCaptioned("1"), nullptr);
}

TEST_F(EquipmentEditorTest, TheSilhouetteChooserClosedWithoutAChoiceKeepsTheSilhouette)
{
    // Set in the table before opening, because the editor works on the copy taken at load.
    equipmentTable[kTank].EQUIP1 = 17;
    open(kTank);
    script.add([] { ScriptedSteps::pressKey(platform::VK_ESCAPE); });
    leftClick(*rowButton("Silhouette"));
    EXPECT_EQ(copy().EQUIP1, 17);
    EXPECT_EQ(rowCaption("Silhouette"), "#17");
}

}  // namespace
}  // namespace zarvonne::test
