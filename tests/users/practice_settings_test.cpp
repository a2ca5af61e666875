/*
 * Checks that practice settings are read once per learner, written when a change is announced, and
 * handed from the session to the first user who has none. A fake store in memory stands behind the
 * load and save callbacks, so the tests can count the traffic.
 */
#include "practice_settings.h"

#include <gtest/gtest.h>

namespace {

// A store of kept practice that counts its reads and writes.
struct FakeStore {
    std::map<std::string, LearnerPractice> kept;
    int loads = 0;
    std::vector<std::string> saved;

    // The callbacks hold a pointer to this store, so it must outlive the settings and stay where
    // it is.
    PracticeSettings Settings() {
        return PracticeSettings(
            [this](const std::string& user) -> std::optional<LearnerPractice> {
                // Counted before the lookup, so a learner with nothing kept counts as a read too.
                ++loads;
                const auto it = kept.find(user);
                if (it == kept.end()) return std::nullopt;
                return it->second;
            },
            [this](const std::string& user, const LearnerPractice& practice) {
                kept[user] = practice;
                saved.push_back(user);
            });
    }
};

TEST(PracticeSettingsTest, EachLearnerIsReadOnceAndWrittenOnEveryChange) {
    FakeStore store;
    store.kept["Ana"].dailyMinutes = 30;
    store.kept["Luis"].targets.ppm = 999;  // damaged
    PracticeSettings settings = store.Settings();
    EXPECT_EQ(settings.Of("Ana").dailyMinutes, 30);
    EXPECT_EQ(settings.Of("Ana").dailyMinutes, 30);
    EXPECT_EQ(store.loads, 1);
    // The damaged 999 is replaced on reading and comes out as 35.
    EXPECT_EQ(settings.Of("Luis").targets.ppm, 35);
    EXPECT_EQ(settings.Of("Eva"), LearnerPractice()) << "nothing kept: the defaults";

    // Of gives a reference to the held settings, so the edit is made in place and Changed then
    // writes the whole practice, the 30 minutes included.
    settings.Of("Ana").targets.ppm = 40;
    settings.Changed("Ana");
    EXPECT_EQ(store.saved, std::vector<std::string>{"Ana"});
    EXPECT_EQ(store.kept["Ana"].targets.ppm, 40);
    EXPECT_EQ(store.kept["Ana"].dailyMinutes, 30);
}

TEST(PracticeSettingsTest, TheSessionsPracticeGoesToTheFirstUserWhoHasNoneKept) {
    FakeStore store;
    store.kept["Ana"].dailyMinutes = 30;
    PracticeSettings settings = store.Settings();
    settings.Of("").dailyMinutes = 45;
    settings.Changed("");
    EXPECT_TRUE(store.saved.empty()) << "the session's is not written before a user is chosen";
    EXPECT_EQ(store.loads, 0);

    settings.UserChosen("Ana");
    EXPECT_EQ(settings.Of("Ana").dailyMinutes, 30) << "Ana keeps her own";
    // Ana didn't use up the session's 45 minutes, so Eva gets them, and they are saved without a
    // call to Changed.
    settings.UserChosen("Eva");
    EXPECT_EQ(settings.Of("Eva").dailyMinutes, 45);
    EXPECT_EQ(store.kept["Eva"].dailyMinutes, 45);
    settings.UserChosen("Luis");
    EXPECT_EQ(settings.Of("Luis").dailyMinutes, 15) << "handed over once";
}

}  // namespace
