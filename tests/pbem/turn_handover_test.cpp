// Turn passwords and the hand-over of a play-by-e-mail turn, answered through the real prompts,
// alerts and save dialog of the window: which force is asked for what, what the turn files hold
// when the real loader reads them back, the final-turn roll and the end by agreement.
#include "pbem/turn_handover.h"

#include "app/program_startup.h"
#include "engine/turn_playback.h"
#include "engine/turn_state.h"
#include "files/game_saves.h"
#include "files/load_settings.h"
#include "files/scenario_file.h"
#include "files/scenario_file_stream.h"
#include "files/scenario_loading.h"
#include "model/play_state.h"
#include "files/turn_passwords.h"
#include "model/playback_records.h"
#include "model/program_state.h"
#include "model/random_numbers.h"
#include "model/scenario_state.h"
#include "model/unit_table.h"
#include "model/unit_texts.h"
#include "pbem/online_client.h"
#include "pbem/online_turn_transfer.h"
#include "pbem/pbem_alert_dialog.h"
#include "pbem/pbem_hooks.h"
#include "platform/file_dialogs.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"
#include "support/modal_dialog_fixture.h"
#include "support/scenario_builder.h"
#include "support/temp_folder.h"
#include "ui/alert_dialog.h"
#include "ui/input_component.h"
#include "ui/input_prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace zarvonne::test {
namespace {

// What the player saw: a prompt (title, prompt text, whether masked) or an alert (title, text).
struct Seen {
    bool prompt = false;
    std::string title;
    std::string text;
    bool masked = false;
    std::string shown;  // what the field showed after typing
};

// One answer: the text typed into a prompt, or the digit key of an alert's button.
struct Reply {
    std::string typed;
    // The key pressed once the text is typed; Return confirms a prompt.
    int key = platform::VK_RETURN;
};
Reply typed(std::string text) { return {std::move(text), platform::VK_RETURN}; }
// Nothing is typed for an alert; the digit's character code serves as its key code.
Reply button(char digit) { return {"", digit}; }

// Runs the hand-over code against a small scenario with one unit for each force. SetUp() puts
// recording hooks in place of the real menu switch and file save, so a test can check the menu
// names and count the saves. A test queues its replies with answer() before it calls the function
// that opens the dialogs, then compares what was recorded in seen.
class TurnHandoverTest : public ModalDialogTest {
protected:
    void SetUp() override
    {
        ModalDialogTest::SetUp();
        builder.emplace();
        builder->addUnit(0, 2, 2);
        builder->addUnit(1, 5, 5);
        // These globals outlive a test. The values set here describe an e-mail game under way with
        // force 0 to move and no passwords set, and the tests change them from there.
        programState = kStatePlay;
        playMode = 'y';
        currentSide = 0;
        pbemActive = 1;
        pbemFlag = 0;
        scenarioVariables.scenarioIsOver = 0;
        scenarioFile.game.pbemPasswordSet[0] = scenarioFile.game.pbemPasswordSet[1] = 0;
        onlineClient().gameList.currentOnlineGame.reset();
        onlineClient().loginState = 0;
        pbemHooks() = PbemHooks{};
        pbemHooks().switchMenu = [this](std::string_view name) { menus.emplace_back(name); };
        // saveAnswer is looked up at the time of the call, so a test can replace it after SetUp()
        // and make saves fail.
        pbemHooks().saveTurnFile = [this] {
            ++saveCalls;
            return saveAnswer();
        };
        platform::setFileDialogScript({});
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture, so they must be gone before it is destroyed.
        pbemHooks() = PbemHooks{};
        platform::setFileDialogScript({});
        builder.reset();
        ModalDialogTest::TearDown();
    }

