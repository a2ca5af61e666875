/*
 * Feeds the progress window a fixed set of lessons and checks the daily goal: which days count as
 * met, the streak text, the shades painted on the strip and the signal for changed minutes. The
 * first checks use a goal of 15 minutes; later ones change it and expect days and streak to be
 * worked out again from the same lessons.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "daily_goal_strip.h"
#include "fonts.h"
#include "tfmiprogreso.h"

namespace {

LessonRecord Practised(const char* date, int minutes) {
    LessonRecord r;
    r.date = date;
    r.seconds = minutes * 60;
    r.fileName = "Lecci\xF3n 1";
    return r;
}

int Lightness(const QImage& image, const QRect& box) {
    // Three pixels in from the corner, to sample the fill and not the edge.
    return image.pixelColor(box.left() + 3, box.top() + 3).lightness();
}

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallDesignFonts(); }

    // Today two lessons that add up to the goal, yesterday one long one, the day before too
    // little, and a long one before that: a streak of two.
    void theDailyGoalMarksTheDaysMetAndTheStreakFollowsTheMinutesChosen() {
        TFMiProgreso window;
        // A fixed date keeps the result independent of the day the test runs.
        window.SetToday(QDate(2027, 1, 10));
        window.SetDailyMinutes(15);
        window.ShowLessons(
            {Practised("2027-01-07T10:00:00", 30), Practised("2027-01-08T10:00:00", 5),
             Practised("2027-01-09T21:00:00", 20), Practised("2027-01-10T09:00:00", 10),
             Practised("2027-01-10T18:00:00", 6)},
            QStringLiteral("Ana"));
        // The last of the 42 entries is today, so 41 is 10 January with 10 + 6 = 16 minutes, 39 is
        // the 8th with 5, and 0 has no lessons.
        const std::vector<DailyGoalDay>& days = window.GoalStrip().Days();
        QCOMPARE(days.size(), 42u);
        QCOMPARE(window.StreakLabel().text(), QStringLiteral("Racha: 2 días"));
        QVERIFY(days[41].met);
        QCOMPARE(days[41].minutes, 16);
        QVERIFY(days[40].met);
        QVERIFY(!days[39].met);
        QVERIFY(days[38].met);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage strip = window.GoalStrip().grab().toImage();
        const int met = Lightness(strip, window.GoalStrip().DayRect(40));
        const int some = Lightness(strip, window.GoalStrip().DayRect(39));
        const int none = Lightness(strip, window.GoalStrip().DayRect(0));
        // A met day must be clearly darker, by more than 40, than one with too little practice,
        // which in turn is darker than an empty one.
        QVERIFY2(met + 40 < some && some < none,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(met).arg(some).arg(none)));

        QSignalSpy changed(&window, &TFMiProgreso::DailyMinutesChanged);
        // At 18 today's 16 minutes fall short, but yesterday's 20 still count; at 25 neither day
        // is enough.
        window.DailyMinutes().setValue(18);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 18);
        QVERIFY(!window.GoalStrip().Days()[41].met);
        // Today is not over: yesterday still counts.
        QCOMPARE(window.StreakLabel().text(), QStringLiteral("Racha: 1 día"));
        window.DailyMinutes().setValue(25);
        QCOMPARE(window.StreakLabel().text(), QStringLiteral("Racha: ninguna"));
        window.SetDailyMinutes(5);
        // The program setting the learner's minutes tells nobody.
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_MAIN(ProgressWindowTest)

#include "progress_window_test.moc"
