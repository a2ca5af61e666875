/*
 * Checks the rules that decide when a new letter joins the practice, how the progress is stored
 * and which lines are made from the unlocked letters. The progress cases script a learner's keys,
 * add them as a lesson and then ask for the focus or an unlock; the order counts, because the
 * answers rest on the lessons added so far and a successful unlock changes the progress itself.
 * Letters are handled as single bytes: the casts of 'ñ' and the count of 8 for "asdfjklñ" hold
 * only where literals are compiled to a one-byte character set.
 */
#include "adaptive_practice.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

constexpr std::string_view kHomeRow = "asdfjklñ";
const AdaptiveTargets kTargets;  // 35 PPM, 96 %

// A learner typing with a clock of the test's: each letter `times` times, `msApart` after the
// key before, missing it every `missEvery`th time (0: never).
class ScriptedLearner {
  public:
    // Counts from 1, so with missEvery = 4 the 4th, 8th and so on up to the 40th of forty keys are
    // misses, ten in all. A miss takes as long as a hit. missEvery == 0 is tested first, which
    // avoids a remainder by zero.
    ScriptedLearner& Types(unsigned char letter, int times, int msApart, int missEvery = 0) {
        for (int i = 1; i <= times; ++i) {
            clockMs_ += msApart;
            keys_.Judged(letter, missEvery == 0 || i % missEvery != 0, clockMs_);
        }
        return *this;
    }
    // Hands over the keys typed since the last call and leaves none for the next lesson. The clock
    // is not reset, so times keep rising from one lesson to the next.
    KeyStats Lesson() {
        KeyStats lesson = keys_;
        keys_.Clear();
        return lesson;
    }

  private:
    KeyStats keys_;
    int64_t clockMs_ = 0;
};

// 1000 ms a key is 60 PPM; 2500 ms is 24 PPM, below the target.
constexpr int kFast = 1000, kSlow = 2500;

TEST(AdaptiveProgress, ALetterComesOnlyWhenEveryUnlockedLetterHasReachedTheTarget) {
    // The 8 is the number of letters already unlocked, so "e" and "o" are still waiting, in that
    // order.
    AdaptiveProgress progress("asdfjklñeo", 8);
    ScriptedLearner learner;
    for (char c : std::string_view("asdfjkl"))
        learner.Types(static_cast<unsigned char>(c), 15, kFast);
    learner.Types(static_cast<unsigned char>('ñ'), 15, kSlow);
    progress.Add(learner.Lesson());
    EXPECT_EQ(progress.UnlockIfEarned(kTargets), std::nullopt) << "ñ is still slow";
    EXPECT_EQ(progress.Focus(kTargets), static_cast<unsigned char>('ñ'));

    // Even with the 15 slow keys counted in, ñ would average 77,500 / 55, about 1409 ms or 42 PPM,
    // which is above the 35 wanted.
    learner.Types(static_cast<unsigned char>('ñ'), 40, kFast);
    progress.Add(learner.Lesson());
    EXPECT_EQ(progress.UnlockIfEarned(kTargets), static_cast<unsigned char>('e'));
    EXPECT_EQ(progress.Unlocked(), "asdfjklñe");
    // The call above has already changed the progress. A letter without keys has not met the
    // targets, so asking again cannot bring in "o" as well.
    EXPECT_EQ(progress.UnlockIfEarned(kTargets), std::nullopt) << "e has no occurrences yet";
    EXPECT_EQ(progress.Focus(kTargets), static_cast<unsigned char>('e'))
        << "the new letter is the one to learn";
}

