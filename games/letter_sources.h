#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_random.h"

// The letters of the home, bottom and top rows of the Spanish keyboard, left to right.
const std::string& DefaultLetterSet();

// Equal ignoring case for a to z only: 'ñ' and 'Ñ', accented letters and signs are equal only
// to themselves.
bool SameLetter(unsigned char a, unsigned char b);

// The distinct characters of text in order of first appearance, spaces left out.
std::string DistinctLetters(std::string_view text);

// The set a game plays with, or the message that refuses the player's own letters.
struct LetterSetChoice {
    std::string set;
    std::string refusal;
    bool Refused() const { return !refusal.empty(); }
};
LetterSetChoice ChooseLetterSet(bool useAll, std::string_view ownText);

std::string RandomLetter(std::string_view set, RandomSource& random);
// n independent draws; repetitions allowed.
std::string RandomGroup(std::string_view set, int n, RandomSource& random);

// Words cut at spaces and carriage returns only; punctuation and accents stay inside a word.
std::vector<std::string> SplitWords(std::string_view text);

// The words of a text, cut once and kept by length.
class WordSource {
  public:
    explicit WordSource(std::string_view text);

    // A word of exactly n characters, each occurrence as likely as any other; none when the
    // text holds no word of that length.
    std::optional<std::string> RandomWordOfLength(int n, RandomSource& random) const;
    int CountOfLength(int n) const;

  private:
    static constexpr int kLongest = 64;
    std::array<std::vector<std::string>, kLongest + 1> byLength_;
};
