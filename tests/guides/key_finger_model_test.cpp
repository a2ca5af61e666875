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
void PrintTo(Marker marker, std::ostream* os) { *os << MarkerName(marker); }
void PrintTo(const FingerMark& mark, std::ostream* os) {
    *os << MarkerName(mark.marker) << " \"";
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

std::set<Key> SetOf(const std::vector<Key>& keys) { return {keys.begin(), keys.end()}; }

bool IsLeftHand(Finger finger) { return finger < Finger::Thumbs; }

struct CharCase {
    const char* name;
    unsigned char ch;
    std::vector<Key> keys;
    std::vector<FingerMark> marks;
};

void PrintTo(const CharCase& c, std::ostream* os) { *os << c.name; }

using K = Key;
using M = Marker;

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
    {"at_sign_on_the_two", '@', {K::Shape2}, {{M::Shape2, "@"}}},
    {"backslash_on_the_first_key", '\\', {K::Shapeprimera}, {{M::Shape1, "\\"}}},
    {"feminine_ordinal", Ch("ª"), {K::Shapeprimera}, {{M::Shape1, "ª"}}},
    {"inverted_question", Ch("¿"), {K::ShapeInterAbrir}, {{M::Shape9, "¿"}}},
    {"space_is_sp_on_the_thumbs", ' ', {K::Shapeespacio}, {{M::Shape5, "sp"}}},
    {"capital_C_cedilla_lights_key_marks_nothing", Ch("Ç"), {K::Shapecierrallave}, {}},
    {"acute_sign_lights_dead_key_only", Ch("´"), {K::Shapedieresis}, {}},
    {"vertical_bar_lights_one_marks_nothing", '|', {K::Shape1}, {}},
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
    {"small_c_cedilla_nothing", Ch("ç"), {}, {}},
    {"small_u_diaeresis_nothing", Ch("ü"), {}, {}},
    {"capital_U_diaeresis_nothing", Ch("Ü"), {}, {}},
    {"y_diaeresis_255_nothing", 255, {}, {}},
    {"no_character", 0, {}, {}},
};