    // The replies, one for each prompt or alert as it opens; what was open is recorded.
    void answer(std::initializer_list<Reply> list)
    {
        // Replies are added behind those still waiting, and respond() starts the chain that uses
        // them up.
        replies.insert(replies.end(), list);
        respond();
    }
    // Each reply takes two scripted steps. The first records the open dialog and types the text;
    // the second reads what the field shows and presses the key. The second step queues the next
    // respond() only while replies remain, so one call to answer() serves a whole run of dialogs.
    void respond()
    {
        script.add([this] {
            // With no dialog open the chain ends here and the waiting replies stay in the queue,
            // which is why a test with several rounds may have to clear them.
            if (replies.empty() || dialogCount() == 0)
                return;
            const Reply r = replies.front();
            replies.pop_front();
            Seen s;
            const auto& top = dialogStack().back();
            if (auto* p = dynamic_cast<PromptForInput*>(top.get())) {
                s.prompt = true;
                s.title = p->title;
                s.text = p->prompt;
                s.masked = p->input != nullptr && p->input->masked;
                // A field can open with text already in it; clearing it makes the typed text the
                // whole entry.
                if (p->input != nullptr)
                    p->input->text.clear();
            } else if (auto* a = dynamic_cast<AlertDialog*>(top.get())) {
                s.title = a->title;
                s.text = a->text;
            }
            type(r.typed);
            // The index is kept rather than a reference, because a later push_back may move the
            // elements of seen.
            const std::size_t index = seen.size();
            seen.push_back(s);
            // The field is read in a step of its own, after the typing and before the key that may
            // close the dialog.
            script.add([this, index, key = r.key] {
                if (auto* p = dynamic_cast<PromptForInput*>(dialogStack().back().get()); p && p->input)
                    seen[index].shown = p->input->shownText();
                // The key comes before the next respond() is queued, so that the next reply meets
                // the dialog this key leads to.
                ScriptedSteps::pressKey(key);
                if (!replies.empty())
                    respond();
            });
        });
    }
    std::vector<std::string> seenTexts() const
    {
        std::vector<std::string> out;
        for (const Seen& s : seen)
            out.push_back(s.text);
        return out;
    }

