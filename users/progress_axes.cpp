/*
 * Turns lesson dates into places from 0 to 1 with labels, and picks round tops for value scales.
 * WallSeconds reads the date text into seconds and CivilFromSeconds turns seconds back into
 * calendar fields, with no time zone applied in either direction. LessonTimeAxis spaces lessons
 * evenly when they share a day and by elapsed time otherwise; ScaleTop works on its own.
 */
#include "progress_axes.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Civil {
    int64_t year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Characters that are not digits are skipped and a short text just ends early, so a damaged date
// still gives a number, 0 at the least, and no error.
int64_t Digits(const std::string& text, std::size_t from, std::size_t count) {
    int64_t value = 0;
    for (std::size_t i = from; i < from + count && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i] - '0');
    return value;
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March so that the leap day falls at its end: 2026-02-10 is worked
    // out with y = 2025.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilFromSeconds(int64_t seconds) {
    // Rounds down, where plain division would round towards zero: -1 second gives day -1 with
    // inDay 86399, not day 0 with a negative time.
    const int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const int64_t inDay = seconds - days * 86400;
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = doy - (153 * mp + 2) / 5 + 1;
    c.month = mp < 10 ? mp + 3 : mp - 9;
    c.year = yoe + era * 400 + (c.month <= 2);
    c.hour = inDay / 3600;
    c.minute = inDay / 60 % 60;
    c.second = inDay % 60;
    return c;
}

// The wall-clock time of "2026-12-21T09:30:00" in seconds; the days of a month or the hours
// of a day past their end run on into the next, as a damaged date may have them.
int64_t WallSeconds(const std::string& date) {
    return DaysFromCivil(Digits(date, 0, 4), Digits(date, 5, 2), Digits(date, 8, 2)) * 86400 +
           Digits(date, 11, 2) * 3600 + Digits(date, 14, 2) * 60 + Digits(date, 17, 2);
}

std::string TwoDigits(int64_t value) {
    // Keeps the last two digits and never goes negative: 2026 gives "26".
    const int64_t v = (value % 100 + 100) % 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string DayMonth(const Civil& c) { return TwoDigits(c.day) + '/' + TwoDigits(c.month); }
std::string HourMinute(const Civil& c) { return TwoDigits(c.hour) + ':' + TwoDigits(c.minute); }

}  // namespace

TimeAxis LessonTimeAxis(const std::vector<LessonRecord>& lessons, int ticks) {
    TimeAxis axis;
    if (lessons.empty()) return axis;
    ticks = std::max(ticks, 1);
    const std::size_t n = lessons.size();
    const bool oneDay = std::all_of(lessons.begin(), lessons.end(), [&](const LessonRecord& r) {
        return r.date.compare(0, 10, lessons.front().date, 0, 10) == 0;
    });
    if (oneDay) {
        // Each lesson takes the middle of an equal slot: four lessons stand at 0.125, 0.375, 0.625
        // and 0.875.
        for (std::size_t i = 0; i < n; ++i)
            axis.at.push_back((static_cast<double>(i) + 0.5) / static_cast<double>(n));
        // The time of the lessons below their places, the day under the first.
        const std::size_t labels = std::min<std::size_t>(n, static_cast<std::size_t>(ticks) + 1);
        for (std::size_t k = 0; k < labels; ++k) {
            // Spreads the labels from the first lesson to the last: 10 lessons and 4 ticks give 5
            // labels, at lessons 0, 2, 4, 6 and 9. A single label is treated apart, as labels - 1
            // would divide by zero.
            const std::size_t i = labels == 1 ? 0 : k * (n - 1) / (labels - 1);
            const Civil c = CivilFromSeconds(WallSeconds(lessons[i].date));
            axis.labels.push_back(
                {axis.at[i], k == 0 ? DayMonth(c) + ' ' + HourMinute(c) : HourMinute(c)});
        }
        return axis;
    }
    int64_t first = INT64_MAX, last = INT64_MIN;
    std::vector<int64_t> seconds;
    seconds.reserve(n);
    for (const LessonRecord& r : lessons) {
        seconds.push_back(WallSeconds(r.date));
        first = std::min(first, seconds.back());
        last = std::max(last, seconds.back());
    }
    // A twentieth of the span at each end, so the first and last points stand inside the plot.
    const double margin = static_cast<double>(std::max<int64_t>(last - first, 1)) / 20;
    const double from = static_cast<double>(first) - margin;
    // Dates that differ as text can still mean the same second, as 2026-02-30 and 2026-03-02 do;
    // the margin then keeps span above zero for the division below.
    const double span = static_cast<double>(last - first) + 2 * margin;
    for (int64_t s : seconds) axis.at.push_back((static_cast<double>(s) - from) / span);
    // Under two days, several labels could fall on one date, so they show the time instead of the
    // year.
    const bool days = last - first >= 2 * 86400;
    for (int k = 0; k <= ticks; ++k) {
        const double at = static_cast<double>(k) / ticks;
        const Civil c = CivilFromSeconds(static_cast<int64_t>(from + span * at));
        axis.labels.push_back(
            {at, days ? DayMonth(c) + '/' + TwoDigits(c.year) : DayMonth(c) + ' ' + HourMinute(c)});
    }
    return axis;
}

int64_t ScaleTop(int64_t reach, int ticks) {
    ticks = std::max(ticks, 1);
    reach = std::max<int64_t>(reach, 10);
    // With 4 ticks the tops run 4, 8, 20, 40, 80, 200, 400: a reach of 230 gives 400, and the
    // least reach of 10 gives 20.
    for (int64_t magnitude = 1;; magnitude *= 10)
        for (int64_t factor : {1, 2, 5})
            if (factor * magnitude * ticks >= reach) return factor * magnitude * ticks;
}
