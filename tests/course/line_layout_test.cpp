/*
 * Checks how FitChunk cuts a line into the part that fits the typing area and the rest. Measurers
 * with simple arithmetic stand for the font, so expected cuts can be worked out by hand. A prefix
 * fits when its width is strictly below the limit, and chunk and rest put together give the text
 * back, spaces included.
 */
#include "line_layout.h"

#include <gtest/gtest.h>

#include "engine_fakes.h"

namespace {

// With ten pixels a character and a limit of 101, ten characters fit.
Chunk Fit(std::string_view text, bool keepWordsWhole, int limit = 101) {
    FixedWidthMeasurer measurer;
    return FitChunk(text, limit, keepWordsWhole, measurer);
}

}  // namespace

// With the word rule on, "hola amigos mios" fits up to "hola amigo", which breaks a word, so the
// cut goes back to the space at index 4. A space at index 0 is no use for this, since the chunk
// would be empty. One character is taken even when none fits, so a caller cutting repeatedly
// always advances.
TEST(FitChunk, CutsWhereTheTextStopsFitting) {
    struct Case {
        const char* name;
        std::string text;
        bool keepWordsWhole;
        int limit;
        std::string chunk, rest;
    } cases[] = {
        {"empty text", "", true, 101, "", ""},
        {"whole text fits", "hola mundo", true, 101, "hola mundo", ""},
        {"a prefix as wide as the limit does not fit", "abcdefghij", true, 100, "abcdefghi", "j"},
        {"words broken with the rule off", "hola amigos mios", false, 101, "hola amigo", "s mios"},
        {"rule keeps the word and moves the space on", "hola amigos mios", true, 101, "hola",
         " amigos mios"},
        {"space right after the fit: no look back", "hola amigo mio", true, 101, "hola amigo",
         " mio"},
        {"one word wider than the area is cut anyway", "supercalifragilistico", true, 101,
         "supercalif", "ragilistico"},
        {"a leading space alone does not count as a break", " supercalifragil", true, 101,
         " supercali", "fragil"},
        {"two long words: the first alone", "abcdefgh ijklmnop", true, 101, "abcdefgh",
         " ijklmnop"},
        {"nothing fits: still one character", "abc", true, 5, "a", "bc"},
    };
    for (const Case& c : cases) {
        Chunk got = Fit(c.text, c.keepWordsWhole, c.limit);
        EXPECT_EQ(got.chunk, c.chunk) << c.name;
        EXPECT_EQ(got.rest, c.rest) << c.name;
    }
}

TEST(FitChunk, MeasuresWholePrefixesNotCharacterSums) {
    // Kerning: "AV" together is narrower than its two letters apart.
    class KerningMeasurer : public TextMeasurer {
      public:
        int Width(std::string_view text) const override {
            int width = 10 * static_cast<int>(text.size());
            for (std::size_t i = 1; i < text.size(); ++i)
                if (text[i - 1] == 'A' && text[i] == 'V') width -= 5;
            return width;
        }
    } measurer;
    // Three AV pairs take 15 off 60, so the whole text is 45 wide and fits under 51. Adding single
    // letters would stop after five.
    EXPECT_EQ(FitChunk("AVAVAV", 51, false, measurer).chunk, "AVAVAV");
}

TEST(FitChunk, NeverMeasuresBeyondWhatCouldFitOnAVeryLongLine) {
    // Ten pixels a character, wrapping to negative widths past 2000 pixels, as the font's
    // fixed-point widths do past some millions.
    class WrappingMeasurer : public TextMeasurer {
      public:
        int Width(std::string_view text) const override {
            longest = std::max(longest, text.size());
            const int width = 10 * static_cast<int>(text.size() % 100000);
            // 200 characters already give -2000, which would pass for a fit if long prefixes were
            // measured.
            return width < 2000 ? width : width - 4000;
        }
        // Mutable because Width is const and still has to record the longest text it was given.
        mutable std::size_t longest = 0;
    };
    std::string line;
    while (line.size() < 1000000) line += "palabra ";
    for (bool keepWordsWhole : {false, true}) {
        WrappingMeasurer measurer;
        const Chunk got = FitChunk(line, 101, keepWordsWhole, measurer);
        const std::string_view expected = keepWordsWhole ? "palabra" : "palabra pa";
        // At one pixel or more a character, at most 100 characters stay below 101, so one more is
        // as far as measuring needs to go.
        EXPECT_LE(measurer.longest, 101u);
        ASSERT_EQ(got.chunk.size(), expected.size());  // a whole line would flood the output
        EXPECT_EQ(got.chunk, expected);
        EXPECT_EQ(got.rest.size(), line.size() - got.chunk.size());
    }
}