    // Optional, so that the scenario is built after the base class's SetUp() and dropped before
    // its TearDown().
    std::optional<ScenarioBuilder> builder;
    std::deque<Reply> replies;
    std::vector<Seen> seen;
    std::vector<std::string> menus;
    int saveCalls = 0;
    std::function<bool()> saveAnswer = [] { return true; };
    TempFolder folder{"zarvonne-handover"};
};

constexpr const char* kNewPrompt = "Please enter a PBEM new password.|(16 characters max)";
constexpr const char* kAgainPrompt = "Please enter the same password again.|(16 characters max)";
constexpr const char* kUsePrompt = "Do you wish|to use this|password?";
constexpr const char* kOldPrompt = "Please enter your PBEM password.|(16 characters max)";

TEST_F(TurnHandoverTest, SideStart_WhichPromptForWhichForce)
{
    // Most rows change one condition of the first row, which asks for the password, and so show
    // what that condition alone does. The new e-mail game differs in three: its kind, no game
    // active yet and no password set.
    struct Case {
        const char* what;
        int state;
        int kind;
        char mode;
        int active;
        int over;
        int passwordSet;  // of force 2, the force after force 1's file
        bool online;
        std::vector<std::string> prompts;
    };
    // Choosing takes two entries and a confirmation; verifying takes a single entry.
    const std::vector<std::string> choose{kNewPrompt, kAgainPrompt, kUsePrompt};
    const std::vector<std::string> verify{kOldPrompt};
    const Case cases[] = {
        {"turn file, password set", kStatePlay, 3, 'y', 1, 0, 1, false, verify},
        {"turn file, none yet", kStatePlay, 3, 'y', 1, 0, 0, false, choose},
        {"entry screen", kStateEntryScreen, 3, 'y', 1, 0, 1, false, verify},
        {"move planning", kStateMovePlanning, 3, 'y', 1, 0, 1, false, verify},
        {"new e-mail game", kStatePlay, 2, 'y', 0, 0, 0, false, choose},
        {"saved game", kStatePlay, 1, 'y', 1, 0, 1, false, {}},
        {"online first turn", kStatePlay, 4, 'y', 1, 0, 1, false, {}},
        {"hot-seat", kStatePlay, 3, 'x', 1, 0, 1, false, {}},
        {"scenario over", kStatePlay, 3, 'y', 1, 1, 1, false, {}},
        {"map editor", kStateMapEditor, 3, 'y', 1, 0, 1, false, {}},
        {"no e-mail game under way", kStatePlay, 3, 'y', 0, 0, 1, false, {}},
        {"online game", kStatePlay, 3, 'y', 1, 0, 1, true, {}},
    };
    // Set once for the whole table. The rows that choose a password type "second" again, so the
    // verifying rows after them still find the same one.
    ASSERT_TRUE(setTurnPassword(1, "second"));
    for (const Case& c : cases) {
        seen.clear();
        programState = c.state;
        playMode = c.mode;
        pbemActive = c.active;
        scenarioVariables.scenarioIsOver = c.over;
        scenarioFile.game.pbemPasswordSet[1] = c.passwordSet;
        // The force asked is the one with index 1, and the titles checked below must carry its
        // name although SetUp() made force 0 the current side.
        scenarioFile.header.firstPlayer = 1;
        if (c.online)
            onlineClient().gameList.currentOnlineGame = VostrelCPP::Game{};
        else
            onlineClient().gameList.currentOnlineGame.reset();
        // Button 2 on the confirmation accepts the password. Rows that expect no prompt queue no
        // replies.
        if (c.prompts == verify)
            answer({typed("second")});
        else if (!c.prompts.empty())
            answer({typed("second"), typed("second"), button('2')});
        // True means the turn may go on, which includes the rows where nothing is asked.
        EXPECT_TRUE(checkTurnPasswordAtSideStart(c.kind)) << c.what;
        EXPECT_EQ(seenTexts(), c.prompts) << c.what;
        for (const Seen& s : seen) {
            if (s.prompt) {
                EXPECT_EQ(s.title, prefixedName(forceName(1)) + " Password") << c.what;
                EXPECT_TRUE(s.masked) << c.what;
                // "second" has six letters, hence six stars.
                EXPECT_EQ(s.shown, "******") << c.what;
            }
        }
        // Replies left over from a failed row would otherwise answer the next row's prompts.
        replies.clear();
        closeAllDialogs();
    }
}

TEST_F(TurnHandoverTest, Choose_SixteenBytesKept_CaseCounts_EmptyAllowed)
{
    struct Case {
        std::string typedText;
        std::string right;
        std::vector<std::string> wrong;
    };
    // In the first row 17 letters are typed and the Q is dropped, so the 16 up to P match while
    // the first 15 do not. A trailing space counts as a character. An empty password still counts
    // as set, and then "x" is refused.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP", {"ABCDEFGHIJKLMNO", "abcdefghijklmnop"}},
        {"Secret", "Secret", {"secret", "SECRET", "Secret "}},
        {"", "", {"x"}},
    };
    for (const Case& c : cases) {
        seen.clear();
        answer({typed(c.typedText), typed(c.typedText), button('2')});
        ASSERT_TRUE(choosePbemPassword(0)) << c.typedText;
        EXPECT_EQ(scenarioFile.game.pbemPasswordSet[0], 1);
        ASSERT_EQ(seen.size(), 3u);
        // The confirmation shows the password's length only.
        EXPECT_EQ(seen[2].title, "\"" + std::string(c.right.size(), '*') + "\"");
        // The match is made with the shortened text, not with what was typed, so the first row
        // shows that the cut happens before the password is stored.
        EXPECT_TRUE(turnPasswordMatches(0, c.right)) << c.typedText;
        for (const std::string& w : c.wrong)
            EXPECT_FALSE(turnPasswordMatches(0, w)) << w;
    }
}

TEST_F(TurnHandoverTest, Choose_AnotherLoops_DifferentRetypingLoops_CancelEnds)
{
    // Three rounds of three replies. Button 3 on the confirmation asks for another password, the
    // misspelt "secnod" brings the mismatch alert, which button 1 closes, and the third round is
    // accepted with button 2. Both detours start again at the first prompt.
    answer({typed("first"), typed("first"), button('3'), typed("second"), typed("secnod"), button('1'),
            typed("second"), typed("second"), button('2')});
    ASSERT_TRUE(choosePbemPassword(1));
    EXPECT_EQ(seenTexts(), (std::vector<std::string>{kNewPrompt, kAgainPrompt, kUsePrompt, kNewPrompt, kAgainPrompt,
                                                     "Passwords do not match each other", kNewPrompt,
                                                     kAgainPrompt, kUsePrompt}));
    EXPECT_TRUE(turnPasswordMatches(1, "second"));
    EXPECT_FALSE(turnPasswordMatches(1, "first"));

    seen.clear();
    // Button 1 on the confirmation gives up. The flag ends at 0 even though the round before had
    // chosen a password for this force.
    answer({typed("third"), typed("third"), button('1')});
    EXPECT_FALSE(choosePbemPassword(1));
    EXPECT_EQ(scenarioFile.game.pbemPasswordSet[1], 0);
}

