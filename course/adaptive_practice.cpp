/*
 * Decides which letters a learner practises and makes the lines for them. AdaptiveLetterOrder
 * ranks the letters; AdaptiveProgress then keeps a prefix of that order unlocked and a tally per
 * letter, which Add updates and UnlockIfEarned judges, in that sequence after a lesson. Focus
 * picks the letter BuildAdaptiveLines leans on, drawing words by weight from AdaptiveWords and
 * syllables from LetterPairModel while words are scarce. Serialize and Parse carry the progress
 * through one line of text.
 */
#include "adaptive_practice.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "key_summary.h"

namespace {

// The letters a Spanish keyboard types without Shift: the practice's letters.
constexpr std::string_view kPracticeLetters = "abcdefghijklmnopqrstuvwxyzñáéíóúü";
constexpr std::size_t kShortestWord = 2, kLongestWord = 12;
// A word the course's texts use is likelier than one only the word list knows.
constexpr double kListWordWeight = 0.2, kWeightPerUse = 4, kMostUses = 50;

// The tally shrunk to at most `most` occurrences, its rates kept.
KeyTally ScaledTo(const KeyTally& tally, int most) {
    if (tally.Judged() <= most) return tally;
    const double share = static_cast<double>(std::max(0, most)) / tally.Judged();
    KeyTally scaled;
    // With 3 hits and 3 misses shrunk to 3, the share is 0.5 and 1.5 hits round to 2; the misses
    // take what is left, 1. Rounding both would give 4 and exceed the limit.
    scaled.hits = static_cast<int32_t>(std::lround(tally.hits * share));
    scaled.misses = std::max(0, std::max(0, most) - scaled.hits);
    scaled.intervalMs = std::llround(static_cast<double>(tally.intervalMs) * share);
    scaled.timedKeys =
        std::min(static_cast<int32_t>(std::lround(tally.timedKeys * share)), scaled.Judged());
    scaled.intervalMs = std::min(scaled.intervalMs, scaled.timedKeys * kLongestKeyIntervalMs);
    return scaled;
}

bool IsPracticeLetter(unsigned char c) {
    return kPracticeLetters.find(static_cast<char>(c)) != std::string_view::npos;
}

// Each run of lower-case letters of the text, capitalised words left out.
template <typename Visit>
void ForEachLowerWord(std::string_view text, Visit visit) {
    ForEachLetterRun(text, [&](std::string_view run) {
        if (std::all_of(run.begin(), run.end(),
                        [](char c) { return IsPracticeLetter(static_cast<unsigned char>(c)); }))
            visit(run);
    });
}

bool OnlyFrom(std::string_view word, std::string_view allowed) {
    return std::all_of(word.begin(), word.end(),
                       [&](char c) { return allowed.find(c) != std::string_view::npos; });
}

bool Holds(std::string_view word, unsigned char letter) {
    return word.find(static_cast<char>(letter)) != std::string_view::npos;
}

// Pieces until the line is full: no piece is cut, and no line is left empty.
template <typename NextPiece>
std::string FillLine(int lineLength, NextPiece next) {
    std::string line;
    for (int tries = 0; tries < 200; ++tries) {
        const std::string piece = next(line.size());
        if (piece.empty()) continue;
        // The space before the piece counts: at 54 characters, a five-letter word makes 60 and
        // fits a line of 60, while a six-letter one makes 61 and ends it. The first piece goes in
        // whatever its length.
        const std::size_t needed = line.size() + (line.empty() ? 0 : 1) + piece.size();
        if (!line.empty() && needed > static_cast<std::size_t>(lineLength)) break;
        if (!line.empty()) line += ' ';
        line += piece;
    }
    return line;
}

}  // namespace

std::string AdaptiveLetterOrder(const std::vector<std::string>& texts, std::string_view homeRow) {
    std::array<int64_t, 256> uses{};
    for (const std::string& text : texts)
        ForEachLowerWord(text, [&](std::string_view word) {
            for (char c : word) ++uses[static_cast<unsigned char>(c)];
        });
    std::string order;
    for (char c : homeRow)
        if (IsPracticeLetter(static_cast<unsigned char>(c)) && order.find(c) == std::string::npos)
            order += c;
    std::string rest;
    // Outside the home row, a letter the texts do not use stays out of the order and so is never
    // unlocked. Equal counts keep the order of kPracticeLetters through the stable sort, so the
    // same texts give the same result.
    for (char c : kPracticeLetters)
        if (order.find(c) == std::string::npos && uses[static_cast<unsigned char>(c)] > 0)
            rest += c;
    std::stable_sort(rest.begin(), rest.end(), [&](char a, char b) {
        return uses[static_cast<unsigned char>(a)] > uses[static_cast<unsigned char>(b)];
    });
    return order + rest;
}

