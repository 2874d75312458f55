// Tests of one hex entry: the cost and movement check, placing the unit and taking the hex, the
// engagement stop with its message and news, the playback record, and the impossible mixed stack.
#include "engine/hex_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/move_placement.h"
#include "engine/turn_playback.h"
#include "base/game_host.h"
#include "model/game_news.h"
#include "model/hex_map.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "support/scenario_builder.h"

namespace {

using namespace zarvonne::test;

// Forces are indexed from 0 in the code, so the "force 1" of the comments here is index 0. The
// mask gives 0 for that force and 1 for the other.
int owner(int column, int row)
{
    return terrainGrid[hexIndex(column, row)].ownerAndWeather & kHexOwnerForce2;
}

// A foot unit of force 1 at (5, 5) with 10 points, on a map owned by force 2 (each step into
// enemy-held open ground costs 2).
struct Entry {
    ScenarioBuilder builder;
    CUnitType* unit;
    // Kept between calls of enter(), so successive entries count as steps of one move: a sound
    // already played is not repeated.
    MoveProgress progress;

    Entry()
    {
        builder.equipScenario().ownAll(1);
        scenarioCalendar.startHour = 6;
        unit = builder.addUnit(0, 5, 5);
        // Both figures are set together so the unit starts with its whole allowance; a test that
        // changes only one of them makes them differ on purpose.
        unit->fullMovement = unit->movementLeft = 10;
        unit->characteristics = kCharOverrunCheckedFree;
        setUnitName(unit, "1st Rifles");
    }

    // Runs one entry with this fixture's own progress and fixed values for the remaining
    // arguments, so tests vary just the hex and the mode. The result is passed through; an
    // ordinary entry gives 0.
    std::uint8_t enter(int column, int row, int mode = kEntryMoving)
    {
        return resolveHexEntry(progress, unit, column, row, mode, true, false, 0);
    }

