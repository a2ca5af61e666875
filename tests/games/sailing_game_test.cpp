/*
 * Drives the game in which each tick adds a letter to the end of a row and each right key takes
 * the first one away. A key needs two letters in the row, so it may run ticks itself before it is
 * judged, and what stops a tick comes back through the key. Ticks also set the row's height and
 * the next interval from the net score. A row as wide as the window loses.
 */
#include "sailing_game.h"

#include <gtest/gtest.h>

#include "engine_fakes.h"
#include "game_fakes.h"

namespace {

// Letters 60 pixels wide in a 616-pixel window: the eleventh letter loses.
struct SailingFixture : testing::Test {
    // The cast keeps letters such as '\xD1' positive where char is signed. A refusal message from
    // the key fails the test here.
    void Press(char c) { ASSERT_EQ(game.Key(static_cast<unsigned char>(c)), std::nullopt); }
    // With fewer than two letters the key itself has to add some first, and unqueued draws make
    // them 'a'; otherwise the first letter is read from the row.
    void PressFirst() { Press(game.Row().size() < 2 ? 'a' : game.Row()[0]); }

    ScriptedRandom random;  // always 'a' unless queued
    RecordingCues cues;
    FixedPlayMeasurer measurer{616, 303};
    SailingGame game{random, cues, measurer};
};

TEST_F(SailingFixture, AKeyBeforeTheFirstTickRunsTwoTicksThenIsJudged) {
    EXPECT_EQ(random.reseeds, 1);
    game.ButtonComenzarClick();
    // The key S meets an empty row, so two ticks add s and d. Case is folded, S removes the s, and
    // d is left.
    random.next = {1, 2};  // "sd"
    Press('S');
    EXPECT_EQ(game.Row(), "d");
    EXPECT_EQ(game.Board().positives, 1);
    EXPECT_EQ(game.Lines().positives, "Puntos positivos:\t1");
    EXPECT_EQ(game.Lines().negatives, "Puntos negativos:");  // untouched until a miss
    EXPECT_EQ(game.Lines().best, "Puntación máxima alcanzada: 1");
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::Acierto});
    random.next = {9};
    Press('d');  // meets one letter: first a second one
    EXPECT_EQ(game.Row(), "ñ");
}

TEST_F(SailingFixture, AWrongKeyCostsAPointAndLeavesTheRow) {
    game.ButtonComenzarClick();
    random.next = {9, 0};
    Press('\xD1');  // Ñ is not ñ
    EXPECT_EQ(game.Row(), "ña");
    EXPECT_EQ(game.Board().negatives, 1);
    EXPECT_EQ(game.Lines().negatives, "Puntos negativos:\t1");
    EXPECT_EQ(game.Lines().total, "Total:\t-1");
    EXPECT_EQ(game.Board().best, 0);
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::Fallo});
}

TEST_F(SailingFixture, KeysOutsideAGameDoNothing) {
    Press('a');
    EXPECT_TRUE(cues.played.empty());
    EXPECT_EQ(game.Row(), "");
    EXPECT_EQ(game.SailTickCount(), 0);
}

TEST_F(SailingFixture, TheRowBobsByTickCountAcrossGames) {
    game.ButtonComenzarClick();
    std::vector<int> tops;
    for (int i = 0; i < 4; ++i) {
        game.Tick();
        tops.push_back(game.RowTop());
    }
    game.ButtonTerminarClick();
    game.ButtonComenzarClick();
    EXPECT_EQ(game.Row(), "");
    // The bob goes 10, 30, 50, 30, 10, -10 and repeats. Three ticks are needed here because the
    // first gives 10 either way; a restarted count would go on to 30 and not -10.
    for (int i = 0; i < 3; ++i) {
        game.Tick();
        tops.push_back(game.RowTop());
    }
    EXPECT_EQ(tops, (std::vector<int>{10, 30, 50, 30, 10, -10, 10}));
}