TEST(AdaptiveProgress, ALetterThatFallsBehindComesBackIntoFocusAndHoldsTheNextBack) {
    AdaptiveProgress progress("asdfjklñeo", 9);
    ScriptedLearner learner;
    for (char c : std::string_view("asdfjklñe"))
        learner.Types(static_cast<unsigned char>(c), 40, kFast);
    // "a" is now missed every fourth time: 75 % right over its recent occurrences.
    learner.Types(static_cast<unsigned char>('a'), 40, kFast, 4);
    progress.Add(learner.Lesson());
    EXPECT_LT(progress.AccuracyPercent('a'), 96);
    EXPECT_EQ(progress.Focus(kTargets), static_cast<unsigned char>('a'));
    EXPECT_EQ(progress.UnlockIfEarned(kTargets), std::nullopt);

    // Only "a" is typed, and the other letters keep their figures. Over all its 120 keys "a" would
    // be right 110 times, or 91.7 %, so the unlock depends on older keys giving way to recent
    // ones.
    learner.Types(static_cast<unsigned char>('a'), 40, kFast);
    progress.Add(learner.Lesson());
    EXPECT_EQ(progress.UnlockIfEarned(kTargets), static_cast<unsigned char>('o'));
}

TEST(AdaptiveProgress, TheTargetsAreTheLearnersOwn) {
    AdaptiveProgress progress("asdfjklñeo", 8);
    ScriptedLearner learner;
    for (char c : kHomeRow) learner.Types(static_cast<unsigned char>(c), 20, kFast);
    progress.Add(learner.Lesson());
    EXPECT_EQ(progress.Ppm('a'), 60);
    // The same 60 PPM fails one target and meets the other. The refusal does no harm to the
    // progress, as the next call still brings in "e".
    EXPECT_EQ(progress.UnlockIfEarned({70, 96}), std::nullopt);
    EXPECT_EQ(progress.UnlockIfEarned({50, 96}), static_cast<unsigned char>('e'));
}

TEST(AdaptiveProgress, ALessonLongerThanTheWindowFillsItAtItsOwnRatesAndStillReadsBack) {
    AdaptiveProgress progress("asdfjkl\xF1", 8);
    ScriptedLearner learner;
    learner.Types('a', 30, kSlow);
    progress.Add(learner.Lesson());
    // Five hundred "a", one in five missed, a key a second: only the last window counts.
    learner.Types('a', 500, kFast, 5);
    progress.Add(learner.Lesson());
    // All 530 keys together would give about 55 PPM and 81 %, so 60 and 80 show that the last
    // lesson alone fills the window.
    EXPECT_EQ(progress.Ppm('a'), 60) << "the slow lesson before has given way";
    EXPECT_EQ(progress.AccuracyPercent('a'), 80);
    const std::optional<AdaptiveProgress> back = AdaptiveProgress::Parse(progress.Serialize());
    ASSERT_TRUE(back) << "a long lesson must not leave a line the history refuses";
    EXPECT_EQ(back->AccuracyPercent('a'), 80);
}

TEST(AdaptiveProgress, ItsLineInTheHistoryReadsBackAndADamagedOneIsRefused) {
    AdaptiveProgress progress("asdfjklñeo", 8);
    ScriptedLearner learner;
    learner.Types(static_cast<unsigned char>('ñ'), 12, kSlow, 3);
    progress.Add(learner.Lesson());
    const std::optional<AdaptiveProgress> back = AdaptiveProgress::Parse(progress.Serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Serialize(), progress.Serialize());
    EXPECT_EQ(back->Ppm('ñ'), progress.Ppm('ñ'));

    const std::string good = progress.Serialize();
    // A line holds the version, the letters and the unlocked count, then for each letter two
    // counts of keys, the milliseconds and the number of timed keys. Each row breaks a rule of
    // that form: 10,0,1000,11 has 11 timed keys out of 10, and a ";" among the letters is also the
    // separator.
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"another version", "2" + good.substr(1)},
        {"more unlocked than letters", "1;as;3;0,0,0,0;0,0,0,0"},
        {"a negative count", "1;as;1;-5,0,0,0;0,0,0,0"},
        {"counts no window holds", "1;as;1;99999,0,0,0;0,0,0,0"},
        {"more timed keys than keys", "1;as;1;10,0,1000,11;0,0,0,0"},
        {"a letter missing its sums", "1;as;1;0,0,0,0"},
        {"a sign among the letters", "1;a;;1;0,0,0,0;0,0,0,0"},
        {"a letter twice", "1;aa;1;0,0,0,0;0,0,0,0"},
    };
    for (const auto& d : damaged) EXPECT_FALSE(AdaptiveProgress::Parse(d.text)) << d.name;
}

