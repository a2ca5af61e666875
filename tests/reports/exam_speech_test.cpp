/*
 * Checks how an exam is put into words for someone who cannot see its colours: the typed text is
 * said as it stands, and a wrong key is followed by the character it replaced. A table pairs a
 * copied text and its typed markup with the expected sentence, and one parameterized test compares
 * them.
 */
#include "exam_speech.h"

#include <gtest/gtest.h>

namespace {

// Lines end differently in the three texts: "\r" in the original, "</>" in the typed markup and
// "\n" in the spoken result.
struct SpeechCase {
    const char* name;
    const char* original;
    const char* typed;
    const char* spoken;
};

class SpokenExamComparisonTest : public testing::TestWithParam<SpeechCase> {};

TEST_P(SpokenExamComparisonTest, SaysTheTypedTextWithEachWrongKeyInWords) {
    const SpeechCase& c = GetParam();
    EXPECT_EQ(SpokenExamComparison(c.original, c.typed), c.spoken);
}

// Red characters are matched one by one with the copied line: "xy" over "bc" gives two remarks,
// and the "c" typed after them gets none. An accent followed by a letter in the same red run uses
// up only one copied character, so "\xB4w" answers for \xE9 alone. At the end of a line, copied
// characters not reached are listed, as "a" against "abc" gives "falta: bc".
INSTANTIATE_TEST_SUITE_P(
    Table, SpokenExamComparisonTest,
    testing::Values(
        SpeechCase{"right_text_is_said_as_typed", "Hola mundo\r", "Hola mundo</>", "Hola mundo\n"},
        SpeechCase{"wrong_key_beside_the_one_asked_for", "La extinci\xF3n\r",
                   "La <C:red>x<C:lime>xtinci\xF3n</>", "La (x en lugar de e)xtinci\xF3n\n"},
        SpeechCase{"wrong_less_than_is_the_sign_not_markup", "La extinci\xF3n\r",
                   "La <C:red><<><C:lime>xtinci\xF3n</>", "La (< en lugar de e)xtinci\xF3n\n"},
        SpeechCase{"signs_typed_right_are_plain", "a<b>&c\r", "a<<>b>&c</>", "a<b>&c\n"},
        SpeechCase{"accents_either_way", "a\xF1o\r", "<C:red>\xE1<C:lime><C:red>n<C:lime>o</>",
                   "(\xE1 en lugar de a)(n en lugar de \xF1)o\n"},
        SpeechCase{"blanks_are_named", "a b\r", "a<C:red>x<C:lime><C:red> <C:lime></>",
                   "a(x en lugar de espacio)(espacio en lugar de b)\n"},
        SpeechCase{"key_without_a_character_as_the_engine_records_it", "ab\r",
                   "a<C:red>?<C:lime></>", "a(? en lugar de b)\n"},
        SpeechCase{"key_past_the_copied_line", "ab\r", "ab<C:red>x<C:lime></>",
                   "ab(x de m\xE1s)\n"},
        SpeechCase{"copied_characters_left_untyped", "abc\r", "a</>", "a(falta: bc)\n"},
        SpeechCase{"each_line_against_its_own", "uno\rdos\r", "uno</>d<C:red>x<C:lime>s</>",
                   "uno\nd(x en lugar de o)s\n"},
        SpeechCase{"red_until_the_next_colour_as_painted", "abc\r", "a<C:red>xy<C:lime>c</>",
                   "a(x en lugar de b)(y en lugar de c)c\n"},
        SpeechCase{"dead_key_and_its_letter_are_one_wrong_key", "\xE9l\r",
                   "<C:red>\xB4w<C:lime>l</>", "(\xB4w en lugar de \xE9)l\n"},
        SpeechCase{"an_accent_alone_is_a_wrong_key_of_its_own", "ab\r",
                   "<C:red>^<C:lime><C:red>x<C:lime></>", "(^ en lugar de a)(x en lugar de b)\n"},
        SpeechCase{"nothing_typed", "", "", ""}),
    [](const testing::TestParamInfo<SpeechCase>& info) { return std::string(info.param.name); });

}  // namespace
