// The fire steps of a battle: attack directions, strengths of each side, defensive fire at the
// hexside, engagement books, combat support reaction and item counts.
#include "combat/battle_table.h"
#include "combat/fire_contributions.h"

#include <cstdint>
#include <string>

#include "combat/fire_kind.h"
#include "combat/flanking.h"
#include "combat_fixture.h"
#include "engine/assault_checks.h"
#include "engine/movement_costs.h"
#include "model/attack_orders.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/terrain_tile.h"
#include "model/unit_record.h"
#include "model/unit_strength.h"
#include "model/unit_texts.h"

namespace zarvonne::test {
namespace {

// Fixture with 500 rifles of force 1 on the battle hex. The tests place force 0 attackers round it
// and read strengths, marks, log lines and news.
class FireContributionsTest : public CombatFixture {
protected:
    // The battle hex (5, 5) at odd column 5: its neighbours.
    static constexpr int kNorth[2] = {5, 4};
    static constexpr int kSouth[2] = {5, 6};
    static constexpr int kNorthWest[2] = {4, 4};

    CUnitType* defender = nullptr;

    void SetUp() override
    {
        CombatFixture::SetUp();
        defender = unitAt(1, 5, 5, kEqRifle, 500);
    }

    // Places an attacker aimed at (5, 5) and checks that its order can be carried out now. It
    // therefore suits only statuses that can attack; beaten units have to be set up another way.
    CUnitType* attackerFrom(const int (&hex)[2], int status = kStatusAttack, int type = kEqRifle)
    {
        CUnitType* unit = attackerAt(0, hex[0], hex[1], 5, 5, status, type);
        EXPECT_TRUE(canExecuteAttackOrder(unit));
        return unit;
    }
};

TEST_F(FireContributionsTest, AttackDirectionsAreCountedPerNeighbour)
{
    CUnitType* a = attackerFrom(kNorth);
    CUnitType* b = attackerFrom(kNorth);
    // Two units in one hex share a direction, so the count is 1.
    EXPECT_EQ(attackDirectionCount(battleAt(5, 5, {a, b})), 1);
    // A battle without attackers still counts 1, not 0.
    EXPECT_EQ(attackDirectionCount(battleAt(5, 5, {})), 1);
    CUnitType* c = attackerFrom(kSouth);
    // The empty slot in the middle is skipped and does not end the walk: the south unit after it
    // is still counted.
    EXPECT_EQ(attackDirectionCount(battleAt(5, 5, {a, nullptr, b, c})), 2);
    // A unit aimed elsewhere in a slot does not count.
    CUnitType* elsewhere = attackerAt(0, 4, 5, 3, 3);
    EXPECT_EQ(attackDirectionCount(battleAt(5, 5, {a, elsewhere})), 1);
}

TEST_F(FireContributionsTest, AttacksFromOppositeSidesLeaveTheDefendersFlanked)
{
    // Attacker and defender bits of one direction are opposite sides of the same hexside.
    for (int code : {0, 1, 3, 4, 5, 7}) {
        // The loop runs through the six direction codes in use; 2 and 6 are left out.
        const std::uint32_t a = attackerDirectionBit(code);
        const std::uint32_t d = defenderDirectionBit(code);
        EXPECT_TRUE(attackDirectionsFlank(a | d, true)) << "code " << code;
    }
    CUnitType* north = attackerFrom(kNorth);
    CUnitType* northWest = attackerFrom(kNorthWest);
    // Marking writes to both sides: the defender collects the directions it is hit from, and the
    // attacker gets direction bits of its own.
    markAttackDirections(battleAt(5, 5, {north, northWest}));
    EXPECT_FALSE(isUnitFlanked(defender)) << "neighbouring sides";
    EXPECT_NE(north->characteristics & kAllAttackDirections, 0u);
    CUnitType* south = attackerFrom(kSouth);
    // The south lies opposite the north, so this third attacker completes the flanking that the
    // two neighbouring sides did not.
    markAttackDirections(battleAt(5, 5, {north, northWest, south}));
    EXPECT_TRUE(isUnitFlanked(defender));
}

// The figure is strength x 100 / (defence + 1): 10 against 9 gives 1000 / 10 = 100, and 1 against
// 99 gives 1. A defence of -1 counts as 0, which avoids dividing by zero, so 5 gives 500. Strength
// 2000000000 would overflow when multiplied by 100 and ends at the largest int.
TEST_F(FireContributionsTest, DefensiveFireAttritionIsStrengthPerDefence)
{
    struct Case {
        int strength;
        int defence;
        int attrition;
    };
    const Case cases[] = {{10, 9, 100}, {4, 0, 400}, {1, 99, 1}, {5, -1, 500}, {0, 0, 0}, {2000000000, 0, 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(defensiveFireAttrition(c.strength, c.defence), c.attrition) << c.strength << "/" << c.defence;
    // Below one whole point the point comes by chance: rnd(0, defence) < rnd(0, strength x 100).
    int points = 0;
    // Strength 1 against 999 is a tenth of a point. The two draws, up to 999 and up to 100, give a
    // point about one time in twenty, so some 20 points are expected in 400 tries.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        rndState = seed;
        points += defensiveFireAttrition(1, 999);
    }
    EXPECT_GT(points, 5);
    EXPECT_LT(points, 60);
}

TEST_F(FireContributionsTest, EscarpmentsMultiplyDefensiveFireOnAttackersAcrossThem)
{
    // Density 100 at the attacker's hex: attrition = root(100 x f) / 10 with f = 400 x factor.
    // No assault crosses a major escarpment, but beaten attackers still stand below one.
    struct Case {
        bool escarpment;
        bool major;
        int status;
        int attrition;
    };
    // The factors multiply: a limited attack halves the fire, an escarpment doubles it and a major
    // one triples it. A plain attack gives root(40000) / 10 = 20, and a limited one root(20000) /
    // 10 = 14. Both escarpments together give factor 6, root(240000) / 10 = 48. A limited attack
    // across an escarpment is back at factor 1, so 20.
    const Case cases[] = {
        {false, false, kStatusAttack, 20},   {false, false, kStatusLimitedAttack, 14},
        {true, false, kStatusAttack, 28},    {true, false, kStatusLimitedAttack, 20},
        {false, true, kStatusRetreated, 34}, {true, true, kStatusRetreated, 48},
        {true, true, kStatusRouted, 48},
    };
    for (const Case& c : cases) {
        // A fresh state for each row, so that the escarpments of one case do not remain for the
        // next.
        restart();
        if (c.escarpment)
            scenario.hexByte(5, 5, kFeatureEscarpment, static_cast<std::uint8_t>(hexSideToward(5, 5, 5, 4)));
        if (c.major)
            scenario.hexByte(5, 5, kFeatureMajorEscarpment, static_cast<std::uint8_t>(hexSideToward(5, 5, 5, 4)));
        // Confirms that the side written into the defender's hex is really the one between it and
        // the attacker, before any fire depends on it.
        ASSERT_EQ(crossesHexsideKind19(5, 5, 5, 4), c.escarpment);
        ASSERT_EQ(crossesHexsideKind20(5, 5, 5, 4), c.major);
        CUnitType* attacker = nullptr;
        if (c.status == kStatusAttack || c.status == kStatusLimitedAttack) {
            attacker = attackerFrom(kNorth, c.status);
        } else {
            attacker = attackerAt(0, kNorth[0], kNorth[1], 5, 5);
            // The status is written directly, since attackerFrom would fail for a retreated or
            // routed unit, whose order cannot be carried out.
            attacker->status = static_cast<std::uint32_t>(c.status);
        }
        rndState = 9;
        defensiveFireOnAttackers(battleAt(5, 5, {attacker}), 4, kFireAntiPersonnel, 0);
        // The 400 logged here is the same in every row: status and hexside factors come in later,
        // in the Smite line.
        EXPECT_EQ(firstLog("Attacking unit under fire:"),
                  "Attacking unit under fire: " + getUnitFullName(attacker) + " (attrit: 400)");
        // The full stop closes the number, so an expected 20 cannot match the start of 200.
        EXPECT_NE(firstLog("Smite:").find("attrition%= " + std::to_string(c.attrition) + "."), std::string::npos)
            << firstLog("Smite:");
    }
}

TEST_F(FireContributionsTest, AttackersWaitingToCrossAreNotUnderFire)
{
    scenario.hexByte(5, 5, kFeatureMajorEscarpment, static_cast<std::uint8_t>(hexSideToward(5, 5, 5, 4)));
    CUnitType* waiting = attackerAt(0, kNorth[0], kNorth[1], 5, 5);
    // The major escarpment turns an adjacent attack order into a pending one, and a unit that is
    // not going in draws no fire.
    ASSERT_TRUE(hasPendingAttackOrder(waiting));
    defensiveFireOnAttackers(battleAt(5, 5, {waiting}), 4, kFireAntiPersonnel, 0);
    EXPECT_EQ(countLog("Attacking unit under fire:"), 0);
}

TEST_F(FireContributionsTest, RoutedAttackersUnderFireBreakOffTheirAttack)
{
    CUnitType* attacker = attackerFrom(kNorth);
    // Routed only after attackerFrom has checked its order, so this unit stands next to the hex
    // with a target still set.
    attacker->status = kStatusRouted;
    CUnitType* farAway = attackerAt(0, 9, 9, 5, 5, kStatusRouted);
    // The strength passed is 0: breaking off depends on being routed and adjacent, not on losses
    // from the fire.
    defensiveFireOnAttackers(battleAt(5, 5, {attacker, farAway}), 0, kFireAntiPersonnel, 0);
    EXPECT_EQ(unitStatus(attacker), kStatusReorganizing);
    // Breaking off also clears the target, so the unit no longer belongs to this attack.
    EXPECT_EQ(attacker->targetColumn, kOffMap);
    EXPECT_EQ(unitStatus(farAway), kStatusRouted) << "not adjacent: not under fire";
    const std::vector<NewsLine> news = takePostedNews();
    // Exactly one line: the distant routed unit neither changes status nor makes news.
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].kind, 4);
    EXPECT_EQ(news[0].text, getUnitFullName(attacker) + " breaks off attack.");
}

TEST_F(FireContributionsTest, LimitedAttackersBringHalfTheirStrength)
{
    CUnitType* full = attackerFrom(kNorth, kStatusAttack, kEqTank);
    const int whole = attackerStrengthOfKind(battleAt(5, 5, {full}), 0, kStrengthAntiPersonnel, 1, false);
    // A whole of 0 or 1 would halve to 0, and the comparison below would show little.
    ASSERT_GT(whole, 1);
    setUnitStatus(full, kStatusLimitedAttack);
    const int half = attackerStrengthOfKind(battleAt(5, 5, {full}), 0, kStrengthAntiPersonnel, 1, false);
    // Whole-number division: an odd strength loses its half point.
    EXPECT_EQ(half, whole / 2);
    // Only adjacent attackers when asked.
    CUnitType* ranged = attackerAt(0, 9, 9, 5, 5, kStatusAttack, kEqTank);
    // The last argument restricts the count to adjacent attackers, so a tank unit at (9, 9) adds
    // nothing although it is aimed at the hex.
    EXPECT_EQ(attackerStrengthOfKind(battleAt(5, 5, {ranged}), 0, kStrengthAntiPersonnel, 1, true), 0);
}

TEST_F(FireContributionsTest, CountingAntiArmourCommitsTheAttackersOnce)
{
    CUnitType* a = attackerFrom(kNorth, kStatusAttack, kEqTank);
    CUnitType* b = attackerFrom(kNorthWest, kStatusAttack, kEqTank);
    // Counting anti-armour strength is more than a query. It marks each attacker as counted, books
    // its shots in the force's inventory and posts news, so calling it just to look at the figure
    // would change the battle.
    attackerStrengthOfKind(battleAt(5, 5, {a, b}), 0, kStrengthAntiArmor, 2, false);
    EXPECT_NE(a->characteristics & kCharAntiArmourCounted, 0u);
    EXPECT_NE(b->characteristics & kCharAntiArmourCounted, 0u);
    // Two units of ten tanks with three shots for each tank: 60.
    EXPECT_EQ(combatInventoryEntry(0, kEqTank)->shotsAvailable, 2 * 10 * 3);
    std::vector<NewsLine> news = takePostedNews();
    int continues = 0;
    for (const NewsLine& line : news)
        if (line.text.find("continue attack to round") != std::string::npos)
            ++continues;
    // One line stands for the whole battle, not one for each attacker.
    EXPECT_EQ(continues, 1);
    // The opening round posts no such line.
    attackerStrengthOfKind(battleAt(5, 5, {a}), 0, kStrengthAntiArmor, 0, false);
    for (const NewsLine& line : takePostedNews())
        EXPECT_EQ(line.text.find("continue attack"), std::string::npos);
}

TEST_F(FireContributionsTest, EngagedItemsAreBookedOncePerUnit)
{
    // The first call books the unit's 500 rifles and sets the mark; the second sees the mark and
    // adds nothing, so the total stays 500 and not 1000. A null unit returns 0.
    EXPECT_NE(markUnitEngaged(defender), 0u);
    markUnitEngaged(defender);
    EXPECT_EQ(combatInventoryEntry(1, kEqRifle)->engaged, 500);
    EXPECT_NE(defender->characteristics & kCharEngagedShown, 0u);
    EXPECT_EQ(markUnitEngaged(nullptr), 0u);
    CUnitType* attacker = attackerFrom(kNorth);
    // Booking through the battle and through the hex follows the same rule: the attacker's 10
    // rifles are new, while the defender met again on the hex keeps its 500.
    markAttackersEngaged(battleAt(5, 5, {attacker}), 0);
    markHexUnitsEngaged(5, 5, 0);
    EXPECT_EQ(combatInventoryEntry(0, kEqRifle)->engaged, 10);
    EXPECT_EQ(combatInventoryEntry(1, kEqRifle)->engaged, 500);
}

TEST_F(FireContributionsTest, GroundDefendersAtSeaOnlyHoldTheirPlace)
{
    scenario.feature(7, 7, kFeatureDeepWater);
    unitAt(1, 7, 7, kEqTank, 10);
    BattleLocation& battle = battleAt(7, 7, {});
    // Ten tanks on deep water keep a bare 1 in defence and have no anti-armour strength at all.
    EXPECT_EQ(defenderStrengthOfKind(battle, kStrengthDefense, false, false, false, 0), 1);
    EXPECT_EQ(defenderStrengthOfKind(battle, kStrengthAntiArmor, false, false, false, 0), 0);
    EXPECT_EQ(defenderStrengthOfKind(battle, 19, false, false, false, 0), 0) << "nothing present at all";
    // The aircraft join the tanks on the same hex, so the change in the kind 19 figure comes from
    // them alone.
    unitAt(1, 7, 7, kEqPlane, 10, 40);
    EXPECT_GT(defenderStrengthOfKind(battle, 19, false, false, false, 0), 0) << "aircraft are present";
}

TEST_F(FireContributionsTest, CombatSupportBeyondItsRangeNeverReacts)
{
    CUnitType* plane = unitAt(0, 2, 2, kEqPlane, 10, 40);
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rndState = seed;
        // Distance 500 lies beyond the plane's range, and no roll can make up for that, whatever
        // the seed.
        EXPECT_FALSE(combatSupportReacts(plane, 500, true, true));
    }
    int reacted = 0;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rndState = seed;
        reacted += combatSupportReacts(plane, 0, true, true) ? 1 : 0;
    }
    EXPECT_EQ(reacted, 50) << "at its own hex, certain and always";
    // Distance 0 and the same flags were certain for the plane above, so being off the map is
    // enough to refuse.
    EXPECT_FALSE(combatSupportReacts(scenario.addUnitOffMap(0), 0, true, true));
}

