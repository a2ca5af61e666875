/*
 * Checks how INI text is parsed, edited in place and written back, how section names are escaped
 * and how integers are read. IniFile works on text in memory: tests build it from a string, change
 * it with SetValue, and compare Text() byte for byte or give it to a second IniFile as a later run
 * would. Lookups fold the case of A to Z, while the text keeps the spelling it already had.
 * Several tests share kHandWritten, so a change to it alters their expected results too.
 */
#include "ini_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Written by hand: a comment, a foreign section, odd spacing and case, hexadecimal values, a
// commented-out key, keys the program does not know, LF-only lines and no final line end.
const std::string kHandWritten =
    "; Alumnos de la tarde\r\n"
    "\r\n"
    "[Ajustes]\r\n"
    "NLeccion=99\r\n"
    "Color = azul\r\n"
    "\r\n"
    "  [ana]  \r\n"
    "  NLeccion =  7 \r\n"
    "nerrores=0x1F\r\n"
    "NAciertos = abc\r\n"
    "; NLinea=5\r\n"
    "NSegundos=$10\r\n"
    "Comentario=sin tocar\r\n"
    "\r\n"
    "[Luis]\n"
    "NLinea=2\n"
    "NCurso=1";

TEST(IniFileTest, ReadsHandWrittenFileWithTheProfileRules) {
    IniFile ini(kHandWritten);
    struct Case {
        const char* section;
        const char* key;
        int32_t expected;
    };
    const Case cases[] = {
        {"Ana", "NLeccion", 7},    // section case folded, blanks around key and value
        {"ANA", "NErrores", 31},   // key case folded, "0x" hexadecimal
        {"Ana", "NSegundos", 16},  // "$" hexadecimal
        {"Ana", "NAciertos", 0},   // not an integer
        {"Ana", "NLinea", 0},      // only in a comment
        {"Ana", "NCurso", 0},      // missing key
        {"Ajustes", "NLeccion", 99}, {"Luis", "NLinea", 2},  // LF line ends
        {"Luis", "NCurso", 1},                               // last line without a line end
        {"Nadie", "NLeccion", 0},                            // missing section
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.IntValue(c.section, c.key), c.expected) << c.section << "/" << c.key;
    // Names are listed in file order and spelling, so "ana" stays lower case although "Ana" and
    // "ANA" find it.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Ajustes", "ana", "Luis"}));
    // Reading alone changes nothing, not even the missing final line end.
    EXPECT_EQ(ini.Text(), kHandWritten);
}

TEST(IniFileTest, SaveChangesOnlyTheValuesItOwns) {
    IniFile ini(kHandWritten);
    const char* keys[] = {"NLeccion", "NAciertos",  "NErrores", "NSegundos",
                          "NLinea",   "PosEnLinea", "NCurso"};
    const char* values[] = {"3", "212", "9", "184", "4", "17", "0"};
    // Four of the seven keys exist and are changed where they stand. NLinea, PosEnLinea and NCurso
    // are missing from this section, so they are added after its last filled line and before the
    // blank one; the commented-out NLinea doesn't count as a key.
    for (int i = 0; i < 7; ++i) ini.SetValue("Ana", keys[i], values[i]);
    ini.SetValue("Eva", "NLeccion", "1");
    ini.SetValue("Eva", "NAciertos", "0");
    // Key spelling and the blanks before a value survive, but the blank after the old 7 goes with
    // the value. Eva's section is new and goes at the end, so Luis's unfinished last line first
    // gets a line end.
    EXPECT_EQ(ini.Text(),
              "; Alumnos de la tarde\r\n"
              "\r\n"
              "[Ajustes]\r\n"
              "NLeccion=99\r\n"
              "Color = azul\r\n"
              "\r\n"
              "  [ana]  \r\n"
              "  NLeccion =  3\r\n"
              "nerrores=9\r\n"
              "NAciertos = 212\r\n"
              "; NLinea=5\r\n"
              "NSegundos=184\r\n"
              "Comentario=sin tocar\r\n"
              "NLinea=4\r\n"
              "PosEnLinea=17\r\n"
              "NCurso=0\r\n"
              "\r\n"
              "[Luis]\n"
              "NLinea=2\n"
              "NCurso=1\r\n"
              "[Eva]\r\n"
              "NLeccion=1\r\n"
              "NAciertos=0\r\n");
}

TEST(IniFileTest, FoldsOnlyTheLettersAToZ) {
    IniFile ini;
    ini.SetValue("Ángel", "NLeccion", "1");
    ini.SetValue("ángel", "NLeccion", "2");
    ini.SetValue("ÁNGEL", "NLeccion", "3");  // the same user as "Ángel"
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Ángel", "ángel"}));
    // "ÁNGEL" differs from "Ángel" just in plain letters, so its 3 replaced the 1; "ángel" starts
    // with other bytes and keeps its own 2.
    EXPECT_EQ(ini.IntValue("Ángel", "NLeccion"), 3);
    EXPECT_EQ(ini.IntValue("ángel", "NLeccion"), 2);
    EXPECT_TRUE(SameNameAZ("ANA", "ana"));
    EXPECT_FALSE(SameNameAZ("Ñu", "ñu"));
}

