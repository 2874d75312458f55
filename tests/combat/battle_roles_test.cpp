// Battle roles: the role line once per battle, the proficiency variation once, command relations
// and partners, and the engaged marks.
#include "combat/battle_roles.h"

#include <cstdint>

#include "combat/fire_kind.h"
#include "model/unit_relations.h"
#include "combat_fixture.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_texts.h"

namespace zarvonne::test {
namespace {

class BattleRolesTest : public CombatFixture {};

TEST_F(BattleRolesTest, ProficiencyVariesOnceWithinItsSpread)
{
    struct Case {
        int proficiency;
        int low;
        int high;
    };
    // These are the exact ends to be reached, not loose bounds. A proficiency of 50 moves by up to
    // 16 either way (34 to 66), while 90 can lose 25 but gain only 10, because no result passes
    // 100.
    const Case cases[] = {{90, 65, 100}, {1, 1, 2}, {50, 34, 66}, {100, 75, 100}};
    for (const Case& c : cases) {
        int seen[2] = {1000, -1};
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            CUnitType* unit = unitAt(0, 5, 5);
            unit->proficiency = c.proficiency;
            rndState = seed;
            setUnitBattleRole(unit, false, true);
            seen[0] = std::min(seen[0], unit->proficiency);
            seen[1] = std::max(seen[1], unit->proficiency);
            const int varied = unit->proficiency;
            // The seed is not set again, so a second variation would draw another number and show
            // as a changed value in some of the 300 runs.
            setUnitBattleRole(unit, false, true);
            EXPECT_EQ(unit->proficiency, varied) << "only once";
        }
        EXPECT_EQ(seen[0], c.low) << c.proficiency;
        EXPECT_EQ(seen[1], c.high) << c.proficiency;
    }
}

TEST_F(BattleRolesTest, TheRoleLineIsWrittenOncePerBattle)
{
    CUnitType* defender = unitAt(1, 5, 5);
    battleAt(5, 5, {});
    currentSide = 0;
    setUnitBattleRole(defender, true, false);
    setUnitBattleRole(defender, true, false);
    std::vector<NewsLine> news = takePostedNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].text, getUnitFullName(defender) + " defends [FC].");
    // Stands for the start of the next battle: with the marks cleared, the unit may write its line
    // again.
    clearBattleRoleLogged();
    setUnitBattleRole(defender, true, false);
    EXPECT_EQ(takePostedNews().size(), 1u);
    // Skipped or not asked to write: the line is spent without being written.
    clearBattleRoleLogged();
    setUnitBattleRole(defender, true, true);
    setUnitBattleRole(defender, true, false);
    EXPECT_TRUE(takePostedNews().empty());
    setUnitBattleRole(nullptr, true, false);
}

TEST_F(BattleRolesTest, AttackersAndSupportersNameTheirPart)
{
    unitAt(1, 5, 5);
    CUnitType* attacker = attackerAt(0, 5, 4, 5, 5);
    CUnitType* limited = attackerAt(0, 4, 4, 5, 5, kStatusLimitedAttack);
    CUnitType* support = unitAt(0, 3, 3);
    CUnitType* defenceSupport = unitAt(1, 8, 8);
    battleAt(5, 5, {attacker, limited});
    // Force 0 is the attacking side, which tells apart the two units outside the battle: the one
    // of force 0 supports the attack, the one of force 1 the defense.
    currentSide = 0;
    for (CUnitType* unit : {attacker, limited, support, defenceSupport})
        setUnitBattleRole(unit, true, false);
    const std::vector<NewsLine> news = takePostedNews();
    ASSERT_EQ(news.size(), 4u);
    // Lines of the attacking force carry a round figure after the relation tag; the defending
    // force's line has the tag alone.
    EXPECT_EQ(news[0].text, getUnitFullName(attacker) + " attacks [FC, R0].");
    EXPECT_EQ(news[1].text, getUnitFullName(limited) + " limited attacks [FC, R0].");
    EXPECT_EQ(news[2].text, getUnitFullName(support) + " supports the attack [FC, R0].");
    EXPECT_EQ(news[3].text, getUnitFullName(defenceSupport) + " supports the defense [FC].");
}

