#include "cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryCode) {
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
    EXPECT_EQ(cp1252::FromQString(QString::fromUtf8("a\xC5\x82"
                                                    "b")),
              "a?b");                                      // l with stroke
    EXPECT_EQ(cp1252::FromUtf8("\xF0\x9F\x98\x80"), "?");  // one emoji, one mark
}

TEST(Cp1252, TextFilesInUtf8AreConverted) {
    EXPECT_EQ(cp1252::FromTextFile("Lecci\xC3\xB3n \xE2\x82\xAC"), "Lección \x80");
    EXPECT_EQ(cp1252::FromTextFile("\xEF\xBB\xBFhola"), "hola");
    // Not valid UTF-8: taken as Windows-1252 bytes, untouched.
    EXPECT_EQ(cp1252::FromTextFile("Lecci\xF3n"), "Lecci\xF3n");
    EXPECT_EQ(cp1252::FromTextFile("plain"), "plain");
}
