/*
 * Checks by tables of inputs and exact results how typed text becomes a set of letters or a list
 * of words, and how groups, words and timer intervals are then drawn from such sources. The
 * drawing tests mostly run on a scripted generator: the numbers queued in it pick the result, and
 * the bounds it records show how many candidates there were. The last test joins level delays to
 * bands of net score.
 */
#include "letter_sources.h"

#include <gtest/gtest.h>

#include "catalogue.h"
#include "game_fakes.h"
#include "game_level.h"

namespace {

// The name becomes part of the test's own name, so it has to be unique within the table and made
// of letters, digits and underscores.
struct DistinctCase {
    const char* name;
    std::string text, distinct;
};

class DistinctLettersTest : public testing::TestWithParam<DistinctCase> {};

TEST_P(DistinctLettersTest, KeepsFirstOfEachLetter) {
    EXPECT_EQ(DistinctLetters(GetParam().text), GetParam().distinct);
}

// In "AaBb ñÑ" the small a and b repeat A and B and are dropped, while ñ and Ñ both stay because
// folding covers a to z alone. A tab counts as a letter, so "a\tb\t c" loses its second tab as a
// repeat, not as blank space.
INSTANTIATE_TEST_SUITE_P(
    Table, DistinctLettersTest,
    testing::Values(DistinctCase{"case_folds_for_a_to_z_but_not_for_enye", "AaBb ñÑ", "ABñÑ"},
                    DistinctCase{"accented_letters_are_their_own", "aáÁA", "aáÁ"},
                    DistinctCase{"only_the_space_is_dropped", "a\tb\t c", "a\tbc"},
                    DistinctCase{"signs_and_digits_count", "1,1.,", "1,."},
                    DistinctCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    bool useAll;
    std::string ownText, set, refusal;
};

const std::string kNoLetters =
    "Si no quieres jugar con todas las letras, tendrás que escribir las que quieres usar...";
const std::string kTooFew = "Mínimo 8 letras distintas, listillo...";

class ChooseLetterSetTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseLetterSetTest, AcceptsEightDistinctOrRefusesWithItsMessage) {
    const ChoiceCase& c = GetParam();
    const LetterSetChoice choice = ChooseLetterSet(c.useAll, c.ownText);
    EXPECT_EQ(choice.set, c.set);
    EXPECT_EQ(choice.refusal, c.refusal);
}

// The minimum of eight applies after repeats and spaces are gone: "aAbBcCdD" is eight characters
// but four letters and is refused, while "asdf,.-1" reaches exactly eight. A refusal comes with an
// empty set, an accepted set with an empty message.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseLetterSetTest,
    testing::Values(
        ChoiceCase{"all_letters_ignore_an_empty_box", true, "", "asdfghjklñzxcvbnmqwertyuiop", ""},
        ChoiceCase{"all_letters_ignore_a_short_box", true, "abc", "asdfghjklñzxcvbnmqwertyuiop",
                   ""},
        ChoiceCase{"case_pairs_are_four_letters", false, "aAbBcCdD", "", kTooFew},
        ChoiceCase{"eight_letters_between_spaces", false, "a b c d e f g h", "abcdefgh", ""},
        ChoiceCase{"spaces_only_is_no_letters", false, "    ", "", kNoLetters},
        ChoiceCase{"empty_box", false, "", "", kNoLetters},
        ChoiceCase{"signs_and_digits_are_letters", false, "asdf,.-1", "asdf,.-1", ""},
        ChoiceCase{"capitals_kept_as_typed", false, "QWERTYUI", "QWERTYUI", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

class SplitWordsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordsTest, CutsAtSpacesAndCarriageReturnsOnly) {
    EXPECT_EQ(SplitWords(GetParam().text), GetParam().words);
}

// The cut in "mundo\r\nadiós" falls at the carriage return, and the line feed left in front of
// adiós is dropped. Between two letters, as in "a\nb", a line feed stays part of the word.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitWordsTest,
    testing::Values(SplitCase{"spaces_and_line_ends_around_words",
                              "  hola,  mundo\r\nadiós ",
                              {"hola,", "mundo", "adiós"}},
                    SplitCase{
                        "punctuation_and_case_stay", "ratón. Internet", {"ratón.", "Internet"}},
                    SplitCase{"a_tab_inside_does_not_cut", "a\tb c", {"a\tb", "c"}},
                    SplitCase{"a_line_feed_alone_does_not_cut", "a\nb", {"a\nb"}},
                    SplitCase{"blank_text_has_no_words", " \r\n\t ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordSourceTest, TheLessonTextGivesTheKnownCountsOfEachLength) {
    const Catalogue catalogue;
    const std::string& text = catalogue.WordSourceText();
    EXPECT_EQ(SplitWords(text).size(), 1505u);
    const WordSource words(text);
    EXPECT_EQ(words.CountOfLength(3), 181);
    EXPECT_EQ(words.CountOfLength(4), 95);
    EXPECT_EQ(words.CountOfLength(5), 121);
    EXPECT_EQ(words.CountOfLength(6), 124);
}

TEST(WordSourceTest, DrawsAmongEveryOccurrenceOfTheWantedLength) {
    const WordSource words("aa bbb aa cc dddd");
    ScriptedRandom random;
    // Three words have two letters, aa, aa and cc, so the draw is below 3 and index 2 gives cc.
    random.next = {2};
    EXPECT_EQ(words.RandomWordOfLength(2, random), "cc");
    EXPECT_EQ(random.asked, std::vector<int>{3});  // aa counted twice
    EXPECT_EQ(words.RandomWordOfLength(5, random), std::nullopt);
    EXPECT_EQ(words.RandomWordOfLength(0, random), std::nullopt);
}

TEST(RandomDrawsTest, GroupsDrawEveryLetterAloneAndMayRepeat) {
    ScriptedRandom random;
    // In the default set of 27 letters ñ stands at index 9 and p at 26, the highest draw possible.
    random.next = {0, 0, 9, 26};
    EXPECT_EQ(RandomGroup(DefaultLetterSet(), 4, random), "aañp");
    EXPECT_EQ(random.asked, std::vector<int>(4, 27));
    GameRandom seeded(7);
    const std::string group = RandomGroup("xyz", 6, seeded);
    EXPECT_EQ(group.size(), 6u);
    EXPECT_EQ(group.find_first_not_of("xyz"), std::string::npos);
}

TEST(LevelTest, DelaysAndIntervalBands) {
    EXPECT_EQ(LevelDelay(GameLevel::Novato), 1000);
    EXPECT_EQ(LevelDelay(GameLevel::Normal), 300);
    EXPECT_EQ(LevelDelay(GameLevel::Experto), -200);
    // Both ends of a band belong to it. Net 4 gives 100 - 200 = -100, which is not raised to zero,
    // net 5 gives 50 + 1000 = 1050, and nets outside the bands give no interval.
    const IntervalBand bands[] = {{0, 4, 100}, {5, 9, 50}};
    EXPECT_EQ(IntervalFor(bands, 4, GameLevel::Experto), -100);
    EXPECT_EQ(IntervalFor(bands, 5, GameLevel::Novato), 1050);
    EXPECT_EQ(IntervalFor(bands, 10, GameLevel::Normal), std::nullopt);
    EXPECT_EQ(IntervalFor(bands, -1, GameLevel::Normal), std::nullopt);
}

}  // namespace
