/*
 * Puts together the Spanish report shown at the end of a lesson, as a caption and a list of lines,
 * and joins those lines into the text of a file. The texts stay in Windows-1252 throughout, so
 * names taken from QLocale are converted before they are joined.
 */
#include "lesson_report.h"

#include <QLocale>
#include <cstdio>

#include "cp1252.h"

// Each limit belongs to the lower sentence: 60 is still poor, 61 to 70 acceptable, 71 and above
// good.
std::string JudgementFor(int grade) {
    if (grade <= 60) return "Estos resultados no son buenos, deberías mejorarlos.";
    if (grade <= 70)
        return "Estos resultados son aceptables pero te aconsejo que los intentes mejorar.";
    return "Estos resultados son buenos, puedes seguir adelante.";
}

std::string ReportDate(const QDateTime& when) {
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    const QDate date = when.date();
    const QTime time = when.time();
    // Written by hand: the locale's own marker would give "p. m." on a Spanish system.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d %s", hour12, time.minute(),
                  time.hour() < 12 ? "AM" : "PM");
    return cp1252::FromQString(spanish.dayName(date.dayOfWeek(), QLocale::LongFormat)) + ", " +
           std::to_string(date.day()) + " de " +
           cp1252::FromQString(spanish.monthName(date.month(), QLocale::LongFormat)) + " de " +
           std::to_string(date.year()) + " a las " + clock;
}

LessonReport BuildLessonReport(const LessonReportInput& input, int grade, const QDateTime& when) {
    LessonReport report;
    report.caption = "Resultados para: " + input.archivo;
    // An empty text, such as usuario without a user, keeps its place as an empty line, so the
    // count and positions do not change.
    report.lines = {report.caption + " del curso Tecleon",
                    "Realizado el " + ReportDate(when),
                    "",
                    input.ppm,
                    input.tiempo,
                    input.errores,
                    input.aciertos,
                    input.nota,
                    input.usuario,
                    "",
                    JudgementFor(grade)};
    return report;
}

std::string ReportFileText(const LessonReport& report) {
    std::string text;
    for (const std::string& line : report.lines) text += line + "\r\n";
    return text;
}
