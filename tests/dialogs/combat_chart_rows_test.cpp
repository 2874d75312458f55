// The combat chart rows read out of hand-written battle reports.
#include "dialogs/combat_chart_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One expected cell. The row is looked up by the name in its cell 2, in the attacker list when
// attacker is true and in the defender list otherwise. The text is compared for every probe, so an
// empty text asserts an empty cell.
struct Probe {
    bool attacker;
    std::string row;
    int cell;
    std::string text;
    // Both colours are optional: a probe that leaves them out checks the text alone. {false, "9th
    // Recon Bn", 9, "Hld"} says nothing of the cell's colours, while {true, "1st Armd Bde", 9, "",
    // kGray} also pins the fill.
    std::optional<std::uint32_t> fill = std::nullopt;
    std::optional<std::uint32_t> textColor = std::nullopt;
};

// A report and what must come out of it. attackers and defenders are the complete lists in row
// order, so an extra, missing or reordered row fails even when no probe names it.
struct Case {
    const char* name;
    bool land;
    std::vector<std::string> lines;
    std::vector<std::string> attackers;
    std::vector<std::string> defenders;
    std::vector<Probe> probes;
};

// Cell 2 holds the unit's name. The names come out in list order with duplicates kept, so
// comparing the result also checks the order and the number of rows.
std::vector<std::string> rowNames(const std::vector<CombatReportRecord>& rows)
{
    std::vector<std::string> names;
    for (const CombatReportRecord& row : rows)
        names.push_back(row.cells[2].text);
    return names;
}

// Returns the first row whose name matches exactly, or nullptr. The pointer leads into the list
// passed in, so it must not be kept over another build, which empties the lists.
const CombatReportRecord* rowNamed(const std::vector<CombatReportRecord>& rows, const std::string& name)
{
    for (const CombatReportRecord& row : rows)
        if (row.cells[2].text == name)
            return &row;
    return nullptr;
}

// The side names are fixed here, so a case's role and event lines must begin with "Allies" or
// "Axis" to be credited to a side. Nothing is returned: the rows are read afterwards through
// chartAttackerRows() and chartDefenderRows().
void build(const std::vector<std::string>& lines, bool land)
{
    buildCombatChartRows(ChartReportLines{lines, "Allies", "Axis", land});
}

constexpr std::uint32_t kGray = kChartGray;
constexpr std::uint32_t kGold = kChartGold;
// In the probes below the adverse colour goes with R, BO, E and Sbd, and the beneficial one with
// Adv, Hld, Ent and BD. These marks stand on a gray fill, because the unit is not fighting in that
// cell.
constexpr std::uint32_t kAdverse = kChartAdverseText;
constexpr std::uint32_t kGood = kChartBeneficialText;

