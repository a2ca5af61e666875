#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "adaptive_practice.h"

class KeyboardLayout;

// The letters under the eight fingers at rest on the layout's home row, left to right.
std::string HomeRowLetters(const KeyboardLayout& layout);

// What "Práctica adaptativa" builds its lines from, made once: the words of the course's texts
// and of the word list, the letter pairs of the texts, and the order the letters come in.
class AdaptiveSource {
  public:
    AdaptiveSource(const std::vector<std::string>& texts, const std::vector<std::string>& wordList,
                   std::string_view homeRow);

    const std::string& LetterOrder() const { return order_; }
    int HomeRowLetters() const { return homeRowLetters_; }
    const std::vector<WeightedWord>& Words() const { return words_; }
    const LetterPairModel& Pairs() const { return pairs_; }

  private:
    std::string order_;
    int homeRowLetters_ = 0;
    std::vector<WeightedWord> words_;
    LetterPairModel pairs_;
};

// One learner's practice: the letters earned, the targets, and whether capitals and punctuation
// are wanted (which only count once every letter is in).
struct AdaptiveLearner {
    AdaptiveProgress progress;
    AdaptiveTargets targets;
    bool capitalsAndSigns = false;
    // The letter the last practice brought in, announced with the next lines.
    std::optional<unsigned char> newLetter;
    // The pair of unlocked letters the last practice missed most, or else the one slower than
    // the target speed; empty when none was.
    std::string weakPair;
};

AdaptiveLearner NewAdaptiveLearner(const AdaptiveSource& source);

struct AdaptiveLesson {
    std::string text;  // lines joined by CR LF
    std::string explanation;
};

AdaptiveLesson NextAdaptiveLesson(const AdaptiveSource& source, AdaptiveLearner& learner,
                                  std::mt19937& random);

// Counts the keys of a finished practice, brings in the next letter when it is earned, and finds
// the pair the next lines lean on.
void FinishAdaptiveLesson(AdaptiveLearner& learner, const KeyStats& keys);

// The lines as sentences: each starting with a capital, a comma now and then and a full stop
// every few words. Windows-1252.
std::string WithCapitalsAndSigns(std::string_view lines, std::mt19937& random);
