/*
 * Checks the adaptive practice from the keys a learner typed to the lines that come next. The
 * central cases build a source from a small text and word list, make a learner from it, feed it
 * scripted key statistics through FinishAdaptiveLesson and read the outcome from the learner or
 * from NextAdaptiveLesson. That order matters: finishing a lesson unlocks letters and picks the
 * weak pair, and the next lesson uses both. Other cases run the engine with fakes, store a
 * practice and bring it back, or read a word file. Letters are single Windows-1252 bytes, so ñ is
 * \xF1.
 */
#include "adaptive_lessons.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "catalogue.h"
#include "engine_fakes.h"
#include "learner_practice.h"
#include "shipped_layouts.h"
#include "word_list.h"

namespace {

// Texts whose most frequent letter after the home row is "e", then "o".
const std::vector<std::string> kTexts = {
    "la sala de la casa, el ala del sol; esa falda es de lola y de ella"};

// Some of these words keep to the home row, some need "e" as well, and a few, such as "lado" and
// "kefir", hold letters that are still locked after "e". None holds ñ.
std::vector<std::string> HomeRowWords() {
    std::vector<std::string> words;
    for (const char* w :
         {"sala", "dada",  "falda", "ala",   "jala",   "lado",    "salsa", "alas", "dalas",
          "faja", "fajas", "jalad", "ladas", "llaga",  "sed",     "fea",   "lee",  "leed",
          "seda", "sede",  "esa",   "ese",   "deseas", "desfase", "kefir"})
        words.push_back(w);
    // Adds forty distinct home-row words: the seven letters in turn, with one more closing "a"
    // each round. i = 0 gives "salaa" and i = 39 gives "salj" with six "a" after it.
    for (int i = 0; i < 40; ++i)
        words.push_back("sal" + std::string(1, "asdfjkl"[i % 7]) + std::string(i / 7 + 1, 'a'));
    return words;
}

// Every unlocked letter typed 40 times, a key each `msApart`.
KeyStats EveryLetterTyped(std::string_view letters, int msApart) {
    KeyStats keys;
    int64_t clock = 0;
    // Goes round all the letters forty times on one running clock, without a miss, so the gap
    // before a key is msApart whichever letter it is: 1000 ms is 60 PPM, 2500 ms is 24.
    for (int i = 0; i < 40; ++i)
        for (char c : letters) keys.Judged(static_cast<unsigned char>(c), true, clock += msApart);
    return keys;
}

TEST(AdaptiveLessons, ThePracticeStartsFromTheHomeRowOfEitherLayout) {
    const ShippedLayouts layouts;
    EXPECT_EQ(HomeRowLetters(layouts.Spain()), "asdfjkl\xF1");
    EXPECT_EQ(HomeRowLetters(layouts.LatinAmerica()), "asdfjkl\xF1");
}

TEST(AdaptiveLessons, TheNextLetterIsAnnouncedOnceWhenEarnedAndThenPractised) {
    const AdaptiveSource source(kTexts, HomeRowWords(), "asdfjkl\xF1");
    // The literal is cut after \xF1 because "e" is a hexadecimal digit and would be read as part
    // of the escape.
    ASSERT_EQ(source.LetterOrder().substr(0, 9),
              "asdfjkl\xF1"
              "e");
    AdaptiveLearner learner = NewAdaptiveLearner(source);
    std::mt19937 random(3);

    FinishAdaptiveLesson(learner, EveryLetterTyped(learner.progress.Unlocked(), 2500));
    EXPECT_EQ(learner.progress.Unlocked(), "asdfjkl\xF1") << "24 PPM is below the target";
    AdaptiveLesson slow = NextAdaptiveLesson(source, learner, random);
    EXPECT_TRUE(slow.explanation.starts_with("Práctica adaptativa.")) << slow.explanation;

    // The same letters at 60 PPM now pass, although the slow lesson was counted first.
    FinishAdaptiveLesson(learner, EveryLetterTyped(learner.progress.Unlocked(), 1000));
    EXPECT_EQ(learner.progress.Unlocked(),
              "asdfjkl\xF1"
              "e");
    const AdaptiveLesson next = NextAdaptiveLesson(source, learner, random);
    EXPECT_TRUE(next.explanation.starts_with(
        "¡Nueva letra: \"e\"! Todas las anteriores han llegado a los objetivos.\r\n"))
        << next.explanation;
    EXPECT_NE(next.text.find('e'), std::string::npos) << "the new letter is the focus";
    EXPECT_EQ(next.text.find_first_not_of("asdfjkl\xF1"
                                          "e \r\n"),
              std::string::npos)
        << next.text;
    // No lesson is finished between the two calls, so it is the first NextAdaptiveLesson that uses
    // up the announcement.
    EXPECT_FALSE(NextAdaptiveLesson(source, learner, random).explanation.starts_with("¡Nueva"))
        << "announced once";
}

// Pairs typed with known timings and misses: (before, letter, hit, ms after the key before).
KeyStats PairsTyped(std::initializer_list<std::tuple<char, char, bool, int>> keys) {
    KeyStats stats;
    int64_t clock = 0;
    // Only the second letter of a pair is judged. The first is just named as the key before, so a
    // pair can be scripted without adding to the figures of its first letter.
    for (auto [before, letter, hit, ms] : keys)
        stats.Judged(static_cast<unsigned char>(letter), hit, clock += ms,
                     static_cast<unsigned char>(before));
    return stats;
}

TEST(AdaptiveLessons, TheNextLinesLeanOnThePairMissedMostOrElseTooSlow) {
    const AdaptiveSource source(kTexts, HomeRowWords(), "asdfjkl\xF1");
    std::mt19937 random(11);
    // In the first case "sa" is missed once in three, "la" twice and "le" every time, but "le"
    // does not count while "e" is locked. In the second, 1000 ms is 60 PPM and 3000 ms is 20,
    // below the 35 wanted. In the third, 900 ms is about 67 PPM, so no pair is picked.
    const struct {
        const char* name;
        KeyStats keys;
        std::string pair;
    } cases[] = {
        {"the most missed pair of unlocked letters",
         PairsTyped({{'s', 'a', true, 300},
                     {'s', 'a', true, 300},
                     {'s', 'a', false, 300},
                     {'l', 'a', false, 300},
                     {'l', 'a', false, 300},
                     {'l', 'a', true, 300},
                     {'l', 'e', false, 300},
                     {'l', 'e', false, 300},
                     {'l', 'e', false, 300}}),
         "la"},
        {"nothing missed: the pair slower than 35 PPM",
         PairsTyped({{'d', 'a', true, 1000},
                     {'d', 'a', true, 1000},
                     {'d', 'a', true, 1000},
                     {'f', 'a', true, 3000},
                     {'f', 'a', true, 3000},
                     {'f', 'a', true, 3000}}),
         "fa"},
        {"nothing missed or slow",
         PairsTyped({{'d', 'a', true, 900}, {'d', 'a', true, 900}, {'d', 'a', true, 900}}), ""},
    };
    for (const auto& c : cases) {
        // A new learner for each case, so that the keys of one case do not weigh on the next.
        AdaptiveLearner learner = NewAdaptiveLearner(source);
        FinishAdaptiveLesson(learner, c.keys);
        EXPECT_EQ(learner.weakPair, c.pair) << c.name;
        const AdaptiveLesson lesson = NextAdaptiveLesson(source, learner, random);
        // Checked both ways round: the explanation names the pair when there is one, and holds no
        // empty quotes when there is none.
        EXPECT_EQ(lesson.explanation.find("el par \"" + c.pair + "\"") != std::string::npos,
                  !c.pair.empty())
            << c.name;
        if (c.pair.empty()) continue;
        std::istringstream in(lesson.text);
        int words = 0, holding = 0;
        for (std::string word; in >> word; ++words)
            holding += word.find(c.pair) != std::string::npos;
        // Multiplied rather than divided, so nothing is rounded away: 20 words need at least 7
        // with the pair, since 6 * 3 is only 18.
        EXPECT_GE(holding * 3, words) << c.name << ": every third word at least\n" << lesson.text;
    }
}

TEST(AdaptiveLessons, CapitalsAndSignsComeOnlyOnceEveryLetterIsInAndWhenChosen) {
    const AdaptiveSource source(kTexts, HomeRowWords(), "asdfjkl\xF1");
    AdaptiveLearner learner = NewAdaptiveLearner(source);
    // The choice alone is not enough: with only the home row unlocked the lines stay plain.
    learner.capitalsAndSigns = true;
    std::mt19937 random(5);
    const std::string early = NextAdaptiveLesson(source, learner, random).text;
    EXPECT_EQ(early.find_first_of("ASDFJKL\xD1.,"), std::string::npos) << early;

    // Unlocks every letter at once by giving the length of the order as the unlocked count,
    // instead of earning them one by one.
    learner.progress =
        AdaptiveProgress(source.LetterOrder(), static_cast<int>(source.LetterOrder().size()));
    const AdaptiveLesson all = NextAdaptiveLesson(source, learner, random);
    EXPECT_NE(all.text.find('.'), std::string::npos) << all.text;
    EXPECT_TRUE(all.explanation.ends_with("Con mayúsculas y signos de puntuación."));
    learner.capitalsAndSigns = false;
    EXPECT_EQ(NextAdaptiveLesson(source, learner, random).text.find('.'), std::string::npos);
}

TEST(AdaptiveLessons, SentencesStartWithACapitalAndEndInAFullStop) {
    const std::string lines =
        "\xF1"
        "oquis \xE1rbol casa\r\ncasa sol\r\nluna mar cielo";
    // Where the signs fall depends on the random numbers, so the same rules are checked under four
    // seeds.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const std::string text = WithCapitalsAndSigns(lines, random);
        std::string plain;
        bool sentenceStart = true;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // sentenceStart stays set across blanks and line breaks, so the next byte of another
            // kind must be a capital. A second sign straight after a full stop would fail here
            // too.
            if (sentenceStart && c != ' ' && c != '\r' && c != '\n') {
                EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == 0xD1 || c == 0xC1)
                    << text << " at " << i;
                sentenceStart = false;
            }
            if (c == '.') sentenceStart = true;
            if (c == '.' || c == ',') continue;
            // Undoes the capitals to compare with the input. In Windows-1252 Ñ (0xD1) and Á (0xC1)
            // lie 32 below their small letters, just as A to Z do.
            plain += static_cast<char>(c >= 'A' && c <= 'Z'       ? c + 32
                                       : (c == 0xD1 || c == 0xC1) ? c + 32
                                                                  : c);
        }
        EXPECT_EQ(plain, lines) << "only capitals and signs are added";
        EXPECT_TRUE(text.ends_with('.')) << text;
        EXPECT_EQ(text.find(" ."), std::string::npos);
        EXPECT_EQ(text.find(",\r"), std::string::npos) << "no comma at a line's end";
    }
}

