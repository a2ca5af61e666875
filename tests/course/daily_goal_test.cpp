/*
 * Feeds made-up practice sittings to SummarizeDailyGoal with a fixed today, so the results don't
 * depend on the real date. Minutes builds the sittings, and the tests then check the streak, the
 * strip of days and the wording of the streak.
 */
#include "daily_goal.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

constexpr year_month_day kToday{year(2027), January, day(10)};

// The second field of a sitting is in seconds, so half a day's minutes is minutes * 30: 15 minutes
// become two sittings of 450 seconds, 900 in all. A summary that looked at one sitting alone would
// miss the goal.
std::vector<PracticeTime> Minutes(std::initializer_list<std::pair<const char*, int>> days) {
    std::vector<PracticeTime> practice;
    for (const auto& [date, minutes] : days) {
        // Two sittings a day, to show that a day's lessons add up.
        practice.push_back({std::string(date) + "T09:00:00", minutes * 30});
        practice.push_back({std::string(date) + "T18:00:00", minutes * 30});
    }
    return practice;
}

TEST(DailyGoal, TheStreakCountsDaysInARowThatMetTheGoal) {
    // The goal is 15 minutes, and exactly 15 meets it while 14 does not. An unmet today doesn't
    // end the streak, since the day isn't over: 20, 15 and then 5 today still count 2.
    const struct {
        const char* name;
        std::vector<PracticeTime> practice;
        int streak;
    } cases[] = {
        {"no practice", {}, 0},
        {"today only", Minutes({{"2027-01-10", 15}}), 1},
        {"three days up to today",
         Minutes({{"2027-01-08", 20}, {"2027-01-09", 15}, {"2027-01-10", 30}}), 3},
        {"up to yesterday, today not met yet",
         Minutes({{"2027-01-08", 20}, {"2027-01-09", 15}, {"2027-01-10", 5}}), 2},
        {"a day short of the goal breaks it",
         Minutes({{"2027-01-07", 20}, {"2027-01-08", 14}, {"2027-01-09", 15}}), 1},
        {"a gap breaks it", Minutes({{"2027-01-06", 20}, {"2027-01-07", 20}, {"2027-01-09", 15}}),
         1},
        {"across a month's end",
         Minutes({{"2026-12-31", 15},
                  {"2027-01-01", 15},
                  {"2027-01-02", 15},
                  {"2027-01-03", 15},
                  {"2027-01-04", 15},
                  {"2027-01-05", 15},
                  {"2027-01-06", 15},
                  {"2027-01-07", 15},
                  {"2027-01-08", 15},
                  {"2027-01-09", 15}}),
         10},
        {"a damaged date is no day", {{"2027-13-40T09:00:00", 3600}, {"ayer", 3600}}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummarizeDailyGoal(c.practice, kToday, 15, 4).streak, c.streak) << c.name;
}

TEST(DailyGoal, TheStripShowsTheLastWeeksEndingToday) {
    // Two weeks make 14 days, oldest first: index 0 is 28 December, index 7 is 4 January and index
    // 13 is today. The sitting of 1 December lies before the strip.
    const DailyGoal goal = SummarizeDailyGoal(
        Minutes({{"2027-01-10", 20}, {"2027-01-04", 10}, {"2026-12-01", 60}}), kToday, 15, 2);
    ASSERT_EQ(goal.days.size(), 14u);
    EXPECT_EQ(goal.days.front().day, year_month_day(year(2026), December, day(28)));
    EXPECT_EQ(goal.days.back().day, kToday);
    EXPECT_TRUE(goal.days.back().met);
    EXPECT_EQ(goal.days.back().minutes, 20);
    EXPECT_FALSE(goal.days[7].met) << "ten minutes of fifteen";
    EXPECT_EQ(goal.days[7].minutes, 10);
}

TEST(DailyGoal, TheStreakIsSaidInWords) {
    // One day takes the singular, and zero has a word of its own instead of a number.
    EXPECT_EQ(StreakText(0), "Racha: ninguna");
    EXPECT_EQ(StreakText(1), "Racha: 1 día");
    EXPECT_EQ(StreakText(12), "Racha: 12 días");
}

}  // namespace