TEST_F(TurnHandoverTest, Verify_FourthWrongClosesTheWindow_ACorrectFourthPasses)
{
    ASSERT_TRUE(setTurnPassword(0, "Right"));
    // Three near misses, two in case and one a letter short, and then the right password at the
    // last permitted try.
    answer({typed("right"), typed("RIGHT"), typed("Righ"), typed("Right")});
    EXPECT_TRUE(verifyPbemPassword(0));
    EXPECT_EQ(seen.size(), 4u);

    seen.clear();
    // A close message left from earlier would make the check at the end pass by itself.
    platform::clearMessageQueue();
    // Four wrong passwords, and an empty reply whose Return closes the alert that follows them.
    answer({typed("a"), typed("b"), typed("c"), typed("d"), typed("")});
    EXPECT_FALSE(verifyPbemPassword(0));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_FALSE(seen[4].prompt);
    EXPECT_EQ(seen[4].text, "The password was wrong four times.|The turn was not opened.");
    bool closePosted = false;
    platform::Message m;
    // Other messages may stand before the close message, so the queue is read until it turns up,
    // the queue is empty or 1000 messages have gone by.
    for (int i = 0; i < 1000 && !closePosted && platform::peekMessage(m, platform::WindowHandle::none, 0, 0, 1); ++i)
        closePosted = m.message == platform::WM_CLOSE;
    EXPECT_TRUE(closePosted);
}

TEST_F(TurnHandoverTest, Agreement_ThreeWrongChangeNothing_ARightThirdEndsAndSaves)
{
    ASSERT_TRUE(setTurnPassword(1, "theirs"));
    // The opponent's password, that of force 1, is asked for here, and three tries are allowed
    // instead of the four of verifyPbemPassword(). A different case and an added character both
    // count as wrong.
    answer({typed("mine"), typed("Theirs"), typed("theirs!")});
    EXPECT_FALSE(endScenarioByAgreement());
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 0);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(saveCalls, 0);

    seen.clear();
    // The last permitted try is right, so the scenario ends, the undo is withdrawn and the file is
    // saved once.
    answer({typed("a"), typed("b"), typed("theirs")});
    EXPECT_TRUE(endScenarioByAgreement());
    EXPECT_EQ(scenarioVariables.scenarioIsOver, 1);
    EXPECT_EQ(pbemFlag, 0);
    EXPECT_EQ(undoAvailable, 0);
    EXPECT_EQ(pbemHandOverKind, 3);
    EXPECT_EQ(saveCalls, 1);
    EXPECT_EQ(menus, (std::vector<std::string>{"LOADGAME_MENU", "GAME_MENU"}));
    // The notice is still open after the call has returned, so it can be read from the dialog
    // stack without a scripted reply.
    auto* notice = dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, 3);
    EXPECT_EQ(notice->noticeLines().front(), "The scenario has ended by mutual agreement.");
}