TEST_F(FireContributionsTest, ItemCountsOfAttackersAndOfAHex)
{
    CUnitType* a = attackerFrom(kNorth);
    CUnitType* b = attackerFrom(kSouth, kStatusAttack, kEqTank);
    // Ten rifles and ten tanks: items are added up whatever their type.
    EXPECT_EQ(countAttackerItems(battleAt(5, 5, {a, b})), 20);
    // Only units standing on the hex count. The two attackers are aimed at it but stand beside it.
    EXPECT_EQ(countHexItems(5, 5), 500);
    EXPECT_FALSE(battleHasPendingAttacker(battleAt(5, 5, {a, b})));
    // Without movement left the order can no longer be carried out and becomes pending; one such
    // attacker is enough for the battle to report it.
    b->movementLeft = 0;
    EXPECT_TRUE(battleHasPendingAttacker(battleAt(5, 5, {a, b})));
}

}  // namespace
}  // namespace zarvonne::test

namespace zarvonne::test {
namespace {

// Fixture for guns that support an attack made by others. A partner north of the hex is already
// attacking, so a gun added later has something to support.
class SupportFireTest : public CombatFixture {
protected:
    static constexpr int kArtilleryIcon = 16;

    void SetUp() override
    {
        CombatFixture::SetUp();
        unitAt(1, 5, 5, kEqRifle, 500);
        attackerAt(0, 5, 4, 5, 5);  // the partner whose attack the guns support
    }