// o 5 times, e 4, m and t twice, c and é once (ties in alphabetical order); "Madrid" is a name.
TEST(AdaptiveLetterOrder, StartsWithTheHomeRowThenTheMostFrequentLetters) {
    // Home-row letters such as "l" and "s" are not repeated after the home row. If "Madrid"
    // counted, "r" and "i" would appear in the order too.
    EXPECT_EQ(AdaptiveLetterOrder({"el oso come e\xF1"
                                   "e; tomo t\xE9 Madrid"},
                                  kHomeRow),
              std::string(kHomeRow) + "oemtc\xE9");
}

std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    for (std::string piece; in >> piece;) pieces.push_back(piece);
    return pieces;
}

TEST(AdaptiveLines, UseOnlyUnlockedLettersAndRealWordsWhereEnoughExist) {
    std::vector<std::string> list;
    for (const char* w : {"sala", "dada", "falda", "ala", "jala", "kaki", "lado", "salsa", "alas",
                          "dalas", "faja", "fajas", "jalad", "sajad", "ladas", "sadas", "llaga"})
        list.push_back(w);
    const std::vector<std::string> texts = {"la sala y el ala de la casa, una falda"};
    const std::vector<WeightedWord> words = AdaptiveWords(texts, list);
    const LetterPairModel pairs(texts);
    std::mt19937 random(7);
    const std::string allowed = "asdfjkl\xF1";

    // Asks for 6 lines of at most 40 characters that lean on "f". "kaki", "lado" and "llaga" each
    // hold a locked letter, which leaves 14 of the 17 listed words.
    AdaptiveLines few = BuildAdaptiveLines(words, pairs, allowed, 'f', "", random, 6, 40);
    EXPECT_TRUE(few.madeUpSyllables) << "fewer real words than needed: syllables fill in";
    for (const std::string& piece : Pieces(few.text))
        EXPECT_EQ(piece.find_first_not_of(allowed), std::string::npos) << piece;

    for (int i = 0; i < 40; ++i)
        list.push_back("sal" + std::string(1, "asdfjkl"[i % 7]) + std::string(i / 7 + 1, 'a'));
    // Built anew, because `words` was made before the forty extra words joined the list. Six of
    // those hold the focus, from "salfa" on.
    const std::vector<WeightedWord> many = AdaptiveWords(texts, list);
    std::set<std::string> known;
    for (const WeightedWord& w : many) known.insert(w.word);
    AdaptiveLines lines = BuildAdaptiveLines(many, pairs, allowed, 'f', "", random, 6, 40);
    EXPECT_FALSE(lines.madeUpSyllables);
    int lineNumber = 0;
    std::istringstream in(lines.text);
    for (std::string line; std::getline(in, line); ++lineNumber) {
        // getline leaves the \r of a \r\n on the line, and it must not count towards the 40
        // characters.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_NE(line.find('f'), std::string::npos)
            << "line " << lineNumber << " leans on the focus";
        EXPECT_LE(line.size(), 40u);
        for (const std::string& piece : Pieces(line)) {
            EXPECT_TRUE(known.count(piece)) << piece << " is not a word";
            EXPECT_EQ(piece.find_first_not_of(allowed), std::string::npos) << piece;
        }
    }
    EXPECT_EQ(lineNumber, 6);
}

TEST(AdaptiveLines, TheExplanationSaysWhenSyllablesAreNotWords) {
    // The letters are listed in the order given and the figures come from kTargets, so a change to
    // the default targets shows up here as well.
    EXPECT_EQ(
        AdaptiveExplanation("asd", 's', true, kTargets),
        "Práctica adaptativa. Letras: a s d. Hoy se insiste en la \"s\".\r\n"
        "Cuando todas lleguen a 35 PPM y al 96 % de aciertos, se añadirá la letra siguiente.\r\n"
        "Aún hay pocas palabras con estas letras: las líneas llevan también sílabas de "
        "práctica, que no son palabras.");
}

}  // namespace
