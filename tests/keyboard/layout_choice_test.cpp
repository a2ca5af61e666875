/*
 * Checks the decisions that lead from the desktop's keyboard settings to the layout the program
 * draws. LayoutOfGroup picks the active layout and variant out of comma-separated lists,
 * ChooseLayout weighs that against the learner's choice, and the value functions turn the choice
 * into text and back. The tests call these functions directly and need neither a display nor a
 * desktop.
 */
#include "layout_choice.h"

#include <gtest/gtest.h>

namespace {

// One row of the decision table. The name goes into the test's name, so it has to be a valid
// identifier part and unique.
struct ChoiceCase {
    const char* name;
    // Empty when the desktop does not say which layout it has. That is different from naming a
    // layout that is not shipped.
    std::optional<SystemLayout> system;
    KeyboardChoice choice;
    // The layout to draw, and whether the learner is to be told that the desktop's own is unknown.
    LayoutDecision want;
};

const SystemLayout kEs{"es", ""};
const SystemLayout kLatam{"latam", ""};
const SystemLayout kUs{"us", ""};

class LayoutChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The two results are decided separately. With "us" on the desktop and Latin America chosen, the
// choice still gives "latam", yet the flag is true. With no desktop layout at all, the flag stays
// false.
TEST_P(LayoutChoiceTest, PicksTheShippedLayoutAndSaysWhenTheDesktopsIsUnknown) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(ChooseLayout(c.system, c.choice), c.want);
}

// A variant counts as unknown when it moves the letters, as "dvorak" does, while "nodeadkeys" and
// "cat" keep the layout of their base name.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutChoiceTest,
    testing::Values(
        ChoiceCase{"SystemFollowsSpain", kEs, KeyboardChoice::System, {"es", false}},
        ChoiceCase{"SystemFollowsLatinAmerica", kLatam, KeyboardChoice::System, {"latam", false}},
        ChoiceCase{"SystemWithUnknownDesktopFallsBackToSpainAndTells",
                   kUs,
                   KeyboardChoice::System,
                   {"es", true}},
        ChoiceCase{"SystemWithoutDesktopLayoutIsSpainSilently",
                   std::nullopt,
                   KeyboardChoice::System,
                   {"es", false}},
        ChoiceCase{"SpainChosenBeatsLatamDesktop", kLatam, KeyboardChoice::Spain, {"es", false}},
        ChoiceCase{
            "LatamChosenBeatsSpanishDesktop", kEs, KeyboardChoice::LatinAmerica, {"latam", false}},
        ChoiceCase{"LatamChosenOnUnknownDesktopIsKeptAndTells",
                   kUs,
                   KeyboardChoice::LatinAmerica,
                   {"latam", true}},
        ChoiceCase{"LatamChosenWithoutDesktopLayout",
                   std::nullopt,
                   KeyboardChoice::LatinAmerica,
                   {"latam", false}},
        ChoiceCase{"DeadKeyVariantKeepsItsLayout",
                   SystemLayout{"latam", "nodeadkeys"},
                   KeyboardChoice::System,
                   {"latam", false}},
        ChoiceCase{"CatalanKeepsSpainsPlaces",
                   SystemLayout{"es", "cat"},
                   KeyboardChoice::System,
                   {"es", false}},
        ChoiceCase{"DvorakMovesTheLettersSoIsUnknown",
                   SystemLayout{"latam", "dvorak"},
                   KeyboardChoice::System,
                   {"es", true}},
        ChoiceCase{"NameIsNotMatchedByPrefix",
                   SystemLayout{"esp", ""},
                   KeyboardChoice::System,
                   {"es", true}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

// The group is an index from 0 into both lists, and the variant list may be shorter. In
// "us,latam,es" with "intl", group 2 picks "es" and finds no third variant, so the variant is
// empty.
TEST(LayoutOfGroupTest, TheActiveGroupPicksItsLayoutAndVariantFromTheRulesNames) {
    EXPECT_EQ(LayoutOfGroup("es,latam", "", 0), (SystemLayout{"es", ""}));
    EXPECT_EQ(LayoutOfGroup("es,latam", ",nodeadkeys", 1), (SystemLayout{"latam", "nodeadkeys"}));
    EXPECT_EQ(LayoutOfGroup("us,latam,es", "intl", 2), (SystemLayout{"es", ""}));
    EXPECT_EQ(LayoutOfGroup("latam", "", 0), (SystemLayout{"latam", ""}));
    // A group past the list, a negative one or an empty name tells nothing.
    EXPECT_EQ(LayoutOfGroup("es", "", 1), std::nullopt);
    EXPECT_EQ(LayoutOfGroup("es,latam", "", -1), std::nullopt);
    EXPECT_EQ(LayoutOfGroup("", "", 0), std::nullopt);
}

// The text must match exactly, case included, so "LATAM" reads as the System choice. A new choice
// has to be added to the loop to be covered.
TEST(KeyboardChoiceValueTest, ReadsBackWhatItWritesAndAnythingElseIsTheDefault) {
    for (KeyboardChoice choice :
         {KeyboardChoice::System, KeyboardChoice::Spain, KeyboardChoice::LatinAmerica})
        EXPECT_EQ(KeyboardChoiceFromValue(KeyboardChoiceValue(choice)), choice);
    EXPECT_EQ(KeyboardChoiceValue(KeyboardChoice::System), "sistema");
    EXPECT_EQ(KeyboardChoiceFromValue(""), KeyboardChoice::System);
    EXPECT_EQ(KeyboardChoiceFromValue("LATAM"), KeyboardChoice::System);
    EXPECT_EQ(KeyboardChoiceFromValue("us"), KeyboardChoice::System);
}

}  // namespace