    // Places ten guns of force 0 and checks that they may support the attack on (5, 5). The
    // communication figure is set on each call, so it also holds for guns placed after restart().
    CUnitType* gunAt(int column, int row)
    {
        // A signal net this strong makes each gun's communications roll reach 100: every gun
        // able to fire does.
        forceVariables.forceCommunication[0] = 1000000;
        CUnitType* gun = unitAt(0, column, row, kEqGun, 10, kArtilleryIcon);
        EXPECT_TRUE(canSupportAttackOn(gun, 5, 5));
        return gun;
    }

    // Writes the escarpment into the gun's own hex, on the side that faces the battle hex.
    void escarpmentBetween(int column, int row)
    {
        scenario.hexByte(column, row, kFeatureEscarpment, static_cast<std::uint8_t>(hexSideToward(column, row, 5, 5)));
    }
};

TEST_F(SupportFireTest, AGunAboveAnEscarpmentAddsHalfOfTheFireSoFar)
{
    // Joining the battle varies a gun's proficiency once: strengths are read afterwards.
    CUnitType* gun = gunAt(4, 4);
    const int fire = supportFireFromForce(0, 5, 5, 1, false, false, true, 0);
    const int plain = getUnitStrength(gun, kStrengthBombardment, kModePlain, 1, 0);
    ASSERT_GT(plain, 1);
    EXPECT_EQ(fire, plain);
    // A call with the fifth argument false leaves the mark of having fired on the gun.
    EXPECT_NE(gun->characteristics & kCharFiredInOpening, 0u);

    restart();
    // The order matters: the gun at (4, 4) is added before the one on the escarpment, so its fire
    // is already in the sum when the lift is applied.
    CUnitType* first = gunAt(4, 4);
    CUnitType* second = gunAt(4, 5);
    escarpmentBetween(4, 5);
    ASSERT_TRUE(crossesAnyEscarpment(4, 5, 5, 5));
    const int lifted = supportFireFromForce(0, 5, 5, 1, true, false, true, 0);
    const int s1 = getUnitStrength(first, kStrengthBombardment, kModePlain, 1, 0);
    // With strengths of 10 each the result is 20 + 10 = 30; lifting only the second gun's own fire
    // would give 25.
    const int s2 = getUnitStrength(second, kStrengthBombardment, kModePlain, 1, 0);
    // The later gun on the escarpment lifts the whole sum, the earlier gun's fire included.
    EXPECT_EQ(lifted, (s1 + s2) + (s1 + s2) / 2);
    EXPECT_EQ(first->characteristics & kCharFiredInOpening, 0u) << "the mark is kept";
}

TEST_F(SupportFireTest, SupportingGunsSpendTheirSupplyWhenAsked)
{
    CUnitType* gun = gunAt(4, 4);
    // The sixth argument decides whether support costs supply: false leaves it at 100, and true in
    // the next call takes some away.
    supportFireFromForce(0, 5, 5, 1, false, false, true, 0);
    EXPECT_EQ(gun->supply, 100);
    supportFireFromForce(0, 5, 5, 1, false, true, true, 0);
    EXPECT_LT(gun->supply, 100);
}

TEST_F(SupportFireTest, GunsWithoutAnAttackingPartnerDoNotSupport)
{
    CUnitType* gun = gunAt(4, 4);
    // These lines cut each link between the gun and the attacking partner: its own formation, a
    // support scope of 0 and an icon of another colour.
    scenario.inFormation(gun, 3);
    formationTable[0][3].state = 1;
    formationTable[0][3].supportScope = 0;
    gun->iconId = kArtilleryIcon + 128;  // another colour: no command relation
    EXPECT_EQ(supportFireFromForce(0, 5, 5, 1, false, false, true, 0), 0);
    // Passing 2 instead of 1 as the fourth argument drops the need for such a link, and the same
    // gun fires at full strength.
    const int anyway = supportFireFromForce(0, 5, 5, 2, false, false, true, 0);
    EXPECT_EQ(anyway, getUnitStrength(gun, kStrengthBombardment, kModePlain, 1, 0));
    // Without this check the comparison above would also hold if both figures were 0.
    EXPECT_GT(anyway, 0);
}

}  // namespace
}  // namespace zarvonne::test
