/*
 * Checks how text with colour and style tags becomes a flat list of items, how red runs gain an
 * underline, and how colour names become values. Expected lists are put together with three small
 * builders and compared item by item, so the order and splitting of runs matter as well as their
 * text. The underline tests feed the parser's result into the second step, so they depend on the
 * parsing that the first table pins down.
 */
#include "colored_markup.h"

#include <gtest/gtest.h>

namespace {

using K = MarkupItem::Kind;

// The builders fill only the field their kind uses and leave the others empty. Equality covers
// whole items, so a parser that left stray text in a tag item would fail.
MarkupItem Run(std::string text) { return {K::Run, std::move(text), {}}; }
MarkupItem Tag(K kind) { return {kind, {}, {}}; }
MarkupItem Colour(uint8_t r, uint8_t g, uint8_t b) {
    return {K::Colour, {}, MarkupColour::Rgb(r, g, b)};
}

struct MarkupCase {
    const char* name;
    const char* text;
    std::vector<MarkupItem> items;
};

// One parameter is one row of the table below, and the row's name becomes the test's name, which
// therefore has to be unique and made of letters, digits and underscores.
class ColoredMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColoredMarkupTest, ReadsRunsAndTags) {
    EXPECT_EQ(ParseColoredMarkup(GetParam().text), GetParam().items);
}

// In hexadecimal colours the lowest byte is red: $0000FF gives (255, 0, 0) and $FF0000 gives (0,
// 0, 255). A tag that names no colour vanishes without leaving an item, yet it still ends the run
// before it, as "a<>b" gives two runs. An escaped "<" is a run of its own for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Table, ColoredMarkupTest,
    ::testing::Values(
        MarkupCase{"escaped_less_than_draws_itself", "a<<>b", {Run("a"), Run("<"), Run("b")}},
        MarkupCase{"tag_letters_ignore_case",
                   "<b>x</B>y",
                   {Tag(K::BoldOn), Run("x"), Tag(K::BoldOff), Run("y")}},
        MarkupCase{"colour_name_in_capitals", "<C:RED>x", {Colour(255, 0, 0), Run("x")}},
        MarkupCase{"colour_name_in_small_letters", "<c:red>x", {Colour(255, 0, 0), Run("x")}},
        MarkupCase{"decimal_colour_changes_nothing", "<C:255>x", {Run("x")}},
        MarkupCase{"blank_before_the_name_changes_nothing", "<C: red>x", {Run("x")}},
        MarkupCase{"misspelt_name_changes_nothing", "<C:rojo>x", {Run("x")}},
        MarkupCase{
            "unterminated_tag_swallows_the_rest", "ab<C:red", {Run("ab"), Colour(255, 0, 0)}},
        MarkupCase{"unterminated_unknown_tag_draws_nothing", "ab<x y z", {Run("ab")}},
        MarkupCase{"greater_than_outside_a_tag_is_a_character", "a>b", {Run("a>b")}},
        MarkupCase{
            "unknown_and_empty_tags_draw_nothing", "a<>b<Q>c<BB>", {Run("a"), Run("b"), Run("c")}},
        MarkupCase{"line_break_and_styles",
                   "<i>a</><u>b</u></I>",
                   {Tag(K::ItalicOn), Run("a"), Tag(K::LineBreak), Tag(K::UnderlineOn), Run("b"),
                    Tag(K::UnderlineOff), Tag(K::ItalicOff)}},
        MarkupCase{"hex_lowest_byte_is_red",
                   "<C:$0000FF>r<C:$00ff00>g<C:$FF0000>b",
                   {Colour(255, 0, 0), Run("r"), Colour(0, 255, 0), Run("g"), Colour(0, 0, 255),
                    Run("b")}},
        MarkupCase{"hex_beyond_three_bytes_or_not_hex_changes_nothing",
                   "<C:$1000000><C:$><C:$12G>x",
                   {Run("x")}},
        MarkupCase{"engine_line_with_a_typed_less_than",
                   "a<<>b>&c<C:red><<><C:lime></>",
                   {Run("a"), Run("<"), Run("b>&c"), Colour(255, 0, 0), Run("<"), Colour(0, 255, 0),
                    Tag(K::LineBreak)}},
        MarkupCase{"windows_1252_letters_pass_through", "ñá\xBF", {Run("ñá\xBF")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnderlineWrongKeysTest, EveryRedRunIsUnderlinedAndTheMarkupsOwnUnderlineKept) {
    // The builder is written ::Run in this test because the test class inherits a private member
    // called Run from testing::Test, which would hide it.
    const MarkupItem red = Colour(255, 0, 0), lime = Colour(0, 255, 0);
    const MarkupItem on = Tag(K::UnderlineOn), off = Tag(K::UnderlineOff);
    // The underline opens right after the red and closes right before the next colour:
    // "<C:red>x<C:lime>" becomes red, on, x, off, lime. Where the text has already opened an
    // underline, nothing is added, since an extra "off" would end that underline too early.
    const struct {
        const char* name;
        const char* markup;
        std::vector<MarkupItem> items;
    } cases[] = {
        {"a wrong key between right ones",
         "a<C:red>x<C:lime>b</>",
         {::Run("a"), red, on, ::Run("x"), off, lime, ::Run("b"), Tag(K::LineBreak)}},
        {"two wrong keys in a row stay underlined",
         "<C:red>x<C:lime><C:red>y<C:lime>",
         {red, on, ::Run("x"), off, lime, red, on, ::Run("y"), off, lime}},
        {"a dead key and its letter, one wrong key",
         "<C:red>\xB4t<C:lime>",
         {red, on, ::Run("\xB4t"), off, lime}},
        {"no wrong key, nothing added", "abc</>", {::Run("abc"), Tag(K::LineBreak)}},
        {"an underline of the text's own outlasts the red",
         "<U>a<C:red>x<C:lime>b</U>c",
         {on, ::Run("a"), red, ::Run("x"), lime, ::Run("b"), off, ::Run("c")}},
        {"a red other than the engine's is a colour only",
         "<C:maroon>x",
         {Colour(128, 0, 0), ::Run("x")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnderlineWrongKeys(ParseColoredMarkup(c.markup)), c.items) << c.name;
}

TEST(ColourValueTest, NamesElementsAndNone) {
    // The rows mix upper and lower case, so they also fix that names match whatever their case. An
    // element keeps its name for the palette to resolve later, with its three colour bytes at
    // zero.
    struct Case {
        const char* value;
        MarkupColour expected;
    } cases[] = {
        {"Fuchsia", MarkupColour::Rgb(255, 0, 255)},
        {"SILVER", MarkupColour::Rgb(192, 192, 192)},
        {"navy", MarkupColour::Rgb(0, 0, 128)},
        {"BTNFACE", {MarkupColour::Kind::Element, 0, 0, 0, DesktopElement::BtnFace}},
        {"3DDkShadow", {MarkupColour::Kind::Element, 0, 0, 0, DesktopElement::DkShadow3D}},
        {"InfoBk", {MarkupColour::Kind::Element, 0, 0, 0, DesktopElement::InfoBk}},
        {"NONE", {MarkupColour::Kind::None}},
    };
    for (const Case& c : cases) {
        auto colour = ParseColourValue(c.value);
        // This must stop the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(colour) << c.value;
        EXPECT_EQ(*colour, c.expected) << c.value;
    }
    // Near misses give no value at all: the empty text, a prefixed name, a trailing blank, a "$"
    // without digits and a decimal number.
    for (const char* value : {"", "clRed", "Red ", "$", "255"})
        EXPECT_FALSE(ParseColourValue(value)) << value;
}

}  // namespace
