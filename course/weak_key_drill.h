#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

class Catalogue;

// A lesson of real words from the course's own texts in which the learner's weakest keys come up
// often.

// The course texts written in real Spanish: the exams and the games' word source, not the
// drills of the first lessons ("jhj", "ñlkj").
std::vector<std::string> DrillSourceTexts(const Catalogue& catalogue);

// The words of lower-case letters in the texts (Windows-1252), each once, in the order first
// met; words with a capital (names, sentence starts) are left out.
std::vector<std::string> DrillWords(const std::vector<std::string>& texts);

// A key is drilled only when at least this many different words hold it; fewer would make every
// line the same few words.
inline constexpr int kFewestDrillWords = 5;

struct WeakKeyDrill {
    std::string keys;     // the characters drilled (lower case), weakest first
    std::string tooRare;  // weak characters too few words hold: named as such, not drilled
    std::string text;     // lines joined by CR LF; empty when no key can be drilled
    std::vector<std::string> pairs;  // the weak letter pairs its words favour
};

// Lines of at most lineLength characters, each word holding a drilled key: every line takes the
// key it has held least so far next, so that every key comes up in every line. Among the words
// holding a key, those holding one of the weak letter pairs (two characters each) are likelier.
WeakKeyDrill BuildWeakKeyDrill(const std::vector<std::string>& words, std::string_view weakChars,
                               const std::vector<std::string>& weakPairs, std::mt19937& random,
                               int lineCount = 12, int lineLength = 60);

// The explanation panel's text of a drill: the keys drilled and those left out, and why.
std::string WeakKeyDrillExplanation(const WeakKeyDrill& drill);

// The message when none of the weak keys can be drilled.
std::string NoWeakKeyDrillMessage(std::string_view tooRare);
