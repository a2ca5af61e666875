#include <gtest/gtest.h>

#include "catalogue.h"
#include "engine_fakes.h"
#include "pair_summary.h"

namespace {

// Keys with known timings: each judged key as (before, expected, hit, clock ms).
struct Key {
    unsigned char before, expected;
    bool hit;
    int64_t clockMs;
};

KeyStats Typed(std::initializer_list<Key> keys) {
    KeyStats stats;
    for (const Key& k : keys) stats.Judged(k.expected, k.hit, k.clockMs, k.before);
    return stats;
}

TEST(LetterPairs, EachKeyCountsUnderThePairItCompletesWithItsTimeAndErrors) {
    // "lla": l at the line's start, then l after l (missed once, then hit), then a after l.
    const KeyStats stats = Typed(
        {{0, 'l', true, 0}, {'l', 'l', false, 400}, {'l', 'l', true, 900}, {'l', 'a', true, 1200}});
    const auto& pairs = stats.Pairs();
    ASSERT_EQ(pairs.size(), 2u) << "no pair at the line's start";
    const KeyTally& ll = pairs.at(KeyStats::PairKey('l', 'l'));
    EXPECT_EQ(ll.hits, 1);
    EXPECT_EQ(ll.misses, 1);
    EXPECT_EQ(ll.intervalMs, 900);
    EXPECT_EQ(ll.timedKeys, 2);
    const KeyTally& la = pairs.at(KeyStats::PairKey('l', 'a'));
    EXPECT_EQ(la.intervalMs, 300);
    EXPECT_EQ(stats.Of('l').Judged(), 3) << "the keys themselves are still counted";
}

// Every pair a key can complete is a pair of the lesson's text: made when it is loaded, judging
// its keys leaves the table as it is.
TEST(LetterPairs, JudgingTheKeysOfALessonAddsNoPair) {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs) pack.PackBodies[0] = "  la llama\r\nama  ";
    const Catalogue catalogue(packs, {"a", "b", "c"});
    EngineFixture f(catalogue);
    f.engine.LoadBuiltInLesson(0);
    const std::size_t expected = f.engine.LessonKeys().Pairs().size();
    f.Type("la llxama");
    f.Type("am");
    EXPECT_EQ(f.engine.LessonKeys().Pairs().size(), expected);
    EXPECT_EQ(f.engine.LessonKeys().Pairs().at(KeyStats::PairKey('l', 'a')),
              (KeyTally{2, 1, 0, 3}));
    KeyStats sum;
    sum.Add(f.engine.LessonKeys());
    EXPECT_EQ(sum.Pairs().size(), 6u) << "la, a , l, ll, am, ma: the pairs judged, and no other";
    EXPECT_EQ(MostMissedPairs(sum, 10, 1).size(), 1u);
}

TEST(LetterPairs, LessonsAddUpPairByPair) {
    KeyStats sum = Typed({{'h', 'o', false, 0}, {'h', 'o', true, 100}});
    sum.Add(Typed({{'h', 'o', true, 0}, {'o', 'y', true, 250}}));
    EXPECT_EQ(sum.Pairs().at(KeyStats::PairKey('h', 'o')).Judged(), 3);
    EXPECT_EQ(sum.Pairs().at(KeyStats::PairKey('o', 'y')).intervalMs, 250);
}

TEST(LetterPairs, TheMostMissedAndSlowestLetterPairsAreListed) {
    KeyStats stats;
    int64_t clock = 0;
    auto type = [&](unsigned char a, unsigned char b, int times, int misses, int msEach) {
        for (int i = 0; i < times; ++i) {
            clock += msEach;
            stats.Judged(b, i >= misses, clock, a);
        }
    };
    type('\xF1', 'o', 10, 3, 800);  // ño: 3 of 10, slow
    type('q', 'u', 4, 2, 200);      // qu: 2 of 4
    type('e', 'l', 20, 1, 150);     // el: 1 of 20
    type('a', ' ', 10, 5, 900);     // not a letter pair
    type('z', 'a', 2, 2, 2000);     // too few to judge
    const std::vector<PairFigures> missed = MostMissedPairs(stats, 5);
    ASSERT_EQ(missed.size(), 3u);
    EXPECT_EQ(MissedPairLine(missed[0]), "qu: 2 errores de 4 (50 %)");
    EXPECT_EQ(MissedPairLine(missed[1]), "\xF1o: 3 errores de 10 (30 %)");
    EXPECT_EQ(MissedPairLine(missed[2]), "el: 1 error de 20 (5 %)");
    const std::vector<PairFigures> slow = SlowestPairs(stats, 2);
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_EQ(SlowPairLine(slow[0]), "\xF1o: 800 ms");
    EXPECT_EQ(SlowPairLine(slow[1]), "qu: 200 ms");
}

}  // namespace