TEST_F(TurnHandoverTest, EndOfTurn_KindsSetTheFlagsRecordsAndNotice)
{
    // One row for each kind of hand-over: 0 ends one force's turn, 1 ends the game turn and 2 ends
    // the scenario. Only the last clears the e-mail flags, and only the first leaves no playback
    // record.
    struct Case {
        int kind;
        int active;
        int flag;
        int over;
        int record;  // the last playback record's code, 0 for none
        const char* line;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 0, "Your turn is complete."},
        {1, 1, 1, 0, kPlaybackTurnEnd, "This game turn is complete."},
        {2, 0, 0, 1, kPlaybackGameOver, "The scenario has ended."},
    };
    for (const Case& c : cases) {
        menus.clear();
        saveCalls = 0;
        // The previous row's notice is still open and must not be taken for this row's.
        closeAllDialogs();
        pbemActive = 0;
        pbemFlag = 0;
        scenarioVariables.scenarioIsOver = 0;
        // Turn 0 of 10 keeps kind 1 away from the final-turn roll, which could turn it into kind
        // 2.
        scenarioCalendar.currentTurn = 0;
        scenarioCalendar.finalTurn = 10;
        playbackRecordCount = 0;
        // The list is emptied by its count and by an end mark in the first place, so a record
        // written by this row lands at index 0.
        playbackRecords[0].code = kPlaybackEnd;
        endPbemTurn(c.kind);
        EXPECT_EQ(pbemActive, c.active) << c.kind;
        EXPECT_EQ(pbemFlag, c.flag) << c.kind;
        EXPECT_EQ(scenarioVariables.scenarioIsOver, c.over) << c.kind;
        EXPECT_EQ(pbemHandOverKind, c.kind);
        EXPECT_EQ(saveCalls, 1);
        EXPECT_EQ(playbackRecordCount, c.record == 0 ? 0 : 1) << c.kind;
        if (c.record != 0) {
            EXPECT_EQ(playbackRecords[0].code, c.record) << c.kind;
        }
        EXPECT_EQ(menus, (std::vector<std::string>{"LOADGAME_MENU", "GAME_MENU"}));
        auto* notice = dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get());
        ASSERT_NE(notice, nullptr);
        // The first line depends on the kind; the last is the same for the three rows because the
        // save succeeds in each.
        const auto lines = notice->noticeLines();
        EXPECT_EQ(lines.front(), c.line);
        EXPECT_EQ(lines.back(), "just saved to your opponent.");
    }
}

TEST_F(TurnHandoverTest, FinalTurn_RollAlwaysDrawn_FiftyExtendsOnlyWithTheRule)
{
    // Seeds whose first draw of 1..100 is 50 and 51.
    std::uint32_t seedFor[2] = {0, 0};
    bool found[2] = {false, false};
    // Tries seeds from 1 upward until both rolls have turned up. rndFrom() advances the probe, so
    // s itself stays the seed to keep. Roll 50 goes to index 0 and 51 to index 1; a later hit may
    // replace an earlier one, which does no harm as either seed serves.
    for (std::uint32_t s = 1; !(found[0] && found[1]) && s < 2000000; ++s) {
        std::uint32_t probe = s;
        const int r = rndFrom(probe, 1, 100);
        if (r == 50 || r == 51) {
            seedFor[r - 50] = s;
            found[r - 50] = true;
        }
    }
    ASSERT_TRUE(found[0] && found[1]);
    struct Case {
        int roll;
        int rule;
        int finalTurn;
        int kind;
    };
    // The two rolls lie on either side of the limit. With the rule on, 50 moves the final turn
    // from 5 to 6 and the hand-over stays kind 1, while 51 ends the scenario. With the rule off,
    // both end it.
    const Case cases[] = {{50, 1, 6, 1}, {51, 1, 5, 2}, {50, 0, 5, 2}, {51, 0, 5, 2}};
    for (const Case& c : cases) {
        closeAllDialogs();
        scenarioVariables.scenarioIsOver = 0;
        scenarioCalendar.currentTurn = 5;
        scenarioCalendar.finalTurn = 5;
        gameOptions.option[kOptionScenarioVariability] = c.rule;
        // Planting the seed makes the first draw inside endPbemTurn() the roll of this row.
        rndState = seedFor[c.roll - 50];
        // A copy of the state is advanced by one draw. If the real state ends equal to it, the
        // roll was drawn once, also in the rows where the rule is off and its value has no effect.
        std::uint32_t expected = rndState;
        rndFrom(expected, 1, 100);
        endPbemTurn(1);
        EXPECT_EQ(rndState, expected) << c.roll << " rule " << c.rule;
        EXPECT_EQ(scenarioCalendar.finalTurn, c.finalTurn) << c.roll << " rule " << c.rule;
        auto* notice = dynamic_cast<PBEMAlertDialog*>(dialogStack().back().get());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->kind, c.kind) << c.roll << " rule " << c.rule;
        EXPECT_EQ(scenarioVariables.scenarioIsOver, c.kind == 2 ? 1 : 0);
    }
    // Before the final turn nothing is drawn.
    scenarioCalendar.currentTurn = 3;
    const std::uint32_t before = rndState;
    endPbemTurn(1);
    EXPECT_EQ(rndState, before);
}

