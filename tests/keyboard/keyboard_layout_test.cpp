/*
 * Pins down which keys light up and which fingers are marked for a Windows-1252 code on the
 * Spanish and the Latin-American keyboard. Hand-typed tables give the expected keys, marks,
 * keycaps, fingers and colours for chosen cases. Sweeps over codes 0 to 255 and over pairs of keys
 * then check rules that hold for both layouts, such as the Shift lying under the other hand and
 * keys not overlapping. The tests share one set of layouts, loaded at file level and only read.
 */
#include "keyboard_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QChar>

#include "cp1252.h"
#include "guide_layout.h"
#include "shipped_layouts.h"

// Readable failures: key and marker names, and the bytes of the mark texts.
void PrintTo(Key key, std::ostream* os) { *os << KeyName(key); }
// The overloads for these types stay in the global namespace. The test framework looks PrintTo up
// through the argument's own namespace, and would not find them inside the unnamed one below.
void PrintTo(Marker marker, std::ostream* os) { *os << MarkerName(marker); }
void PrintTo(const FingerMark& mark, std::ostream* os) {
    *os << MarkerName(mark.marker) << " \"";
    // The loop variable is unsigned because plain char may be signed: "Á" is byte 0xC1 and must
    // print as \xC1, not as a sign-extended \xFFFFFFC1.
    for (unsigned char c : mark.text) {
        // Codes 32 to 126 are printed as they are, and the rest as hex, so the carriage return on
        // the Enter mark shows as \x0D instead of breaking the failure line.
        if (c >= 32 && c < 127) {
            *os << c;
        } else {
            // An escape takes four characters and the terminating zero, so eight bytes are enough.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            *os << hex;
        }
    }
    *os << '"';
}