// Round cells start at index 3, so round r counted from 0 is cell 3 + r. With "0/3/3" the battle
// fills cells 3 to 5 and the outcome stands in cell 6; with "1/5/6" it fills cells 4 to 8 and
// "Hld" stands in cell 9. A retreat after "continue attack to round 10" lands in cell 13.
const std::vector<Case>& cases()
{
    // Built once, on the first call, and shared by the tests. In the naval case the damages 12 and
    // 7! fall before the first line's repeat, so round 0 shows "A (19!)"; the 5 after the repeat
    // belongs to round 1 and shows "D (5)" in cell 4. In the near-miss case the overlong damage is
    // held at 999999999, and adding 5 leaves it there.
    static const std::vector<Case> table{
        {"land battle: late attacker, support, events, held",
         true,
         {"Allies attack Hill 203.",
          "[R1, Blue, LC, NC]",
          "Rounds(Start/Length/Total) : 1/5/6, attack halted.",
          "Allies 1st Armd Bde attacks [LC, R1].",
          "Allies 2nd Inf Bde attacks [NC, R3].",
          "Allies 3rd Arty Rgt supports the attack [FC, R5].",
          "Allies 1st Armd Bde limited attacks [FC, R2].",
          "Allies 4th Eng Bn blocked retreat [FC, R6].",
          "Axis 12th Grenadier Rgt defends [LC].",
          "Axis 7th Flak Bn supports the defense [NC].",
          "Axis 9th Recon Bn defends [FC].",
          "Allies continue attack to round 4.",
          "Axis 9th Recon Bn enters the battle.",
          "Axis 7th Flak Bn retreats.",
          "Allies 3rd Arty Rgt breaks off attack.",
          "Allies 2nd Inf Bde advances."},
         {"1st Armd Bde", "2nd Inf Bde", "3rd Arty Rgt", "4th Eng Bn"},
         {"12th Grenadier Rgt", "7th Flak Bn", "9th Recon Bn"},
         {
             // "Blue" attacks: the name cells swap colours; "LC," and "NC]" colour the sides.
             {true, "1st Armd Bde", 0, "", kChartSilver},
             {true, "1st Armd Bde", 2, "1st Armd Bde", kChartBlueSide, kChartNameText},
             {false, "7th Flak Bn", 0, "", kChartBlack},
             {false, "7th Flak Bn", 2, "7th Flak Bn", kChartRedSide, kChartNameText},
             {true, "1st Armd Bde", 1, "", kChartSilver},
             {true, "2nd Inf Bde", 1, "", kChartBlack},
             {true, "3rd Arty Rgt", 1, "", kGold},
             {false, "12th Grenadier Rgt", 1, "", kChartSilver},
             {false, "7th Flak Bn", 1, "", kChartBlack},
             // Round 0 went in an earlier phase; the first line's role stays from latestEntry 3.
             {true, "1st Armd Bde", 3, "", kChartVeryDarkGray},
             {true, "1st Armd Bde", 4, "", kGold},
             {true, "1st Armd Bde", 6, "A", kGold},
             {true, "1st Armd Bde", 8, "A", kGold},
             {true, "1st Armd Bde", 9, "", kGray},
             // The late unit waited R2 and R3, then fought; it advanced after R4.
             {true, "2nd Inf Bde", 4, "", kChartDarkGray},
             {true, "2nd Inf Bde", 5, "", kChartDarkGray},
             {true, "2nd Inf Bde", 6, "A", kGold},
             {true, "2nd Inf Bde", 7, "Adv", kGray, kGood},
             {true, "2nd Inf Bde", 8, "", kGray},
             // Support and the blocking unit arrive later without holding up the others.
             {true, "3rd Arty Rgt", 6, "S/2", kChartDarkGray},
             {true, "3rd Arty Rgt", 7, "BO", kGray, kAdverse},
             {true, "4th Eng Bn", 8, "BLK", kChartDarkGray},
             {true, "4th Eng Bn", 9, "", kGray},
             {false, "12th Grenadier Rgt", 5, "", kGold},
             {false, "12th Grenadier Rgt", 6, "D", kGold},
             {false, "12th Grenadier Rgt", 8, "D", kGold},
             {false, "12th Grenadier Rgt", 9, "Hld", kGray, kGood},
             {false, "7th Flak Bn", 6, "S/2", kGold},
             {false, "7th Flak Bn", 7, "R", kGray, kAdverse},
             {false, "7th Flak Bn", 8, "", kGray},
             {false, "7th Flak Bn", 9, "", kGray},
             {false, "9th Recon Bn", 6, "Ent", kGray, kGood},
             {false, "9th Recon Bn", 7, "D", kGold},
             {false, "9th Recon Bn", 9, "Hld"},
         }},
        {"naval battle: rounds from the repeated first line, damage summed per round",
         false,
         {"Allies attack the convoy.",
          "[R0, Red, FC, FC]",
          "Rounds(Start/Length/Total) : 0/3/3, all rounds fought.",
          "Allies HMS Ajax attacks [FC, R0].",
          "Axis Zara defends [FC].",
          "HMS Ajax Naval Damage: (12).",
          "HMS Ajax Naval Damage: (7!).",
          "Allies HMS Ajax attacks [FC, R0].",
          "Zara Naval Damage: (5).",
          "Allies HMS Ajax attacks [FC, R0].",
          "Axis Zara evaporates."},
         {"HMS Ajax"},
         {"Zara"},
         {
             {true, "HMS Ajax", 2, "HMS Ajax", kChartRedSide},
             {false, "Zara", 2, "Zara", kChartBlueSide},
             {true, "HMS Ajax", 3, "A (19!)", kGold},
             {true, "HMS Ajax", 4, "A", kGold},
             {false, "Zara", 4, "D (5)", kGold},
             {false, "Zara", 6, "E", kGray, kAdverse},
             {false, "Zara", 9, "", kGray},
         }},
        {"the attackers' losses end where the defenders' begin",
         true,
         {"Allies attack X.", "Allies A Bn attacks [FC, R0].", "Axis B Bn defends [FC].", "Axis C Bn evaporates.",
          "Allies D Bn evaporates."},
         {"A Bn"},
         {"B Bn", "C Bn"},
         {{false, "C Bn", 1, "", kGold}, {false, "C Bn", 4, "E", kGray, kAdverse}}},
        {"the defenders' losses end where the attackers' begin",
         true,
         {"Allies attack X.", "Allies A Bn attacks [FC, R0].", "Axis B Bn defends [FC].", "Allies D Bn evaporates.",
          "Axis C Bn evaporates."},
         {"A Bn", "D Bn"},
         {"B Bn"},
         {{true, "D Bn", 4, "E", kGray, kAdverse}}},
        {"round 10 is read whole",
         true,
         {"Allies attack X.", "[R0, Red, FC, FC]", "Rounds(Start/Length/Total) : 0/8/8, reason.",
          "Allies A Bn attacks [FC, R0].", "Axis B Bn defends [FC].", "Allies continue attack to round 10.",
          "Axis B Bn retreats."},
         {"A Bn"},
         {"B Bn"},
         {{false, "B Bn", 10, "D", kGold}, {false, "B Bn", 11, "Hld", kGray, kGood},
          {false, "B Bn", 13, "R", kGray, kAdverse}}},
        {"bridge destroyed after its last attack round",
         true,
         {"Allies attack the bridge.", "[R0, Red, FC, FC]", "Rounds(Start/Length/Total) : 0/2/2, done.",
          "Allies Pioneers bridge attacks [FC, R0].", "Allies A Bn attacks [FC, R0].", "Axis B Bn defends [FC].",
          "Bridge not destroyed", "Bridge destroyed"},
         {"Pioneers", "A Bn"},
         {"B Bn"},
         {{true, "Pioneers", 4, "Br", kGold}, {true, "Pioneers", 5, "BD", kGray, kGood},
          {true, "A Bn", 5, ""}}},
        {"held only in land battles",
         false,
         {"Allies attack X.", "[R0, Red, FC, FC]", "Rounds(Start/Length/Total) : 0/2/2, done.",
          "Allies A Bn attacks [FC, R0].", "Axis B Bn defends [FC]."},
         {"A Bn"},
         {"B Bn"},
         {{false, "B Bn", 4, "D"}, {false, "B Bn", 5, ""}}},
        {"a regiment that splits during the battle",
         true,
         {"Allies attack Town.", "[R0, Red, FC, FC]", "Rounds(Start/Length/Total) : 0/4/4, held.",
          "Allies 1st Bde attacks [FC, R0].", "Axis 12th Div, 5th Rgt defends [LC].",
          "Allies continue attack to round 2.", "Axis 12th Div, 1/5th Rgt holds the line.",
          "Allies continue attack to round 3.", "Allies continue attack to round 4."},
         {"1st Bde"},
         {"12th Div, 5th Rgt", "1/5th Rgt"},
         {
             {false, "12th Div, 5th Rgt", 4, "D", kGold},
             {false, "12th Div, 5th Rgt", 5, "Sbd", kGray, kAdverse},
             {false, "12th Div, 5th Rgt", 6, "", kGray},
             {false, "1/5th Rgt", 1, "", kChartSilver},
             {false, "1/5th Rgt", 2, "1/5th Rgt", kChartBlueSide, kChartSubUnitText},
             {false, "1/5th Rgt", 4, "", kGray},
             {false, "1/5th Rgt", 5, "", kGold},
         }},
        {"a split-off part whose shortened name ends at its comma keeps the whole name",
         true,
         {"Allies attack X.", "[R1, Blue, LC, NC]", "Axis 12th Div? 1/12th Div, 5t defends [LC].",
          "Axis 12th Div, 1/12th Div, 5th Rgt defends [LC]."},
         {},
         {"12th Div? 1/12th Div, 5t", "12th Div, 1/12th Div, 5th Rgt", "12th Div? 1/12th Div, "},
         {}},
        {"no header, duration or roles: defaults and no rows", true, {"Allies attack X.", "Nothing happened."}, {}, {}, {}},
        {"an empty report", true, {}, {}, {}, {}},
        {"near-miss lines read as defaults",
         true,
         {"Allies attack X. [R", "Rounds(Start/Length/Total) : 0/2/2 no comma", "Allies A attacks [FC, R]",
          "Axis B defends [", "Allies continue attack to round 99.", "Allies continue attack to round",
          "A Naval Damage: (", "B Naval Damage: (99999999999999999999!)", "B Naval Damage: (5)"},
         {"A"},
         {"B"},
         {{true, "A", 3, "A", kGold},
          {true, "A", 4, "A (0)", kGold},
          {false, "B", 4, "D (999999999!)", kGold},
          {false, "B", 5, ""}}},
    };
    // A reference to the static table stays valid for the whole run, so callers can iterate over
    // it or take its front without a copy.
    return table;
}

