/*
 * Checks the model that turns a Windows-1252 character into the keys to light and the finger marks
 * to show, together with the layout of the keys. A table of written-out cases fixes the exact
 * answer for chosen characters, and two more tables fix the finger of each key and the colour of
 * each finger. Sweeps over the character codes then test rules that join these answers, such as
 * which hand holds Shift and whether a marked finger has a lit key to press. The last test
 * compares the key boxes with their panels and with each other.
 */
#include "key_finger_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "guide_layout.h"

// Readable failures: key and marker names, and the bytes of the mark texts.
void PrintTo(Key key, std::ostream* os) { *os << KeyName(key); }
// GoogleTest finds these printers through the namespace of the printed type, so they stand outside
// the unnamed namespace below.
void PrintTo(Marker marker, std::ostream* os) { *os << MarkerName(marker); }
// Bytes outside printable ASCII are written in hex, so that a failure reads the same on a terminal
// with another encoding: the text "Á" comes out as \xC1.
void PrintTo(const FingerMark& mark, std::ostream* os) {
    *os << MarkerName(mark.marker) << " \"";
    // The unsigned type matters: a plain char may be negative for 0xC1 and would then print as
    // FFFFFFC1.
    for (unsigned char c : mark.text) {
        if (c >= 32 && c < 127) {
            *os << c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            *os << hex;
        }
    }
    *os << '"';
}

