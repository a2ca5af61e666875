#pragma once

#include <string>
#include <string_view>

// What a screen reader says for the typed text of an exam, in place of its markup: the typed
// characters as they are, each wrong key in words beside the one asked for, "(x en lugar de e)";
// a key typed past the end of its copied line is "(x de más)", and copied characters left
// untyped at a line's end "(falta: ...)". A blank is said "espacio". Each typed line ends in
// "\n". Windows-1252 in and out; originalText and typedMarkup as the engine records an exam.
std::string SpokenExamComparison(std::string_view originalText, std::string_view typedMarkup);
