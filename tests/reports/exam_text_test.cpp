/*
 * Checks the counting of an exam's shown lines and the arithmetic that places them on printed
 * pages. The layout functions share the lines per page as an argument, so the tests compute it
 * first and pass it on.
 */
#include "exam_text.h"

#include <gtest/gtest.h>

namespace {

// Blanks and control codes are trimmed at both ends before counting: "La extinción " and "del
// contrato" give 12 + 12 = 24 characters.
TEST(CountShownLinesTest, TrimsEachLineAndSkipsALastEmptyOne) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int lines_;
        int characters;
    } cases[] = {
        {"blanks at a break are not counted", {"La extinción ", "del contrato"}, 2, 24},
        {"leading blank and control codes", {" de despido\r", "\tfin\x01"}, 2, 13},
        {"last empty line", {"uno", ""}, 1, 3},
        {"an empty line in the middle counts", {"uno", "", "dos"}, 3, 6},
        {"nothing", {}, 0, 0},
    };
    for (const Case& c : cases) {
        const ShownTextCounts counts = CountShownLines(c.lines);
        EXPECT_EQ(counts.lines, c.lines_) << c.name;
        EXPECT_EQ(counts.characters, c.characters) << c.name;
    }
}

TEST(PrintLayoutTest, PagesOfWholeLinesBetweenTheMargins) {
    const int perPage = LinesPerPage(6600, 50);
    EXPECT_EQ(perPage, 124);
    EXPECT_EQ(PlacePrintedLine(0, perPage, 50).y, 200);
    EXPECT_EQ(PlacePrintedLine(123, perPage, 50).page, 0);
    EXPECT_EQ(PlacePrintedLine(123, perPage, 50).y, 200 + 123 * 50);
    EXPECT_EQ(PlacePrintedLine(124, perPage, 50).page, 1);
    EXPECT_EQ(PlacePrintedLine(124, perPage, 50).y, 200);
    EXPECT_EQ(PrintedPageCount(124, perPage), 1);
    EXPECT_EQ(PrintedPageCount(125, perPage), 2);
    EXPECT_EQ(PrintedPageCount(0, perPage), 0);
}

// A result of zero would leave no page for any line, so 1 is the minimum. A line height of zero or
// less counts as 1, which gives 6600 - 400 = 6200.
TEST(PrintLayoutTest, APageAlwaysHoldsALine) {
    struct Case {
        const char* name;
        int height, lineHeight, perPage;
    } cases[] = {
        {"page shorter than its margins", 300, 50, 1},
        {"room for less than one line", 420, 50, 1},
        {"line height of zero", 6600, 0, 6200},
        {"negative line height", 6600, -3, 6200},
        {"exactly one line", 450, 50, 1},
        {"exactly two lines", 500, 50, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesPerPage(c.height, c.lineHeight), c.perPage) << c.name;
}

}  // namespace
