/*
 * Builds lines of practice words around a learner's weak characters, and the Spanish texts that
 * present them. Words are gathered from the catalogue, indexed by the drilled key they hold, and
 * drawn at random with weights that lean towards the keys a line still lacks. Keys found in too
 * few words are set aside and named in the explanation or the message instead. The random
 * generator belongs to the caller and moves on with every word drawn.
 */
#include "weak_key_drill.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "catalogue.h"
#include "key_summary.h"

namespace {

constexpr std::size_t kShortestWord = 2, kLongestWord = 14;

}  // namespace

std::vector<std::string> DrillSourceTexts(const Catalogue& catalogue) {
    // The order matters: DrillWords keeps words in the order they first appear, and the draws pick
    // by position in that list.
    std::vector<std::string> texts = {catalogue.WordSourceText()};
    for (int exam = 1; exam <= kExamCount; ++exam) texts.push_back(catalogue.Exam(exam));
    return texts;
}

std::vector<std::string> DrillWords(const std::vector<std::string>& texts) {
    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    for (const std::string& text : texts)
        ForEachLetterRun(text, [&](std::string_view run) {
            // Sizes are bytes, which are characters here because the texts are Windows-1252.
            if (run.size() < kShortestWord || run.size() > kLongestWord) return;
            // A run with a capital is dropped whole, not lowered: "Casa" adds nothing, though
            // "casa" elsewhere still does. This keeps names and sentence starts out of the list.
            const bool lowerOnly = std::all_of(run.begin(), run.end(), [](char c) {
                const auto letter = static_cast<unsigned char>(c);
                return LowerCp1252(letter) == letter;
            });
            if (!lowerOnly) return;
            std::string word(run);
            // insert reports false in second for a word already seen, so each word is listed once.
            if (seen.insert(word).second) words.push_back(std::move(word));
        });
    return words;
}

namespace {

// Each drilled key comes up at least this often in a line when the words allow it; a line is
// drawn again, up to kLineDraws times, until it does.
constexpr int kTimesPerLine = 2;
// The first draw counts as one of these.
constexpr int kLineDraws = 60;
// What a weak pair in a word adds to its chances, against 1 for each drilled key it holds.
constexpr double kPairWeight = 2.0;

struct DrillLine {
    std::string text;
    int fewest = 0;  // how often the least held key comes up
};

// Draws one line at a time from words indexed by key: holders_[k] lists the positions in words_ of
// the words that hold keys_[k], so both must have the same order and length. The words, keys and
// pairs are only referred to, so they must outlive the drawer and stay unchanged. There must be at
// least one key.
class LineDrawer {
  public:
    LineDrawer(const std::vector<std::string>& words, std::string_view keys,
               const std::vector<std::string>& pairs, std::vector<std::vector<std::size_t>> holders,
               std::size_t room)
        : words_(words), keys_(keys), pairs_(pairs), holders_(std::move(holders)), room_(room) {}

    // Word by word, each holding the key the line has held least so far; the words that bring
    // more of the keys still short of kTimesPerLine for their length are likelier.
    DrillLine Draw(std::mt19937& random) const {
        DrillLine line;
        std::vector<int> held(keys_.size(), 0);
        std::unordered_set<std::size_t> used;
        for (;;) {
            // Ranked afresh for every word, least held first; ties keep the key order. With counts
            // 2, 0, 1 the keys are tried as second, third, first.
            std::vector<std::size_t> order(keys_.size());
            for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return held[a] < held[b]; });
            std::optional<std::size_t> chosen;
            // When no word for the neediest key fits the space left, the next key gets its turn.
            // The line ends once no key has a word that fits, which must happen because every word
            // uses up room.
            for (std::size_t k : order) {
                chosen = Pick(holders_[k], line.text, used, held, random);
                if (chosen) break;
            }
            if (!chosen) break;
            const std::string& word = words_[*chosen];
            used.insert(*chosen);
            if (!line.text.empty()) line.text += ' ';
            line.text += word;
            // Counts every drilled key in the word, not just the one it was picked for: "casa"
            // adds two to 'a'.
            for (std::size_t k = 0; k < keys_.size(); ++k)
                held[k] += static_cast<int>(std::count(word.begin(), word.end(), keys_[k]));
        }
        line.fewest = *std::min_element(held.begin(), held.end());
        return line;
    }

  private:
    std::optional<std::size_t> Pick(const std::vector<std::size_t>& holding,
                                    const std::string& line,
                                    const std::unordered_set<std::size_t>& used,
                                    const std::vector<int>& held, std::mt19937& random) const {
        // Words new to the line when any fits, else any that fits.
        std::vector<std::size_t> fresh, again;
        // The separating blank counts except before the first word: with room for 10, a line of 5
        // still takes a word of 4.
        for (std::size_t w : holding)
            if (line.size() + (line.empty() ? 0 : 1) + words_[w].size() <= room_)
                (used.count(w) ? again : fresh).push_back(w);
        const std::vector<std::size_t>& candidates = fresh.empty() ? again : fresh;
        if (candidates.empty()) return std::nullopt;
        std::vector<double> weights;
        weights.reserve(candidates.size());
        for (std::size_t w : candidates) {
            double wanted = 0;
            for (char c : words_[w]) {
                // Each occurrence counts in full while its key is short and a quarter afterwards.
                // It never drops to zero, so every candidate, holding at least one drilled key,
                // keeps a positive weight.
                const std::size_t k = keys_.find(c);
                if (k != std::string_view::npos) wanted += held[k] < kTimesPerLine ? 1.0 : 0.25;
            }
            for (const std::string& pair : pairs_)
                if (words_[w].find(pair) != std::string::npos) wanted += kPairWeight;
            // Dividing by length stops long words from winning just by having more letters. With
            // 'a' drilled and still short, "casa" weighs 2 / 4 = 0.5; if it also holds the weak
            // pair "as", (2 + 2) / 4 = 1.
            weights.push_back(wanted / static_cast<double>(words_[w].size()));
        }
        // The weights need not add up to 1; the distribution scales them and returns a position in
        // candidates.
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        return candidates[pick(random)];
    }

    const std::vector<std::string>& words_;
    std::string_view keys_;
    const std::vector<std::string>& pairs_;
    std::vector<std::vector<std::size_t>> holders_;
    std::size_t room_;
};

}  // namespace

