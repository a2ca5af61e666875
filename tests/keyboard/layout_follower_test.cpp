/*
 * Follows the layout to draw as the desktop and the learner change their minds, and checks which
 * of those steps are reported. Each test feeds a sequence of calls to one follower and compares
 * the accumulated callbacks, so the order of the calls matters.
 */
#include "layout_follower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The callbacks hold a pointer to this object, so it must stay where it was built and not be
// copied or moved. The lists are declared before the follower, so they exist before it and outlive
// it.
struct Recorder {
    std::vector<std::string> changes;
    std::vector<std::string> told;
    LayoutFollower follower{[this](std::string_view layout) { changes.emplace_back(layout); },
                            [this](const SystemLayout& system, std::string_view drawn) {
                                told.push_back(system.layout + " -> " + std::string(drawn));
                            }};
};

TEST(LayoutFollowerTest, FollowsTheDesktopUnlessTheLearnerChoseAndSaysOnlyRealChanges) {
    Recorder r;
    EXPECT_EQ(r.follower.Active(), "es");
    r.follower.SetSystemLayout(SystemLayout{"es", ""});
    EXPECT_TRUE(r.changes.empty());  // Spain's was drawn already
    // The second call changes just the variant. The layout drawn stays "latam", so one change is
    // recorded for both.
    r.follower.SetSystemLayout(SystemLayout{"latam", ""});
    r.follower.SetSystemLayout(SystemLayout{"latam", "deadtilde"});
    EXPECT_EQ(r.changes, (std::vector<std::string>{"latam"}));

    // The choice switches to "es" at once, and the desktop's next two moves change nothing.
    r.follower.SetChoice(KeyboardChoice::Spain);
    r.follower.SetSystemLayout(SystemLayout{"es", ""});
    r.follower.SetSystemLayout(SystemLayout{"latam", ""});
    EXPECT_EQ(r.changes, (std::vector<std::string>{"latam", "es"}));

    // The follower has kept the desktop's last word, so going back to System brings "latam" before
    // any new report arrives.
    r.follower.SetChoice(KeyboardChoice::System);
    r.follower.SetSystemLayout(std::nullopt);  // the desktop stopped saying: Spain's again
    EXPECT_EQ(r.changes, (std::vector<std::string>{"latam", "es", "latam", "es"}));
    EXPECT_TRUE(r.told.empty());
}

TEST(LayoutFollowerTest, UnknownDesktopLayoutIsToldOnceASessionAndTheChoiceHolds) {
    Recorder r;
    r.follower.SetChoice(KeyboardChoice::LatinAmerica);
    r.follower.SetSystemLayout(SystemLayout{"us", ""});
    EXPECT_EQ(r.follower.Active(), "latam");
    EXPECT_EQ(r.told, (std::vector<std::string>{"us -> latam"}));

    // A known layout in between does not rearm the message, and neither does a different unknown
    // one such as "fr".
    r.follower.SetSystemLayout(SystemLayout{"latam", ""});
    r.follower.SetSystemLayout(SystemLayout{"us", ""});
    r.follower.SetChoice(KeyboardChoice::System);
    r.follower.SetSystemLayout(SystemLayout{"fr", ""});
    EXPECT_EQ(r.told.size(), 1u);
    EXPECT_EQ(r.follower.Active(), "es");
    EXPECT_EQ(r.changes, (std::vector<std::string>{"latam", "es"}));
}

}  // namespace