TEST(AdaptiveLessons, ItsLinesEndInTheNextOnesWithTheKeysJudgedAndNothingSaved) {
    std::array<CoursePack, kPackCount> packs;
    const Catalogue catalogue(packs, {"a", "b", "c"});
    EngineFixture f(catalogue);
    f.engine.State().CurrentUser = "Ana";
    int loaded = 0;
    // The engine calls this at the end of adaptive lines. The first end loads "sal" and the second
    // loads nothing, which covers both ways the practice can go on.
    f.host.onAdaptiveEnd = [&] {
        EXPECT_FALSE(f.engine.State().LessonActive()) << "the lesson is cleared first";
        if (++loaded < 2) f.engine.LoadAdaptiveLines("sal", "otra");
    };
    f.engine.LoadAdaptiveLines("as", "Práctica adaptativa. Letras: a s.");
    EXPECT_EQ(f.view.fileName, "Práctica adaptativa");
    f.clock.ms = 100;
    f.Type("a");
    f.clock.ms = 700;
    f.Type("xs");
    ASSERT_EQ(f.host.adaptiveFinished.size(), 1u);
    // The wrong "x" is charged to the expected "s": one hit and one miss. "x" came 600 ms after
    // "a", and "s" at the same moment as "x", so the two timed keys add up to 600 ms.
    EXPECT_EQ(f.host.adaptiveFinished[0].Of('s'), (KeyTally{1, 1, 600, 2}));
    EXPECT_EQ(f.host.lessonResults.size(), 1u) << "the results window as for any lesson";
    EXPECT_EQ(f.engine.State().CurrentLine, "sal");
    EXPECT_EQ(f.view.explanation, "otra");
    f.Type("sal");
    EXPECT_EQ(f.host.adaptiveFinished.size(), 2u);
    EXPECT_FALSE(f.engine.State().LessonActive()) << "no lines given: the lesson stays cleared";
    EXPECT_EQ(f.host.saves, 0) << "nothing goes to the progress file";

    // Loading another kind of text has to end the adaptive practice, or this lesson would be
    // reported as a third one.
    f.engine.LoadOwnText("a", "Repaso", "");
    f.Type("a");
    EXPECT_EQ(f.host.adaptiveFinished.size(), 2u) << "an own text is not adaptive practice";
}

