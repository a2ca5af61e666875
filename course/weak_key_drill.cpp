/*
 * Builds a practice text weighted towards given characters. DrillSourceTexts gathers the texts,
 * DrillWords reduces them to distinct lower-case words, and BuildWeakKeyDrill draws from those at
 * random, with repeats. WeakKeyDrillExplanation describes the result to the learner. Nothing is
 * kept between calls except the state of the caller's random generator, so the same seed and input
 * repeat a drill on the same library.
 */
#include "weak_key_drill.h"

#include <algorithm>
#include <unordered_set>

#include "catalogue.h"
#include "key_summary.h"

namespace {

constexpr std::size_t kShortestWord = 2, kLongestWord = 14;
// How much likelier a word is for each weak character it holds.
constexpr int kWeightPerWeakChar = 4;

// Counts occurrences, not distinct characters: "jaja" with weak character 'j' counts 2.
int WeakCount(std::string_view word, std::string_view weakChars) {
    return static_cast<int>(std::count_if(word.begin(), word.end(), [&](char c) {
        return weakChars.find(c) != std::string_view::npos;
    }));
}

}  // namespace

std::vector<std::string> DrillSourceTexts(const Catalogue& catalogue) {
    std::vector<std::string> texts = {catalogue.WordSourceText()};
    for (int exam = 1; exam <= kExamCount; ++exam) texts.push_back(catalogue.Exam(exam));
    return texts;
}

std::vector<std::string> DrillWords(const std::vector<std::string>& texts) {
    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    for (const std::string& text : texts) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && !IsLetterCp1252(static_cast<unsigned char>(text[i]))) ++i;
            const std::size_t start = i;
            bool lowerOnly = true;
            while (i < text.size() && IsLetterCp1252(static_cast<unsigned char>(text[i]))) {
                const auto c = static_cast<unsigned char>(text[i]);
                // One capital rules out the whole run of letters, so "Casa" is dropped rather than
                // cut to "asa".
                lowerOnly = lowerOnly && LowerCp1252(c) == c;
                ++i;
            }
            const std::size_t length = i - start;
            if (!lowerOnly || length < kShortestWord || length > kLongestWord) continue;
            std::string word = text.substr(start, length);
            // insert stores its own copy, so word can still be moved into the list, which keeps
            // the order of first meeting.
            if (seen.insert(word).second) words.push_back(std::move(word));
        }
    }
    return words;
}

std::string BuildWeakKeyDrill(const std::vector<std::string>& words, std::string_view weakChars,
                              std::mt19937& random, int lineCount, int lineLength) {
    // Without words there is nothing to index, and the draw below would read past the end of the
    // list.
    if (words.empty()) return {};
    // The base of 1 keeps words without weak characters possible and the sum of weights above
    // zero. A word with two weak characters weighs 1 + 4 * 2 = 9, nine times as likely as one with
    // none.
    std::vector<double> weights;
    weights.reserve(words.size());
    for (const std::string& word : words)
        weights.push_back(1.0 + kWeightPerWeakChar * WeakCount(word, weakChars));
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::string text;
    for (int line = 0; line < lineCount; ++line) {
        std::string current;
        for (;;) {
            const std::string& word = words[pick(random)];
            const std::size_t needed = current.size() + (current.empty() ? 0 : 1) + word.size();
            // The space counts too: after 55 characters with a limit of 60, a word of 4 fits
            // exactly, while one of 5 would need 61, so it is discarded and the line ends. The
            // first word is taken whatever its length, so lineLength must not be below the longest
            // word.
            if (!current.empty() && needed > static_cast<std::size_t>(lineLength)) break;
            if (!current.empty()) current += ' ';
            current += word;
            if (current.size() >= static_cast<std::size_t>(lineLength)) break;
        }
        // Put before every line but the first, so the text does not end in a line break.
        if (line > 0) text += "\r\n";
        text += current;
    }
    return text;
}

std::string WeakKeyDrillExplanation(std::string_view weakChars) {
    std::string keys;
    for (char c : weakChars) {
        if (!keys.empty()) keys += ", ";
        keys += static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
    }
    return "Repaso de sus teclas débiles: " + keys +
           ".\r\nLas palabras salen de los textos del curso y se han elegido para que estas "
           "teclas aparezcan a menudo.\r\nEste repaso no guarda avance.";
}