    static constexpr std::uint32_t kCharOverrunCheckedFree = 0x4;  // has moved: no first-step cap
};

// The step from (5, 5) to (5, 4) costs 2 of the 10 points and leaves 8. The stack heads of both
// hexes are checked because the unit must be unlinked from the old hex as well as linked into the
// new one.
TEST(ResolveHexEntry, EntersPaysAndTakesTheHex)
{
    Entry e;
    EXPECT_EQ(e.enter(5, 4), 0);
    EXPECT_EQ(e.unit->column, 5);
    EXPECT_EQ(e.unit->row, 4);
    EXPECT_EQ(hexUnitHead[hexIndex(5, 4)], getUnitIndex(e.unit));
    EXPECT_EQ(hexUnitHead[hexIndex(5, 5)], kNoUnit);
    EXPECT_EQ(e.unit->movementLeft, 8);
    EXPECT_EQ(unitStatus(e.unit), kStatusMoving);
    EXPECT_EQ(owner(5, 4), 0);
    EXPECT_TRUE(e.progress.soundPlayed);
    ASSERT_EQ(headlessHost().sounds.size(), 1u);
    EXPECT_TRUE(headlessHost().sounds[0] == "foot1" || headlessHost().sounds[0] == "foot2");

    // The sound is played once a move.
    e.enter(5, 3);
    EXPECT_EQ(headlessHost().sounds.size(), 1u);
    EXPECT_EQ(e.unit->row, 3);
}

// The step costs 2. Exactly 2 points are enough, and 1 point is refused in the moving and
// ship-last modes. Retreats and entries after an overrun go ahead with 1 point, because they do
// not depend on what is left.
TEST(ResolveHexEntry, MovementLeftLimitsOrdinaryEntriesOnly)
{
    struct Case {
        int mode;
        int movementLeft;
        bool enters;
    };
    const Case cases[] = {
        {kEntryMoving, 2, true},   {kEntryMoving, 1, false},      {kEntryShipLast, 1, false},
        {kEntryRetreat, 1, true},  {kEntryAfterOverrun, 1, true},
    };
    for (const Case& c : cases) {
        Entry e;
        e.unit->movementLeft = c.movementLeft;
        e.enter(5, 4, c.mode);
        EXPECT_EQ(e.unit->row == 4, c.enters) << "mode " << c.mode << " left " << c.movementLeft;
        // A refused entry must be free of charge, or a unit would lose points without having
        // moved.
        if (!c.enters) {
            EXPECT_EQ(e.unit->movementLeft, c.movementLeft) << "mode " << c.mode;
        }
    }
}

// This overload takes no MoveProgress, so nothing carries over between the calls and the sound
// plays twice, unlike two steps sharing one progress. The first step leaves 3 - 2 = 1 point, which
// the retreat may overdraw.
TEST(ResolveHexEntry, AnEntryOutsideAMoveIsAMoveOfItsOwn)
{
    Entry e;
    e.unit->movementLeft = 3;  // enough for one step of 2; the second goes on regardless
    resolveHexEntry(e.unit, 5, 4, kEntryAfterOverrun, true, false, 0, 0, -1);
    EXPECT_EQ(e.unit->row, 4);
    resolveHexEntry(e.unit, 5, 3, kEntryRetreat, true, false, 0, 0, -1);
    EXPECT_EQ(e.unit->row, 3);
    EXPECT_EQ(headlessHost().sounds.size(), 2u);
}

// Retreat is included because it skips the movement check: impassable ground has to stop it all
// the same, with no points spent and no sound.
TEST(ResolveHexEntry, ImpassableHexIsNeverEntered)
{
    for (int mode : {kEntryMoving, kEntryRetreat}) {
        Entry e;
        e.builder.feature(5, 4, kFeatureDeepWater);
        e.enter(5, 4, mode);
        EXPECT_EQ(e.unit->row, 5) << mode;
        EXPECT_EQ(e.unit->movementLeft, 10) << mode;
        EXPECT_FALSE(e.progress.soundPlayed);
    }
}

TEST(ResolveHexEntry, EngagedUnitStopsWithMessageNewsAndRecord)
{
    struct Case {
        const char* name;
        int mode;
        int computerSides;
        bool stops;
        bool notice;
    };
    const Case cases[] = {
        {"player's unit", kEntryMoving, 2, true, true},
        {"computer's unit", kEntryMoving, 0, true, false},
        // A retreating unit that is caught pays and takes the fire, but its way out stays open.
        {"retreat", kEntryRetreat, 2, false, false},
    };
    for (const Case& c : cases) {
        Entry e;
        gameOptions.option[kOptionActiveDisengagement] = 1;
        // The enemy beside the hex left watches it closely and is as fast as the unit, so the
        // unit is caught; with its small allowance the extra cost of pulling out stops it.
        CUnitType* enemy = e.builder.addUnit(1, 4, 5);
        ScenarioBuilder::giveSlots(enemy, {{kEqScout, 20}, {kEqTank, 20}});
        enemy->fullMovement = 10;
        // Only the full allowance shrinks; the 10 points left stay, so the plain step cost of 2 is
        // still covered and the stop comes from the engagement.
        e.unit->fullMovement = 1;
        // Marks the map as seen beforehand, so the stop cannot come from running into an unseen
        // enemy.
        e.builder.spotAll(0x0F);
        // With 0 the moving force is run by the computer, and with 2 it is the player's. That
        // decides whether a notice appears; the news is posted for both.
        computerSides = c.computerSides;
        playMode = 'y';
        // Taking the news empties the queue, so what is read after the entry comes from the entry
        // alone.
        takePostedNews();
        e.enter(5, 4, c.mode);
        EXPECT_EQ(e.unit->row, c.stops ? 5 : 4) << c.name;
        EXPECT_EQ(e.progress.stopRequested, c.stops) << c.name;
        const auto& notices = headlessHost().notices;
        EXPECT_EQ(notices.size(), c.notice ? 1u : 0u) << c.name;
        if (c.notice && !notices.empty()) {
            EXPECT_EQ(notices[0].title, "ENGAGED");
            EXPECT_EQ(notices[0].text, "Blue|1st Rifles|is engaged.");
        }
        const auto news = takePostedNews();
        // A stop and a completed retreat each leave exactly one record, told apart by code: 10 for
        // the engagement, 2 for the retreat. The assertion guards the reads of record 0 below.
        ASSERT_EQ(playbackRecordCount, 1) << c.name;
        if (!c.stops) {
            EXPECT_TRUE(news.empty()) << c.name;
            // The step alone would leave 10 - 2 = 8, so a figure below 8 shows that the extra cost
            // was charged too.
            EXPECT_LT(e.unit->movementLeft, 8) << c.name;  // the step and the extra cost
            EXPECT_EQ(playbackRecords[0].code, 2) << c.name;
            continue;
        }
        ASSERT_EQ(news.size(), 1u) << c.name;
        EXPECT_EQ(news[0].kind, 15);
        EXPECT_EQ(news[0].text, "Blue, 1st Rifles is engaged.");
        EXPECT_EQ(playbackRecords[0].code, 10);
        EXPECT_EQ(playbackRecords[0].unit2, kNoUnit);
    }
}

// A move planned through a hex where the side had not seen the enemy stops there: the unit stays
// out, is engaged, and the side now sees the hex. Two forces never end up in one hex.
TEST(ResolveHexEntry, AnUnseenEnemyInTheHexStopsTheUnit)
{
    Entry e;
    bool exited = false;
    // The flag is set before the throw, so it shows that the exit was reached even if the
    // exception is caught on the way. The handler refers to a local variable and therefore has to
    // be removed before the test ends.
    setMixedStackExit([&exited] { exited = true; throw std::runtime_error("mixed stack"); });
    CUnitType* enemy = e.builder.addUnit(1, 5, 4);
    // Confirms that no side has marked the hex yet; otherwise the test would not exercise the
    // unseen case.
    ASSERT_EQ(terrainGrid[hexIndex(5, 4)].sideMarks & 0x0F, 0);
    takePostedNews();
    EXPECT_NO_THROW(e.enter(5, 4));
    setMixedStackExit(nullptr);
    EXPECT_FALSE(exited);
    EXPECT_EQ(e.unit->column, 5);
    EXPECT_EQ(e.unit->row, 5);
    EXPECT_EQ(enemy->row, 4);
    // The mixed-stack path eliminates the enemy units it finds, so an enemy with its equipment
    // still in place shows that the path was not taken.
    EXPECT_TRUE(unitHasEquipment(enemy));
    EXPECT_EQ(hexUnitHead[hexIndex(5, 4)], getUnitIndex(enemy));
    EXPECT_TRUE(e.progress.stopRequested);
    EXPECT_NE(terrainGrid[hexIndex(5, 4)].sideMarks, 0);
    const auto news = takePostedNews();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].text, "Blue, 1st Rifles is engaged.");
    ASSERT_EQ(headlessHost().notices.size(), 1u);
    EXPECT_EQ(headlessHost().notices[0].title, "ENGAGED");
}

