/*
 * Checks how the text of a version file becomes a verdict, with no network or window.
 * IsNewerVersion compares dotted numbers leniently and reads a malformed part as zero, whereas
 * ReadVersionFile first demands a well-formed, whole version and otherwise answers CannotTell. Two
 * tables of parameters cover them, the first against the program's own version. Single tests then
 * cover a given local version, the limit of twenty parts, the counting of separators and the
 * joining of addresses.
 */
#include "version_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// GoogleTest builds the test's name from name, so it must be unique in its table and made of
// letters, digits or underscores.
struct VersionCase {
    const char* name;
    std::string remote;
    bool newer;
};

class IsNewerVersionTest : public testing::TestWithParam<VersionCase> {};

// With one argument the comparison is against the program's own version, which by these rows reads
// as 6.6.3.1.
TEST_P(IsNewerVersionTest, AgainstTheProgramsOwnVersion) {
    EXPECT_EQ(IsNewerVersion(GetParam().remote), GetParam().newer) << GetParam().remote;
}

// Joins the copies with dots: Repeat("7", 3) gives "7.7.7". The part appears once even when times
// is below 1.
std::string Repeat(const std::string& part, int times) {
    std::string text = part;
    for (int i = 1; i < times; ++i) text += "." + part;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, IsNewerVersionTest,
    testing::Values(
        VersionCase{"LaterThirdPart", "6.6.4", true}, VersionCase{"SameVersion", "6.6.3.1", false},
        VersionCase{"EqualPartsButFewer", "6.6.3", false},
        VersionCase{"EqualPartsAndOneMore", "6.6.3.1.1", true},
        VersionCase{"LaterFirstPartAlone", "7", true},
        VersionCase{"PartsCompareAsNumbersNotText", "6.10", true},
        VersionCase{"EarlierSecondPartWinsOverLaterThird", "6.5.9.9", false},
        VersionCase{"LeadingVReadsAsZero", "v6.7", false},
        VersionCase{"TrailingLineBreakZeroesTheLastPart", "6.6.4\n", false},
        VersionCase{"TrailingCrLfZeroesTheLastPart", "6.6.4\r\n", false},
        VersionCase{"EmptyBody", "", false},
        VersionCase{"ErrorPageIsNoNumber", "<html><body>404 Not Found</body></html>", false},
        VersionCase{"LeadingSpacesAndPlusSignAreAllowed", "  +6. 6.4", true},
        VersionCase{"TrailingSpaceMakesAPartZero", "6 .6.4", false},
        VersionCase{"NegativePart", "6.6.-4", false},
        VersionCase{"EmptyPartReadsAsZero", "6..4", false},
        VersionCase{"TrailingDotAddsAZeroPart", "6.6.3.1.", true},
        VersionCase{"LoneDot", ".", false}, VersionCase{"LargestPart", "6.6.2147483647", true},
        VersionCase{"PartOverflowing32BitsReadsAsZero", "6.6.2147483648", false},
        VersionCase{"HugePartReadsAsZero", "99999999999999999999999", false},
        VersionCase{"HexIsNoDecimalNumber", "0x7", false},
        VersionCase{"TwentyPartsOfLaterVersion", Repeat("7", 20), true},
        VersionCase{"TwentyEqualPartsAreMoreParts", "6.6.3.1." + Repeat("0", 16), true}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// cut tells that the body was stopped at the size limit. version is the text without its
// surrounding blanks, and is empty when the verdict is CannotTell.
struct FileCase {
    const char* name;
    std::string body;
    bool cut;
    VersionVerdict verdict;
    std::string version;
};

// GoogleTest finds this by argument lookup, so it must share FileCase's namespace. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class ReadVersionFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ReadVersionFileTest, TellsOnlyFromAWholeVersionNumber) {
    const VersionAnswer answer = ReadVersionFile(GetParam().body, GetParam().cut);
    EXPECT_EQ(answer.verdict, GetParam().verdict) << GetParam().body;
    EXPECT_EQ(answer.version, GetParam().version) << GetParam().body;
}

constexpr VersionVerdict kNewer = VersionVerdict::Newer, kNotNewer = VersionVerdict::NotNewer,
                         kCannotTell = VersionVerdict::CannotTell;

// Spaces, tabs and line breaks around the number are dropped, so "6.6.4\n" is newer here although
// IsNewerVersion alone says no. A vertical tab is not among them. Signs, inner blanks and empty
// parts are refused instead of being read as zero. A cut body is refused whatever it holds, since
// what follows could change the number: "7" and 1023 zeros fill the 1024 bytes without showing
// where the version ends.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ReadVersionFileTest,
    testing::Values(
        FileCase{"LaterVersion", "6.6.4", false, kNewer, "6.6.4"},
        FileCase{"SameVersion", "6.6.3.1", false, kNotNewer, "6.6.3.1"},
        FileCase{"EarlierVersion", "6.5.9", false, kNotNewer, "6.5.9"},
        FileCase{"LineBreakAsAnEditorSavesIt", "6.6.4\n", false, kNewer, "6.6.4"},
        FileCase{"CrLfLineBreak", "6.6.4\r\n", false, kNewer, "6.6.4"},
        FileCase{"BlanksAndBreaksAround", " \t\r\n6.6.4 \t\r\n\n", false, kNewer, "6.6.4"},
        FileCase{"SameVersionWithLineBreak", "6.6.3.1\n", false, kNotNewer, "6.6.3.1"},
        FileCase{
            "CaptivePortalPage",
            "<html><head><title>Wi-Fi</title></head><body>Acepte las condiciones</body></html>",
            false, kCannotTell, ""},
        FileCase{"EmptyBody", "", false, kCannotTell, ""},
        FileCase{"OnlyBlanksAndBreaks", " \r\n\t", false, kCannotTell, ""},
        FileCase{"LeadingV", "v6.7", false, kCannotTell, ""},
        FileCase{"SignedPart", "+7", false, kCannotTell, ""},
        FileCase{"BlankInside", "6. 6.4", false, kCannotTell, ""},
        FileCase{"EmptyPart", "6..4", false, kCannotTell, ""},
        FileCase{"LeadingDot", ".7", false, kCannotTell, ""},
        FileCase{"TrailingDot", "6.6.4.", false, kCannotTell, ""},
        FileCase{"TwoLines", "6.6.4\n7", false, kCannotTell, ""},
        FileCase{"OtherBlankAround", "\v6.6.4", false, kCannotTell, ""},
        FileCase{"BodyCutAtItsLimit", "7" + std::string(1023, '0'), true, kCannotTell, ""},
        FileCase{"VersionPaddedPastTheLimit", "6.6.4" + std::string(1019, ' '), true, kCannotTell,
                 ""}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(IsNewerVersion, ComparesAgainstTheGivenLocalVersion) {
    EXPECT_TRUE(IsNewerVersion("1.2", "v1.1.9"));
    EXPECT_FALSE(IsNewerVersion("1.1.9", "v1.1.9"));
    // Only the first character of the local version is dropped.
    EXPECT_TRUE(IsNewerVersion("2", "x1"));
    EXPECT_FALSE(IsNewerVersion("1", "x1"));
}

// First pair: the parts that differ, 2 and 1, are the twenty-first and are not compared. Second
// pair: the extra part is past the limit too, so it does not make the version longer. Third pair:
// 2 against 1 is the twentieth part and still decides.
TEST(IsNewerVersion, PartsBeyondTheTwentiethAreIgnored) {
    const std::string twentyOnes = Repeat("1", 20);
    EXPECT_FALSE(IsNewerVersion(twentyOnes + ".2", "v" + twentyOnes + ".1"));
    EXPECT_FALSE(IsNewerVersion(twentyOnes + ".1.1", "v" + twentyOnes));
    EXPECT_TRUE(IsNewerVersion(Repeat("1", 19) + ".2.0", "v" + twentyOnes));
}

// The search goes on after the end of each match, so "aaa" holds "aa" once and "aaaa" twice. An
// empty separator counts 0 times; it would otherwise match at every position.
TEST(CountOccurrences, CountsWithoutOverlap) {
    struct Case {
        const char* separator;
        const char* text;
        int count;
    } cases[] = {
        {".", "v6.6.3.1", 3}, {".", "7", 0},     {".", "", 0},
        {".", "...", 3},      {"aa", "aaaa", 2}, {"aa", "aaa", 1},
        {"ab", "xabyab", 2},  {"", "abc", 0},    {"long", "lo", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountOccurrences(c.separator, c.text), c.count)
            << "'" << c.separator << "' in '" << c.text << "'";
}

// Slashes at the end of the base and at the start of the path are dropped before one is put
// between them, so a doubled slash does no harm. A directory in the base, such as /sub, stays.
TEST(AddressUnder, JoinsWithExactlyOneSlash) {
    struct Case {
        const char* base;
        const char* expected;
    } cases[] = {
        {"https://tecleon.example.org/", "https://tecleon.example.org/nversion/Tecleon.txt"},
        {"https://tecleon.example.org", "https://tecleon.example.org/nversion/Tecleon.txt"},
        {"https://tecleon.example.org//", "https://tecleon.example.org/nversion/Tecleon.txt"},
        {"http://127.0.0.1:8080/sub/", "http://127.0.0.1:8080/sub/nversion/Tecleon.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionFileAddress(c.base), c.expected) << c.base;
    EXPECT_EQ(AddressUnder("http://x/", "/a/b"), "http://x/a/b");
    EXPECT_EQ(ExtraLessonsAddress("https://tecleon.example.org/"),
              "https://tecleon.example.org/curso/leccionesextra.html");
}

}  // namespace
