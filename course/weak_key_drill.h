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

// Lines of words drawn from words, a word being likelier the more of weakChars (lower case) it
// holds; lines are at most lineLength characters and joined by CR LF.
std::string BuildWeakKeyDrill(const std::vector<std::string>& words, std::string_view weakChars,
                              std::mt19937& random, int lineCount = 12, int lineLength = 60);

// The explanation panel's text of a drill of these characters.
std::string WeakKeyDrillExplanation(std::string_view weakChars);