TEST_F(TurnHandoverTest, GivingUpTheSave_SaysNothingWasSaved_AndReturnsToTheGame)
{
    saveAnswer = [] { return false; };
    // Button 1 asks for another round of saving, button 2 gives up, and the empty reply closes the
    // alert that says nothing was saved.
    answer({button('1'), button('2'), typed("")});
    endPbemTurn(0);
    EXPECT_EQ(saveCalls, 8);  // four tries, "Save again", four more, then "Give up"
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[2].text, "Nothing was saved.|The game goes on.");
    // The menus are switched as after a successful save, so the player is not left in the load
    // menu.
    EXPECT_EQ(menus, (std::vector<std::string>{"LOADGAME_MENU", "GAME_MENU"}));
    // back() on an empty stack would be undefined, hence the count first. The closing notice must
    // not appear when there is no file to send.
    EXPECT_EQ(dynamic_cast<PBEMAlertDialog*>(dialogCount() > 0 ? dialogStack().back().get() : nullptr), nullptr);
}

TEST_F(TurnHandoverTest, EmailTurn_TheFilesReadBackByTheLoader)
{
    // The program's own hooks take the place of the counting save, so real files are written. The
    // recording menu hook is put in again afterwards.
    registerPbemHooks();
    pbemHooks().switchMenu = [this](std::string_view name) { menus.emplace_back(name); };
    const std::filesystem::path turnFile = folder / "Crossing.pbl";
    // The save dialog is answered with this path, as if the player had chosen it.
    platform::setFileDialogScript([&](const platform::FileDialogRequest&) { return turnFile.string(); });
    CUnitType* mine = unitAt(0);
    // The 37 movement points and 3 rounds are marks: they tell the untouched game and the turn
    // file from the sender's copy, where they become 0 and 999.
    mine->movementLeft = 37;
    turnRoundsUsed = 3;
    ASSERT_TRUE(setTurnPassword(0, "one"));
    ASSERT_TRUE(setTurnPassword(1, "two"));
    scenarioFile.game.pbemPasswordSet[0] = scenarioFile.game.pbemPasswordSet[1] = 1;
    pbemActive = 1;

    endPbemTurn(0);
    // The copy lies beside the turn file and takes its name, with a prefix in front and .sal in
    // place of .pbl.
    const std::filesystem::path copy = folder / "END_OF_TURN_DO_NOT_SEND_Crossing.sal";
    ASSERT_TRUE(std::filesystem::exists(turnFile));
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The game in memory is as it was.
    EXPECT_EQ(mine->movementLeft, 37);
    EXPECT_EQ(turnRoundsUsed, 3);
    EXPECT_EQ(pbemFlag, 1);
    EXPECT_EQ(pbemActive, 1);

    // The sender's copy: nothing left to move or fight with, no e-mail flags, no password asked.
    ASSERT_TRUE(loadScenarioFile(copy.string(), kLoadOpenSavedGame));
    EXPECT_EQ(unitAt(0)->movementLeft, 0);
    EXPECT_EQ(turnRoundsUsed, 999);
    EXPECT_EQ(pbemActive, 0);
    EXPECT_EQ(pbemFlag, 0);
    EXPECT_TRUE(seen.empty());

    // The turn file: the receiving force types its password; the file keeps the sender's state.
    seen.clear();
    // The password of force 1, which receives the turn, and not that of the sender.
    answer({typed("two")});
    ASSERT_TRUE(loadScenarioFile(turnFile.string(), kLoadOpenTurnFile));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, kOldPrompt);
    EXPECT_EQ(seen[0].title, prefixedName(forceName(1)) + " Password");
    // Still 37, so the spent values went into the copy only.
    EXPECT_EQ(unitAt(0)->movementLeft, 37);
    EXPECT_EQ(pbemActive, 1);
    EXPECT_EQ(pbemFlag, 1);
    EXPECT_EQ(pbemHandOverKind, 0);
    EXPECT_TRUE(turnPasswordMatches(1, "two"));
    EXPECT_FALSE(turnPasswordMatches(1, "Two"));

    // Four wrong entries: the load fails and the game that was open stays as it was.
    unitAt(0)->movementLeft = 11;
    // 11 and 5 differ from the 37 and 3 in the file, so a load that changed the game before the
    // password check failed would be noticed.
    turnRoundsUsed = 5;
    answer({typed("x"), typed("y"), typed("z"), typed("w"), typed("")});
    EXPECT_FALSE(loadScenarioFile(turnFile.string(), kLoadOpenTurnFile));
    EXPECT_EQ(unitAt(0)->movementLeft, 11);
    EXPECT_EQ(turnRoundsUsed, 5);
    // The fixture's own TearDown() resets the hooks but not this check, so it is removed here
    // before other tests load files.
    setPbemPasswordCheck({});
}

