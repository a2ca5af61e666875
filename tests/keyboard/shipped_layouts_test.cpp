/*
 * Checks the layout files the program ships against the system's keymaps, and checks the layouts
 * read from them against themselves. The central idea is a round trip: TypedBy plays back the
 * strokes a layout gives for a code and must arrive at the same character, while the lit keys must
 * be the ones those strokes press. The last test applies this to the texts of the lessons and
 * exams.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "catalogue.h"
#include "cp1252.h"
#include "shipped_layouts.h"
#include "xkb_layout_text.h"

namespace {

TEST(ShippedLayoutsTest, EachFileIsWhatThisMachinesXkbKeymapsGive) {
    for (const XkbLayoutSource& source : kShippedLayoutSources) {
        const std::string name(source.name);
        SCOPED_TRACE(name);
        const auto symbols = std::filesystem::path(kSystemXkbRoot) / "symbols" / name;
        // The comparison needs the system's own keymap as its source. Skipping leaves the whole
        // test, including the layouts not yet compared.
        if (!std::filesystem::exists(symbols))
            GTEST_SKIP() << "no XKB keymap " << symbols << " on this machine to compare with";
        std::string error;
        const auto text = XkbLayoutText(source, &error);
        ASSERT_TRUE(text) << error;
        EXPECT_EQ(std::string(ShippedLayouts::Text(name)), *text)
            << "keyboard/layouts/" << name
            << ".txt is stale: cmake --build build --target keyboard-layouts";
    }
}

// Compares addresses, so a lookup must hand out the object's own layout and not an equal copy. An
// unknown name gives null.
TEST(ShippedLayoutsTest, LayoutsAreFoundByTheirXkbName) {
    const ShippedLayouts layouts;
    EXPECT_EQ(layouts.ByName("es"), &layouts.Spain());
    EXPECT_EQ(layouts.ByName("latam"), &layouts.LatinAmerica());
    EXPECT_EQ(layouts.ByName("us"), nullptr);
    EXPECT_EQ(ShippedLayouts::Names().size(), 2u);
}

TEST(ShippedLayoutsTest, ABrokenLayoutFileSaysWhere) {
    std::string error;
    EXPECT_FALSE(KeyboardLayout::Parse("layout x\nkey <AE01> U+ZZ\n", &error));
    // Finding the text at position 0 means the message starts with it. The bad code point stands
    // on the second line, after a valid header.
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    EXPECT_FALSE(KeyboardLayout::Parse("key <NOPE> U+0031\n", &error));
    // A file with nothing but a comment is refused as well, not read as an empty layout.
    EXPECT_FALSE(KeyboardLayout::Parse("# nothing\n", &error));
}

// What the strokes of a character type on the layout, as the dead keys compose.
char32_t TypedBy(const KeyboardLayout& layout, const std::vector<KeyStroke>& strokes) {
    // Zero means the strokes type no single character. As code 0 is not tested, it cannot be
    // mistaken for a match.
    if (strokes.empty()) return 0;
    const KeySymbol& first = layout.SymbolAt(strokes[0].key, strokes[0].level);
    // A plain key must be the only stroke, while a dead key needs exactly one more after it.
    if (!first.IsDead()) return strokes.size() == 1 ? first.character : 0;
    if (strokes.size() != 2) return 0;
    const char32_t base = layout.SymbolAt(strokes[1].key, strokes[1].level).character;
    // A dead key followed by a space gives its own sign; with another base, the layout's
    // composition table decides. An unknown pair gives 0.
    if (base == U' ') return first.deadSign;
    return layout.Compose(first.deadKeysym, base).value_or(0);
}

bool HasAltGr(Level level) { return level == Level::AltGr || level == Level::ShiftAltGr; }

// For every code either layout types: its strokes type it, the keys lit are the keys those
// strokes press (the keypad's first, then the key struck, then the dead key) and AltGr lights
// exactly when a stroke needs it.
TEST(ShippedLayoutsTest, EveryCodeLightsTheKeysItsStrokesPressOnBothLayouts) {
    const ShippedLayouts layouts;
    for (const KeyboardLayout* layout : {&layouts.Spain(), &layouts.LatinAmerica()}) {
        int typed = 0;
        for (int code = 1; code < 256; ++code) {
            const auto ch = static_cast<unsigned char>(code);
            SCOPED_TRACE(layout->Name() + " code " + std::to_string(code));
            const auto& strokes = layout->StrokesForChar(ch);
            const auto& keys = layout->KeysForChar(ch);
            if (strokes.empty()) {
                // Only the modifiers' own codes and what the keypad alone types.
                for (Key key : keys)
                    EXPECT_TRUE(IsModifier(key) || IsKeypadKey(key) || key == Key::CAPS)
                        << KeyName(key);
                continue;
            }
            ++typed;
            EXPECT_EQ(TypedBy(*layout, strokes), cp1252::Decode(ch));
            std::vector<Key> pressed;  // struck first, then the dead key
            // For "^" in Spain the strokes are the dead key and the space, but just the dead key
            // is lit. The size check keeps the space character itself, a single stroke, out of
            // this case.
            const bool deadSignAlone = strokes.back().key == Key::SPCE && strokes.size() == 2;
            pressed.push_back(deadSignAlone ? strokes.front().key : strokes.back().key);
            if (strokes.size() == 2 && !deadSignAlone) pressed.push_back(strokes.front().key);
            // Keeps the order in which the layout lists the keys, so the comparison below checks
            // the order too.
            std::vector<Key> lit;
            for (Key key : keys)
                if (!IsKeypadKey(key) && !IsModifier(key)) lit.push_back(key);
            EXPECT_EQ(lit, pressed);
            const bool altGr = std::any_of(strokes.begin(), strokes.end(),
                                           [](const KeyStroke& s) { return HasAltGr(s.level); });
            // Counting, instead of searching, also catches AltGr being listed twice when both
            // strokes need it.
            EXPECT_EQ(std::count(keys.begin(), keys.end(), Key::RALT), altGr ? 1 : 0);
            // The keypad key, if there is one, leads the list. Either level will do, so a digit on
            // the keypad's shifted level passes as well.
            if (!keys.empty() && IsKeypadKey(keys.front())) {
                const Key keypad = keys.front();
                EXPECT_TRUE(layout->SymbolAt(keypad, Level::Plain).character == cp1252::Decode(ch) ||
                            layout->SymbolAt(keypad, Level::Shift).character == cp1252::Decode(ch))
                    << KeyName(keypad);
            }
        }
        // Letters with every accent both keyboards compose, digits, signs: far beyond the ASCII.
        EXPECT_GT(typed, 150) << layout->Name();
    }
}

TEST(ShippedLayoutsTest, EveryCharacterOfEveryLessonAndExamIsGuidedAndTypedOnBothLayouts) {
    const Catalogue catalogue;
    std::string texts;
    // Packs are numbered from 0 and exams from 1, hence the different loop bounds.
    for (int pack = 0; pack < kPackCount; ++pack)
        for (const std::string& body : catalogue.Pack(pack).PackBodies) texts += body;
    for (int exam = 1; exam <= kExamCount; ++exam) texts += catalogue.Exam(exam);
    // Without enough text the loops below would have nothing to check and would pass.
    ASSERT_GT(texts.size(), 1000u);
    const ShippedLayouts layouts;
    for (const KeyboardLayout* layout : {&layouts.Spain(), &layouts.LatinAmerica()}) {
        std::string unguided, untyped;
        for (const char c : texts) {
            const auto ch = static_cast<unsigned char>(c);
            // Line ends are not part of this check.
            if (ch == '\r' || ch == '\n') continue;
            // Each character is collected once, so a failure lists the distinct characters and not
            // each place they occur.
            if (layout->KeysForChar(ch).empty() && unguided.find(c) == std::string::npos)
                unguided += c;
            // A character without strokes yields 0 from TypedBy, so it is reported here too.
            if (TypedBy(*layout, layout->StrokesForChar(ch)) != cp1252::Decode(ch) &&
                untyped.find(c) == std::string::npos)
                untyped += c;
        }
        EXPECT_EQ(unguided, "") << layout->Name();
        EXPECT_EQ(untyped, "") << layout->Name();
    }
}

}  // namespace
