/*
 * Pins down the numbers behind a chart's axes: where each lesson falls on a time axis from 0 to 1,
 * which labels go with it, and how high the value scale reaches. LessonsOn turns bare dates into
 * lessons for LessonTimeAxis, and Texts reduces the labels to their wording for comparison.
 */
#include "progress_axes.h"

#include <gtest/gtest.h>

namespace {

std::vector<LessonRecord> LessonsOn(const std::vector<std::string>& dates) {
    std::vector<LessonRecord> lessons;
    for (const std::string& date : dates) {
        LessonRecord r;
        r.date = date;
        lessons.push_back(r);
    }
    return lessons;
}

std::vector<std::string> Texts(const TimeAxis& axis) {
    std::vector<std::string> texts;
    for (const TimeAxis::Label& label : axis.labels) texts.push_back(label.text);
    return texts;
}

TEST(ProgressAxesTest, TheTimeAxisSpansTheLessonsAndSpreadsOneDayByLessonNumber) {
    // Lessons of one day get equal slots and stand mid-slot: four give 1/8, 3/8, 5/8 and 7/8
    // whatever the hours between. Lessons on different days are placed by time, with a twentieth
    // of the span added at each end, so the first is at 0.05/1.1 = 1/22. For 30 days that margin
    // is 36 hours, which puts the first label on 30 October.
    const struct {
        const char* name;
        std::vector<std::string> dates;
        std::vector<double> at;
        std::vector<std::string> labels;  // the first and the last
    } cases[] = {
        {"one day, minutes and hours apart",
         {"2026-12-01T09:00:00", "2026-12-01T09:05:00", "2026-12-01T09:07:00",
          "2026-12-01T21:00:00"},
         {0.125, 0.375, 0.625, 0.875},
         {"01/12 09:00", "21:00"}},
        {"a single lesson", {"2026-12-01T10:00:00"}, {0.5}, {"01/12 10:00", "01/12 10:00"}},
        {"ten minutes apart across midnight",
         {"2026-12-01T23:55:00", "2026-12-02T00:05:00"},
         {1.0 / 22, 21.0 / 22},
         {"01/12 23:54", "02/12 00:05"}},
        {"a month, the middle lesson halfway",
         {"2026-11-01T10:00:00", "2026-11-16T10:00:00", "2026-12-01T10:00:00"},
         {1.0 / 22, 0.5, 21.0 / 22},
         {"30/10/26", "02/12/26"}},
        {"dates out of order, across a year's end",
         {"2027-01-04T08:00:00", "2026-12-25T08:00:00"},
         {21.0 / 22, 1.0 / 22},
         {"24/12/26", "04/01/27"}},
    };
    for (const auto& c : cases) {
        const TimeAxis axis = LessonTimeAxis(LessonsOn(c.dates), 4);
        ASSERT_EQ(axis.at.size(), c.at.size()) << c.name;
        for (std::size_t i = 0; i < c.at.size(); ++i)
            EXPECT_NEAR(axis.at[i], c.at[i], 1e-9) << c.name << " lesson " << i;
        const std::vector<std::string> labels = Texts(axis);
        ASSERT_FALSE(labels.empty()) << c.name;
        EXPECT_EQ(labels.front(), c.labels[0]) << c.name;
        EXPECT_EQ(labels.back(), c.labels[1]) << c.name;
        for (const TimeAxis::Label& label : axis.labels) {
            EXPECT_GE(label.at, 0) << c.name;
            EXPECT_LE(label.at, 1) << c.name;
        }
    }
    EXPECT_TRUE(LessonTimeAxis({}, 4).labels.empty());
}

// The labels of one day stand under lessons; no more of them than the ticks allow.
TEST(ProgressAxesTest, ALongDayIsLabelledAtEvenlySpacedLessons) {
    std::vector<std::string> dates;
    for (int minute = 0; minute < 50; ++minute)
        dates.push_back("2026-12-01T10:" + std::string(minute < 10 ? "0" : "") +
                        std::to_string(minute) + ":00");
    // Four ticks make five labels, at lessons 49 * i / 4 rounded down: 0, 12, 24, 36 and 49. Only
    // the first carries the date.
    const TimeAxis axis = LessonTimeAxis(LessonsOn(dates), 4);
    ASSERT_EQ(axis.labels.size(), 5u);
    EXPECT_EQ(Texts(axis),
              (std::vector<std::string>{"01/12 10:00", "10:12", "10:24", "10:36", "10:49"}));
    EXPECT_DOUBLE_EQ(axis.labels[4].at, axis.at[49]);
}

TEST(ProgressAxesTest, TheScaleTopIsOneTwoOrFiveTimesAPowerOfTenPerStep) {
    // Four steps must cover reach: for 801 a step of 200 stops at 800, so the step is 500 and the
    // top 2000. A reach of 0 still gets 20, and the last top does not fit a signed 32-bit number.
    const struct {
        int64_t reach, top;
    } cases[] = {{0, 20}, {10, 20}, {21, 40}, {165, 200}, {801, 2000}, {2362232011, 4000000000}};
    for (const auto& c : cases) EXPECT_EQ(ScaleTop(c.reach, 4), c.top) << c.reach;
}

}  // namespace