TEST(IniFileTest, ReservedCharactersInNamesKeepOtherSectionsIntact) {
    IniFile ini;
    ini.SetValue("Ana", "NLeccion", "5");
    // These names hold what could break a header line or change when read: brackets, line breaks,
    // "=", a leading ";", outer blanks, a tab, and "%", the escape sign itself. Unescaped, "%41na"
    // would read back as "Ana".
    const std::string odd[] = {"x]\r\n[Ana", "[Ana]", "a=b",   ";Ana",
                               "50%",        "%41na", " Ana ", "tab\there"};
    // The values 10 to 17 all differ, so a lookup that lands in the wrong section shows.
    for (std::size_t i = 0; i < std::size(odd); ++i)
        ini.SetValue(odd[i], "NLeccion", std::to_string(10 + i));

    // Read back from the text, as a later run would.
    IniFile reread(ini.Text());
    std::vector<std::string> expected = {"Ana"};
    expected.insert(expected.end(), std::begin(odd), std::end(odd));
    EXPECT_EQ(reread.SectionNames(), expected);
    EXPECT_EQ(reread.IntValue("Ana", "NLeccion"), 5);
    for (std::size_t i = 0; i < std::size(odd); ++i)
        EXPECT_EQ(reread.IntValue(odd[i], "NLeccion"), static_cast<int32_t>(10 + i)) << odd[i];
    EXPECT_NE(ini.Text().find("[x%5D%0D%0A%5BAna]\r\n"), std::string::npos);
    // Percent signs that start no valid escape must survive the round trip as well.
    EXPECT_EQ(UnescapeSectionName(EscapeSectionName("%%5")), "%%5");
}

TEST(IniFileTest, RepeatedSectionsAreListedOnceWhereTheyFirstStand) {
    const std::string bom = "\xEF\xBB\xBF";
    // In the second text, [ANA], [ana] and [%41na] all repeat Ana, since %41 is "A", and the empty
    // name is dropped. The byte C1 isn't valid UTF-8 but still makes a name of its own.
    const std::string texts[] = {
        kHandWritten,
        "[Ana]\r\n[Luis]\r\n[ANA]\r\n[]\r\n[luis]\r\n[Eva]\r\n[ana]\r\n[%41na]\r\n[\xC1na]\r\n",
        bom + "[Eva]\r\n[eva]\r\n",
    };
    const std::vector<std::string> expected[] = {
        {"Ajustes", "ana", "Luis"},
        {"Ana", "Luis", "Eva", "\xC1na"},
        {"Eva"},
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(IniFile(texts[i]).SectionNames(), expected[i]) << texts[i];
        // The free function must give the same list as the class for the same text.
        EXPECT_EQ(IniSectionNames(texts[i]), expected[i]) << texts[i];
    }
}

TEST(IniFileTest, ByteOrderMarkOfAnEditorIsReadPastAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    IniFile ini(bom + "[Ana]\r\nNLeccion=3\r\n[Luis]\r\nNLeccion=1\r\n");
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Ana", "Luis"}));
    EXPECT_EQ(ini.IntValue("Ana", "NLeccion"), 3);
    ini.SetValue("ana", "NLeccion", "4");  // the first user, found rather than added again
    EXPECT_EQ(ini.Text(), bom + "[Ana]\r\nNLeccion=4\r\n[Luis]\r\nNLeccion=1\r\n");

    // A file with nothing but the mark counts as empty, so the section follows the mark directly,
    // with no line end between.
    IniFile onlyTheMark(bom);
    onlyTheMark.SetValue("Eva", "NLeccion", "1");
    EXPECT_EQ(onlyTheMark.Text(), bom + "[Eva]\r\nNLeccion=1\r\n");
    // Only a mark at the very start is an editor's; elsewhere its bytes stay where they are.
    const std::string inside = "\r\n" + bom + "[Ana]\r\n";
    EXPECT_EQ(IniFile(inside).Text(), inside);
}

TEST(IniFileTest, IntegerValues) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // Text that isn't wholly a number gives 0, with no partial result for "12abc". Hexadecimal may
    // fill all 32 bits, so $FFFFFFFF is -1, while $100000000 needs a 33rd bit and gives 0. Decimal
    // must fit the signed range: 2147483647 is kept and 2147483648 gives 0.
    const Case cases[] = {
        {"0", 0},
        {"184", 184},
        {"-7", -7},
        {"+5", 5},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"$100000000", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1.5", 0},
        {"0x", 0},
        {"$", 0},
        {"-", 0},
        {"1 2", 0},
        {"0x1G", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIniInt(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
