#pragma once

#include <string>
#include <vector>

// The exam viewer's arithmetic over the lines as its text box shows them.

struct ShownTextCounts {
    int lines = 0;
    int characters = 0;  // each line counted without the blanks and control codes at its ends
};

// A last line that is empty is not counted.
ShownTextCounts CountShownLines(const std::vector<std::string>& lines);

// Printed pages: margins of kPrintMargin device pixels at the left and top, and at least as
// much free at the bottom.
inline constexpr int kPrintMargin = 200;

struct PrintedLine {
    int page = 0;  // from 0
    int y = 0;
};

// At least one line a page, whatever the sizes.
int LinesPerPage(int printableHeight, int lineHeight);
PrintedLine PlacePrintedLine(int index, int linesPerPage, int lineHeight);
int PrintedPageCount(int lineCount, int linesPerPage);