TEST_F(TurnHandoverTest, MaskedField_ShowsStarsOnly_AndNoTooltipRepeatsTheText)
{
    // What the open prompt shows of a typed text: the field and the dialog's default tooltip.
    auto shownBy = [this](bool masked) {
        // The scripted step writes to this local by reference, which works because it runs while
        // the prompt call below is still waiting.
        std::pair<std::string, std::string> shown;
        script.add([&] {
            auto* prompt = dynamic_cast<PromptForInput*>(dialogStack().back().get());
            // ASSERT macros need a function that returns nothing; they fit in this inner lambda
            // but would not compile in the outer one, which returns a pair.
            ASSERT_NE(prompt, nullptr);
            ASSERT_NE(prompt->input, nullptr);
            shown = {prompt->input->shownText(), prompt->root->defaultToolTipText};
            // Escape closes the prompt so that the call below returns.
            ScriptedSteps::pressKey(platform::VK_ESCAPE);
        });
        std::string buffer = "abcdef";
        if (masked)
            promptForSecret("Red Password", kOldPrompt, buffer, 16);
        else
            promptForText("Name", "Name", buffer, 16);
        return shown;
    };
    // The masked prompt must leave the tooltip empty, since the plain one repeats the typed text
    // there in full.
    EXPECT_EQ(shownBy(true), (std::pair<std::string, std::string>{"******", ""}));
    EXPECT_EQ(shownBy(false), (std::pair<std::string, std::string>{"abcdef", "abcdef"}));
}

TEST_F(TurnHandoverTest, Notice_TellsWhereTheTurnWent)
{
    // tail holds the lines after the first two, which are the same whatever became of the turn.
    struct Case {
        TurnDelivery delivery;
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {TurnDelivery::SavedForEmail, {"and send the pbem file you", "just saved to your opponent."}},
        {TurnDelivery::Uploaded, {"The pbem turn you just finished", "has been sent to your opponent."}},
        {TurnDelivery::UploadFailed,
         {"The pbem turn you just finished", "was NOT sent to your opponent.", "The service said: No such\tgame.",
          "The turn is kept in /saves/K1_1_1.pbl"}},
        {TurnDelivery::NotSaved, {"Nothing was saved: no turn file", "can be sent to your opponent."}},
    };
    for (const Case& c : cases) {
        // Each row is given the path and the service's message, but only the failed upload expects
        // to show them.
        const PBEMAlertDialog notice(0, c.delivery, "/saves/K1_1_1.pbl", "No such\tgame.");
        auto lines = notice.noticeLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Your turn is complete.");
        EXPECT_EQ(lines[1], "Please click OK");
        // Skipping two lines relies on the size check above.
        std::vector<std::string> tail(lines.begin() + 2, lines.end());
        std::vector<std::string> expected = c.tail;
        // The notice shows a tab in the service's message as a space, so "No such\tgame." is
        // expected as "No such game.".
        for (std::string& e : expected)
            for (char& ch : e)
                ch = ch == '\t' ? ' ' : ch;
        EXPECT_EQ(tail, expected);
    }
}

}  // namespace
}  // namespace zarvonne::test