TEST_F(SailingFixture, ARowAsWideAsTheWindowLosesSilently) {
    game.ButtonComenzarClick();
    // Ten letters take 600 of the 616 pixels and the game goes on; the eleventh makes 660.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(game.Tick(), std::nullopt);
    EXPECT_TRUE(game.TimerRunning());
    EXPECT_TRUE(game.EndButtonShown());
    game.Tick();
    EXPECT_FALSE(game.TimerRunning());
    EXPECT_FALSE(game.EndButtonShown());
    EXPECT_EQ(game.Row().size(), 11u);
    EXPECT_TRUE(cues.played.empty());
    Press('a');  // lost: keys are ignored
    EXPECT_EQ(game.Row().size(), 11u);
}

struct SailIntervalCase {
    const char* name;
    GameLevel level;
    int net, interval;
};

class SailingIntervalTest : public SailingFixture,
                            public testing::WithParamInterface<SailIntervalCase> {};

TEST_P(SailingIntervalTest, NetScoreAndLevelSetTheInterval) {
    game.settings.level = GetParam().level;
    game.ButtonComenzarClick();
    while (game.Board().Net() < GetParam().net) PressFirst();
    while (game.Board().Net() > GetParam().net) Press('x');
    // The last key changed the score after any ticks of its own, so one more tick is needed to set
    // the interval for the net reached.
    game.Tick();
    EXPECT_EQ(game.Interval(), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SailingIntervalTest,
    testing::Values(SailIntervalCase{"first_band_novato", GameLevel::Novato, 0, 2000},
                    SailIntervalCase{"net_5_normal", GameLevel::Normal, 5, 1100},
                    SailIntervalCase{"experto_61", GameLevel::Experto, 61, 50},
                    SailIntervalCase{"experto_100", GameLevel::Experto, 100, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SailingFixture, OutsideMinus100To100TheIntervalStopsChanging) {
    game.settings.level = GameLevel::Experto;
    game.ButtonComenzarClick();
    while (game.Board().Net() < 101) PressFirst();
    // A changed level makes the tick's effect visible: within the bands this tick at net 101 would
    // bring in Novato's longer interval, but the 50 set earlier stays.
    game.settings.level = GameLevel::Novato;
    game.Tick();
    EXPECT_EQ(game.Interval(), 50);
    game.ButtonComenzarClick();
    game.Tick();
    EXPECT_EQ(game.Interval(), 2000);
    // The first x adds a second letter and the rest add none, since a miss removes nothing. The
    // row stays two letters long and cannot lose during the 101 keys.
    for (int i = 0; i < 101; ++i) Press('x');
    game.settings.level = GameLevel::Experto;
    game.Tick();
    EXPECT_EQ(game.Interval(), 2000);
}

TEST_F(SailingFixture, ScoreLinesOutliveTheGameUntilAKeyIsJudged) {
    game.ButtonComenzarClick();
    Press('x');
    game.ButtonTerminarClick();
    // Starting clears the counts on the board but not the text of the lines, so the two differ
    // until the next judged key writes the new total.
    game.ButtonComenzarClick();
    EXPECT_EQ(game.Board().negatives, 0);
    EXPECT_EQ(game.Lines().negatives, "Puntos negativos:\t1");
    EXPECT_EQ(game.Lines().total, "Total:\t-1");
    PressFirst();
    EXPECT_EQ(game.Lines().total, "Total:\t1");
}

TEST_F(SailingFixture, TooFewOwnLettersStopTheGameAtTheKeysTick) {
    game.settings.allLetters = false;
    game.settings.ownLetters = "abc";
    game.ButtonComenzarClick();
    // The letters are checked in the tick that the key runs first. The refusal stops the timer and
    // returns before judging, so the key makes no sound and costs no point.
    EXPECT_EQ(game.Key('a'), "Mínimo 8 letras distintas, listillo...");
    EXPECT_FALSE(game.TimerRunning());
    EXPECT_TRUE(cues.played.empty());
    EXPECT_EQ(game.Board().negatives, 0);
    EXPECT_EQ(game.Row(), "");
}

}  // namespace
