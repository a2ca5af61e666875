#pragma once

#include <string>
#include <string_view>

// The figures shown under an exam's comparison (Windows-1252 texts of the main window's labels).
struct ExamFigures {
    std::string ppm, errores, nota;
};

// "<", ">" and "&" as character references.
std::string EscapeHtml(std::string_view text);

// The typed lines of an exam (ColoredMarkup as the engine writes it) as page body: line ends
// become "<BR>", the colour changes close and reopen FONT, the learner's characters are escaped.
// Built in one pass over the markup.
std::string TypedMarkupToHtml(std::string_view markup);

// The whole web page of an exam's results, Windows-1252 bytes that say so in their head.
std::string BuildExamPage(const ExamFigures& figures, std::string_view typedMarkup);
