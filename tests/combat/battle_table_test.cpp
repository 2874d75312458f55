// Tests of the battle table: opening and joining battles, their order, start round, preparation,
// cooperation and the defender's reserves.
#include "combat/battle_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_fixture.h"
#include "engine/assault_checks.h"
#include "model/unit_relations.h"
#include "model/hex_map.h"
#include "model/random_numbers.h"

namespace {

using namespace zarvonne::test;

TEST(BattleTable, AttackAndLimitedAttackShareOneBattleButShipsOnDeepWaterOpenAPortAttack)
{
    BattleFront front;
    front.builder.feature(10, 5, kFeatureDeepWater);
    CUnitType* target = front.unit(1, 10, 5);
    (void)target;
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 6);
    CUnitType* ship = front.unit(0, 10, 6, 0, 65);  // a naval task force
    BattleFront::attack(a, 10, 5, kStatusAttack);
    BattleFront::attack(b, 10, 5, kStatusLimitedAttack);
    BattleFront::attack(ship, 10, 5, kStatusAttack);
    resetBattleTable();

    EXPECT_TRUE(addUnitToBattle(a, kStatusAttack));
    // False means here that the unit joined the record opened by a, as slot 1 shows below; the
    // limited attack leaves the record's kind at kBattleAttack.
    EXPECT_FALSE(addUnitToBattle(b, kStatusLimitedAttack));
    ASSERT_EQ(battleCount, 1);
    EXPECT_EQ(battleTable[0].kind, kBattleAttack);
    EXPECT_EQ(battleTable[0].attackers[0], a);
    EXPECT_EQ(battleTable[0].attackers[1], b);
    // A record counts as taken by its preparation alone, which the next test uses to fill the
    // table, so an opened battle must have at least 1.
    EXPECT_GE(battleTable[0].preparation, 1);

    EXPECT_TRUE(addUnitToBattle(ship, kStatusAttack));
    EXPECT_EQ(battleCount, 2);
    EXPECT_EQ(battleTable[1].kind, kBattlePort);
    EXPECT_EQ(battleTable[1].column, 10);
}

TEST(BattleTable, AFullAttackerListOrAFullTableLeavesTheUnitOut)
{
    BattleFront front;
    front.unit(1, 10, 5);
    std::vector<CUnitType*> attackers;
    // One unit more than the list holds. All share one target, so the last one finds the battle
    // full; it is dropped rather than given a second battle, and battleCount stays 1.
    for (int i = 0; i < kBattleAttackerSlots + 1; ++i) {
        CUnitType* u = front.unit(0, 9, 5);
        BattleFront::attack(u, 10, 5);
        attackers.push_back(u);
    }
    resetBattleTable();
    for (CUnitType* u : attackers)
        addUnitToBattle(u, kStatusAttack);
    EXPECT_EQ(battleCount, 1);
    EXPECT_EQ(battleTable[0].attackers[kBattleAttackerSlots - 1], attackers[kBattleAttackerSlots - 1]);
    for (CUnitType* slot : battleTable[0].attackers)
        EXPECT_NE(slot, attackers.back());

    // Every record taken: the unit opens nothing.
    resetBattleTable();
    for (BattleLocation& battle : battleTable)
        battle.preparation = 1;
    EXPECT_FALSE(addUnitToBattle(attackers[0], kStatusAttack));
    EXPECT_EQ(battleCount, 0);
    EXPECT_EQ(takeFreeBattleRecord(), nullptr);
    resetBattleTable();
    EXPECT_EQ(takeFreeBattleRecord(), &battleTable[0]);
}

TEST(BattleTable, BattlesResolveByKindThenPreparationThenOpeningOrder)
{
    BattleFront front;
    resetBattleTable();
    struct Opened {
        int kind;
        int preparation;
    };
    // Table positions 0..7.
    const Opened opened[] = {{kBattleAttack, 40}, {kBattleEventStrike, 1}, {kBattleNuclear, 5},
                             {kBattleBridge, 90}, {kBattleAttack, 20},     {kBattlePort, 7},
                             {kBattleAirfield, 3}, {kBattleAttack, 20}};
    for (int i = 0; i < 8; ++i) {
        battleTable[i].kind = opened[i].kind;
        battleTable[i].preparation = opened[i].preparation;
        battleTable[i].column = i;  // identifies the record after the sort
    }
    battleCount = 8;
    // The sort puts the battle to fight first at the end: the table becomes 1, 0, 7, 4, 2, 5, 6,
    // 3. Records 4 and 7 tie in kind and preparation, so the later opened one must come earlier in
    // the table for 4 to be fought before 7.
    sortBattleTable();
    // The phase walks the sorted table from its last record to its first.
    std::vector<int> resolved;
    for (int i = battleCount - 1; i >= 0; --i)
        resolved.push_back(battleTable[i].column);
    // Kind outweighs preparation: record 3 goes first in spite of its 90, record 1 last in spite
    // of its 1. Within one kind the lower preparation goes first, so 20 comes before 40.
    EXPECT_EQ(resolved, (std::vector<int>{3, 6, 5, 2, 4, 7, 0, 1}));

    struct RankCase {
        int kind;
        int rank;
    };
    // A lower rank is fought earlier; 10 and 11 share rank 4, while 0 and 12 fall to the last
    // rank.
    for (const RankCase& c : {RankCase{27, 0}, {28, 1}, {30, 2}, {25, 3}, {10, 4}, {11, 4}, {0, 5}, {12, 5}})
        EXPECT_EQ(battleKindRank(c.kind), c.rank) << c.kind;
}

