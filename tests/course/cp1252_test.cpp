#include "cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryCode) {
    // The range takes in NUL and the five codes Windows-1252 leaves unassigned, such as 0x81, so
    // these must survive the trip too.
    for (int c = 0; c < 256; ++c) {
        std::string byte(1, static_cast<char>(c));
        EXPECT_EQ(cp1252::FromQString(cp1252::ToQString(byte)), byte) << c;
    }
}

TEST(Cp1252, DiffersFromLatin1InTheHighControls) {
    EXPECT_EQ(cp1252::ToQString("\x80"), QString(QChar(0x20AC)));    // euro sign
    EXPECT_EQ(cp1252::ToQString("\x9C"), QString(QChar(0x0153)));    // oe
    EXPECT_EQ(cp1252::FromQString(QString(QChar(0x2026))), "\x85");  // ellipsis
}

TEST(Cp1252, CharactersWithoutACodeBecomeQuestionMarks) {
    // The literal is split because b is a hex digit and would otherwise extend the \x82 escape.
    EXPECT_EQ(cp1252::FromQString(QString::fromUtf8("a\xC5\x82"
                                                    "b")),
              "a?b");                                      // l with stroke
    // U+1F600 takes two UTF-16 units in a QString, so marking unit by unit would give two.
    EXPECT_EQ(cp1252::FromUtf8("\xF0\x9F\x98\x80"), "?");  // one emoji, one mark
}

TEST(Cp1252, TextFilesInUtf8AreConverted) {
    EXPECT_EQ(cp1252::FromTextFile("Lecci\xC3\xB3n \xE2\x82\xAC"), "Lección \x80");
    EXPECT_EQ(cp1252::FromTextFile("\xEF\xBB\xBFhola"), "hola");
    // Not valid UTF-8: taken as Windows-1252 bytes, untouched.
    EXPECT_EQ(cp1252::FromTextFile("Lecci\xF3n"), "Lecci\xF3n");
    EXPECT_EQ(cp1252::FromTextFile("plain"), "plain");
}

TEST(Cp1252, UnicodeFilesOfWindowsEditorsAreConverted) {
    struct Case {
        const char* name;
        // The explicit lengths keep embedded NULs, where a plain C string would stop.
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-16 little-endian", std::string("\xFF\xFEh\0o\0l\0\xE1\0 \0\xAC\x20", 14),
         "hol\xE1 \x80"},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0h\0o\0l\0\xE1\0 \x20\xAC", 14),
         "hol\xE1 \x80"},
        {"a pair beyond the plane is one mark", std::string("\xFF\xFE=\xD8\0\xDEx\0", 8), "?x"},
        {"a lone surrogate is a mark", std::string("\xFF\xFE\0\xDCx\0", 6), "?x"},
        {"half a code unit at the end", std::string("\xFF\xFEx\0y", 5), "x?"},
        {"a NUL stays to end the text", std::string("\xFF\xFEx\0\0\0y\0", 8),
         std::string("x\0y", 3)},
        {"only the mark", "\xFF\xFE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252::FromTextFile(c.bytes), c.text) << c.name;
}

TEST(Cp1252, LongUtf8FilesConvertAcrossEveryPiece) {
    // Two-byte letters at every offset, so some straddle the decoder's piece boundaries.
    std::string utf8, expected;
    // Six bytes a round: 50000 rounds give 300000 bytes in and 150000 out.
    while (utf8.size() < 300000) {
        utf8 += "a\xC3\xB1\xE2\x82\xAC";
        expected += "a\xF1\x80";
    }
    EXPECT_EQ(cp1252::FromTextFile(utf8), expected);
    // AC becomes x and leaves E2 82 unfinished, so anything already decoded must be dropped.
    utf8.back() = 'x';  // a broken last character: the whole file is Windows-1252
    EXPECT_EQ(cp1252::FromTextFile(utf8), utf8);
}

TEST(Cp1252, OnlyTheFirstBytesOfAUtf8FileAreAByteOrderMark) {
    // A zero-width no-break space inside the text is a character like any other beyond
    // Windows-1252, also where it starts one of the decoder's 64 KiB pieces.
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"at the second piece", std::string(65536, 'a') + mark + "b",
         std::string(65536, 'a') + "?b"},
        {"at the second piece behind the file's mark", mark + std::string(65533, 'a') + mark + "b",
         std::string(65533, 'a') + "?b"},
        {"inside a piece", "a" + mark + "b", "a?b"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252::FromTextFile(c.bytes), c.text) << c.name;
}