TEST_F(BattleRolesTest, CommandRelationBySupportScopeAndColours)
{
    // Colour code = icon / 128, colour group = icon / 640.
    struct Case {
        int scopeA;
        int scopeB;
        int iconB;
        int relation;
    };
    // Against icon 10 (code 0, group 0), icon 138 has code 1 but the same group, and icon 650 has
    // code 5 and group 1. For the same pair of colours, each step of scope from 0 to 2 lowers the
    // relation by one, and a scope of 3 or 7 on one formation alone is enough for 0.
    const Case cases[] = {
        {0, 0, 10, 1},            {0, 0, 10 + 128, 2},      {1, 1, 10, 0},       {1, 1, 10 + 128, 1},
        {1, 1, 10 + 640, 2},      {2, 2, 10 + 128, 0},      {2, 2, 10 + 640, 1}, {3, 0, 10 + 640, 0},
        {0, 3, 10 + 640, 0},      {7, 0, 10 + 640, 0},
    };
    for (const Case& c : cases) {
        formationTable[0][1].supportScope = c.scopeA;
        formationTable[0][2].supportScope = c.scopeB;
        CUnitType* a = unitAt(0, 5, 5);
        CUnitType* b = unitAt(0, 6, 6);
        scenario.inFormation(a, 1);
        scenario.inFormation(b, 2);
        a->iconId = 10;
        b->iconId = c.iconB;
        EXPECT_EQ(unitRelation(a, b), c.relation) << c.scopeA << "/" << c.scopeB << " icon " << c.iconB;
        EXPECT_EQ(unitRelation(b, a), c.relation);
    }
}

TEST_F(BattleRolesTest, CommandRelationEdges)
{
    CUnitType* a = unitAt(0, 5, 5);
    CUnitType* sameFormation = unitAt(0, 6, 6);
    CUnitType* enemy = unitAt(1, 7, 7);
    CUnitType* empty = unitAt(0, 8, 8, kEqRifle, 0);
    EXPECT_EQ(unitRelation(a, a), 0);
    EXPECT_EQ(unitRelation(a, sameFormation), 0);
    EXPECT_EQ(unitRelation(a, enemy), 2);
    EXPECT_EQ(unitRelation(a, empty), 2);
    EXPECT_EQ(unitRelation(a, nullptr), 2);
    advancedRulesOff = 1;
    EXPECT_EQ(unitRelation(a, enemy), 2);
    // Scope 0 on both sides gave at best 1 between two formations in the test above; with
    // advancedRulesOff set, the answer here is 0.
    formationTable[0][1].supportScope = 0;
    scenario.inFormation(sameFormation, 1);
    EXPECT_EQ(unitRelation(a, sameFormation), 0);
    EXPECT_EQ(relationTag(0), "FC");
    EXPECT_EQ(relationTag(1), "LC");
    EXPECT_EQ(relationTag(2), "NC");
}

TEST_F(BattleRolesTest, FullCommandPartnersByMode)
{
    CUnitType* unit = unitAt(0, 3, 3);
    unitAt(1, 5, 5);
    // Mode 2 is met with only an enemy on the hex, while mode 1 stays unmet until a unit of the
    // same force has an attack order against it.
    EXPECT_TRUE(hasFullCommandPartner(unit, 2, 5, 5));
    EXPECT_FALSE(hasFullCommandPartner(unit, 1, 5, 5));
    attackerAt(0, 5, 4, 5, 5);
    EXPECT_TRUE(hasFullCommandPartner(unit, 1, 5, 5));
    // Mode 0 looks for a friendly unit on the hex itself: (5, 7) is empty, (5, 4) holds the
    // attacker.
    EXPECT_FALSE(hasFullCommandPartner(unit, 0, 5, 4 + 3));
    EXPECT_TRUE(hasFullCommandPartner(unit, 0, 5, 4));
    EXPECT_FALSE(hasFullCommandPartner(unitAt(0, 9, 9, kEqRifle, 0), 2, 5, 5));
}

TEST_F(BattleRolesTest, EngagedMarksAreClearedForEveryUnit)
{
    CUnitType* a = unitAt(0, 5, 5);
    CUnitType* b = unitAt(1, 6, 6);
    // The extra bit 0x10 shows that only the engaged bit is removed and other characteristics
    // survive.
    a->characteristics |= kCharEngaged | 0x10;
    b->characteristics |= kCharEngaged;
    clearEngagedFlags();
    EXPECT_EQ(a->characteristics & kCharEngaged, 0u);
    EXPECT_EQ(b->characteristics & kCharEngaged, 0u);
    EXPECT_NE(a->characteristics & 0x10, 0u);
}

}  // namespace
}  // namespace zarvonne::test