TEST(BattleTable, StartRoundIsTheFurthestMovedAttackerOrTheRoundsUsed)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* b = front.unit(0, 9, 6);
    CUnitType* elsewhere = front.unit(0, 3, 3);
    struct Case {
        int tenthsA;
        int tenthsB;
        int roundsUsed;
        int expected;
    };
    // The largest of the first three figures wins. In the second case b has 30 of 100 left, which
    // gives 7 over a's 3; in the third the 5 rounds used beat 2 and 1.
    const Case cases[] = {{0, 0, 0, 0}, {3, 7, 0, 7}, {2, 1, 5, 5}, {10, 0, 0, 10}};
    for (const Case& c : cases) {
        BattleFront::attack(a, 10, 5, kStatusAttack, c.tenthsA);
        BattleFront::attack(b, 10, 5, kStatusAttack, c.tenthsB);
        // Its 9 tenths would win in the first three cases if attackers of another hex were
        // counted.
        BattleFront::attack(elsewhere, 4, 4, kStatusAttack, 9);
        turnRoundsUsed = c.roundsUsed;
        EXPECT_EQ(battleStartRound(0, 10, 5), c.expected) << c.tenthsA << " " << c.tenthsB << " " << c.roundsUsed;
    }
    // No attacker at all: the rounds used; a unit without allowance is skipped.
    turnRoundsUsed = 4;
    EXPECT_EQ(battleStartRound(0, 12, 12), 4);
    // Both still hold their orders against the hex, so the answer 4 comes from the zero allowance,
    // not from a lack of attackers.
    a->fullMovement = 0;
    b->fullMovement = 0;
    EXPECT_EQ(battleStartRound(0, 10, 5), 4);
    EXPECT_EQ(battleStartRound(2, 10, 5), 4);
}

// Inside a kept scope each force and hex keeps its own answer, the first one counted; once the
// last scope ends, changed orders count again.
TEST(BattleTable, KeptStartRoundsAnswerPerForceAndHexUntilTheLastScopeEnds)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    CUnitType* elsewhere = front.unit(0, 3, 3);
    BattleFront::attack(a, 10, 5, kStatusAttack, 7);
    BattleFront::attack(elsewhere, 4, 4, kStatusAttack, 3);
    turnRoundsUsed = 1;
    struct Ask {
        int force;
        int column;
        int row;
    };
    // The last three have no attackers, so their plain answer is the 1 round used; hex 999, 999
    // and force 2 check that keeping answers copes with values out of range.
    const Ask asks[] = {{0, 10, 5}, {0, 4, 4}, {1, 10, 5}, {0, 999, 999}, {2, 10, 5}};
    std::vector<int> plain;
    for (const Ask& q : asks)
        plain.push_back(battleStartRound(q.force, q.column, q.row));
    {
        const BattleStartRoundsKept outer;
        for (std::size_t i = 0; i < std::size(asks); ++i)
            EXPECT_EQ(battleStartRound(asks[i].force, asks[i].column, asks[i].row), plain[i]) << i;
        // The order drops from 7 to 2 tenths while answers are kept, so a fresh count would give 2
        // in place of the kept 7.
        BattleFront::attack(a, 10, 5, kStatusAttack, 2);
        {
            const BattleStartRoundsKept inner;
        }
        EXPECT_EQ(battleStartRound(0, 10, 5), plain[0]);  // still kept: the outer scope lives
    }
    EXPECT_EQ(battleStartRound(0, 10, 5), 2);
    // Makes sure the two orders really lead to different answers; otherwise the checks above would
    // pass without any keeping.
    EXPECT_NE(plain[0], 2);
}

