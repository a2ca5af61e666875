/*
 * Sums practice seconds per calendar day and derives from the sums both the list of days and the
 * streak. The list covers a fixed number of weeks, while the streak walks back through the sums
 * and can reach further than the list.
 */
#include "daily_goal.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Characters after the tenth are ignored. Each number must fill its field, which refuses
// "2024-1x-05", and ok() refuses 30 February; the caller skips such entries.
std::optional<sys_days> DayOf(const std::string& date) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (date.size() < 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    const char* s = date.data();
    if (std::from_chars(s, s + 4, y).ptr != s + 4 ||
        std::from_chars(s + 5, s + 7, m).ptr != s + 7 ||
        std::from_chars(s + 8, s + 10, d).ptr != s + 10)
        return std::nullopt;
    const year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!day.ok()) return std::nullopt;
    return sys_days(day);
}

}  // namespace

DailyGoal SummarizeDailyGoal(const std::vector<PracticeTime>& practice, year_month_day today,
                             int goalMinutes, int weeks) {
    // With a goal of 0, days without practice would be listed as met.
    const int goalSeconds = std::max(1, goalMinutes) * 60;
    std::map<sys_days, int64_t> secondsByDay;
    for (const PracticeTime& p : practice)
        if (const auto day = DayOf(p.date)) secondsByDay[*day] += std::max(0, p.seconds);
    auto met = [&](sys_days day) {
        const auto it = secondsByDay.find(day);
        return it != secondsByDay.end() && it->second >= goalSeconds;
    };
    DailyGoal goal;
    const sys_days last = sys_days(today);
    // Two weeks run from 13 days back to 0: 14 entries, today last.
    for (int back = std::max(1, weeks) * 7 - 1; back >= 0; --back) {
        const sys_days day = last - days(back);
        const auto it = secondsByDay.find(day);
        const int64_t seconds = it == secondsByDay.end() ? 0 : it->second;
        goal.days.push_back({year_month_day(day),
                             static_cast<int>(std::min<int64_t>(seconds / 60, 24 * 60)),
                             seconds >= goalSeconds});
    }
    // Today still counts as kept while it is not over.
    sys_days day = met(last) ? last : last - days(1);
    // Stops at the first day without an entry, which met() reports as not met.
    while (met(day)) {
        ++goal.streak;
        day -= days(1);
    }
    return goal;
}

std::string StreakText(int streak) {
    if (streak <= 0) return "Racha: ninguna";
    return "Racha: " + std::to_string(streak) + (streak == 1 ? " día" : " días");
}