class CharTable : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharTable, LightsKeysAndMarksFingers) {
    const CharCase& c = GetParam();
    EXPECT_EQ(SetOf(KeysForChar(c.ch)), SetOf(c.keys));
    EXPECT_EQ(FingerMarksForChar(c.ch), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharTable, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed from the finger table, so that a key moved to the wrong finger shows up.
TEST(KeyFingerTest, EveryKeyBelongsToExactlyOneFingerOfTheTable) {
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
    std::multiset<Key> listed;
    for (const auto& [finger, keys] : table) {
        for (Key key : keys) {
            EXPECT_EQ(KeyFinger(key), finger) << KeyName(key);
            listed.insert(key);
        }
    }
    EXPECT_EQ(listed.size(), static_cast<size_t>(kKeyCount));
    for (int i = 0; i < kKeyCount; ++i) {
        EXPECT_EQ(listed.count(static_cast<Key>(i)), 1u) << KeyName(static_cast<Key>(i));
    }
}

TEST(FingerColourTest, BothHandsShareTheColourOfTheirFinger) {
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
        EXPECT_EQ(MarkerFinger(static_cast<Marker>(f - 1)), static_cast<Finger>(f));
    }
    EXPECT_EQ(MarkerFinger(M::Shape5N), Finger::Thumbs);
    EXPECT_EQ(MarkerFinger(M::Shape6N), Finger::RightIndex);
    EXPECT_EQ(MarkerFinger(M::Shape9N), Finger::RightPinky);
}

// The capitals of the two hands, Ñ and the accented ones included.
bool IsCapitalLetter(unsigned char ch) {
    return (ch >= 'A' && ch <= 'Z') ||
           std::string_view("ÑÁÉÍÓÚ").find(char(ch)) != std::string_view::npos;
}
bool IsSmallLetter(unsigned char ch) {
    return (ch >= 'a' && ch <= 'z') ||
           std::string_view("ñáéíóú").find(char(ch)) != std::string_view::npos;
}
bool IsLetterKey(Key key) {
    const std::string_view name = KeyName(key);
    return (name.size() == 6 && name[5] >= 'a' && name[5] <= 'z') || key == K::Shapeenie;
}

TEST(AllCodesTest, EveryLitKeyIsDrawnAndHasAFinger) {
    for (int code = 0; code < 256; ++code) {
        const auto keys = KeysForChar(code);
        EXPECT_EQ(SetOf(keys).size(), keys.size()) << "a key twice for code " << code;
        for (Key key : keys) {
            const Finger finger = KeyFinger(key);
            EXPECT_GE(int(finger), 1) << code;
            EXPECT_LE(int(finger), 9) << code;
            EXPECT_GT(KeyCapOf(key).box.width, 0) << KeyName(key);
        }
    }
    EXPECT_TRUE(KeysForChar(0).empty());
    EXPECT_TRUE(FingerMarksForChar(0).empty());
}

TEST(AllCodesTest, CapitalsLightTheShiftOfTheOtherHandAndNothingElseDoes) {
    for (int code = 0; code < 256; ++code) {
        if (code == 16) continue;  // the Shift key itself
        const auto keys = KeysForChar(code);
        std::vector<Key> shifts, letters;
        for (Key key : keys) {
            if (key == K::Shapemayizq || key == K::Shapemayder) shifts.push_back(key);
            if (IsLetterKey(key)) letters.push_back(key);
        }
        if (IsCapitalLetter(code)) {
            ASSERT_EQ(shifts.size(), 1u) << "capital " << code;
            ASSERT_EQ(letters.size(), 1u) << "capital " << code;
            EXPECT_NE(IsLeftHand(KeyFinger(shifts[0])), IsLeftHand(KeyFinger(letters[0])))
                << "capital " << code << " takes the Shift of its own hand";
        } else {
            EXPECT_TRUE(shifts.empty()) << "code " << code << " lights a Shift";
        }
        if (IsSmallLetter(code)) {
            EXPECT_EQ(letters.size(), 1u) << "small letter " << code;
        }
    }
}

TEST(AllCodesTest, MarksAgreeWithTheKeysTheCharacterLights) {
    for (int code = 1; code < 256; ++code) {
        const auto keys = KeysForChar(code);
        const auto marks = FingerMarksForChar(code);
        if (!marks.empty()) {
            EXPECT_FALSE(keys.empty()) << "marks without keys for " << code;
        }
        std::set<Marker> seen;
        for (const FingerMark& mark : marks) {
            EXPECT_TRUE(seen.insert(mark.marker).second) << "marker twice for " << code;
            if (mark.text == "My") {
                const Key shift = mark.marker == M::Shape9 ? K::Shapemayder : K::Shapemayizq;
                EXPECT_NE(std::find(keys.begin(), keys.end(), shift), keys.end()) << code;
                continue;
            }
            if (mark.text == "\xB4" && code != 0xB4) {
                EXPECT_NE(std::find(keys.begin(), keys.end(), K::Shapedieresis), keys.end());
                continue;
            }
            // The finger pressing the character's own key, on its block.
            const bool keypad = IsKeypadMarker(mark.marker);
            const auto key = std::find_if(keys.begin(), keys.end(),
                                          [&](Key k) { return IsKeypadKey(k) == keypad; });
            ASSERT_NE(key, keys.end()) << "no key on the marked block for " << code;
            EXPECT_EQ(MarkerFinger(mark.marker), KeyFinger(*key))
                << MarkerName(mark.marker) << " for code " << code << ", key " << KeyName(*key);
        }
    }
}

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(KeyLayoutTest, KeysFitTheirPanelAndDoNotOverlap) {
    for (int i = 0; i < kKeyCount; ++i) {
        const KeyCap& a = KeyCaps()[i];
        const Box& panel = IsKeypadKey(a.key) ? kKeypadPanel : kKeyboardPanel;
        EXPECT_GE(a.box.x, 0) << KeyName(a.key);
        EXPECT_LE(a.box.x + a.box.width, panel.width) << KeyName(a.key);
        EXPECT_LE(a.box.y + a.box.height, panel.height) << KeyName(a.key);
        for (int j = i + 1; j < kKeyCount; ++j) {
            const KeyCap& b = KeyCaps()[j];
            if (IsKeypadKey(a.key) != IsKeypadKey(b.key)) continue;
            if (a.key == K::Shapeintro1 && b.key == K::Shapeintro2) continue;
            EXPECT_FALSE(Overlap(a.box, b.box)) << KeyName(a.key) << " and " << KeyName(b.key);
        }
    }
}

}  // namespace
