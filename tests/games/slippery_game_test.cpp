/*
 * Drives the game in which one letter at a time appears at a random place and each tick moves on
 * to the next. A key just marks the letter as hit and makes a sound; the following tick turns the
 * mark into a point for or against, sets the interval from the new net score and then shows a new
 * letter. The mark and the letter outlive the end of a game, so the order of keys, ticks and
 * restarts decides which game gets the point.
 */
#include "slippery_game.h"

#include <gtest/gtest.h>

#include "engine_fakes.h"
#include "game_fakes.h"

namespace {

struct SlipperyFixture : testing::Test {
    SlipperyFixture() { random.fallback = 0; }  // 'a' of all letters, at 0,0
    // A letter must already be on screen, since the key sent is its first character; the first
    // tick of a game has to come before this helper.
    void HitAndTick() {
        game.Key(static_cast<unsigned char>(game.Letter()[0]));
        ASSERT_EQ(game.Tick(), std::nullopt);
    }
    // Starts a game and scores it up to net (the first tick scores the letter never shown).
    void PlayToNet(int net) {
        // When the letter on screen has not been hit, the opening tick costs a point and play
        // starts at -1. Net 3 then takes four hits, and net -5 four more ticks without a key.
        game.ButtonComenzarClick();
        ASSERT_EQ(game.Tick(), std::nullopt);
        while (game.Board().Net() < net) HitAndTick();
        while (game.Board().Net() > net) ASSERT_EQ(game.Tick(), std::nullopt);
    }

    ScriptedRandom random;
    RecordingCues cues;
    FixedPlayMeasurer measurer{617, 283};
    SlipperyGame game{random, cues, measurer};
};

TEST_F(SlipperyFixture, TheFirstTickScoresTheLetterNeverShown) {
    game.FormShow();
    game.ButtonComenzarClick();
    EXPECT_TRUE(game.TimerRunning());
    EXPECT_FALSE(game.EndButtonShown());
    EXPECT_EQ(game.Lines().best, "Puntación máxima alcanzada:");
    // The draws come in the order letter, left, top. Index 9 is ñ, and 556 and 64 are the largest
    // values allowed by the bounds 557 and 65.
    random.next = {9, 556, 64};
    ASSERT_EQ(game.Tick(), std::nullopt);
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::Fallo});
    EXPECT_EQ(game.Lines().positives, "Puntos positivos:\t0");
    EXPECT_EQ(game.Lines().negatives, "Puntos negativos:\t1");
    EXPECT_EQ(game.Lines().total, "Total:\t-1");
    EXPECT_EQ(game.Lines().best, "Puntuación máxima alcanzada: 0");
    EXPECT_EQ(game.Letter(), "ñ");
    EXPECT_FALSE(game.LetterHit());
    EXPECT_TRUE(game.EndButtonShown());
    // Anywhere left of 617 - 60 and above 283 - 135 - 83.
    EXPECT_EQ(random.asked, (std::vector<int>{27, 557, 65}));
    EXPECT_EQ(game.LetterLeft(), 556);
    EXPECT_EQ(game.LetterTop(), 64);
}

TEST_F(SlipperyFixture, KeysMarkTheLetterAndOnlyTicksScore) {
    // Only the letter is queued; its place and the next letter use the fallback 0, which is why
    // 'A' hits the 'a' shown after the second tick.
    random.next = {9};
    game.ButtonComenzarClick();
    game.Tick();
    cues.played.clear();
    game.Key(static_cast<unsigned char>('\xD1'));  // Ñ is not ñ
    EXPECT_FALSE(game.LetterHit());
    game.Key(static_cast<unsigned char>('\xF1'));
    game.Key('x');
    EXPECT_TRUE(game.LetterHit());  // a wrong key after the hit changes nothing
    EXPECT_EQ(cues.played, (std::vector<Cue>{Cue::Fallo, Cue::Acierto, Cue::Fallo}));
    EXPECT_EQ(game.Board().negatives, 1);
    game.Tick();
    EXPECT_EQ(game.Board().positives, 1);
    game.Key('A');  // the letter 'a': case does not count for a to z
    EXPECT_TRUE(game.LetterHit());
}