TEST(ResolveHexEntry, PlaybackRecordsOnlyInPlayByEmail)
{
    struct Case {
        char playMode;
        int mode;
        int records;
        int kind;
    };
    const Case cases[] = {{'n', kEntryMoving, 0, 0}, {'y', kEntryMoving, 1, 1}, {'y', kEntryRetreat, 1, 2}};
    for (const Case& c : cases) {
        Entry e;
        // A second unit in the starting hex gives the record something to name: unit2 holds the
        // unit that remains behind in the hex being left.
        CUnitType* staying = e.builder.addUnit(0, 5, 5);
        playMode = c.playMode;
        e.enter(5, 4, c.mode);
        ASSERT_EQ(playbackRecordCount, c.records) << c.playMode;
        if (c.records == 0)
            continue;
        const PlaybackRecord& r = playbackRecords[0];
        EXPECT_EQ(r.code, c.kind);
        EXPECT_EQ(r.unit, getUnitIndex(e.unit));
        EXPECT_EQ(r.column, 5);
        EXPECT_EQ(r.row, 5);
        EXPECT_EQ(r.column2, 5);
        EXPECT_EQ(r.row2, 4);
        EXPECT_EQ(r.terrain, 2);  // the foot class is the sound
        EXPECT_EQ(r.unit2, getUnitIndex(staying));
        // The list is closed by an end record directly after the last real one, and
        // playbackRecordCount does not include it.
        EXPECT_EQ(playbackRecords[1].code, kPlaybackEnd);
    }
}