// Sorts the weak characters into drillable and too rare, keeps the pairs that can come up, then
// draws each line several times and keeps the best.
WeakKeyDrill BuildWeakKeyDrill(const std::vector<std::string>& words, std::string_view weakChars,
                               const std::vector<std::string>& weakPairs, std::mt19937& random,
                               int lineCount, int lineLength) {
    WeakKeyDrill drill;
    std::vector<std::vector<std::size_t>> holders;  // per drilled key, the words that hold it
    for (char key : weakChars) {
        std::vector<std::size_t> holding;
        for (std::size_t w = 0; w < words.size(); ++w)
            if (words[w].find(key) != std::string::npos) holding.push_back(w);
        if (static_cast<int>(holding.size()) < kFewestDrillWords) {
            drill.tooRare += key;
            continue;
        }
        // Keys and holders grow together, so the same index means the same key in both.
        drill.keys += key;
        holders.push_back(std::move(holding));
    }
    // The drawer cannot work without keys. The caller gets an empty text, with the rejected
    // characters in tooRare.
    if (drill.keys.empty()) return drill;
    // A pair is favoured only where the words for the keys hold it.
    for (const std::string& pair : weakPairs)
        if (pair.size() == 2 &&
            std::any_of(holders.begin(), holders.end(), [&](const auto& holding) {
                return std::any_of(holding.begin(), holding.end(), [&](std::size_t w) {
                    return words[w].find(pair) != std::string::npos;
                });
            }))
            drill.pairs.push_back(pair);

    // The drawer looks into drill.keys and drill.pairs, so from here on only drill.text may
    // change.
    const LineDrawer drawer(words, drill.keys, drill.pairs, std::move(holders),
                            static_cast<std::size_t>(lineLength));
    for (int line = 0; line < lineCount; ++line) {
        DrillLine best = drawer.Draw(random);
        // Stops at the first line that holds each key often enough. Otherwise the draw with the
        // highest minimum wins, and a tie keeps the earlier one.
        for (int draw = 1; draw < kLineDraws && best.fewest < kTimesPerLine; ++draw) {
            DrillLine next = drawer.Draw(random);
            if (next.fewest > best.fewest) best = std::move(next);
        }
        // Breaks go between lines only, so the text does not end in one.
        if (line > 0) drill.text += "\r\n";
        drill.text += best.text;
    }
    return drill;
}

namespace {

std::string KeyList(std::string_view chars) {
    std::string keys;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Joins in the Spanish way: "a" gives "A", "ab" gives "A y B", "abc" gives "A, B y C".
        if (i > 0) keys += i + 1 == chars.size() ? " y " : ", ";
        keys += static_cast<char>(UpperCp1252(static_cast<unsigned char>(chars[i])));
    }
    return keys;
}

std::string TooRareSentence(std::string_view tooRare) {
    return tooRare.size() == 1
               ? "La tecla " + KeyList(tooRare) +
                     " sale en muy pocas palabras de los textos del curso, así que este repaso "
                     "no la practica."
               : "Las teclas " + KeyList(tooRare) +
                     " salen en muy pocas palabras de los textos del curso, así que este repaso "
                     "no las practica.";
}

}  // namespace

std::string WeakKeyDrillExplanation(const WeakKeyDrill& drill) {
    std::string text = "Repaso de sus teclas débiles: " + KeyList(drill.keys) +
                       ".\r\nLas palabras salen de los textos del curso y se han elegido para que "
                       "estas teclas aparezcan en cada línea.";
    if (!drill.pairs.empty()) {
        const bool one = drill.pairs.size() == 1;
        text += one ? "\r\nSe repite también el par " : "\r\nSe repiten también los pares ";
        // Joined like KeyList, but each pair is quoted and keeps its lower case.
        for (std::size_t i = 0; i < drill.pairs.size(); ++i)
            text += std::string(i == 0                        ? ""
                                : i + 1 == drill.pairs.size() ? " y "
                                                              : ", ") +
                    '"' + drill.pairs[i] + '"';
        text +=
            one ? ", que es de los que más le cuestan." : ", que son de los que más le cuestan.";
    }
    if (!drill.tooRare.empty()) text += "\r\n" + TooRareSentence(drill.tooRare);
    return text + "\r\nEste repaso no guarda avance.";
}

std::string NoWeakKeyDrillMessage(std::string_view tooRare) {
    // Noun, verb and pronouns must all agree with the number of keys, so one flag drives every
    // choice in the sentence.
    const bool one = tooRare.size() == 1;
    return std::string(one ? "Su tecla débil " : "Sus teclas débiles ") + KeyList(tooRare) +
           (one ? " sale" : " salen") +
           " en muy pocas palabras de los textos del curso y no se puede preparar un repaso con " +
           (one ? "ella" : "ellas") + ".\r\nPractíque" + (one ? "la" : "las") +
           " en las lecciones del curso.";
}
