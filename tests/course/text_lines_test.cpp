/*
 * Checks the helpers that turn a file's text into lines to type and work out file names.
 * IsPlainText judges the raw text, SplitLines breaks it up and PrepareLines cleans the lines in
 * place; the first two stop at a NUL.
 */
#include "text_lines.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

// CR directly followed by LF is one break, so LF CR makes two with an empty line between. A break
// ends a line and does not open another, hence no lines for an empty text.
TEST(SplitLines, EndsLinesAtEveryKindOfBreak) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"CR LF", "uno\r\ndos", {"uno", "dos"}},
        {"lone CR", "uno\rdos", {"uno", "dos"}},
        {"lone LF", "uno\ndos", {"uno", "dos"}},
        {"LF CR is two breaks", "uno\n\rdos", {"uno", "", "dos"}},
        {"final break adds no line", "uno\r\n", {"uno"}},
        {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
        {"NUL ends the text", std::string("uno\r\ndos\0tres", 13), {"uno", "dos"}},
        {"empty text", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.name;
}

// Codes up to 32 are trimmed at both ends, and a line made of nothing else is dropped. The tab
// inside becomes one blank.
TEST(PrepareLines, TrimsDropsEmptyAndTurnsTabsIntoBlanks) {
    Lines lines = {"  \t hola\tmundo \x01", " \t ", "", "\x1F", "fin"};
    PrepareLines(lines);
    EXPECT_EQ(lines, (Lines{"hola mundo", "fin"}));
}

// Where char is signed, 160 reads as -96, so the comparison with 32 has to be made on unsigned
// values.
TEST(PrepareLines, KeepsCharactersAbove32AtTheEdges) {
    Lines lines = {"\xA0ñ\xA0"};  // the no-break space is code 160
    PrepareLines(lines);
    EXPECT_EQ(lines, (Lines{"\xA0ñ\xA0"}));
}

// Ctrl-Z is accepted solely as the last byte. Its code is 26, so PrepareLines trims it away and no
// line is left to type.
TEST(IsPlainText, RefusesControlCharactersBeforeTheFirstNul) {
    struct Case {
        const char* name;
        std::string text;
        bool plain;
    } cases[] = {
        {"tabs and every kind of line end", "uno\tdos\r\ntres\rcuatro\n", true},
        {"Windows-1252 letters and signs", "canción \x80 \x85 \xFF", true},
        {"escape inside a line", "hola\x1B mundo", false},
        {"form feed", "hoja\x0Cotra", false},
        {"delete", "borra\x7F", false},
        {"whatever follows the NUL", std::string("texto\0\x01\x02\x1B", 9), true},
        {"a control before the NUL", std::string("\x01texto\0", 7), false},
        {"empty", "", true},
        {"the Ctrl-Z a DOS editor ends its file with", "texto\r\n\x1A", true},
        {"a Ctrl-Z inside the text", "uno\x1A\r\ndos", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainText(c.text), c.plain) << c.name;
}

TEST(ReplaceExtension, LooksOnlyAtTheFileName) {
    EXPECT_EQ(ReplaceExtension("/home/ana/notas.txt", ".exp"), "/home/ana/notas.exp");
    EXPECT_EQ(ReplaceExtension("/home/ana/notas", ".exp"), "/home/ana/notas.exp");
    // The dot belongs to a directory, so the extension is added and nothing is cut.
    EXPECT_EQ(ReplaceExtension("/home/ana/textos.nuevos/leccion", ".exp"),
              "/home/ana/textos.nuevos/leccion.exp");
    EXPECT_EQ(ReplaceExtension("notas.doc", ".txt"), "notas.txt");
    EXPECT_EQ(ReplaceExtension("a.b.c", ".txt"), "a.b.txt");
}

TEST(FileNameOf, TakesThePartAfterTheLastSlash) {
    EXPECT_EQ(FileNameOf("/home/ana/notas.txt"), "notas.txt");
    EXPECT_EQ(FileNameOf("notas.txt"), "notas.txt");
    // Names longer than 255 characters are cut to that length.
    EXPECT_EQ(FileNameOf("/x/" + std::string(300, 'a')).size(), 255u);
}