TEST(LearnerPracticeTest, TheLettersAndTargetsComeBackAsTheyWereLeft) {
    const AdaptiveSource source(kTexts, HomeRowWords(), "asdfjkl\xF1");
    AdaptiveLearner learner = NewAdaptiveLearner(source);
    learner.targets = {30, 98};
    learner.capitalsAndSigns = true;
    FinishAdaptiveLesson(learner, EveryLetterTyped(learner.progress.Unlocked(), 1000));
    ASSERT_EQ(learner.progress.Unlocked().size(), 9u);
    // Goes the whole way round: kept, checked and rebuilt from the same source. The ninth letter
    // tells the restored progress from a fresh start, which has eight.
    LearnerPractice kept;
    Keep(learner, kept);
    const AdaptiveLearner back = AdaptiveLearnerOf(source, Checked(kept));
    EXPECT_EQ(back.progress.Serialize(), learner.progress.Serialize());
    EXPECT_EQ(back.targets.ppm, 30);
    EXPECT_EQ(back.targets.accuracyPercent, 98);
    EXPECT_TRUE(back.capitalsAndSigns);

    // It claims nine unlocked out of two letters and has no sums. It is handed over without
    // Checked, so AdaptiveLearnerOf itself has to turn it down.
    kept.adaptiveProgress = "1;as;9";  // damaged: a new practice, the targets kept
    EXPECT_EQ(AdaptiveLearnerOf(source, kept).progress.Unlocked(), "asdfjkl\xF1");
    EXPECT_EQ(AdaptiveLearnerOf(source, kept).targets.ppm, 30);
}