// The boat stays at (5, 5) and the enemy at (5, 4), yet the attempt still has effects. Its own
// hex, which belonged to the other force at the start, changes hands, and the enemy's hex becomes
// seen without being taken.
TEST(ResolveHexEntry, ARiverBoatMeetingTheEnemyOnlyLooks)
{
    Entry e;
    e.unit->iconId = 76;  // riverine
    e.builder.feature(5, 5, kFeatureShallowWater).feature(5, 4, kFeatureShallowWater);
    CUnitType* enemy = e.builder.addUnit(1, 5, 4);  // not yet seen by the boat's force
    e.enter(5, 4);
    EXPECT_EQ(e.unit->row, 5);
    EXPECT_EQ(enemy->row, 4);
    EXPECT_EQ(owner(5, 5), 0);  // the hex it stands on goes to its force
    EXPECT_EQ(owner(5, 4), 1);
    EXPECT_NE(terrainGrid[hexIndex(5, 4)].sideMarks & 0x05, 0);  // the side to move has looked
}

// Placement is called directly here, without the cost check. The mover goes two hexes, from (5, 6)
// to (5, 4), so the hexes need not be neighbours. It becomes the head of the stack and links to
// the unit below, its target is cleared, and the enemy at (6, 3) beside the new hex gets the
// contact bit.
TEST(PlaceUnitInHex, StacksOnTopAndMarksEnemyContact)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* below = builder.addUnit(0, 5, 4);
    CUnitType* mover = builder.addUnit(0, 5, 6);
    CUnitType* enemy = builder.addUnit(1, 6, 3);
    placeUnitInHex(mover, 5, 4, false, false);
    EXPECT_EQ(hexUnitHead[hexIndex(5, 4)], getUnitIndex(mover));
    EXPECT_EQ(mover->next, getUnitIndex(below));
    EXPECT_EQ(hexUnitHead[hexIndex(5, 6)], kNoUnit);
    EXPECT_EQ(mover->targetColumn, kOffMap);
    EXPECT_NE(enemy->characteristics & 0x800000u, 0u);
}

// The order matters: the units are logged, the game is saved twice, the enemy units in the hex are
// eliminated and the notice is shown before the exit is called. The throwing handler stands in for
// ending the program and also keeps the placement from going on.
TEST(PlaceUnitInHex, AMixedStackEndsThroughTheExitAfterTheDumps)
{
    ScenarioBuilder builder;
    builder.equipScenario();
    CUnitType* mover = builder.addUnit(0, 5, 5);
    setUnitName(mover, "Blue One");
    CUnitType* enemy = builder.addUnit(1, 5, 4);
    setUnitName(enemy, "Red One");
    CUnitType* enemy2 = builder.addUnit(1, 5, 4);
    setMixedStackExit([] { throw std::runtime_error("crash exit"); });
    EXPECT_THROW(placeUnitInHex(mover, 5, 4, false, false), std::runtime_error);
    setMixedStackExit(nullptr);

    const HeadlessHost& host = headlessHost();
    // More log lines are allowed, but the mover has to come first with its old hex, followed by
    // the enemy in the hex it wanted.
    ASSERT_GE(host.log.size(), 2u);
    EXPECT_EQ(host.log[0].line, "this Blue One (5/5)");
    EXPECT_EQ(host.log[1].line, "test Red One (5/4)");
    ASSERT_EQ(host.savedGames.size(), 2u);
    EXPECT_EQ(host.savedGames[0], "kq_debugBefore");
    EXPECT_EQ(host.savedGames[1], "kq_debugAfter");
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].title, "SKIPPED GROUP 1");
    EXPECT_EQ(host.notices[0].text, "Please send kq_debug file and crashLog to Orvik");
    for (const CUnitType* u : {enemy, enemy2}) {
        EXPECT_EQ(unitStatus(u), kStatusEliminated);
        EXPECT_FALSE(isUnitOnMap(u));
    }
    EXPECT_EQ(mover->row, 5);  // the move itself never happened
}

