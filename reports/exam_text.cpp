/*
 * Counts the characters and lines of a shown text and works out where each line falls on printed
 * pages.
 */
#include "exam_text.h"

#include <algorithm>

#include "text_lines.h"

ShownTextCounts CountShownLines(const std::vector<std::string>& lines) {
    ShownTextCounts counts;
    counts.lines = static_cast<int>(lines.size());
    if (!lines.empty() && lines.back().empty()) --counts.lines;
    for (const std::string& line : lines) counts.characters += static_cast<int>(Trim(line).size());
    return counts;
}

int LinesPerPage(int printableHeight, int lineHeight) {
    // A height of 1000 with lines of 50 gives (1000 - 400) / 50 = 12 lines.
    return std::max(1, (printableHeight - 2 * kPrintMargin) / std::max(1, lineHeight));
}

PrintedLine PlacePrintedLine(int index, int linesPerPage, int lineHeight) {
    // With 12 lines of 50 a page, index 25 falls on page 2 at y = 200 + 1 * 50 = 250.
    return {index / linesPerPage, kPrintMargin + (index % linesPerPage) * lineHeight};
}

int PrintedPageCount(int lineCount, int linesPerPage) {
    // Rounds up: 25 lines at 12 a page make 36 / 12 = 3 pages, and no lines make none.
    return (lineCount + linesPerPage - 1) / linesPerPage;
}