TEST_F(SlipperyFixture, ALaterGameFirstScoresTheLetterTheLastOneLeft) {
    game.ButtonComenzarClick();
    game.Tick();
    game.ButtonTerminarClick();
    EXPECT_FALSE(game.EndButtonShown());
    game.Key('a');  // after the game, the letter left on screen still turns red
    EXPECT_TRUE(game.LetterHit());
    // Starting clears the board but keeps the letter and its mark. The hit made between the games
    // therefore counts as the first point of the new one.
    game.ButtonComenzarClick();
    EXPECT_EQ(game.Board().negatives, 0);
    game.Tick();
    EXPECT_EQ(game.Board().positives, 1);
    EXPECT_EQ(game.Board().negatives, 0);

    game.FormShow();  // the letter is gone: every key misses
    cues.played.clear();
    game.Key('a');
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::Fallo});
}

struct IntervalCase {
    const char* name;
    GameLevel level;
    int net, interval;
};

class SlipperyIntervalTest : public SlipperyFixture,
                             public testing::WithParamInterface<IntervalCase> {};

TEST_P(SlipperyIntervalTest, NetScoreAndLevelSetTheInterval) {
    game.settings.level = GetParam().level;
    PlayToNet(GetParam().net);
    EXPECT_EQ(game.Interval(), GetParam().interval);
}

// Net 4 and net 5 lie on either side of a band edge: with Novato's delay of 1000 they give 3000
// and 2900. The interval is read right after the tick that reached the net, so that tick already
// uses the new score.
INSTANTIATE_TEST_SUITE_P(
    Table, SlipperyIntervalTest,
    testing::Values(IntervalCase{"net_4_is_the_lowest_band", GameLevel::Novato, 4, 3000},
                    IntervalCase{"net_5_is_the_next", GameLevel::Novato, 5, 2900},
                    IntervalCase{"normal_at_20", GameLevel::Normal, 20, 2000},
                    IntervalCase{"experto_fastest_at_56", GameLevel::Experto, 56, 800},
                    IntervalCase{"experto_fastest_at_100", GameLevel::Experto, 100, 800}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlipperyFixture, OutsideMinus10To100TheIntervalStopsChanging) {
    game.settings.level = GameLevel::Experto;
    PlayToNet(101);
    // The change of level shows that the interval is left alone, not worked out again to the same
    // value: at net 102 the 800 from Experto stays.
    game.settings.level = GameLevel::Novato;
    HitAndTick();
    EXPECT_EQ(game.Interval(), 800);
    game.settings.level = GameLevel::Normal;
    // On the way down the tick at net -10 is the last inside the bands and sets 2000 + 300 = 2300.
    // The ticks at -11 and -12 leave it, even with the level back at Novato.
    PlayToNet(-11);
    EXPECT_EQ(game.Interval(), 2300);
    game.settings.level = GameLevel::Novato;
    game.Tick();
    EXPECT_EQ(game.Interval(), 2300);
}

TEST_F(SlipperyFixture, BestNeverGoesBelowZero) {
    PlayToNet(-5);
    EXPECT_EQ(game.Board().best, 0);
    PlayToNet(3);
    EXPECT_EQ(game.Board().best, 3);
    // This tick has no hit before it and lowers the net to 2, while the best stays at 3.
    game.Tick();
    EXPECT_EQ(game.Board().best, 3);
}

TEST_F(SlipperyFixture, TooFewOwnLettersStopAfterTheFirstTickHasScored) {
    game.settings.allLetters = false;
    game.settings.ownLetters = "abc";
    game.ButtonComenzarClick();
    // The tick scores before it asks for a new letter, so the point is already lost when the
    // refusal stops the timer and no letter appears.
    EXPECT_EQ(game.Tick(), "Mínimo 8 letras distintas, listillo...");
    EXPECT_FALSE(game.TimerRunning());
    EXPECT_FALSE(game.EndButtonShown());
    EXPECT_EQ(game.Lines().negatives, "Puntos negativos:\t1");
    EXPECT_EQ(game.Letter(), "");
}

TEST_F(SlipperyFixture, ALetterLargerThanTheAreaLandsInTheCorner) {
    // Neither axis has room left, as 617 - 700 and 283 - 300 are below zero. At the usual letter
    // size the fallback of 5 would give the place 5,5, so the zeros come from the lack of room.
    measurer.letterWidth = 700;
    measurer.letterHeight = 300;
    random.fallback = 5;
    game.ButtonComenzarClick();
    game.Tick();
    EXPECT_EQ(game.LetterLeft(), 0);
    EXPECT_EQ(game.LetterTop(), 0);
}

}  // namespace
