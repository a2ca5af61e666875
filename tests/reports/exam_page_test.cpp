/*
 * Checks the conversion of typed markup to HTML and the exam page built around it. A slower
 * version that replaces tags in place serves as the yardstick: its basic step is tested first,
 * then both versions must agree on fixed cases, on random markup and on a long text. The last test
 * spells out a whole page byte by byte, so a change to its fixed parts shows up there.
 */
#include "exam_page.h"

#include <gtest/gtest.h>

#include <random>

#include "engine_markup.h"
#include "exam_page_in_place.h"

namespace {

// The measure the one-pass page is held to.
TEST(InPlacePageTest, ReplaceFirstReplacesTheFirstOccurrenceFromWhereItIsTold) {
    // The position goes in as from and comes out as next, just past the replacement. In "a</>b</>"
    // the tag starts at 1 and "<BR>" has four characters, so the search goes on at 5. When nothing
    // is found, text and position stay as they were.
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        std::size_t from;
        bool found;
        const char* result;
        std::size_t next;
    } cases[] = {
        {"a</>b</>", "</>", "<BR>", 0, true, "a<BR>b</>", 5},
        {"a<BR>b</>", "</>", "<BR>", 5, true, "a<BR>b<BR>", 10},
        {"a</>b", "</>", "<BR>", 2, false, "a</>b", 2},
        {"</>", "</>", "", 0, true, "", 0},
        {"abc", "x", "y", 0, false, "abc", 0},
        {"", "x", "y", 0, false, "", 0},
        {"aaa", "aa", "b", 0, true, "ba", 1},
    };
    for (const Case& c : cases) {
        // The function changes both the text and the position, so it gets copies and the row stays
        // intact for the messages.
        std::string text = c.text;
        std::size_t from = c.from;
        EXPECT_EQ(in_place::ReplaceFirst(text, c.pattern, c.replacement, from), c.found) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
        EXPECT_EQ(from, c.next) << c.text;
    }
}

TEST(TypedMarkupToHtmlTest, ConvertsLineEndsAndColours) {
    struct Case {
        const char* name;
        const char* markup;
        const char* html;
    } cases[] = {
        {"one wrong key", "ab<C:red>x<C:lime>c</>",
         "ab</FONT><FONT color=red>x</FONT><FONT color=lime>c<BR>"},
        {"no errors", "linea uno</>linea dos</>", "linea uno<BR>linea dos<BR>"},
        {"learner's less than, greater than and ampersand", "a<<>b>&c</>", "a&lt;b&gt;&amp;c<BR>"},
        {"wrong less than", "<C:red><<><C:lime></>",
         "</FONT><FONT color=red>&lt;</FONT><FONT color=lime><BR>"},
        {"a character reference typed by the learner", "&lt;</>", "&amp;lt;<BR>"},
        {"accents pass as bytes", "ñ\xE1</>", "ñ\xE1<BR>"},
        {"nothing typed", "", ""},
        {"tag names in other letters pass as they are", "<c:RED>x<B></>", "<c:RED>x<B><BR>"},
        {"unclosed tag passes as it is", "ab<C:red", "ab<C:red"},
        {"unclosed less than swallows a colour tag", "a<b<C:red>x", "a<b</FONT><FONT color=red>x"},
        {"less than swallowed before a line end", "<<</>", "<<<BR>"},
        {"escape inside a longer tag", "<a<<>b", "<a<<>b"},
    };
    for (const Case& c : cases) {
        // Both versions face the same literal answer, so a mistake they shared would still be
        // caught here, which the random comparison below could not do.
        EXPECT_EQ(TypedMarkupToHtml(c.markup), c.html) << c.name;
        EXPECT_EQ(in_place::TypedMarkupToHtml(c.markup), c.html) << c.name;
    }
}

// Any markup, the engine's and stray tags alike, gives the page it gave when the tags were
// replaced in place.
TEST(TypedMarkupToHtmlTest, OnePassEqualsInPlaceForAnyMarkup) {
    // A fixed seed makes the generator give the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937 random(20);
    // Fragments of tags stand beside whole ones, so joining them at random yields broken, nested
    // and overlapping tags that random letters would hardly ever form.
    const std::string_view pieces[] = {"<",    ">",   "/",    "C:",      "red",
                                       "lime", "<<>", "</>",  "<C:red>", "<C:lime>",
                                       "&",    "x",   "\xF1", " ",       "<b>"};
    for (int round = 0; round < 2000; ++round) {
        std::string markup;
        // Lengths run from 0 to 23 pieces, so empty markup comes up as well.
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) markup += pieces[random() % std::size(pieces)];
        ASSERT_EQ(TypedMarkupToHtml(markup), in_place::TypedMarkupToHtml(markup)) << markup;

        // The second half of a round takes up to 199 arbitrary bytes, zero bytes included, and
        // passes them through the engine's own escaping first.
        std::string bytes(random() % 200, '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        const std::string typed = EngineMarkup(bytes);
        ASSERT_EQ(TypedMarkupToHtml(typed), in_place::TypedMarkupToHtml(typed)) << typed;
    }
}

TEST(BuildExamPageTest, TheTypedTextGoesInAsTheInPlacePageHadIt) {
    std::string bytes;
    // The largest product is about 237 million, which fits an int. As 251 is prime and does not
    // divide 7919, the sequence runs through all values from 0 to 250 before it repeats, so "<",
    // ">" and "&" come up many times.
    for (int i = 0; i < 30000; ++i) bytes += static_cast<char>(i * 7919 % 251);
    const std::string typed = EngineMarkup(bytes);
    const ExamFigures figures{"PPM: 187", "Nº de errores: 12 (2%)", "Nota: 81 (sobre 100)"};
    std::string expected = BuildExamPage(figures, "");
    // The page without typed text already ends in the closing tags, so the converted text is
    // inserted just ahead of them to form the expected page.
    expected.insert(expected.size() - std::string_view("</FONT></BODY></HTML>").size(),
                    in_place::TypedMarkupToHtml(typed));
    EXPECT_EQ(BuildExamPage(figures, typed), expected);
}

TEST(BuildExamPageTest, PiecesInOrderWithTheEncodingDeclared) {
    const std::string page = BuildExamPage(
        {"PPM: 187", "Nº de errores: 12 (2%)", "Nota: 81 (sobre 100)"}, "ab<C:red>x<C:lime>c</>");
    EXPECT_EQ(page,
              "<HTML>\r\n<HEAD>\r\n<meta charset=\"windows-1252\">\r\n"
              "<TITLE>Tecleon: Resultados del examen</TITLE>\r\n</HEAD>\r\n<BODY bgcolor=black>\r\n"
              "<FONT color=lime><center><h1>Resultados del examen de mecanografía</h1></center>\r\n"
              "<HR size=\"4\" width=\"409\">\r\n<ul>\r\n"
              "<li>PPM: 187\r\n<li>Nº de errores: 12 (2%)\r\n<li>Nota: 81 (sobre 100)\r\n</ul>\r\n"
              "<HR size=\"4\" width=\"409\">\r\n<h2><U>Texto que ha escrito:</U></h2><BR>\r\n"
              "ab</FONT><FONT color=red>x</FONT><FONT color=lime>c<BR>"
              "</FONT></BODY></HTML>");
    // A UTF-8 byte order mark would contradict the declared windows-1252 and could make a browser
    // decode the page wrongly.
    EXPECT_EQ(page.find("\xEF\xBB\xBF"), std::string::npos);
    // The literal is split after \xED because the following "a" is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_NE(page.find("mecanograf\xED"
                        "a"),
              std::string::npos);  // one byte, as declared
}

}  // namespace
