#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "key_stats.h"

// "Práctica adaptativa": practice that starts with the home row and brings in one letter at a
// time, the next only when every letter so far is typed fast and right enough.

struct AdaptiveTargets {
    int ppm = 35;  // keys a minute, measured on the letter itself
    int accuracyPercent = 96;

    friend bool operator==(const AdaptiveTargets&, const AdaptiveTargets&) = default;
};

// The letters of the practice in the order they come in: the home row as given, then every
// other lower-case letter of the texts (ñ and the accented vowels among them), the most frequent
// first.
std::string AdaptiveLetterOrder(const std::vector<std::string>& texts, std::string_view homeRow);

// How each letter has gone over its last occurrences, and which letters are unlocked.
class AdaptiveProgress {
  public:
    // A letter is judged on this many of its last occurrences, older ones counting less.
    static constexpr int kWindow = 40;
    // Fewer occurrences than this say nothing yet.
    static constexpr int kFewestToJudge = 10;

    AdaptiveProgress(std::string letterOrder, int startLetters);

    // A finished practice line or lesson: its key sums.
    void Add(const KeyStats& keys);
    // Brings in the next letter when every unlocked one has reached the targets; the letter.
    std::optional<unsigned char> UnlockIfEarned(const AdaptiveTargets& targets);

    std::string Unlocked() const { return order_.substr(0, static_cast<std::size_t>(unlocked_)); }
    const std::string& Order() const { return order_; }
    bool AllUnlocked() const { return unlocked_ >= static_cast<int>(order_.size()); }
    bool Reached(unsigned char letter, const AdaptiveTargets& targets) const;
    // The unlocked letter furthest from the targets: the one the next lines lean on.
    unsigned char Focus(const AdaptiveTargets& targets) const;
    // The letter's occurrences the figures stand on, at most kWindow.
    int Occurrences(unsigned char letter) const { return recent_[letter].Judged(); }
    // Keys a minute and per cent right over the letter's recent occurrences; 0 before any.
    int Ppm(unsigned char letter) const;
    int AccuracyPercent(unsigned char letter) const;

    // One line of text for the history: the order, the unlocked count, and each letter's sums.
    std::string Serialize() const;
    // Nothing when the text is not one Serialize wrote.
    static std::optional<AdaptiveProgress> Parse(std::string_view text);

  private:
    // How far the letter is from its targets: 0 when it has reached both, up to 2.
    double Shortfall(unsigned char letter, const AdaptiveTargets& targets) const;

    std::string order_;
    int unlocked_ = 0;
    std::array<KeyTally, 256> recent_{};
};

// Words for the practice: each lower-case word of the texts and the word list, weighted by how
// often the texts use it.
struct WeightedWord {
    std::string word;
    double weight = 1;
};
std::vector<WeightedWord> AdaptiveWords(const std::vector<std::string>& texts,
                                        const std::vector<std::string>& wordList);

// Which letter follows which in the texts: the syllables the practice falls back on while too
// few real words hold only the unlocked letters.
class LetterPairModel {
  public:
    explicit LetterPairModel(const std::vector<std::string>& texts);
    // A made-up syllable group of 2 to 5 letters, all of them allowed, holding focus when it can.
    std::string Syllables(std::string_view allowed, unsigned char focus,
                          std::mt19937& random) const;

  private:
    std::array<std::array<uint32_t, 256>, 256> follows_{};  // [0] is the start of a word
};

struct AdaptiveLines {
    std::string text;              // lines joined by CR LF
    bool madeUpSyllables = false;  // some pieces are syllables, not words
};

// Enough real words with only these letters make a line; fewer, and syllables fill in.
inline constexpr int kFewestRealWords = 30;

// lineCount lines of at most lineLength characters, of words using only the allowed letters, the
// focus letter in most of them; when weakPair names two letters, every third word holds that
// pair where real words do.
AdaptiveLines BuildAdaptiveLines(const std::vector<WeightedWord>& words,
                                 const LetterPairModel& pairs, std::string_view allowed,
                                 unsigned char focus, std::string_view weakPair,
                                 std::mt19937& random, int lineCount = 8, int lineLength = 60);

// The explanation panel's text for practice lines.
std::string AdaptiveExplanation(std::string_view unlocked, unsigned char focus,
                                bool madeUpSyllables, const AdaptiveTargets& targets);