TEST(BattleTable, PreparationGrowsWithMovementUsedAndStaysWithinBounds)
{
    BattleFront front;
    front.unit(1, 10, 5);
    CUnitType* a = front.unit(0, 9, 5);
    resetBattleTable();
    BattleFront::attack(a, 10, 5, kStatusAttack, 0);
    addUnitToBattle(a, kStatusAttack);
    const BattleLocation& battle = battleTable[0];

    // The same seed before both calls gives both the same draws, so the difference comes from the
    // 8 tenths used.
    rndState = 99;
    const int fresh = battlePreparation(battle);
    BattleFront::attack(a, 10, 5, kStatusAttack, 8);
    rndState = 99;
    const int tired = battlePreparation(battle);
    EXPECT_GE(fresh, 1);
    EXPECT_GT(tired, fresh);
    EXPECT_LE(tired, 100);

    // Hostile allowances neither overflow nor leave the range.
    a->fullMovement = 2000000000;
    a->movementLeft = -2000000000;
    const int huge = battlePreparation(battle);
    EXPECT_GE(huge, 0);
    EXPECT_LE(huge, 100);
}

TEST(BattleTable, CooperationComesFromTheLoosestRelation)
{
    BattleFront front;
    CUnitType* d1 = front.unit(1, 10, 5, 0);
    CUnitType* a1 = front.unit(0, 9, 5, 0);
    CUnitType* a2 = front.unit(0, 9, 6, 0);
    BattleFront::attack(a1, 10, 5);
    BattleFront::attack(a2, 10, 5);
    EXPECT_EQ(attackerCooperationLevel(10, 5), kCooperationFree);
    EXPECT_EQ(defenderCooperationLevel(10, 5), kCooperationFree);  // a single unit
    EXPECT_EQ(attackLeadUnit(10, 5), a1);
    EXPECT_EQ(hexLeadUnit(10, 5), d1);

    CUnitType* a3 = front.unit(0, 11, 5, 1);  // another formation
    BattleFront::attack(a3, 10, 5);
    CUnitType* d2 = front.unit(1, 10, 5, 1);
    // Units of two formations are at best loosely related.
    const int looser = unitRelation(a1, a3) == 1 ? kCooperationLimited : kCooperationPoor;
    ASSERT_NE(unitRelation(a1, a3), 0);
    // a1 and a2 still share a formation; the loose pairs with a3 set the level for the whole
    // attack.
    EXPECT_EQ(attackerCooperationLevel(10, 5), looser);
    EXPECT_EQ(defenderCooperationLevel(10, 5), unitRelation(d1, d2) == 1 ? kCooperationLimited : kCooperationPoor);
    EXPECT_EQ(attackLeadUnit(10, 5), a1);  // a1 and a2 are related to two units, a3 to one
    EXPECT_EQ(hexLeadUnit(12, 12), nullUnit);
    EXPECT_STREQ(cooperationTag(kCooperationFree), "FC");
    EXPECT_STREQ(cooperationTag(kCooperationLimited), "LC");
    EXPECT_STREQ(cooperationTag(kCooperationPoor), "NC");
}

TEST(BattleTable, TacticalReservesJoinTheNearestAssaultedHex)
{
    BattleFront front;
    CUnitType* held = front.unit(1, 10, 5);
    (void)held;
    CUnitType* reserve = front.unit(1, 11, 5);
    CUnitType* headquarters = front.unit(1, 11, 6, 0, 0);  // headquarters icon
    CUnitType* idle = front.unit(1, 15, 15);
    for (CUnitType* u : {reserve, headquarters})
        u->status = kStatusTacticalReserve;
    idle->status = kStatusTacticalReserve;
    // A leftover target, to show below that a reserve which joins no battle has its target set to
    // kOffMap.
    idle->targetColumn = 3;
    CUnitType* attacker = front.unit(0, 9, 5);
    BattleFront::attack(attacker, 10, 5);
    ASSERT_TRUE(canExecuteAttackOrder(attacker));
    resetBattleTable();
    addUnitToBattle(attacker, kStatusAttack);

    commitDefendingReserves(1, battleCount);
    EXPECT_EQ(unitStatus(reserve), kStatusTacticalReserveCommitted);
    EXPECT_EQ(reserve->targetColumn, 10);
    EXPECT_EQ(reserve->targetRow, 5);
    // The headquarters has the same status as the infantry unit that was sent, yet it is held
    // back.
    EXPECT_EQ(unitStatus(headquarters), kStatusTacticalReserve);
    EXPECT_EQ(headquarters->targetColumn, kOffMap);
    EXPECT_EQ(idle->targetColumn, kOffMap);  // too far to reach the battle this phase
    EXPECT_EQ(unitStatus(idle), kStatusTacticalReserve);
}

}  // namespace