// Runs the cases one after another through the same global row lists. Each build replaces the rows
// of the case before, so the order of the table does not matter to the results.
TEST(CombatChartRows, HandWrittenReports)
{
    for (const Case& c : cases()) {
        // The probes share the same assertion lines, so the case name in the trace is what tells
        // which report failed.
        SCOPED_TRACE(c.name);
        build(c.lines, c.land);
        EXPECT_EQ(rowNames(chartAttackerRows()), c.attackers);
        EXPECT_EQ(rowNames(chartDefenderRows()), c.defenders);
        // The count functions return int, hence the cast of the size. They are checked apart from
        // the lists, so a count that drifts from its list is noticed.
        EXPECT_EQ(chartAttackerRowCount(), static_cast<int>(c.attackers.size()));
        EXPECT_EQ(chartDefenderRowCount(), static_cast<int>(c.defenders.size()));
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(p.row + " cell " + std::to_string(p.cell));
            // A unit is searched on its own side only: a row that ended up in the other side's
            // list counts as missing.
            const CombatReportRecord* row = rowNamed(p.attacker ? chartAttackerRows() : chartDefenderRows(), p.row);
            // The row is dereferenced next, so a missing one has to stop here. ASSERT_NE returns
            // from the test body, which means the later probes and cases do not run either.
            ASSERT_NE(row, nullptr);
            // The cell number is not checked against the size of cells, so a new probe must stay
            // within the record. A negative number would turn into a huge index through the cast.
            const ChartCell& cell = row->cells[static_cast<std::size_t>(p.cell)];
            EXPECT_EQ(cell.text, p.text);
            // An empty optional means the colour is not part of the expectation; dereferencing it
            // would be undefined.
            if (p.fill) {
                EXPECT_EQ(cell.fill, *p.fill);
            }
            if (p.textColor) {
                EXPECT_EQ(cell.textColor, *p.textColor);
            }
        }
    }
}

