/*
 * Plays the falling-groups game without a window or clock: the tests queue random draws, start a
 * game, send keys and call the ticks that a timer would send. Typed characters gather in one
 * buffer shared by the five groups, and its tail decides each group's shade and whether a group is
 * written. Ticks move one group at a time towards the water, which rises with each loss until the
 * play area is flooded. Sounds are recorded and compared as lists.
 */
#include "rain_game.h"

#include <gtest/gtest.h>

#include "engine_fakes.h"
#include "game_fakes.h"

namespace {

// Own letters "asdfghjk" at Novato, so that no fall speed takes a draw and the queued draws
// spell the groups: 0 = 'a', 1 = 's', 2 = 'd', ... ; unqueued draws give 'k'.
struct RainFixture : testing::Test {
    RainFixture() {
        random.fallback = 7;
        game.settings = {GameLevel::Novato, 3, false, "asdfghjk", false};
        game.FormShow();
    }
    // The draws fill group 0 first, letter by letter, then group 1 and so on. Assigning the queue
    // discards leftovers, and clearing the cues leaves just those made after the start.
    void StartWith(std::initializer_list<int> draws) {
        random.next = draws;
        ASSERT_EQ(game.Start(), std::nullopt);
        cues.played.clear();
    }
    void Type(std::string_view keys) {
        for (char c : keys) game.Key(static_cast<unsigned char>(c));
    }
    // A group waits above the play area both before its fall and after its loss, so its position
    // alone would end the loop at once; the changed loss count tells the two apart. The count
    // carries on from call to call, so all calls in a test must belong to one game.
    void LoseGroup(int i) {
        while (game.Group(i).top != -RainGame::kGroupHeight || game.Lost() == lostBefore)
            game.Tick(i);
        lostBefore = game.Lost();
    }

