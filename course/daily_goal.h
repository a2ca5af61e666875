#pragma once

#include <chrono>
#include <string>
#include <vector>

// "Objetivo diario": minutes of practice a day, the days it was met, and the streak of days in a
// row that met it.

struct PracticeTime {
    std::string date;  // ISO 8601, the day in its first ten characters
    int32_t seconds = 0;
};

struct DailyGoalDay {
    std::chrono::year_month_day day;
    int minutes = 0;
    bool met = false;
};

struct DailyGoal {
    std::vector<DailyGoalDay> days;  // the last weeks, oldest first, today last
    int streak = 0;  // days in a row up to today (or yesterday, while today is not met yet)
};

inline constexpr int kDefaultDailyMinutes = 15;

DailyGoal SummarizeDailyGoal(const std::vector<PracticeTime>& practice,
                             std::chrono::year_month_day today, int goalMinutes, int weeks);

// "Racha: 4 días", "Racha: 1 día", "Racha: ninguna".
std::string StreakText(int streak);