namespace {

// This file is compiled with Windows-1252 literals: "Á" is one byte.
unsigned char Ch(std::string_view one) { return static_cast<unsigned char>(one.at(0)); }

// Drops the order and any repetition, so a key listed twice goes unnoticed here; the sweep over
// the codes checks for that separately.
std::set<Key> SetOf(const std::vector<Key>& keys) { return {keys.begin(), keys.end()}; }

// Relies on the order of the enum, where the left hand's fingers come before Thumbs. The thumbs
// themselves count as not left.
bool IsLeftHand(Finger finger) { return finger < Finger::Thumbs; }

// One row of the table. The name becomes part of the test's name, so it must be unique and use
// only letters, digits and underscores.
struct CharCase {
    const char* name;
    unsigned char ch;
    // Compared as a set, so the order is free.
    std::vector<Key> keys;
    // Compared in order, so a row has to list the marks as the model returns them.
    std::vector<FingerMark> marks;
};

// Without this GoogleTest would show a failing parameter as raw bytes. It stands in the unnamed
// namespace because its type does.
void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

using K = Key;
using M = Marker;

// Marks for the keypad come first, as for 7; otherwise the order is letter, dead key, Shift, as
// for Ó. A finger carries one text, so one of two uses gives way: for Á the right little finger
// has both the accent and Shift and shows "My", and for Ä both little fingers show "My" and the
// letter is not marked. A lit key need not bring a mark: + lights Shapeasterisco on the main block
// but is marked on the keypad alone.
const CharCase kCharCases[] = {
    {"small_a", 'a', {K::Shapea}, {{M::Shape1, "a"}}},
    {"capital_A_takes_right_shift",
     'A',
     {K::Shapea, K::Shapemayder},
     {{M::Shape1, "A"}, {M::Shape9, "My"}}},
    {"capital_A_acute_shift_text_replaces_dead_key",
     Ch("Á"),
     {K::Shapea, K::Shapemayder, K::Shapedieresis},
     {{M::Shape1, "Á"}, {M::Shape9, "My"}}},
    {"capital_E_acute",
     Ch("É"),
     {K::Shapee, K::Shapemayder, K::Shapedieresis},
     {{M::Shape3, "É"}, {M::Shape9, "My"}}},
    {"small_o_acute_needs_dead_key",
     Ch("ó"),
     {K::Shapeo, K::Shapedieresis},
     {{M::Shape8, "ó"}, {M::Shape9, "´"}}},
    {"capital_O_acute_dead_key_and_left_shift",
     Ch("Ó"),
     {K::Shapeo, K::Shapemayizq, K::Shapedieresis},
     {{M::Shape8, "Ó"}, {M::Shape9, "´"}, {M::Shape1, "My"}}},
    {"small_u_acute", Ch("ú"), {K::Shapeu, K::Shapedieresis}, {{M::Shape6, "ú"}, {M::Shape9, "´"}}},
    {"capital_U_acute",
     Ch("Ú"),
     {K::Shapeu, K::Shapemayizq, K::Shapedieresis},
     {{M::Shape6, "Ú"}, {M::Shape9, "´"}, {M::Shape1, "My"}}},
    {"capital_Y_takes_left_shift",
     'Y',
     {K::Shapey, K::Shapemayizq},
     {{M::Shape6, "Y"}, {M::Shape1, "My"}}},
    {"capital_enie_takes_left_shift",
     Ch("Ñ"),
     {K::Shapeenie, K::Shapemayizq},
     {{M::Shape9, "Ñ"}, {M::Shape1, "My"}}},
    {"small_enie", Ch("ñ"), {K::Shapeenie}, {{M::Shape9, "ñ"}}},
    {"seven_on_both_blocks_keypad_mark_first",
     '7',
     {K::Shape7, K::Shape7N},
     {{M::Shape6N, "7"}, {M::Shape6, "7"}}},
    {"zero_thumb_on_keypad", '0', {K::Shape0, K::Shape0N}, {{M::Shape5N, "0"}, {M::Shape9, "0"}}},
    {"plus_marks_only_the_keypad", '+', {K::Shapeasterisco, K::ShapeMasN}, {{M::Shape9N, "+"}}},
    {"asterisk_marks_only_the_keypad",
     '*',
     {K::Shapeasterisco, K::ShapeAsteriscoN},
     {{M::Shape8N, "*"}}},
    {"minus_on_both_blocks",
     '-',
     {K::Shapeguion, K::ShapeMenosN},
     {{M::Shape9N, "-"}, {M::Shape9, "-"}}},
    {"exclamation_has_no_shift", '!', {K::Shape1}, {{M::Shape1, "!"}}},
    {"question_has_no_shift", '?', {K::ShapeInterCerrar}, {{M::Shape9, "?"}}},
    {"colon_has_no_shift", ':', {K::Shapedospuntos}, {{M::Shape8, ":"}}},
    {"at_sign_on_the_two_with_altgr",
     '@',
     {K::Shape2, K::Shapealtder},
     {{M::Shape2, "@"}, {M::Shape9, "Gr"}}},
    {"backslash_on_the_first_key_with_altgr",
     '\\',
     {K::Shapeprimera, K::Shapealtder},
     {{M::Shape1, "\\"}, {M::Shape9, "Gr"}}},
    {"hash_with_altgr", '#', {K::Shape3, K::Shapealtder}, {{M::Shape3, "#"}, {M::Shape9, "Gr"}}},
    {"euro_on_the_e_with_altgr",
     Ch("€"),
     {K::Shapee, K::Shapealtder},
     {{M::Shape3, "€"}, {M::Shape9, "Gr"}}},
    {"tilde_on_the_four_with_altgr",
     '~',
     {K::Shape4, K::Shapealtder},
     {{M::Shape4, "~"}, {M::Shape9, "Gr"}}},
    {"not_sign_marks_the_right_index",
     Ch("¬"),
     {K::Shape6, K::Shapealtder},
     {{M::Shape6, "¬"}, {M::Shape9, "Gr"}}},
    {"open_brace_altgr_on_the_same_pinky",
     '{',
     {K::Shapedieresis, K::Shapealtder},
     {{M::Shape9, "Gr"}}},
    {"feminine_ordinal", Ch("ª"), {K::Shapeprimera}, {{M::Shape1, "ª"}}},
    {"inverted_question", Ch("¿"), {K::ShapeInterAbrir}, {{M::Shape9, "¿"}}},
    {"space_is_sp_on_the_thumbs", ' ', {K::Shapeespacio}, {{M::Shape5, "sp"}}},
    {"capital_C_cedilla_takes_left_shift",
     Ch("Ç"),
     {K::Shapecierrallave, K::Shapemayizq},
     {{M::Shape9, "Ç"}, {M::Shape1, "My"}}},
    {"diaeresis_sign_alone_lights_its_key_only", Ch("¨"), {K::Shapedieresis}, {}},
    {"circumflex_sign_alone_lights_its_key_only", '^', {K::Shapeelevado}, {}},
    {"acute_sign_lights_dead_key_only", Ch("´"), {K::Shapedieresis}, {}},
    {"vertical_bar_with_altgr",
     '|',
     {K::Shape1, K::Shapealtder},
     {{M::Shape1, "|"}, {M::Shape9, "Gr"}}},
    {"carriage_return_both_enter_parts_and_keypad",
     13,
     {K::Shapeintro1, K::Shapeintro2, K::ShapeIntroN},
     {{M::Shape9N, "\r"}}},
    {"backspace", 8, {K::ShapeBorrar}, {}},
    {"tab", 9, {K::ShapeTab}, {}},
    {"shift_code_lights_both_shifts", 16, {K::Shapemayizq, K::Shapemayder}, {}},
    {"control_code_lights_both_controls", 17, {K::Shapectrlizq, K::Shapectrlder}, {}},
    {"alt_code_lights_both_alts", 18, {K::Shapealtizq, K::Shapealtder}, {}},
    {"caps_lock", 20, {K::ShapeBloq}, {}},
    {"small_c_cedilla", Ch("ç"), {K::Shapecierrallave}, {{M::Shape9, "ç"}}},
    {"small_u_diaeresis_shifted_dead_key_then_u",
     Ch("ü"),
     {K::Shapeu, K::Shapedieresis, K::Shapemayizq},
     {{M::Shape6, "ü"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"capital_U_diaeresis_one_shift_for_both",
     Ch("Ü"),
     {K::Shapeu, K::Shapedieresis, K::Shapemayizq},
     {{M::Shape6, "Ü"}, {M::Shape9, "¨"}, {M::Shape1, "My"}}},
    {"capital_A_diaeresis_both_shifts",
     Ch("Ä"),
     {K::Shapea, K::Shapedieresis, K::Shapemayizq, K::Shapemayder},
     {{M::Shape1, "My"}, {M::Shape9, "My"}}},
    {"small_a_grave_unshifted_dead_key",
     Ch("à"),
     {K::Shapea, K::Shapeelevado},
     {{M::Shape1, "à"}, {M::Shape9, "`"}}},
    {"small_o_circumflex_shifted_dead_key",
     Ch("ô"),
     {K::Shapeo, K::Shapeelevado, K::Shapemayizq},
     {{M::Shape8, "ô"}, {M::Shape9, "^"}, {M::Shape1, "My"}}},
    {"y_diaeresis_255_nothing", 255, {}, {}},
    {"no_character", 0, {}, {}},
};

// Turns the rows into separate tests, so a wrong character fails by itself and the others still
// run.
class CharTable : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharTable, LightsKeysAndMarksFingers) {
    const CharCase& c = GetParam();
    // Keys are lit together, so their order is ignored, while the marks must match in text and in
    // order.
    EXPECT_EQ(SetOf(KeysForChar(c.ch)), SetOf(c.keys));
    EXPECT_EQ(FingerMarksForChar(c.ch), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharTable, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed from the finger table, so that a key moved to the wrong finger shows up.
TEST(KeyFingerTest, EveryKeyBelongsToExactlyOneFingerOfTheTable) {
    // The finger of each key is written out again here and not computed from the model, otherwise
    // both sides would change together.
    const std::vector<std::pair<Finger, std::vector<Key>>> table = {
        {Finger::LeftPinky,
         {K::Shapeprimera, K::Shape1, K::ShapeTab, K::Shapeq, K::ShapeBloq, K::Shapea,
          K::Shapemayizq, K::Shapemayor, K::Shapez, K::Shapectrlizq, K::Shapealtizq}},
        {Finger::LeftRing, {K::Shape2, K::Shapew, K::Shapes, K::Shapex}},
        {Finger::LeftMiddle, {K::Shape3, K::Shapee, K::Shaped, K::Shapec}},
        {Finger::LeftIndex,
         {K::Shape4, K::Shape5, K::Shaper, K::Shapet, K::Shapef, K::Shapeg, K::Shapev, K::Shapeb}},
        {Finger::Thumbs, {K::Shapeespacio, K::Shape0N}},
        {Finger::RightIndex,
         {K::Shape6, K::Shape7, K::Shapey, K::Shapeu, K::Shapeh, K::Shapej, K::Shapen, K::Shapem,
          K::ShapeBloqNum, K::Shape7N, K::Shape4N, K::Shape1N}},
        {Finger::RightMiddle,
         {K::Shape8, K::Shapei, K::Shapek, K::Shapepuntoycoma, K::ShapeDivN, K::Shape8N, K::Shape5N,
          K::Shape2N}},
        {Finger::RightRing,
         {K::Shape9, K::Shapeo, K::Shapel, K::Shapedospuntos, K::ShapeAsteriscoN, K::Shape9N,
          K::Shape6N, K::Shape3N, K::ShapePuntoN}},
        {Finger::RightPinky,
         {K::Shape0, K::ShapeInterCerrar, K::ShapeInterAbrir, K::ShapeBorrar, K::Shapep,
          K::Shapeelevado, K::Shapeasterisco, K::Shapeintro1, K::Shapeintro2, K::Shapeenie,
          K::Shapedieresis, K::Shapecierrallave, K::Shapeguion, K::Shapemayder, K::Shapealtder,
          K::Shapectrlder, K::ShapeMenosN, K::ShapeMasN, K::ShapeIntroN}},
    };
    // A multiset keeps repetitions, so a key entered under two fingers counts as two and a
    // forgotten one as zero.
    std::multiset<Key> listed;
    for (const auto& [finger, keys] : table) {
        for (Key key : keys) {
            EXPECT_EQ(KeyFinger(key), finger) << KeyName(key);
            listed.insert(key);
        }
    }
    // The total alone could hide one missing key behind one listed twice, so the loop below also
    // counts the keys one by one.
    EXPECT_EQ(listed.size(), static_cast<size_t>(kKeyCount));
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(listed.count(static_cast<Key>(i)), 1u) << KeyName(static_cast<Key>(i));
    }
}

TEST(FingerColourTest, BothHandsShareTheColourOfTheirFinger) {
    // The colours are literal numbers, so a change to the palette has to be made here as well.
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

TEST(MarkerFingerTest, TwoHandMarkersFollowTheFingersAndKeypadMarkersStartAtTheThumb) {
    for (int f = 1; f <= 9; ++f) {
        // Markers count from 0 and fingers from 1, hence the shift: Shape1 is marker 0 and belongs
        // to finger 1. The two enums have to keep the same order for this to hold.
        EXPECT_EQ(MarkerFinger(static_cast<Marker>(f - 1)), static_cast<Finger>(f));
    }
    // The keypad view shows one hand, so its markers begin with the thumb; the first, second and
    // last are checked.
    EXPECT_EQ(MarkerFinger(M::Shape5N), Finger::Thumbs);
    EXPECT_EQ(MarkerFinger(M::Shape6N), Finger::RightIndex);
    EXPECT_EQ(MarkerFinger(M::Shape9N), Finger::RightPinky);
}

// The capitals of the two hands, Ñ and the accented ones included.
bool IsCapitalLetter(unsigned char ch) {
    // The search works byte by byte, which is right because each accented letter is a single byte
    // here. Ç is left out, since its key does not count as a letter key; NeedsShiftForItsSign
    // covers it.
    return (ch >= 'A' && ch <= 'Z') ||
           std::string_view("ÑÁÉÍÓÚÄËÏÖÜÀÈÌÒÙÂÊÎÔÛ").find(char(ch)) != std::string_view::npos;
}
// Lists the accented letters whose dead key is struck without Shift, plus ñ. Letters with a
// diaeresis or circumflex are in the next list instead.
bool IsSmallLetter(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') ||
           std::string_view("ñáéíóú").find(char(ch)) != std::string_view::npos;
}
// Characters that need Shift for a key other than a letter: the cedilla's capital and the
// accents that are their dead key's upper sign.
bool NeedsShiftForItsSign(unsigned char ch) {
    // For these the Shift belongs to a sign: ü needs it for the diaeresis, although the letter
    // itself is small. The capitals with the same accents are already in IsCapitalLetter.
    return std::string_view("Çäëïöüâêîôû").find(char(ch)) != std::string_view::npos;
}
// Goes by the key's name: six characters ending in a small letter, as in Shapea. Shape1 has the
// same length but ends in a digit, and Shapeenie is longer and so is named apart.
bool IsLetterKey(Key key) {
    const std::string_view name = KeyName(key);
    return (name.size() == 6 && name[5] >= 'a' && name[5] <= 'z') || key == K::Shapeenie;
}

TEST(AllCodesTest, EveryLitKeyIsDrawnAndHasAFinger) {
    for (int code = 0; code < 256; ++code) {
        const auto keys = KeysForChar(code);
        // Comparing the sizes of the set and of the vector reveals a key returned twice, which the
        // table tests cannot see.
        EXPECT_EQ(SetOf(keys).size(), keys.size()) << "a key twice for code " << code;
        for (Key key : keys) {
            const Finger finger = KeyFinger(key);
            // Finger values run from 1 to 9, so anything else means that the key has no entry.
            EXPECT_GE(int(finger), 1) << code;
            EXPECT_LE(int(finger), 9) << code;
            // A lit key without a width would be invisible in the keyboard picture.
            EXPECT_GT(KeyCapOf(key).box.width, 0) << KeyName(key);
        }
    }
    // Code 0 stands for no character and must give neither keys nor marks.
    EXPECT_TRUE(KeysForChar(0).empty());
    EXPECT_TRUE(FingerMarksForChar(0).empty());
}

TEST(AllCodesTest, ShiftsBelongToTheOtherHandAndOnlyCapitalsAndShiftedSignsLightThem) {
    for (int code = 0; code < 256; ++code) {
        if (code == 16) continue;  // the Shift key itself
        const auto keys = KeysForChar(code);
        // Here struck holds all lit keys but the Shifts, dead keys included, while letters holds
        // the letter keys among them.
        std::vector<Key> shifts, letters, struck;
        for (Key key : keys) {
            const bool shift = key == K::Shapemayizq || key == K::Shapemayder;
            (shift ? shifts : struck).push_back(key);
            if (IsLetterKey(key)) letters.push_back(key);
        }
        // One struck key of the other hand is enough. Ä lights both Shifts: the left goes with the
        // dead key of the right hand, and the right goes with the A of the left hand.
        for (Key shift : shifts) {
            EXPECT_TRUE(std::any_of(
                struck.begin(), struck.end(),
                [&](Key k) { return IsLeftHand(KeyFinger(k)) != IsLeftHand(KeyFinger(shift)); }))
                << "code " << code << " holds " << KeyName(shift) << " with the hand that strikes";
        }
        if (IsCapitalLetter(code)) {
            // This has to stop the test on failure, because the next line reads the first letter.
            ASSERT_EQ(letters.size(), 1u) << "capital " << code;
            // The Shift that the letter itself needs; a second one for the accent is allowed.
            const Key own = IsLeftHand(KeyFinger(letters[0])) ? K::Shapemayder : K::Shapemayizq;
            EXPECT_NE(std::find(shifts.begin(), shifts.end(), own), shifts.end())
                << "capital " << code << " without the Shift of the other hand";
        } else {
            // Checks both directions at once: a listed sign must light a Shift, and any other
            // code, such as ! or a plain small letter, must not.
            EXPECT_EQ(!shifts.empty(), NeedsShiftForItsSign(code))
                << "code " << code << " lights a Shift or misses one";
        }
        if (IsSmallLetter(code)) {
            EXPECT_EQ(letters.size(), 1u) << "small letter " << code;
        }
    }
}

TEST(AllCodesTest, MarksAgreeWithTheKeysTheCharacterLights) {
    // Starts at 1 because the empty answer for code 0 is checked above.
    for (int code = 1; code < 256; ++code) {
        const auto keys = KeysForChar(code);
        const auto marks = FingerMarksForChar(code);
        // The reverse is not required: Backspace lights a key and has no mark.
        if (!marks.empty()) {
            EXPECT_FALSE(keys.empty()) << "marks without keys for " << code;
        }
        // The insertion reports false for a marker already present, which would mean two texts for
        // one finger.
        std::set<Marker> seen;
        for (const FingerMark& mark : marks) {
            EXPECT_TRUE(seen.insert(mark.marker).second) << "marker twice for " << code;
            // A marked finger presses one of the lit keys, on the marked block.
            const bool keypad = IsKeypadMarker(mark.marker);
            EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                    [&](Key k) {
                                        // The block is compared as well as the finger. For 7 the
                                        // mark Shape6N must be matched by Shape7N; Shape7 has the
                                        // same finger but lies on the other block.
                                        return IsKeypadKey(k) == keypad &&
                                               KeyFinger(k) == MarkerFinger(mark.marker);
                                    }))
                << MarkerName(mark.marker) << " presses no lit key for code " << code;
        }
    }
}

// Boxes that merely touch do not overlap: one from 0 with width 10 and one starting at 10 fail the
// test 10 < 10. Both axes have to meet for an overlap.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(KeyLayoutTest, KeysFitTheirPanelAndDoNotOverlap) {
    for (int i = 0; i < kKeyCount; ++i) {
        // The key is taken from the entry itself and not from its index, so the test does not
        // depend on the table following the enum's order.
        const KeyCap& a = KeyCaps()[i];
        // Boxes are measured from the corner of their own block's panel, so that panel sets the
        // limits.
        const Box& panel = IsKeypadKey(a.key) ? kKeypadPanel : kKeyboardPanel;
        EXPECT_GE(a.box.x, 0) << KeyName(a.key);
        EXPECT_LE(a.box.x + a.box.width, panel.width) << KeyName(a.key);
        EXPECT_LE(a.box.y + a.box.height, panel.height) << KeyName(a.key);
        // Starting after i compares each pair once and keeps a key from being compared with
        // itself.
        for (int j = i + 1; j < kKeyCount; ++j) {
            const KeyCap& b = KeyCaps()[j];
            // Equal coordinates on different blocks are different places, so such pairs say
            // nothing.
            if (IsKeypadKey(a.key) != IsKeypadKey(b.key)) continue;
            // The two parts of Enter form one key and may overlap. The exception holds for this
            // order alone, so Shapeintro1 must stay before Shapeintro2 in the table.
            if (a.key == K::Shapeintro1 && b.key == K::Shapeintro2) continue;
            EXPECT_FALSE(Overlap(a.box, b.box)) << KeyName(a.key) << " and " << KeyName(b.key);
        }
    }
}

}  // namespace
