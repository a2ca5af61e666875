/*
 * Checks the lesson report as plain text, without a window. A fixed set of input strings goes
 * through BuildLessonReport with a chosen grade and time, and the resulting caption and lines are
 * compared with literal Spanish text. ReportFileText then turns the same report into the bytes
 * meant for disk, where line ends and the encoding of accents matter. One test swaps the process
 * locale for an English one while it runs, to show that the date stays Spanish.
 */
#include "lesson_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// An English desktop: the environment a session would start with, and Qt's own default.
class EnglishSystem {
  public:
    // Keeps the old value of each variable before overwriting it. nullopt marks a variable that
    // was not set at all, so the destructor can unset it again instead of leaving it as an empty
    // string.
    EnglishSystem() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, "en_GB.UTF-8", 1);
        }
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    ~EnglishSystem() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        QLocale::setDefault(QLocale::c());
    }

  private:
    static constexpr const char* kVariables[] = {"LANG", "LC_ALL", "LC_TIME"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The order of the strings follows the fields of LessonReportInput, since this is aggregate
// initialisation. The grade inside the "Nota" text is independent of the grade passed to
// BuildLessonReport, which alone picks the judgement.
LessonReportInput SampleInput() {
    return {"Lección 3 (Tec. Num)",
            "PPM: 123",
            "Tiempo: 2 m. 5 sg.",
            "Nº de errores: 3 (2%)",
            "Nº de aciertos: 150 (98%)",
            "Nota: 85 (sobre 100)",
            "Usuario: Ana"};
}

TEST(LessonReportTest, ElevenLinesAtNoon) {
    LessonReport report =
        BuildLessonReport(SampleInput(), 85, QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
    EXPECT_EQ(report.caption, "Resultados para: Lección 3 (Tec. Num)");
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "Resultados para: Lección 3 (Tec. Num) del curso Tecleon",
                                "Realizado el martes, 5 de marzo de 2024 a las 12:00 PM",
                                "",
                                "PPM: 123",
                                "Tiempo: 2 m. 5 sg.",
                                "Nº de errores: 3 (2%)",
                                "Nº de aciertos: 150 (98%)",
                                "Nota: 85 (sobre 100)",
                                "Usuario: Ana",
                                "",
                                "Estos resultados son buenos, puedes seguir adelante.",
                            }));
    // In the file ó is the single byte F3, not the two bytes it takes in UTF-8. The escape ends
    // before "n", which is not a hex digit.
    const std::string first =
        "Resultados para: Lecci\xF3n 3 (Tec. Num) del curso Tecleon\r\nRealizado";
    EXPECT_EQ(ReportFileText(report).substr(0, first.size()), first);
}

TEST(LessonReportTest, SpanishNamesAndATwelveHourClockOnAnEnglishSystem) {
    struct Case {
        QDateTime when;
        const char* expected;
    };
    // Hour 0 is written as 12 AM and hour 15 as 15 - 12 = 3 PM, padded to "03". The cases sit on
    // both sides of the changes at midnight and noon.
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "martes, 5 de marzo de 2024 a las 12:00 AM"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 59)), "martes, 5 de marzo de 2024 a las 12:59 AM"},
        {QDateTime(QDate(2024, 3, 5), QTime(11, 59)), "martes, 5 de marzo de 2024 a las 11:59 AM"},
        {QDateTime(QDate(2024, 3, 5), QTime(15, 7)), "martes, 5 de marzo de 2024 a las 03:07 PM"},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59)),
         "domingo, 31 de diciembre de 2023 a las 11:59 PM"},
        {QDateTime(QDate(2025, 8, 13), QTime(9, 5)),
         "miércoles, 13 de agosto de 2025 a las 09:05 AM"},
    };
    const EnglishSystem english;
    // Qt numbers days from Monday = 1, so 2 is Tuesday. Unless the default locale really is
    // English here, the Spanish names below would prove nothing.
    ASSERT_EQ(QLocale().dayName(2), QStringLiteral("Tuesday"));
    for (const Case& c : cases) EXPECT_EQ(ReportDate(c.when), c.expected);
    EXPECT_EQ(
        BuildLessonReport(SampleInput(), 85, QDateTime(QDate(2024, 3, 5), QTime(15, 7))).lines[1],
        "Realizado el martes, 5 de marzo de 2024 a las 03:07 PM");
}

TEST(LessonReportTest, JudgementBands) {
    const std::string bad = "Estos resultados no son buenos, deberías mejorarlos.";
    const std::string fair =
        "Estos resultados son aceptables pero te aconsejo que los intentes mejorar.";
    const std::string good = "Estos resultados son buenos, puedes seguir adelante.";
    // Both sides of each limit are tried: 60 is still bad and 61 fair, 70 still fair and 71 good.
    const std::pair<int, std::string> cases[] = {{0, bad},   {60, bad},  {61, fair},
                                                 {70, fair}, {71, good}, {100, good}};
    for (const auto& [grade, expected] : cases) {
        EXPECT_EQ(JudgementFor(grade), expected) << grade;
        EXPECT_EQ(BuildLessonReport(SampleInput(), grade, QDateTime::currentDateTime()).lines[10],
                  expected);
    }
}

// The name counts lines from one, so they are indexes 8 and 9. The report keeps its eleven lines,
// and the judgement stays at index 10.
TEST(LessonReportTest, WithoutAUserLinesNineAndTenAreEmpty) {
    LessonReportInput input = SampleInput();
    input.usuario.clear();
    LessonReport report = BuildLessonReport(input, 50, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    ASSERT_EQ(report.lines.size(), 11u);
    EXPECT_EQ(report.lines[8], "");
    EXPECT_EQ(report.lines[9], "");
    const std::string text = ReportFileText(report);
    // The first line break ends the grade line and the next two are the empty lines, giving three
    // in a row.
    EXPECT_NE(text.find("(sobre 100)\r\n\r\n\r\nEstos"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 11);
}

}  // namespace