    // Two words have six characters, cuatro and "ratón." with its full stop, and none has five.
    // The word source, generator and cues are declared before the game because it is built from
    // them.
    WordSource words{"uno dos tres cuatro ratón. Internet"};
    ScriptedRandom random;
    RecordingCues cues;
    RainGame game{words, random, cues};
    int lostBefore = 0;
};

TEST_F(RainFixture, ShadesFollowTheTypingUntilTheGroupIsWritten) {
    StartWith({0, 1, 2});
    EXPECT_EQ(game.Group(0).text, "asd");
    EXPECT_EQ(game.Group(1).text, "kkk");
    game.Tick(0);
    Type("a");
    EXPECT_EQ(game.Group(0).shade, 1);
    Type("s");
    EXPECT_EQ(game.Group(0).shade, 2);
    // The new letters must be queued before the last key, because writing a group draws its
    // successor within the same key press.
    random.next = {3, 4, 5};
    Type("d");
    EXPECT_EQ(game.Hits(), 1);
    EXPECT_EQ(game.Group(0).text, "fgh");
    EXPECT_EQ(game.Group(0).shade, 0);
    EXPECT_EQ(game.Group(0).top, -RainGame::kGroupHeight);
    EXPECT_EQ(game.TypedBuffer(), "");
    EXPECT_EQ(cues.played, std::vector<Cue>(3, Cue::Acierto));
}

TEST_F(RainFixture, TheShortestMatchingStartGivesTheShade) {
    game.settings.groupSize = 4;
    game.settings.ownLetters = "abcdefgh";
    // With "aba" typed, the tail matches "abab" both as "aba" and as "a". The shorter match wins,
    // so the shade is 1 and not 3.
    StartWith({0, 1, 0, 1});
    ASSERT_EQ(game.Group(0).text, "abab");
    Type("aba");
    EXPECT_EQ(game.Group(0).shade, 1);
}

TEST_F(RainFixture, ASixLetterGroupShowsAtMostShadeFive) {
    game.settings.groupSize = 6;
    StartWith({0, 1, 2, 3, 4, 5});
    Type("asdfg");
    EXPECT_EQ(game.Group(0).shade, 5);
    EXPECT_EQ(RainGame::Shade(5).red, 238);
    Type("h");
    EXPECT_EQ(game.Hits(), 1);
}

TEST_F(RainFixture, LeftoverCharactersCountAndALossKeepsThem) {
    StartWith({0, 1, 2});
    // The x does not spoil the later match: the buffer becomes "xasd" and its last three
    // characters are compared with the group.
    Type("xa");
    LoseGroup(1);
    EXPECT_EQ(game.TypedBuffer(), "xa");
    Type("sd");
    EXPECT_EQ(game.Hits(), 1);
}

TEST_F(RainFixture, OneKeyWritesOnlyTheFirstOfTwoEqualGroups) {
    StartWith({0, 1, 2, 0, 1, 2});
    Type("asd");
    EXPECT_EQ(game.Hits(), 1);
    EXPECT_EQ(game.Group(1).text, "asd");
    EXPECT_EQ(game.Group(1).shade, 0);  // judged against the emptied buffer
}

TEST_F(RainFixture, KeysOutsideAGameStillSoundShadeAndWrite) {
    StartWith({0, 1, 2});
    game.ButtonTerminarClick();
    Type("as");
    EXPECT_EQ(game.Group(0).shade, 2);
    Type("d");
    EXPECT_EQ(game.Hits(), 1);
    EXPECT_EQ(cues.played, std::vector<Cue>(3, Cue::Acierto));
    game.Tick(0);  // a stale tick of a stopped timer moves nothing
    EXPECT_EQ(game.Group(0).top, -RainGame::kGroupHeight);
}

TEST_F(RainFixture, TheTwentySeventhLossFloodsThePlayArea) {
    StartWith({});
    // The water starts at 25 and gains 10 per loss, so 26 losses make 25 + 260 = 285, still under
    // the height of 289. The next 10 would pass it, which ends the game.
    for (int loss = 1; loss <= 26; ++loss) LoseGroup(loss % 5);
    EXPECT_EQ(game.WaterHeight(), 285);
    EXPECT_TRUE(game.Falling());
    EXPECT_FALSE(game.GameOverShown());
    cues.played.clear();
    LoseGroup(2);
    EXPECT_EQ(game.Lost(), 27);
    EXPECT_FALSE(game.Falling());
    EXPECT_TRUE(game.GameOverShown());
    EXPECT_EQ(game.WaterHeight(), RainGame::kPlayHeight + RainGame::kWaveHeight);
    EXPECT_EQ(cues.played, std::vector<Cue>{Cue::Fallo});
    EXPECT_TRUE(game.WaveRunning());

    // Zeroing the count first makes the check below cover this one start and not the earlier
    // reseeds.
    random.reseeds = 0;
    StartWith({});
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(game.WaterHeight(), 25);
    EXPECT_EQ(game.Lost(), 0);
    EXPECT_FALSE(game.GameOverShown());
}

TEST_F(RainFixture, AGroupFallsItsSpeedPlusTheBonusAndIsLostAtTheWater) {
    StartWith({});
    int ticks = 0;
    // After 143 ticks the top is at -45 + 286 = 241 and 241 + 22 = 263 is one short of 264; tick
    // 144 brings it to 265.
    while (game.Lost() == 0) {
        game.Tick(0);
        ++ticks;
    }
    // From -45 in steps of 1 + 1 until top + 22 reaches 289 - 25.
    EXPECT_EQ(ticks, 144);
}

TEST(RainRulesTest, FallBonusGrowsEveryThirtyFromFifty) {
    // The steps start at 50, 80 and 110. A bare 2 + (net - 50) / 30 would already give 2 at 49,
    // since integer division rounds towards zero, and -3 at -100, so nets below 50 need their own
    // case.
    const std::pair<int, int> cases[] = {{49, 1},  {50, 2},  {79, 2}, {80, 3},
                                         {109, 3}, {110, 4}, {-5, 1}, {-100, 1}};
    for (auto [net, bonus] : cases) EXPECT_EQ(RainGame::FallBonus(net), bonus) << "net " << net;
}

TEST_F(RainFixture, FallSpeedsByLevel) {
    game.settings.level = GameLevel::Experto;
    // A speed is the draw plus one: 9 gives 10 and 0 gives 1. The record holds exactly five draws
    // although the fixture has already shown the window once, because Novato takes none.
    random.next = {9, 0, 4, 2, 3};
    game.FormShow();
    EXPECT_EQ(game.Group(0).fallSpeed, 10);
    EXPECT_EQ(game.Group(1).fallSpeed, 1);
    EXPECT_EQ(random.asked, std::vector<int>(5, 10));
    game.settings.level = GameLevel::Normal;
    random.asked.clear();
    game.FormShow();
    EXPECT_EQ(random.asked, std::vector<int>(5, 5));
}

TEST_F(RainFixture, ARefusedSetLeavesEverythingAsItWas) {
    StartWith({0, 1, 2});
    game.ButtonTerminarClick();
    game.settings.ownLetters = "abc";
    EXPECT_EQ(game.Start(), "Mínimo 8 letras distintas, listillo...");
    EXPECT_FALSE(game.Falling());
    EXPECT_EQ(game.Group(0).text, "asd");
}

TEST_F(RainFixture, RealWordsOfTheGroupSizeOrLettersWhenNoneIsThatLong) {
    game.settings.realWords = true;
    game.settings.ownLetters = "";  // not checked for words
    game.settings.groupSize = 6;
    StartWith({0});
    EXPECT_EQ(game.Group(0).text, "cuatro");
    EXPECT_EQ(game.Group(1).text, "ratón.");
    game.settings.groupSize = 5;  // no word of 5 in the source
    StartWith({});
    EXPECT_EQ(game.Group(0).text, "kkkkk");  // no own letters accepted yet: all letters
}

TEST_F(RainFixture, ShowingTheWindowResetsCountsButKeepsGroupsAndTyping) {
    StartWith({0, 1, 2});
    // The hit on d empties the buffer, so the x typed after it is all that remains.
    Type("asdx");
    LoseGroup(3);
    game.FormShow();
    EXPECT_EQ(game.Hits(), 0);
    EXPECT_EQ(game.Lost(), 0);
    EXPECT_EQ(game.WaterHeight(), 25);
    EXPECT_EQ(game.TypedBuffer(), "x");
    EXPECT_FALSE(game.Falling());
    EXPECT_TRUE(game.WaveRunning());
    game.FormClose();
    EXPECT_FALSE(game.WaveRunning());
}

TEST_F(RainFixture, TheWaveSwingsBetweenMinus25AndPlus1) {
    int lowest = 0, highest = -100;
    for (int i = 0; i < 100; ++i) {
        game.WaveTick();
        lowest = std::min(lowest, game.WaveLeft());
        highest = std::max(highest, game.WaveLeft());
    }
    EXPECT_EQ(lowest, -25);
    EXPECT_EQ(highest, 1);
}

}  // namespace