// The row lists outlive a build, so a second report must not add to the rows of the first.
TEST(CombatChartRows, RebuildEmptiesTheListsFirst)
{
    // Relies on the table's first case producing attackers. Keep such a case at the front when the
    // table is reordered.
    build(cases().front().lines, true);
    // Without rows to begin with, the emptiness checked below would prove nothing.
    ASSERT_FALSE(chartAttackerRows().empty());
    // This report has an opening line but no line that gives a unit a role, so it yields no rows
    // on either side.
    build({"Allies attack X."}, true);
    EXPECT_TRUE(chartAttackerRows().empty());
    EXPECT_TRUE(chartDefenderRows().empty());
}

// Pins the starting state that a row has before anything is written into it.
TEST(CombatChartRows, NewRecordIsGrayWithBlackText)
{
    // A const object without an initialiser compiles only while the record supplies its own
    // defaults, through member initialisers or a constructor.
    const CombatReportRecord record;
    for (const ChartCell& cell : record.cells) {
        EXPECT_TRUE(cell.text.empty());
        // The colour is written as a number and not through a named constant, so a change of the
        // constant cannot slip past this check.
        EXPECT_EQ(cell.fill, 0x7D9294u);
        EXPECT_EQ(cell.textColor, 0u);
    }
    EXPECT_EQ(record.entryRound, 0);
}

// The drawing values carry red in the high byte, then green, then blue. 0xC00000 is red 192 alone,
// 0x27DA09 is mostly green (39, 218, 9), and 0xEFD814 is a yellow (239, 216, 20). A swap of red
// and blue would show in all three.
TEST(CombatChartRows, TextColoursConvertToRgbForDrawing)
{
    EXPECT_EQ(chartColorToRgb(kChartAdverseText), 0xC00000u);
    EXPECT_EQ(chartColorToRgb(kChartBeneficialText), 0x27DA09u);
    EXPECT_EQ(chartColorToRgb(kChartNameText), 0xEFD814u);
}

}  // namespace