namespace {

// Must stay above the two references. Objects at file level are initialised in the order they are
// declared, and both references point into this one.
const ShippedLayouts kLayouts;
const KeyboardLayout& kSpain = kLayouts.Spain();
const KeyboardLayout& kLatam = kLayouts.LatinAmerica();

// This file is compiled with Windows-1252 literals: "Á" is one byte.
unsigned char Ch(std::string_view one) { return static_cast<unsigned char>(one.at(0)); }

// Comparing through a set ignores order and also hides a key listed twice. AllCodesTest checks for
// repeated keys separately.
std::set<Key> SetOf(const std::vector<Key>& keys) { return {keys.begin(), keys.end()}; }

// Relies on the left hand's fingers being numbered below Thumbs. The thumbs therefore count as not
// left, together with the right hand.
bool IsLeftHand(Finger finger) { return finger < Finger::Thumbs; }

// One row of a character table: a code and what the layout must answer for it. The same type
// serves both keyboards' tables.
struct CharCase {
    // Becomes the last part of the test's name, so within a table it must be unique and made of
    // letters, digits and underscores.
    const char* name;
    unsigned char ch;
    // The Spanish table may list these in any order. The Latin-American one must give the layout's
    // own order.
    std::vector<Key> keys;
    // Order matters here on both keyboards: keypad marks come first, then the finger that strikes
    // the character. An empty list means keys light up but no finger is marked.
    std::vector<FingerMark> marks;
};

// Shows the row's name on failure instead of a dump of its bytes.
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

using K = Key;
using M = Marker;

// A finger carries one mark, so two keys on the same finger compete for its text. "Ó" needs three
// fingers and shows "Ó", "´" and "My". For "Á" the right pinky has both the dead key and the
// Shift, and "My" wins over "´". For "Ä" the left pinky strikes the A and also holds the Shift of
// the dead key, so "My" replaces the letter too. "{" shows just "Gr", since its key and AltGr
// share the right pinky.
const CharCase kCharCases[] = {
    {"small_a", 'a', {K::AC01}, {{M::Shape1, "a"}}},
    {"capital_A_takes_right_shift",
     'A',
     {K::AC01, K::RTSH},
     {{M::Shape1, "A"}, {M::Shape9, "My"}}},
    {"capital_A_acute_shift_text_replaces_dead_key",
     Ch("Á"),
     {K::AC01, K::RTSH, K::AC11},
     {{M::Shape1, "Á"}, {M::Shape9, "My"}}},
    {"capital_E_acute",
     Ch("É"),
     {K::AD03, K::RTSH, K::AC11},
     {{M::Shape3, "É"}, {M::Shape9, "My"}}},
    {"small_o_acute_needs_dead_key",
     Ch("ó"),
     {K::AD09, K::AC11},
     {{M::Shape8, "ó"}, {M::Shape9, "´"}}},
    {"capital_O_acute_dead_key_and_left_shift",
     Ch("Ó"),
     {K::AD09, K::LFSH, K::AC11},
     {{M::Shape8, "Ó"}, {M::Shape9, "´"}, {M::Shape1, "My"}}},
    {"small_u_acute", Ch("ú"), {K::AD07, K::AC11}, {{M::Shape6, "ú"}, {M::Shape9, "´"}}},
    {"capital_U_acute",
     Ch("Ú"),
     {K::AD07, K::LFSH, K::AC11},
     {{M::Shape6, "Ú"}, {M::Shape9, "´"}, {M::Shape1, "My"}}},
    {"capital_Y_takes_left_shift",
     'Y',
     {K::AD06, K::LFSH},
     {{M::Shape6, "Y"}, {M::Shape1, "My"}}},
    {"capital_enie_takes_left_shift",
     Ch("Ñ"),
     {K::AC10, K::LFSH},
     {{M::Shape9, "Ñ"}, {M::Shape1, "My"}}},
    {"small_enie", Ch("ñ"), {K::AC10}, {{M::Shape9, "ñ"}}},
    {"seven_on_both_blocks_keypad_mark_first",
     '7',
     {K::AE07, K::KP7},
     {{M::Shape6N, "7"}, {M::Shape6, "7"}}},
    {"zero_thumb_on_keypad", '0', {K::AE10, K::KP0}, {{M::Shape5N, "0"}, {M::Shape9, "0"}}},
    {"plus_marks_only_the_keypad", '+', {K::AD12, K::KPAD}, {{M::Shape9N, "+"}}},
    {"asterisk_marks_only_the_keypad",
     '*',
     {K::AD12, K::KPMU},
     {{M::Shape8N, "*"}}},
    {"minus_on_both_blocks",
     '-',
     {K::AB10, K::KPSU},
     {{M::Shape9N, "-"}, {M::Shape9, "-"}}},
    {"exclamation_has_no_shift", '!', {K::AE01}, {{M::Shape1, "!"}}},
    {"question_has_no_shift", '?', {K::AE11}, {{M::Shape9, "?"}}},
    {"colon_has_no_shift", ':', {K::AB09}, {{M::Shape8, ":"}}},
    {"at_sign_on_the_two_with_altgr",
     '@',
     {K::AE02, K::RALT},
     {{M::Shape2, "@"}, {M::Shape9, "Gr"}}},
    {"backslash_on_the_first_key_with_altgr",
     '\\',
     {K::TLDE, K::RALT},
     {{M::Shape1, "\\"}, {M::Shape9, "Gr"}}},
    {"hash_with_altgr", '#', {K::AE03, K::RALT}, {{M::Shape3, "#"}, {M::Shape9, "Gr"}}},
    {"euro_on_the_e_with_altgr",
     Ch("€"),
     {K::AD03, K::RALT},
     {{M::Shape3, "€"}, {M::Shape9, "Gr"}}},
    {"tilde_on_the_four_with_altgr",
     '~',
     {K::AE04, K::RALT},
     {{M::Shape4, "~"}, {M::Shape9, "Gr"}}},
    {"not_sign_marks_the_right_index",
     Ch("¬"),
     {K::AE06, K::RALT},
     {{M::Shape6, "¬"}, {M::Shape9, "Gr"}}},
    {"open_brace_altgr_on_the_same_pinky",
     '{',
     {K::AC11, K::RALT},
     {{M::Shape9, "Gr"}}},
    {"feminine_ordinal", Ch("ª"), {K::TLDE}, {{M::Shape1, "ª"}}},
    {"inverted_question", Ch("¿"), {K::AE12}, {{M::Shape9, "¿"}}},
    {"space_is_sp_on_the_thumbs", ' ', {K::SPCE}, {{M::Shape5, "sp"}}},
    {"capital_C_cedilla_takes_left_shift",
     Ch("Ç"),
     {K::BKSL, K::LFSH},
     {{M::Shape9, "Ç"}, {M::Shape1, "My"}}},
    {"diaeresis_sign_alone_lights_its_key_only", Ch("¨"), {K::AC11}, {}},
    {"circumflex_sign_alone_lights_its_key_only", '^', {K::AD11}, {}},
    {"acute_sign_lights_dead_key_only", Ch("´"), {K::AC11}, {}},
    {"vertical_bar_with_altgr",
     '|',
     {K::AE01, K::RALT},
     {{M::Shape1, "|"}, {M::Shape9, "Gr"}}},
    {"carriage_return_both_enter_parts_and_keypad",
     13,
     {K::RTRN, K::KPEN},
     {{M::Shape9N, "\r"}}},
    {"backspace", 8, {K::BKSP}, {}},
    {"tab", 9, {K::TAB}, {}},
    {"shift_code_lights_both_shifts", 16, {K::LFSH, K::RTSH}, {}},
    {"control_code_lights_both_controls", 17, {K::LCTL, K::RCTL}, {}},
    {"alt_code_lights_both_alts", 18, {K::LALT, K::RALT}, {}},
    {"caps_lock", 20, {K::CAPS}, {}},
    {"small_c_cedilla", Ch("ç"), {K::BKSL}, {{M::Shape9, "ç"}}},
    {"small_u_diaeresis_shifted_dead_key_then_u",
     Ch("ü"),
     {K::AD07, K::AC11, K::LFSH},
     {{M::Shape6, "ü"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"capital_U_diaeresis_one_shift_for_both",
     Ch("Ü"),
     {K::AD07, K::AC11, K::LFSH},
     {{M::Shape6, "Ü"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"capital_A_diaeresis_both_shifts",
     Ch("Ä"),
     {K::AC01, K::AC11, K::LFSH, K::RTSH},
     {{M::Shape1, "My"}, {M::Shape9, "My"}}},
    {"small_a_grave_unshifted_dead_key",
     Ch("à"),
     {K::AC01, K::AD11},
     {{M::Shape1, "à"}, {M::Shape9, "`"}}},
    {"small_o_circumflex_shifted_dead_key",
     Ch("ô"),
     {K::AD09, K::AD11, K::LFSH},
     {{M::Shape8, "ô"}, {M::Shape9, "^"}, {M::Shape1, "My"}}},
    {"y_diaeresis_is_guided_like_the_other_diaereses",
     255,
     {K::AD06, K::AC11, K::LFSH},
     {{M::Shape6, "ÿ"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"no_character", 0, {}, {}},
};

// Runs once for each row of kCharCases.
class CharTable : public ::testing::TestWithParam<CharCase> {};

// Keys are compared as sets because the rows are not typed in the layout's order: "7" lists the
// main block first, while its marks begin with the keypad.
TEST_P(CharTable, LightsKeysAndMarksFingersInSpain) {
    const CharCase& c = GetParam();
    EXPECT_EQ(SetOf(kSpain.KeysForChar(c.ch)), SetOf(c.keys));
    EXPECT_EQ(kSpain.FingerMarksForChar(c.ch), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharTable, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the Latin-American keyboard differs: the accents right of "P", "{ [" right of "Ñ",
// "@" on AltGr+Q, "¿ ¡" right of "'".
const CharCase kLatamCases[] = {
    {"small_e_acute_dead_key_right_of_p",
     Ch("é"),
     {K::AD03, K::AD11},
     {{M::Shape3, "é"}, {M::Shape9, "´"}}},
    {"capital_O_acute", Ch("Ó"), {K::AD09, K::AD11, K::LFSH},
     {{M::Shape8, "Ó"}, {M::Shape9, "´"}, {M::Shape1, "My"}}},
    {"small_u_diaeresis_shifted_dead_key",
     Ch("ü"),
     {K::AD07, K::AD11, K::LFSH},
     {{M::Shape6, "ü"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"y_diaeresis", 255, {K::AD06, K::AD11, K::LFSH},
     {{M::Shape6, "ÿ"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"at_sign_altgr_q", '@', {K::AD01, K::RALT}, {{M::Shape1, "@"}, {M::Shape9, "Gr"}}},
    {"inverted_question_plain", Ch("¿"), {K::AE12}, {{M::Shape9, "¿"}}},
    {"inverted_exclamation_no_shift", Ch("¡"), {K::AE12}, {{M::Shape9, "¡"}}},
    {"open_brace_plain_right_of_enie", '{', {K::AC11}, {{M::Shape9, "{"}}},
    {"open_bracket_shifted_sign", '[', {K::AC11}, {{M::Shape9, "["}}},
    {"close_bracket", ']', {K::BKSL}, {{M::Shape9, "]"}}},
    {"vertical_bar_left_of_one", '|', {K::TLDE}, {{M::Shape1, "|"}}},
    {"backslash_altgr_apostrophe", '\\', {K::AE11, K::RALT}, {{M::Shape9, "Gr"}}},
    {"tilde_altgr_plus", '~', {K::AD12, K::RALT}, {{M::Shape9, "Gr"}}},
    {"circumflex_altgr_dead_key_alone", '^', {K::AC11, K::RALT}, {{M::Shape9, "Gr"}}},
    {"less_than_unmarked", '<', {K::LSGT}, {}},
    {"hash_shifted_three", '#', {K::AE03}, {{M::Shape3, "#"}}},
    {"middle_dot_altgr_three", Ch("·"), {K::AE03, K::RALT}, {{M::Shape3, "·"}, {M::Shape9, "Gr"}}},
    {"apostrophe_unmarked", '\'', {K::AE11}, {}},
    {"minus_both_blocks", '-', {K::KPSU, K::AB10}, {{M::Shape9N, "-"}, {M::Shape9, "-"}}},
    {"small_enie", Ch("ñ"), {K::AC10}, {{M::Shape9, "ñ"}}},
    {"small_c_cedilla_dead_cedilla_with_altgr",
     Ch("ç"),
     {K::AB03, K::AE12, K::RALT},
     {{M::Shape3, "ç"}, {M::Shape9, "Gr"}}},
};

// A fixture of its own, although the row type is the same. The framework runs each TEST_P of a
// fixture on all rows given to that fixture, so sharing CharTable would hold these rows against
// Spain's layout.
class LatamTable : public ::testing::TestWithParam<CharCase> {};

TEST_P(LatamTable, LightsKeysAndMarksFingersInLatinAmerica) {
    const CharCase& c = GetParam();
    // Compared in order, unlike Spain's: the keypad key, the key struck, the dead key, then the
    // modifier. "-" gives KPSU before AB10, and "ç" gives AB03, AE12, RALT.
    EXPECT_EQ(kLatam.KeysForChar(c.ch), c.keys);
    EXPECT_EQ(kLatam.FingerMarksForChar(c.ch), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Characters, LatamTable, ::testing::ValuesIn(kLatamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The keycaps of the Latin-American keyboard where they differ from Spain's: Shift sign above,
// plain sign below, the engraved AltGr sign beside it.
TEST(LegendTest, LatinAmericanKeycapsWhereTheyDifferFromSpains) {
    // The \r splits the upper line from the lower one, and spaces push the AltGr sign to the
    // right. The text is compared byte for byte, so the number of spaces counts: on the Q key the
    // "@" follows four of them, as nothing is engraved below the Q itself.
    const std::vector<std::pair<Key, std::string>> table = {
        {K::TLDE, "°\r|  ¬"},  {K::AE01, "!\r1"},   {K::AE02, "\"\r2"},
        {K::AE03, "#\r3"},      {K::AE11, "?\r'  \\"}, {K::AE12, "¡\r¿"},
        {K::AD01, "Q\r    @"},  {K::AD11, "¨\r´"},   {K::AD12, "*\r+  ~"},
        {K::AC11, "[\r{  ^"},   {K::BKSL, "]\r}  `"}, {K::AC10, "Ñ"},
        {K::LSGT, ">\r<"},
    };
    for (const auto& [key, legend] : table) {
        EXPECT_EQ(kLatam.Legend(key), legend) << KeyName(key);
        // Comparing two truth values for inequality works as an exclusive or: the keycap must
        // equal Spain's for AC10 and LSGT, and differ for the other keys of the table. For AC10
        // the left side is false, so the legends have to be equal for the check to pass.
        EXPECT_NE(key != K::AC10 && key != K::LSGT, kLatam.Legend(key) == kSpain.Legend(key))
            << KeyName(key);
    }
}

// Typed from the finger table, so that a key moved to the wrong finger shows up.
TEST(KeyFingerTest, EveryKeyBelongsToExactlyOneFingerOfTheTable) {
    // A key added to the Key enumeration needs a place in this table as well, or the counts below
    // fail.
    const std::vector<std::pair<Finger, std::vector<Key>>> table = {
        {Finger::LeftPinky,
         {K::TLDE, K::AE01, K::TAB, K::AD01, K::CAPS, K::AC01,
          K::LFSH, K::LSGT, K::AB01, K::LCTL, K::LALT}},
        {Finger::LeftRing, {K::AE02, K::AD02, K::AC02, K::AB02}},
        {Finger::LeftMiddle, {K::AE03, K::AD03, K::AC03, K::AB03}},
        {Finger::LeftIndex,
         {K::AE04, K::AE05, K::AD04, K::AD05, K::AC04, K::AC05, K::AB04, K::AB05}},
        {Finger::Thumbs, {K::SPCE, K::KP0}},
        {Finger::RightIndex,
         {K::AE06, K::AE07, K::AD06, K::AD07, K::AC06, K::AC07, K::AB06, K::AB07,
          K::NMLK, K::KP7, K::KP4, K::KP1}},
        {Finger::RightMiddle,
         {K::AE08, K::AD08, K::AC08, K::AB08, K::KPDV, K::KP8, K::KP5,
          K::KP2}},
        {Finger::RightRing,
         {K::AE09, K::AD09, K::AC09, K::AB09, K::KPMU, K::KP9,
          K::KP6, K::KP3, K::KPDL}},
        {Finger::RightPinky,
         {K::AE10, K::AE11, K::AE12, K::BKSP, K::AD10,
          K::AD11, K::AD12, K::RTRN, K::AC10,
          K::AC11, K::BKSL, K::AB10, K::RTSH, K::RALT,
          K::RCTL, K::KPSU, K::KPAD, K::KPEN}},
    };
    // A multiset keeps repeats, so a key listed under two fingers is counted twice instead of
    // merging into one entry.
    std::multiset<Key> listed;
    for (const auto& [finger, keys] : table) {
        for (Key key : keys) {
            EXPECT_EQ(KeyFinger(key), finger) << KeyName(key);
            listed.insert(key);
        }
    }
    // The total alone would still match if one key were missing and another listed twice. The loop
    // after it catches that and names the key. It relies on the keys being numbered from 0 to
    // kKeyCount - 1 without gaps.
    EXPECT_EQ(listed.size(), static_cast<size_t>(kKeyCount));
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(listed.count(static_cast<Key>(i)), 1u) << KeyName(static_cast<Key>(i));
    }
}

TEST(FingerColourTest, BothHandsShareTheColourOfTheirFinger) {
    // Nine fingers share five colours: four pairs, and the thumbs, which are a single Finger value
    // for both hands. The colours are typed out here, so changing one in the program means
    // changing it here too.
    const std::vector<std::pair<std::vector<Finger>, Rgb>> table = {
        {{Finger::LeftPinky, Finger::RightPinky}, {198, 223, 198}},
        {{Finger::LeftRing, Finger::RightRing}, {165, 203, 247}},
        {{Finger::LeftMiddle, Finger::RightMiddle}, {245, 201, 108}},
        {{Finger::LeftIndex, Finger::RightIndex}, {199, 182, 211}},
        {{Finger::Thumbs}, {244, 174, 180}},
    };
    for (const auto& [fingers, colour] : table) {
        for (Finger finger : fingers) EXPECT_EQ(FingerColour(finger), colour) << int(finger);
    }
}

// Markers count from 0 and fingers from 1, hence the f - 1: marker value 4 must give finger value
// 5. The keypad markers are checked by name at three points, so these checks do not depend on
// their numeric values.
TEST(MarkerFingerTest, TwoHandMarkersFollowTheFingersAndKeypadMarkersStartAtTheThumb) {
    for (int f = 1; f <= 9; ++f) {
        EXPECT_EQ(MarkerFinger(static_cast<Marker>(f - 1)), static_cast<Finger>(f));
    }
    EXPECT_EQ(MarkerFinger(M::Shape5N), Finger::Thumbs);
    EXPECT_EQ(MarkerFinger(M::Shape6N), Finger::RightIndex);
    EXPECT_EQ(MarkerFinger(M::Shape9N), Finger::RightPinky);
}

// The capitals of the two hands, Ñ and the accented ones included.
bool IsCapitalLetter(unsigned char ch) {
    // The search works on single bytes, which is right because each accented letter of the literal
    // is one byte in this encoding. "Ç" is left out: in Spain it has a key of its own, which
    // IsLetterKey does not count, so the rule of exactly one letter key would fail for it.
    return (ch >= 'A' && ch <= 'Z') ||
           std::string_view("ÑÁÉÍÓÚÄËÏÖÜÀÈÌÒÙÂÊÎÔÛ").find(char(ch)) != std::string_view::npos;
}
bool IsSmallLetter(unsigned char ch) {
    // A shorter list than that of the capitals. Small letters with a diaeresis, grave or
    // circumflex are not held to the one-letter-key check.
    return (ch >= 'a' && ch <= 'z') ||
           std::string_view("ñáéíóú").find(char(ch)) != std::string_view::npos;
}
// The keys of the Latin letters and of the "Ñ".
bool IsLetterKey(const KeyboardLayout& layout, Key key) {
    // Asks the layout instead of a fixed list of keys, so a letter that sits elsewhere on a layout
    // is still recognised. The enie is written as an escape because SymbolAt gives Unicode, while
    // a narrow literal here would give a Windows-1252 byte.
    const char32_t c = layout.SymbolAt(key, Level::Plain).character;
    return (c >= U'a' && c <= U'z') || c == U'\u00F1';
}

// Takes a pointer to a layout, so that each sweep below runs once on Spain's and once on Latin
// America's.
class AllCodesTest : public ::testing::TestWithParam<const KeyboardLayout*> {};

TEST_P(AllCodesTest, EveryLitKeyIsDrawnAndHasAFinger) {
    const KeyboardLayout& layout = *GetParam();
    for (int code = 0; code < 256; ++code) {
        const auto keys = layout.KeysForChar(code);
        // The set drops repeats, so a smaller set than list means the same key was given twice.
        EXPECT_EQ(SetOf(keys).size(), keys.size()) << "a key twice for code " << code;
        for (Key key : keys) {
            const Finger finger = KeyFinger(key);
            EXPECT_GE(int(finger), 1) << code;
            EXPECT_LE(int(finger), 9) << code;
            // A box without width could not be seen on the panel, even if the key were lit.
            EXPECT_GT(PhysicalKeyOf(key).box.width, 0) << KeyName(key);
        }
    }
    // Code 0 stands for no character and must leave the keyboard dark.
    EXPECT_TRUE(layout.KeysForChar(0).empty());
    EXPECT_TRUE(layout.FingerMarksForChar(0).empty());
}

// The lit keys of a code are split into Shifts and the rest, then compared with the strokes that
// type the character. Shift is shown for capitals and for shifted dead keys, but not for ordinary
// shifted signs such as "!".
TEST_P(AllCodesTest, ShiftsBelongToTheOtherHandAndOnlyCapitalsAndShiftedAccentsLightThem) {
    const KeyboardLayout& layout = *GetParam();
    for (int code = 0; code < 256; ++code) {
        // This code lights both Shifts with no struck key beside them, so the other-hand check
        // below would find nothing to justify them.
        if (code == 16) continue;  // the Shift key itself
        const auto keys = layout.KeysForChar(code);
        std::vector<Key> shifts, letters, struck;
        for (Key key : keys) {
            const bool shift = key == K::LFSH || key == K::RTSH;
            (shift ? shifts : struck).push_back(key);
            // Counts the a to z and enie keys alone. The dead key of "ó" is not among them, which
            // leaves one letter key, the O.
            if (IsLetterKey(layout, key)) letters.push_back(key);
        }
        // One struck key of the other hand is enough to justify a Shift. For "Ä" in Spain the left
        // Shift goes with the dead key under the right pinky, and the right Shift goes with the A
        // under the left pinky.
        for (Key shift : shifts) {
            EXPECT_TRUE(std::any_of(
                struck.begin(), struck.end(),
                [&](Key k) { return IsLeftHand(KeyFinger(k)) != IsLeftHand(KeyFinger(shift)); }))
                << "code " << code << " holds " << KeyName(shift) << " with the hand that strikes";
        }
        const auto& strokes = layout.StrokesForChar(code);
        // A dead key is the first of two strokes, and the base letter is the second. "ü" begins
        // with a shifted dead key and so lights a Shift. "¨" alone has the same first stroke but a
        // space after it, and lights none.
        const bool shiftedDeadKey =
            // A dead key's own sign (the space after it) lights its key alone.
            strokes.size() == 2 && strokes[1].key != K::SPCE &&
            layout.SymbolAt(strokes[0].key, strokes[0].level).IsDead() &&
            (strokes[0].level == Level::Shift || strokes[0].level == Level::ShiftAltGr);
        // A failure here ends the sweep for this layout, whereas the EXPECT checks go on to the
        // next code.
        if (IsCapitalLetter(code)) {
            ASSERT_EQ(letters.size(), 1u) << "capital " << code;
        }
        // Decoding to Unicode first covers capitals that IsCapitalLetter leaves out, such as "Ç".
        // A capital the layout cannot type has no strokes and goes to the other branch, where no
        // Shift may light.
        if (QChar::isUpper(cp1252::Decode(code)) && !strokes.empty()) {
            // The last stroke is the letter itself, so its hand decides: "Ü" ends on the U of the
            // right index and needs the left Shift. A second Shift for the dead key is allowed
            // beside it.
            const Key own = IsLeftHand(KeyFinger(strokes.back().key)) ? K::RTSH : K::LFSH;
            EXPECT_NE(std::find(shifts.begin(), shifts.end(), own), shifts.end())
                << "capital " << code << " without the Shift of the other hand";
        } else {
            // Checks both directions: a shifted dead key must light a Shift, and without one no
            // Shift may light, even if the sign is typed with it.
            EXPECT_EQ(!shifts.empty(), shiftedDeadKey)
                << "code " << code << " lights a Shift or misses one";
        }
        if (IsSmallLetter(code)) {
            EXPECT_EQ(letters.size(), 1u) << "small letter " << code;
        }
    }
}

// Walks from each mark back to a key, so that no finger is told to press something that is not
// lit.
TEST_P(AllCodesTest, MarksAgreeWithTheKeysTheCharacterLights) {
    const KeyboardLayout& layout = *GetParam();
    for (int code = 1; code < 256; ++code) {
        const auto keys = layout.KeysForChar(code);
        const auto marks = layout.FingerMarksForChar(code);
        // The reverse is allowed: Backspace and Tab light a key and mark no finger.
        if (!marks.empty()) {
            EXPECT_FALSE(keys.empty()) << "marks without keys for " << code;
        }
        std::set<Marker> seen;
        for (const FingerMark& mark : marks) {
            EXPECT_TRUE(seen.insert(mark.marker).second) << "marker twice for " << code;
            // A marked finger presses one of the lit keys, on the marked block.
            const bool keypad = IsKeypadMarker(mark.marker);
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                    [&](Key k) {
                                        // Both the block and the finger must match. For "+" in
                                        // Spain, AD12 is also under the right pinky, but the
                                        // Shape9N mark is met by KPAD, the one on the keypad.
                                        return IsKeypadKey(k) == keypad &&
                                               KeyFinger(k) == MarkerFinger(mark.marker);
                                    }))
                << MarkerName(mark.marker) << " presses no lit key for code " << code;
        }
    }
}

// The comparisons are strict, so keys that share an edge do not overlap: a box from 0 with width
// 10 and one starting at 10 give 10 < 10, which is false.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(KeyLayoutTest, KeysFitTheirPanelAndDoNotOverlap) {
    for (int i = 0; i < kKeyCount; ++i) {
        const PhysicalKey& a = PhysicalKeyOf(static_cast<Key>(i));
        // The main block and the keypad are measured each from the origin of its own panel.
        const Box& panel = IsKeypadKey(a.key) ? kKeypadPanel : kKeyboardPanel;
        EXPECT_GE(a.box.x, 0) << KeyName(a.key);
        EXPECT_LE(a.box.x + a.box.width, panel.width) << KeyName(a.key);
        EXPECT_LE(a.box.y + a.box.height, panel.height) << KeyName(a.key);
        // Starting after i compares each pair once and keeps a key from being compared with
        // itself.
        for (int j = i + 1; j < kKeyCount; ++j) {
            const PhysicalKey& b = PhysicalKeyOf(static_cast<Key>(j));
            // Keys on different panels may have the same coordinates without touching, so those
            // pairs are skipped.
            if (IsKeypadKey(a.key) != IsKeypadKey(b.key)) continue;
            EXPECT_FALSE(Overlap(a.box, b.box)) << KeyName(a.key) << " and " << KeyName(b.key);
        }
    }
}

}  // namespace

// The test names end in the layout's own Name(), so the two names must differ and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, AllCodesTest, ::testing::Values(&kSpain, &kLatam),
                         [](const auto& info) { return info.param->Name(); });