AdaptiveProgress::AdaptiveProgress(std::string letterOrder, int startLetters)
    : order_(std::move(letterOrder)),
      unlocked_(std::clamp(startLetters, 0, static_cast<int>(order_.size()))) {}

void AdaptiveProgress::Add(const KeyStats& keys) {
    for (char letter : order_) {
        const KeyTally& lesson = keys.Of(static_cast<unsigned char>(letter));
        if (lesson.Judged() == 0) continue;
        KeyTally& recent = recent_[static_cast<unsigned char>(letter)];
        // The older occurrences give way to the new ones, so that the window stays its size; a
        // lesson longer than the window fills it alone, at its own rates.
        const KeyTally latest = ScaledTo(lesson, kWindow);
        // A lesson with 15 occurrences shrinks a full window of 40 to 25 before its own are added,
        // making 40 again. One with 60 is itself cut to 40 and leaves the past 0.
        recent = ScaledTo(recent, kWindow - latest.Judged());
        recent.hits += latest.hits;
        recent.misses += latest.misses;
        recent.intervalMs += latest.intervalMs;
        recent.timedKeys += latest.timedKeys;
    }
}

int AdaptiveProgress::Ppm(unsigned char letter) const {
    const KeyTally& t = recent_[letter];
    if (t.timedKeys == 0) return 0;
    // Ten timed keys in 12000 ms give 60000 * 10 / 12000 = 50. The floor of 1 ms avoids dividing
    // by zero, and the cap keeps the result of a tiny time within int.
    return static_cast<int>(
        std::min<int64_t>(9999, int64_t{60000} * t.timedKeys / std::max<int64_t>(1, t.intervalMs)));
}

int AdaptiveProgress::AccuracyPercent(unsigned char letter) const {
    const KeyTally& t = recent_[letter];
    // Rounds down: 38 right of 40 is 95 and misses a target of 96, while 39 of 40 is 97.
    return t.Judged() == 0 ? 0 : t.hits * 100 / t.Judged();
}

bool AdaptiveProgress::Reached(unsigned char letter, const AdaptiveTargets& targets) const {
    return recent_[letter].Judged() >= kFewestToJudge && Ppm(letter) >= targets.ppm &&
           AccuracyPercent(letter) >= targets.accuracyPercent;
}

double AdaptiveProgress::Shortfall(unsigned char letter, const AdaptiveTargets& targets) const {
    // Too few occurrences rank a letter ahead of the judged ones at any ordinary target, so a new
    // letter soon becomes the focus.
    if (recent_[letter].Judged() < kFewestToJudge) return 1e9;
    // Each term is 1 exactly at its target and grows as the letter falls behind. With targets of
    // 40 PPM and 96 %, a letter at 20 PPM and 92 % gets 40 / 20 + 8 / 4 = 4. The max calls cover a
    // speed of 0 and a target of 100 %.
    const double slowness = static_cast<double>(targets.ppm) / std::max(1, Ppm(letter));
    const double misses =
        (100.0 - AccuracyPercent(letter)) / std::max(1, 100 - targets.accuracyPercent);
    return slowness + misses;
}

unsigned char AdaptiveProgress::Focus(const AdaptiveTargets& targets) const {
    unsigned char weakest = 0;
    double worst = -1;
    // On a tie the newer letter wins: it is the one still being learnt.
    for (int i = 0; i < unlocked_; ++i) {
        const auto letter = static_cast<unsigned char>(order_[static_cast<std::size_t>(i)]);
        const double shortfall = Shortfall(letter, targets);
        if (shortfall >= worst) {
            worst = shortfall;
            weakest = letter;
        }
    }
    return weakest;
}

std::optional<unsigned char> AdaptiveProgress::UnlockIfEarned(const AdaptiveTargets& targets) {
    if (AllUnlocked()) return std::nullopt;
    for (int i = 0; i < unlocked_; ++i)
        if (!Reached(static_cast<unsigned char>(order_[static_cast<std::size_t>(i)]), targets))
            return std::nullopt;
    // The increment comes after the read: with 8 unlocked, the ninth letter, at index 8, is
    // returned and the count becomes 9. One call brings in one letter at most.
    return static_cast<unsigned char>(order_[static_cast<std::size_t>(unlocked_++)]);
}