TEST(LearnerPracticeTest, FiguresNoWindowCouldSetGiveWayToTheDefaults) {
    // The first two rows sit on the limits that are kept: 10 to 200 PPM, 50 to 100 % and 1 to 240
    // minutes. The others lie outside, some by a single step, and get 35, 96 and 15.
    const struct {
        int ppm, accuracy, minutes;
        int keptPpm, keptAccuracy, keptMinutes;
    } cases[] = {
        {10, 50, 1, 10, 50, 1},      {200, 100, 240, 200, 100, 240}, {9, 49, 0, 35, 96, 15},
        {201, 101, 241, 35, 96, 15}, {-5, -1, -30, 35, 96, 15},
    };
    for (const auto& c : cases) {
        LearnerPractice practice;
        practice.targets = {c.ppm, c.accuracy};
        practice.dailyMinutes = c.minutes;
        const LearnerPractice checked = Checked(practice);
        EXPECT_EQ(checked.targets.ppm, c.keptPpm) << c.ppm;
        EXPECT_EQ(checked.targets.accuracyPercent, c.keptAccuracy) << c.accuracy;
        EXPECT_EQ(checked.dailyMinutes, c.keptMinutes) << c.minutes;
    }
}

TEST(WordList, Utf8WordsAreReadAsWindows1252AndOthersLeftOut) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/words";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read, and binary mode keeps the \r\n as written. The word after the blank line has letters
    // (U+0142 and U+017A) without a Windows-1252 code, so it is dropped.
    std::ofstream(path, std::ios::binary) << "a\xC3\xB1o\n\xC3\xA1rbol\r\n\n\xC5\x82"
                                             "od\xC5\xBA\nping\xC3\xBCino\n";
    EXPECT_EQ(ReadWordList(path), (std::vector<std::string>{"a\xF1o", "\xE1rbol", "ping\xFCino"}));
    // A missing file gives an empty list, not an exception.
    EXPECT_TRUE(ReadWordList(path + ".none").empty());
}

}  // namespace
