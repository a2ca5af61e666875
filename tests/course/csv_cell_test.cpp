/*
 * Runs a table of Windows-1252 texts through CsvCell and compares the UTF-8 bytes, covering
 * conversion, quoting and the apostrophe that stops a spreadsheet reading a cell as a formula.
 */
#include "csv_cell.h"

#include <gtest/gtest.h>

TEST(CsvCell, IsUtf8QuotedWhenNeededAndNeverAFormula) {
    struct Case {
        const char* name;
        std::string text;  // Windows-1252
        std::string cell;  // UTF-8
    };
    // The two measures are independent: a leading tab gets only the apostrophe, a comma only the
    // quotes, and a leading carriage return both, with the apostrophe inside the quotes.
    const Case cases[] = {
        {"plain", "Lección 3", "Lecci\xC3\xB3n 3"},
        {"empty", "", ""},
        {"comma", "mi, texto", "\"mi, texto\""},
        {"quotes doubled", "el \"largo\"", "\"el \"\"largo\"\"\""},
        {"line break", "dos\r\nlíneas", "\"dos\r\nl\xC3\xADneas\""},
        {"formula", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"plus", "+34 600", "'+34 600"},
        {"minus", "-1", "'-1"},
        {"at", "@SUMA(A1)", "'@SUMA(A1)"},
        {"tab", "\tx", "'\tx"},
        {"carriage return first", "\r=1", "\"'\r=1\""},
        {"a sign inside is left alone", "a=b+c", "a=b+c"},
        {"euro, not Latin-1", "\x80", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvCell(c.text), c.cell) << c.name;
}
