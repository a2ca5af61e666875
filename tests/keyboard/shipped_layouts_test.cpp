#include <gtest/gtest.h>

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
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    EXPECT_FALSE(KeyboardLayout::Parse("key <NOPE> U+0031\n", &error));
    EXPECT_FALSE(KeyboardLayout::Parse("# nothing\n", &error));
}

// What the strokes of a character type on the layout, as the dead keys compose.
char32_t TypedBy(const KeyboardLayout& layout, const std::vector<KeyStroke>& strokes) {
    if (strokes.empty()) return 0;
    const KeySymbol& first = layout.SymbolAt(strokes[0].key, strokes[0].level);
    if (!first.IsDead()) return strokes.size() == 1 ? first.character : 0;
    if (strokes.size() != 2) return 0;
    const char32_t base = layout.SymbolAt(strokes[1].key, strokes[1].level).character;
    if (base == U' ') return first.deadSign;
    return layout.Compose(first.deadKeysym, base).value_or(0);
}

TEST(ShippedLayoutsTest, EveryCharacterOfEveryLessonAndExamIsGuidedAndTypedOnBothLayouts) {
    const Catalogue catalogue;
    std::string texts;
    for (int pack = 0; pack < kPackCount; ++pack)
        for (const std::string& body : catalogue.Pack(pack).PackBodies) texts += body;
    for (int exam = 1; exam <= kExamCount; ++exam) texts += catalogue.Exam(exam);
    ASSERT_GT(texts.size(), 1000u);
    const ShippedLayouts layouts;
    for (const KeyboardLayout* layout : {&layouts.Spain(), &layouts.LatinAmerica()}) {
        std::string unguided, untyped;
        for (const char c : texts) {
            const auto ch = static_cast<unsigned char>(c);
            if (ch == '\r' || ch == '\n') continue;
            if (layout->KeysForChar(ch).empty() && unguided.find(c) == std::string::npos)
                unguided += c;
            if (TypedBy(*layout, layout->StrokesForChar(ch)) != cp1252::Decode(ch) &&
                untyped.find(c) == std::string::npos)
                untyped += c;
        }
        EXPECT_EQ(unguided, "") << layout->Name();
        EXPECT_EQ(untyped, "") << layout->Name();
    }
}

}  // namespace