std::string AdaptiveProgress::Serialize() const {
    // For two letters the line reads like 1;as;2;10,0,3000,9;8,2,4000,9: the order, the count,
    // then a group for each letter. Parse relies on position, since the groups do not name their
    // letter.
    std::string text = "1;" + order_ + ';' + std::to_string(unlocked_);
    for (char letter : order_) {
        const KeyTally& t = recent_[static_cast<unsigned char>(letter)];
        text += ';' + std::to_string(t.hits) + ',' + std::to_string(t.misses) + ',' +
                std::to_string(t.intervalMs) + ',' + std::to_string(t.timedKeys);
    }
    return text;
}

std::optional<AdaptiveProgress> AdaptiveProgress::Parse(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (fields.size() < 3 || fields[0] != "1") return std::nullopt;
    const std::string order(fields[1]);
    std::array<bool, 256> seen{};
    // Two letters need exactly 3 + 2 = 5 fields. std::exchange marks a letter and gives its
    // earlier mark, so a repeated letter fails; two groups would otherwise write the same tally.
    if (fields.size() != 3 + order.size() || !std::all_of(order.begin(), order.end(), [&](char c) {
            const auto letter = static_cast<unsigned char>(c);
            return IsPracticeLetter(letter) && !std::exchange(seen[letter], true);
        }))
        return std::nullopt;
    // The whole field has to be a number: from_chars stops at the first other character, so 12x
    // leaves end short and fails, as do an empty field, a negative value and one too large for 64
    // bits.
    auto number = [](std::string_view field, int64_t& value) {
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        return error == std::errc() && end == field.data() + field.size() && value >= 0;
    };
    int64_t unlocked = 0;
    if (!number(fields[2], unlocked) || unlocked > static_cast<int64_t>(order.size()))
        return std::nullopt;
    AdaptiveProgress progress(order, static_cast<int>(unlocked));
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::array<int64_t, 4> v{};
        std::string_view rest = fields[3 + i];
        for (int k = 0; k < 4; ++k) {
            const std::size_t comma = k < 3 ? rest.find(',') : rest.size();
            if (comma == std::string_view::npos || !number(rest.substr(0, comma), v[k]))
                return std::nullopt;
            rest = k < 3 ? rest.substr(comma + 1) : std::string_view();
        }
        // A damaged line must not make a letter look reached with numbers no lesson gives.
        if (v[0] + v[1] > 10 * kWindow || v[3] > v[0] + v[1] || v[2] > v[3] * kLongestKeyIntervalMs)
            return std::nullopt;
        KeyTally& t = progress.recent_[static_cast<unsigned char>(order[i])];
        t.hits = static_cast<int32_t>(v[0]);
        t.misses = static_cast<int32_t>(v[1]);
        t.intervalMs = v[2];
        t.timedKeys = static_cast<int32_t>(v[3]);
    }
    return progress;
}

std::vector<WeightedWord> AdaptiveWords(const std::vector<std::string>& texts,
                                        const std::vector<std::string>& wordList) {
    std::vector<WeightedWord> words;
    std::unordered_map<std::string, std::size_t> index;
    auto add = [&](std::string_view word, double weight, bool counts) {
        if (word.size() < kShortestWord || word.size() > kLongestWord) return;
        auto [it, fresh] = index.try_emplace(std::string(word), words.size());
        if (fresh) words.push_back({std::string(word), counts ? 1.0 : kListWordWeight});
        WeightedWord& entry = words[it->second];
        if (counts) {
            if (entry.weight == kListWordWeight) entry.weight = 1.0;
            // A text word goes 5, 9, 13 with each use and stops at 201, reached at the fiftieth,
            // so that very common words do not crowd out the rest.
            entry.weight = std::min(entry.weight + weight, 1.0 + kWeightPerUse * kMostUses);
        }
    };
    // Texts come before the list: a list word already found in them keeps its weight, and a new
    // one enters at 0.2.
    for (const std::string& text : texts)
        ForEachLowerWord(text, [&](std::string_view word) { add(word, kWeightPerUse, true); });
    for (const std::string& word : wordList)
        if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
                return IsPracticeLetter(static_cast<unsigned char>(c));
            }))
            add(word, 0, false);
    return words;
}

// For "sol" this counts 0 to s, s to o, o to l and l to 0, with 0 standing for the word's edge.
// The table lives inside the object, 65536 counts of 32 bits or 256 KB, so copying a model is
// costly.
LetterPairModel::LetterPairModel(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        ForEachLowerWord(text, [&](std::string_view word) {
            unsigned char previous = 0;
            for (char c : word) {
                ++follows_[previous][static_cast<unsigned char>(c)];
                previous = static_cast<unsigned char>(c);
            }
            ++follows_[previous][0];
        });
}

