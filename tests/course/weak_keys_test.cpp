/*
 * Checks the path from typed keys to a practice text made for one learner. Some tests type into an
 * engine fixture and read the per-character tallies it gathers. Others write such tallies by hand
 * and hand them to the summaries, which rank keys and fingers on a keyboard layout. The weak
 * characters picked from tallies then go, with the words cut from the course texts, to the drill
 * builder, whose result is checked line by line over many random seeds. A lesson has to be loaded
 * before its keys are typed, and loading one clears the tallies.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "catalogue.h"
#include "engine_fakes.h"
#include "key_summary.h"
#include "shipped_layouts.h"
#include "weak_key_drill.h"

namespace {

const ShippedLayouts kLayouts;

// Each lesson gets the same body, so a test may load lesson 0 and then lesson 1 and still know
// which characters are due.
Catalogue LessonCatalogue(const std::string& body) {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs)
        for (int i = 0; i < kLessonsPerPack; ++i) pack.PackBodies[i] = body;
    return Catalogue(packs, {"a", "b", "c"});
}

// Types every key as a pair: the key and how many milliseconds of lesson clock went by first.
void TypeTimed(EngineFixture& f, const std::vector<std::pair<unsigned char, int>>& keys) {
    for (auto [key, ms] : keys) {
        // The clock moves before the key is pressed, so the number beside a key is the pause
        // leading up to it, not the one after.
        f.clock.ms += ms;
        f.engine.FormKeyPress(TypedKey::Char(key));
    }
}

TEST(KeyStatsTest, ALineWithKnownErrorsSumsHitsMissesAndIntervalsPerExpectedCharacter) {
    const Catalogue catalogue = LessonCatalogue("año más\r\nfin");
    EngineFixture f(catalogue);
    f.engine.LoadBuiltInLesson(0);
    // "a", then "x" and "n" where "ñ" is due, then "ñ", "o", " ", "m", then "a" where "á" is due
    // and the dead-key letter "á", "s".
    TypeTimed(f, {{'a', 0},
                  {'x', 300},
                  {'n', 200},
                  {static_cast<unsigned char>('ñ'), 500},
                  {'o', 100},
                  {' ', 100},
                  {'m', 100},
                  {'a', 250},
                  {static_cast<unsigned char>('á'), 250},
                  {'s', 100}});
    const KeyStats& keys = f.engine.LessonKeys();
    // The tally reads hits, misses, summed milliseconds, timed keys. A wrong key leaves "ñ" still
    // due, so x (300), n (200) and ñ (500) all count under it: 1 hit, 2 misses, 1000 ms over 3
    // keys. In the same way "á" gathers 250 + 250 ms.
    EXPECT_EQ(keys.Of(static_cast<unsigned char>('ñ')), (KeyTally{1, 2, 1000, 3}));
    EXPECT_EQ(keys.Of(static_cast<unsigned char>('á')), (KeyTally{1, 1, 500, 2}));
    EXPECT_EQ(keys.Of('a'), (KeyTally{1, 0, 0, 0})) << "the first key of a lesson has no interval";
    EXPECT_EQ(keys.Of('x').Judged(), 0) << "keys are summed under the character asked for";
    EXPECT_EQ(keys.Of('s'), (KeyTally{1, 0, 100, 1}));
    // The first half of the pair is the character that came before in the text, not the last key
    // struck: after the wrong "x" and "n" the pair is still a then ñ, so its tally equals that of
    // "ñ".
    EXPECT_EQ(keys.Pairs().at(KeyStats::PairKey('a', static_cast<unsigned char>('ñ'))),
              (KeyTally{1, 2, 1000, 3}));
    EXPECT_EQ(keys.Pairs().at(KeyStats::PairKey('m', static_cast<unsigned char>('á'))),
              (KeyTally{1, 1, 500, 2}));
}

TEST(KeyStatsTest, ARestLongerThanTheLimitIsNotTimedAndLoadingALessonStartsAfresh) {
    const Catalogue catalogue = LessonCatalogue("asdf");
    EngineFixture f(catalogue);
    f.engine.LoadBuiltInLesson(0);
    TypeTimed(f, {{'a', 0}, {'s', kLongestKeyIntervalMs + 1}, {'d', 400}});
    EXPECT_EQ(f.engine.LessonKeys().Of('s').timedKeys, 0);
    // The untimed rest still moves the starting point on. Measured from "a" instead of "s", this
    // interval would be over the limit as well and "d" would have no time.
    EXPECT_EQ(f.engine.LessonKeys().Of('d').intervalMs, 400);
    f.engine.LoadBuiltInLesson(1);
    EXPECT_TRUE(f.engine.LessonKeys().Empty());
}

// Writes whole tallies through the reference Of returns, with no engine, clock or judging, so a
// test can state exact counts. The braces in the callers follow the order hits, misses,
// milliseconds, timed keys.
KeyStats Stats(const std::map<unsigned char, KeyTally>& tallies) {
    KeyStats stats;
    for (auto [ch, tally] : tallies) stats.Of(ch) = tally;
    return stats;
}

TEST(KeySummaryTest, TheWeakestKeysComeByErrorRateWithUpperAndLowerCaseOnOneKey) {
    const KeyStats stats = Stats({{static_cast<unsigned char>('ñ'), {14, 3, 0, 0}},
                                  {static_cast<unsigned char>('Ñ'), {2, 1, 0, 0}},
                                  {'p', {1, 1, 0, 0}},
                                  {'q', {8, 2, 0, 0}},
                                  {'a', {30, 0, 0, 0}},
                                  {'z', {3, 1, 0, 0}}});
    // "ñ" and "Ñ" merge into 16 hits and 4 misses, 4 of 20. "q" has 2 of 10, the same 20 %, and
    // loses the tie on its fewer misses, so the limit of 3 cuts it off. With a limit of 10 it
    // comes back as the fourth key, while "a" stays out.
    const std::vector<KeyErrors> weak = WeakestKeys(stats, kLayouts.Spain(), 3);
    ASSERT_EQ(weak.size(), 3u);
    EXPECT_EQ(WeakKeyLine(weak[0]), "P: 1 error de 2 (50 %)");
    EXPECT_EQ(WeakKeyLine(weak[1]), "Z: 1 error de 4 (25 %)");
    EXPECT_EQ(WeakKeyLine(weak[2]), "Ñ: 4 errores de 20 (20 %)") << "a tie goes to more misses";
    EXPECT_EQ(WeakestKeys(stats, kLayouts.Spain(), 10).size(), 4u) << "a key without misses is never weak";
}

TEST(KeySummaryTest, AccentedAndShiftedLettersCountOnTheirLetterKeyOnBothLayouts) {
    for (const KeyboardLayout* layout : {&kLayouts.Spain(), &kLayouts.LatinAmerica()}) {
        SCOPED_TRACE(layout->Name());
        // An accented letter takes two strokes, and the one that counts is the letter's own key,
        // not the dead key before it.
        EXPECT_EQ(layout->StrikingKey(static_cast<unsigned char>('á')), Key::AC01);
        EXPECT_EQ(layout->StrikingKey(static_cast<unsigned char>('Ü')), Key::AD07);
        EXPECT_EQ(layout->StrikingKey('A'), Key::AC01);
        EXPECT_EQ(layout->StrikingKey(' '), Key::SPCE);
        EXPECT_EQ(layout->StrikingKey('5'), Key::AE05);
    }
}

TEST(KeySummaryTest, ASignCountsOnTheKeyOfTheActiveLayout) {
    // The rates, 3 of 4 for "@" and 1 of 2 for "{", fix the order on both layouts, so index 0
    // below is the "@" and index 1 the "{".
    const KeyStats stats = Stats({{'@', {1, 3, 0, 0}}, {'{', {1, 1, 0, 0}}});
    const auto spain = WeakestKeys(stats, kLayouts.Spain(), 5);
    const auto latam = WeakestKeys(stats, kLayouts.LatinAmerica(), 5);
    ASSERT_EQ(spain.size(), 2u);
    ASSERT_EQ(latam.size(), 2u);
    EXPECT_EQ(spain[0].key, Key::AE02);
    EXPECT_EQ(latam[0].key, Key::AD01) << "AltGr+Q";
    EXPECT_EQ(spain[1].key, Key::AC11);
    EXPECT_EQ(latam[1].key, Key::AC11);
    EXPECT_EQ(NextKeyText(kLayouts.Spain(), '@'), "Siguiente: @, anular izquierdo");
    EXPECT_EQ(NextKeyText(kLayouts.LatinAmerica(), '@'), "Siguiente: @, meñique izquierdo");
}

TEST(KeySummaryTest, TheSlowestFingerHasTheLongestMeanInterval) {
    // "p" and "ñ" are the right little finger's; "f" the left index's.
    const KeyStats stats = Stats({{'p', {5, 0, 1000, 5}},
                                  {static_cast<unsigned char>('ñ'), {5, 0, 3000, 5}},
                                  {'f', {10, 0, 3500, 10}}});
    const KeyboardLayout& spain = kLayouts.Spain();
    // The right little finger has 4000 ms over 10 keys, a mean of 400, against 350 for the left
    // index. The check comes first because the next lines dereference the result.
    ASSERT_TRUE(SlowestFinger(stats, spain));
    EXPECT_EQ(*SlowestFinger(stats, spain), Finger::RightPinky);
    EXPECT_EQ(FingerName(*SlowestFinger(stats, spain)), "meñique derecho");
    EXPECT_FALSE(SlowestFinger(Stats({{'f', {3, 0, 0, 0}}}), spain))
        << "nothing timed, nobody slowest";
    // The backslash is AltGr+º in Spain and AltGr+' in Latin America.
    const KeyStats signs = Stats({{'\\', {5, 0, 5000, 5}}, {'f', {5, 0, 2000, 5}}});
    // Here the backslash has a mean of 1000 ms against 400 for "f", so its finger is the slowest
    // on either layout, and only the place of the key decides which hand that is.
    EXPECT_EQ(SlowestFinger(signs, spain), Finger::LeftPinky) << "AltGr+º";
    EXPECT_EQ(SlowestFinger(signs, kLayouts.LatinAmerica()), Finger::RightPinky) << "AltGr+'";
}

TEST(WeakKeyDrillTest, WordsAreTheLowerCaseWordsOfTheTextsOnce) {
    const std::vector<std::string> words =
        DrillWords({"Era una niña, una\r\nniña pequeña; Madrid y 2024.", "añil y niña"});
    // Words stand in the order they are first met, across all texts. "Era" and "Madrid" drop out
    // for their capitals, "2024" for its digits, and "y" although it is lower case, being a single
    // letter.
    EXPECT_EQ(words, (std::vector<std::string>{"una", "niña", "pequeña", "añil"}));
}

// Keeps empty parts, so a doubled separator shows up as an empty word instead of vanishing. The
// separator must not be empty: the search would then find it at the same place for ever.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + separator.size();
    }
}

TEST(WeakKeyDrillTest, EveryKeyItNamesComesUpInEveryLineOfRealWords) {
    const Catalogue catalogue;
    const std::vector<std::string> words = DrillWords(DrillSourceTexts(catalogue));
    ASSERT_GT(words.size(), 500u);
    for (const char* drill : {"jhj", "kdk", "asdf", "ñlkj", "fjf"})
        EXPECT_EQ(std::find(words.begin(), words.end(), drill), words.end())
            << drill << " is a drill of the first lessons, not a word";

    // Lessons missed on "g", "h", "ñ" and "k"; the course's real words never hold a "k".
    const std::string missedGnhk =
        WeakCharacters(Stats({{'g', {6, 4, 0, 0}},
                              {static_cast<unsigned char>('ñ'), {7, 3, 0, 0}},
                              {'h', {8, 2, 0, 0}},
                              {'k', {9, 1, 0, 0}},
                              {'a', {50, 0, 0, 0}}}),
                       6);
    // Error rates of 40, 30, 20 and 10 % give this order; "a" has no misses and is left out. The
    // first case below is built on this string, hence the assertion.
    ASSERT_EQ(missedGnhk, "gñhk");
    struct Case {
        const char* name;
        std::string weak, keys, tooRare;
        // The fewest times each drilled key must occur in a line: two with three keys to share it,
        // one with six.
        long timesPerLine;
    };
    const Case cases[] = {
        {"missed on g, h, ñ and k", missedGnhk, "gñh", "k", 2},
        {"six keys, as many as the drill takes", "gñhjzq", "gñhjzq", "", 1},
    };
    for (const Case& c : cases) {
        // The words are drawn at random, so the promises must hold for many draws. The seed in the
        // trace lets a failing draw be repeated.
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const WeakKeyDrill drill = BuildWeakKeyDrill(words, c.weak, {}, random);
            EXPECT_EQ(drill.keys, c.keys);
            EXPECT_EQ(drill.tooRare, c.tooRare);
            const std::vector<std::string> lines = Split(drill.text, "\r\n");
            ASSERT_EQ(lines.size(), 12u);
            for (const std::string& line : lines) {
                EXPECT_LE(line.size(), 60u) << line;
                EXPECT_GE(line.size(), 45u) << "a line short of words: " << line;
                // Takes one char as one letter, which relies on "ñ" being a single byte in these
                // strings, as do the line lengths above.
                for (char key : drill.keys)
                    EXPECT_GE(std::count(line.begin(), line.end(), key), c.timesPerLine)
                        << "key " << key << " in: " << line;
                for (const std::string& word : Split(line, " ")) {
                    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
                    EXPECT_NE(word.find_first_of(drill.keys), std::string::npos)
                        << word << " holds no key of the drill";
                }
            }
        }
    }
}

TEST(WeakKeyDrillTest, WordsHoldingAWeakPairComeUpMoreOftenAndThePairIsNamed) {
    const Catalogue catalogue;
    const std::vector<std::string> words = DrillWords(DrillSourceTexts(catalogue));
    // Resumes one character after each find, so overlapping occurrences count too. A pair of
    // letters cannot match across two words, since a space or line end lies between them.
    auto pairsIn = [](const WeakKeyDrill& drill, std::string_view pair) {
        int found = 0;
        for (std::size_t at = drill.text.find(pair); at != std::string::npos;
             at = drill.text.find(pair, at + 1))
            ++found;
        return found;
    };
    int plain = 0, weighed = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // Two generators with the same seed start both drills from the same random state, leaving
        // the list of pairs as the difference between them.
        std::mt19937 random(seed), same(seed);
        plain += pairsIn(BuildWeakKeyDrill(words, "gr", {}, random), "gr");
        const WeakKeyDrill drill = BuildWeakKeyDrill(words, "gr", {"gr", "zq"}, same);
        weighed += pairsIn(drill, "gr");
        EXPECT_EQ(drill.pairs, std::vector<std::string>{"gr"}) << "no word holds zq";
    }
    EXPECT_GT(weighed, 2 * plain) << plain << " without the pair";

    std::mt19937 random(1);
    WeakKeyDrill two = BuildWeakKeyDrill(words, "gr", {"gr", "rg"}, random);
    EXPECT_NE(WeakKeyDrillExplanation(two).find(
                  "Se repiten también los pares \"gr\" y \"rg\", que son de los que más le "
                  "cuestan."),
              std::string::npos)
        << WeakKeyDrillExplanation(two);
}

TEST(WeakKeyDrillTest, AKeyTooFewWordsHoldIsNamedAsSuchNotDrilled) {
    // "w" is held by fewer words than a drill needs, "x" by none.
    std::vector<std::string> words = {"web",  "wiki", "kiwi", "gato", "gota", "higo",
                                      "lago", "hago", "gasa", "gris", "ganso"};
    // The fixture works while the threshold lies above 3 and not above 8; a change to the constant
    // stops the test here instead of failing further down for no clear reason.
    ASSERT_EQ(kFewestDrillWords, 5) << "the fixture holds three words with a w and eight with a g";
    std::mt19937 random(3);
    const WeakKeyDrill drill = BuildWeakKeyDrill(words, "wgx", {}, random, 3, 30);
    EXPECT_EQ(drill.keys, "g");
    // The characters left out keep the order they had in "wgx", and one held by no word is
    // reported just like one held by three.
    EXPECT_EQ(drill.tooRare, "wx");
    for (const std::string& line : Split(drill.text, "\r\n"))
        EXPECT_EQ(line.find('w'), std::string::npos) << "a key left out is not drilled: " << line;
    const std::string explanation = WeakKeyDrillExplanation(drill);
    EXPECT_NE(explanation.find("Repaso de sus teclas débiles: G."), std::string::npos)
        << explanation;
    EXPECT_NE(explanation.find("Las teclas W y X salen en muy pocas palabras de los textos del "
                               "curso, así que este repaso no las practica."),
              std::string::npos)
        << explanation;

    // With its one key too rare there is nothing to drill: the text is empty, and tooRare is what
    // the message is made from.
    const WeakKeyDrill none = BuildWeakKeyDrill(words, "w", {}, random);
    EXPECT_EQ(none.keys, "");
    EXPECT_EQ(none.tooRare, "w");
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(NoWeakKeyDrillMessage(none.tooRare),
              "Su tecla débil W sale en muy pocas palabras de los textos del curso y no se puede "
              "preparar un repaso con ella.\r\nPractíquela en las lecciones del curso.");
}

TEST(WeakKeyDrillTest, TheDrillIsTypedAsAnOwnLessonThatSavesNoProgress) {
    const Catalogue catalogue = LessonCatalogue("x");
    EngineFixture f(catalogue);
    // The drill is filled by position: keys, keys too rare, text, pairs. The explanation is made
    // from it here, while the text to type is passed separately.
    f.engine.LoadOwnText("uno\r\ndos", "Repaso", WeakKeyDrillExplanation({"ñq", "k", "", {}}));
    EXPECT_EQ(f.view.lineToCopy, "uno");
    EXPECT_EQ(f.engine.State().NLeccion, 0);
    EXPECT_NE(f.view.explanation.find("Ñ y Q"), std::string::npos);
    EXPECT_NE(f.view.explanation.find("La tecla K sale en muy pocas palabras"), std::string::npos);
    // No Enter is typed between the lines: the last letter of "uno" already moves on to "dos". The
    // final "s" ends the lesson, which reports one result and saves nothing.
    f.Type("unodos");
    EXPECT_EQ(f.host.lessonResults.size(), 1u);
    EXPECT_EQ(f.host.saves, 0);
}

}  // namespace