// In each case the mover really ends up in a hex holding an enemy. The throwing exit turns an
// unwanted check into a test failure, and the row shows that the placement was completed.
TEST(PlaceUnitInHex, NoMixedStackCheckInReplayOrForFlyingUnits)
{
    struct Case {
        const char* name;
        int programState;
        int moverStatus;
    };
    const Case cases[] = {
        {"replay", kStateReplay, kStatusMoving},
        {"air transport", kStatePlay, kStatusAirTransported},
        {"helicopter lift", kStatePlay, kStatusHelicopterLifted},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        CUnitType* mover = builder.addUnit(0, 5, 5);
        mover->status = static_cast<std::uint32_t>(c.moverStatus);
        builder.addUnit(1, 5, 4);
        programState = c.programState;
        setMixedStackExit([] { throw std::runtime_error("crash exit"); });
        EXPECT_NO_THROW(placeUnitInHex(mover, 5, 4, false, false)) << c.name;
        setMixedStackExit(nullptr);
        EXPECT_EQ(mover->row, 4) << c.name;
    }
}

TEST(SetUnitMovingStatus, StatusAndRescaledMovement)
{
    struct Case {
        int status;
        int expectedStatus;
        bool told;
    };
    const Case cases[] = {
        {kStatusDefending, kStatusMoving, false},
        {kStatusAttack, kStatusMoving, true},
        {kStatusRetreated, kStatusRetreated, false},
        {kStatusMoving, kStatusMoving, false},
    };
    for (const Case& c : cases) {
        ScenarioBuilder builder;
        builder.equipScenario();
        CUnitType* unit = builder.addUnit(0, 5, 5);
        // The current status sits in the low part of the word and the previous one from bit 16 up.
        // Giving the previous one the value 3 makes it visible whether the upper part is cleared.
        unit->status = static_cast<std::uint32_t>(c.status) | (3u << 16);
        int told = 0;
        // The listener refers to the local counter, so it is removed at the end of each pass,
        // before the counter goes out of scope.
        addUnitChangeListener([&](int) { ++told; });
        unit->fullMovement = 40;
        unit->movementLeft = 20;
        setUnitMovingStatus(unit, 100);
        EXPECT_EQ(unitStatus(unit), c.expectedStatus) << c.status;
        if (c.status != c.expectedStatus) {
            EXPECT_EQ(previousUnitStatus(unit), 0) << c.status;  // the whole word is replaced
        }
        // Of these four cases only leaving the attack status reports a change to listeners; a
        // defending unit changes status silently.
        EXPECT_EQ(told > 0, c.told) << c.status;
        // The points left keep their share of the allowance: 20 of 40 is 50 percent, applied to
        // the full movement as it stands after the call. The product is taken before the division
        // so that integer arithmetic does not lose the share.
        EXPECT_EQ(unit->movementLeft, 20 * 100 / 40 * unit->fullMovement / 100) << c.status;
        clearUnitChangeListeners();
    }
}

}  // namespace
