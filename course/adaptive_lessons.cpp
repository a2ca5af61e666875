/*
 * Turns a learner's progress into the next practice text and feeds the results back. The two
 * halves take turns on one AdaptiveLearner: FinishAdaptiveLesson leaves a weak pair and perhaps a
 * new letter there, and NextAdaptiveLesson builds its lines and explanation from them.
 * AdaptiveSource holds what does not depend on the learner, so one source can serve many lessons.
 */
#include "adaptive_lessons.h"

#include <algorithm>

#include "cp1252.h"
#include "key_summary.h"
#include "keyboard_layout.h"
#include "pair_summary.h"

namespace {

// Pairs judged this often in a practice say something about the learner.
constexpr int kFewestPairKeys = 3;

// Misses go before slowness: the speed list is looked at only when no unlocked pair turns up among
// the missed ones. Both characters have to be unlocked, so a pair with a space or a locked letter
// is passed over.
std::string WeakestPair(const KeyStats& keys, std::string_view unlocked,
                        const AdaptiveTargets& targets) {
    auto unlockedPair = [&](const PairFigures& p) {
        return unlocked.find(static_cast<char>(p.first)) != std::string_view::npos &&
               unlocked.find(static_cast<char>(p.second)) != std::string_view::npos;
    };
    const auto name = [](const PairFigures& p) {
        return std::string{static_cast<char>(p.first), static_cast<char>(p.second)};
    };
    for (const PairFigures& p : MostMissedPairs(keys, 1000, kFewestPairKeys))
        if (unlockedPair(p)) return name(p);
    // Average milliseconds a key may take at the target speed: 35 PPM gives 60000 / 35 = 1714, so
    // a pair averaging 1714 is not slow and one at 1715 is. A target of 0 counts as 1 here, which
    // avoids dividing by zero.
    const int64_t targetMs = 60000 / std::max(1, targets.ppm);
    for (const PairFigures& p : SlowestPairs(keys, 1000, kFewestPairKeys))
        if (unlockedPair(p) && p.averageMs > targetMs) return name(p);
    return {};
}

}  // namespace

std::string HomeRowLetters(const KeyboardLayout& layout) {
    std::string letters;
    for (Key key :
         {Key::AC01, Key::AC02, Key::AC03, Key::AC04, Key::AC07, Key::AC08, Key::AC09, Key::AC10}) {
        const auto code = cp1252::Encode(layout.SymbolAt(key, Level::Plain).character);
        if (code && IsLetterCp1252(*code)) letters += static_cast<char>(*code);
    }
    return letters;
}

AdaptiveSource::AdaptiveSource(const std::vector<std::string>& texts,
                               const std::vector<std::string>& wordList, std::string_view homeRow)
    : order_(AdaptiveLetterOrder(texts, homeRow)),
      words_(AdaptiveWords(texts, wordList)),
      pairs_(texts) {
    // Counted in the body because it needs order_ finished. The home row opens that order, so this
    // count serves as the number of letters unlocked at the start.
    homeRowLetters_ = static_cast<int>(std::count_if(homeRow.begin(), homeRow.end(), [&](char c) {
        return order_.find(c) != std::string::npos;
    }));
}

AdaptiveLearner NewAdaptiveLearner(const AdaptiveSource& source) {
    return {AdaptiveProgress(source.LetterOrder(), source.HomeRowLetters()), {}, false, {}, {}};
}

AdaptiveLesson NextAdaptiveLesson(const AdaptiveSource& source, AdaptiveLearner& learner,
                                  std::mt19937& random) {
    const std::string unlocked = learner.progress.Unlocked();
    const unsigned char focus = learner.progress.Focus(learner.targets);
    AdaptiveLines lines = BuildAdaptiveLines(source.Words(), source.Pairs(), unlocked, focus,
                                             learner.weakPair, random);
    const bool signs = learner.capitalsAndSigns && learner.progress.AllUnlocked();
    if (signs) lines.text = WithCapitalsAndSigns(lines.text, random);
    // Only the text is moved out; lines.madeUpSyllables is still read below.
    AdaptiveLesson lesson{std::move(lines.text), {}};
    if (learner.newLetter)
        lesson.explanation = "¡Nueva letra: \"" +
                             std::string(1, static_cast<char>(*learner.newLetter)) +
                             "\"! Todas las anteriores han llegado a los objetivos.\r\n";
    lesson.explanation +=
        AdaptiveExplanation(unlocked, focus, lines.madeUpSyllables, learner.targets);
    if (learner.weakPair.size() == 2)
        lesson.explanation += "\r\nSe repite también el par \"" + learner.weakPair +
                              "\", el que más le ha costado en la práctica anterior.";
    if (signs) lesson.explanation += "\r\nCon mayúsculas y signos de puntuación.";
    // Cleared once announced, or the following lessons would present the same letter as new.
    learner.newLetter.reset();
    return lesson;
}

void FinishAdaptiveLesson(AdaptiveLearner& learner, const KeyStats& keys) {
    // The pair is sought before UnlockIfEarned runs, among the letters unlocked during this
    // lesson. Add has to come before UnlockIfEarned, so that these very keys count towards the
    // next letter.
    learner.weakPair = WeakestPair(keys, learner.progress.Unlocked(), learner.targets);
    learner.progress.Add(keys);
    if (auto letter = learner.progress.UnlockIfEarned(learner.targets)) learner.newLetter = letter;
}

std::string WithCapitalsAndSigns(std::string_view lines, std::mt19937& random) {
    std::uniform_int_distribution<int> sentenceWords(4, 9), chance(0, 5);
    std::string out;
    out.reserve(lines.size() + lines.size() / 8);
    // Words left until the full stop, counted across line ends: from 4, three words pass and the
    // fourth gets it.
    int wordsLeft = sentenceWords(random);
    bool sentenceStart = true;
    std::size_t at = 0;
    while (at < lines.size()) {
        const std::size_t lineEnd = std::min(lines.find("\r\n", at), lines.size());
        std::string_view line = lines.substr(at, lineEnd - at);
        std::size_t w = 0;
        while (w < line.size()) {
            const std::size_t end = std::min(line.find(' ', w), line.size());
            std::string word(line.substr(w, end - w));
            if (sentenceStart && !word.empty())
                word[0] = static_cast<char>(UpperCp1252(static_cast<unsigned char>(word[0])));
            sentenceStart = false;
            const bool lineLast = end >= line.size();
            if (--wordsLeft <= 0 || (lineLast && lineEnd >= lines.size())) {
                word += '.';
                sentenceStart = true;
                wordsLeft = sentenceWords(random);
            } else if (!lineLast && chance(random) == 0) {
                word += ',';
            }
            out += word;
            if (!lineLast) out += ' ';
            w = end + 1;
        }
        if (lineEnd < lines.size()) out += "\r\n";
        // Steps over the CR LF; on the last line this lands past the end and stops the loop.
        at = lineEnd + 2;
    }
    return out;
}