std::string LetterPairModel::Syllables(std::string_view allowed, unsigned char focus,
                                       std::mt19937& random) const {
    if (allowed.empty()) return {};
    std::uniform_int_distribution<int> lengths(2, 5);
    std::string best;
    // Up to 20 groups are tried for one with focus; failing that, the first is returned, so a
    // focus outside allowed still gives a group.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int length = lengths(random);
        std::string group;
        unsigned char previous = 0;
        while (static_cast<int>(group.size()) < length) {
            std::vector<double> weights;
            for (char c : allowed)
                // One in the count lets every allowed letter follow, however rare the pair.
                weights.push_back(1.0 + follows_[previous][static_cast<unsigned char>(c)]);
            std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
            const char next = allowed[pick(random)];
            group += next;
            previous = static_cast<unsigned char>(next);
        }
        if (focus == 0 || Holds(group, focus)) return group;
        if (best.empty()) best = group;
    }
    return best;
}

AdaptiveLines BuildAdaptiveLines(const std::vector<WeightedWord>& words,
                                 const LetterPairModel& pairs, std::string_view allowed,
                                 unsigned char focus, std::string_view weakPair,
                                 std::mt19937& random, int lineCount, int lineLength) {
    std::vector<const WeightedWord*> usable, withFocus, withPair;
    for (const WeightedWord& w : words)
        if (OnlyFrom(w.word, allowed)) {
            usable.push_back(&w);
            if (Holds(w.word, focus)) withFocus.push_back(&w);
            if (weakPair.size() == 2 && w.word.find(weakPair) != std::string::npos)
                withPair.push_back(&w);
        }
    // An empty list gives a distribution that yields 0, an index that does not exist there; hence
    // the empty() checks before each draw.
    auto distribution = [](const std::vector<const WeightedWord*>& from) {
        std::vector<double> weights;
        for (const WeightedWord* w : from) weights.push_back(w->weight);
        return std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    };
    auto anyWord = distribution(usable);
    auto focusWord = distribution(withFocus);
    auto pairWord = distribution(withPair);
    AdaptiveLines result;
    result.madeUpSyllables = static_cast<int>(usable.size()) < kFewestRealWords;
    // Runs on from line to line. With enough words, pieces 0 to 5 are focus, pair, focus, any,
    // pair, any, and then repeat; piece 4 suits both and the pair goes first. Where no word holds
    // the pair or the focus, the choice falls through to the next test.
    int piece = 0;
    for (int line = 0; line < lineCount; ++line) {
        const std::string text = FillLine(lineLength, [&](std::size_t) -> std::string {
            // Every other piece holds the focus letter, every third the weak pair; the rest keep
            // the others in practice.
            const bool leanOnFocus = piece % 2 == 0, leanOnPair = piece % 3 == 1;
            ++piece;
            // piece is already one ahead here, so of the pieces counted from 0 only 2, 5, 8 and so
            // on are real words. The weak pair's turns, 1, 4, 7, go to syllables in this mode.
            if (result.madeUpSyllables && (usable.empty() || piece % 3 != 0))
                return pairs.Syllables(allowed, leanOnFocus ? focus : 0, random);
            if (leanOnPair && !withPair.empty()) return withPair[pairWord(random)]->word;
            if (leanOnFocus && !withFocus.empty()) return withFocus[focusWord(random)]->word;
            return usable.empty() ? std::string() : usable[anyWord(random)]->word;
        });
        if (line > 0) result.text += "\r\n";
        result.text += text;
    }
    return result;
}

std::string AdaptiveExplanation(std::string_view unlocked, unsigned char focus,
                                bool madeUpSyllables, const AdaptiveTargets& targets) {
    std::string letters;
    for (char c : unlocked) {
        if (!letters.empty()) letters += ' ';
        letters += c;
    }
    // focus goes in as it is, so it has to be a letter: the 0 that Focus gives with nothing
    // unlocked would put a NUL character in the text.
    std::string text = "Práctica adaptativa. Letras: " + letters + ". Hoy se insiste en la \"" +
                       std::string(1, static_cast<char>(focus)) + "\".\r\nCuando todas lleguen a " +
                       std::to_string(targets.ppm) + " PPM y al " +
                       std::to_string(targets.accuracyPercent) +
                       " % de aciertos, se añadirá la letra siguiente.";
    if (madeUpSyllables)
        text +=
            "\r\nAún hay pocas palabras con estas letras: las líneas llevan también sílabas de "
            "práctica, que no son palabras.";
    return text;
}
