/*
 * Checks the arithmetic behind the lesson figures and the texts made from it. Hits, errors and
 * seconds give an error percentage and keystrokes per minute; these give the accuracy and speed
 * scores, then the grade and its face. ComputeFigures applies this to a LessonState, with a fixed
 * zero form until a line has started.
 */
#include "statistics.h"

#include <gtest/gtest.h>

#include "lesson_state.h"

// Percentages are cut, not rounded: 10 errors in 160 keys are 6.25, so 6, and 3 in 303 give 0.
// With no seconds the speed is 0 instead of a division by zero, and faultless typing still earns
// 70.
TEST(ComputeGrade, MatchesTheWorkedExamples) {
    struct Case {
        int hits, errors, seconds;
        int errorPercent, ppm, speed, accuracy, grade;
        Face face;
    } cases[] = {
        {60, 0, 60, 0, 60, 25, 100, 77, Face::Sonrie},
        {150, 10, 120, 6, 75, 43, 65, 58, Face::Normal},
        {100, 25, 60, 20, 100, 58, 0, 17, Face::Triste},
        {80, 1, 60, 1, 80, 50, 100, 85, Face::Sonrie},
        {300, 3, 60, 0, 300, 100, 100, 100, Face::Sonrie},
        {5, 0, 0, 0, 0, 0, 100, 70, Face::Sonrie},  // keys before the first clock tick
    };
    for (const Case& c : cases) {
        const int e = ErrorPercent(c.hits, c.errors);
        const int p = KeystrokesPerMinute(c.hits, c.seconds);
        EXPECT_EQ(e, c.errorPercent) << c.hits;
        EXPECT_EQ(p, c.ppm) << c.hits;
        EXPECT_EQ(SpeedScore(p), c.speed) << c.hits;
        EXPECT_EQ(AccuracyScore(e), c.accuracy) << c.hits;
        EXPECT_EQ(ComputeGrade(e, p), c.grade) << c.hits;
        EXPECT_EQ(FaceForGrade(ComputeGrade(e, p)), c.face) << c.hits;
    }
}

TEST(ComputeGrade, BandEdges) {
    EXPECT_EQ(SpeedScore(40), 0);
    EXPECT_EQ(SpeedScore(41), 1);
    EXPECT_EQ(SpeedScore(200), 100);
    EXPECT_EQ(SpeedScore(201), 100);
    EXPECT_EQ(AccuracyScore(8), 50);
    EXPECT_EQ(AccuracyScore(21), 0);
    EXPECT_EQ(FaceForGrade(40), Face::Triste);
    EXPECT_EQ(FaceForGrade(41), Face::Normal);
    EXPECT_EQ(FaceForGrade(65), Face::Normal);
    EXPECT_EQ(FaceForGrade(66), Face::Sonrie);
    EXPECT_EQ(HitPercent(0, 0), 0);
    // One error in three keys is cut to 33, and the hits take the remainder, 67, where cutting
    // 66.6 would give 66.
    EXPECT_EQ(HitPercent(2, 1), 67);  // with ErrorPercent 33 they add up to 100
}

TEST(ComputeFigures, ZeroTextsWhileNoLineStarted) {
    LessonState s;
    s.NAciertos = 5;  // ignored: the zero form is fixed
    Figures f = ComputeFigures(s);
    EXPECT_EQ(f.tiempo, "Tiempo: 0m. 0sg.");
    EXPECT_EQ(f.ppm, "PPM: 0");
    EXPECT_EQ(f.errores, "Nº de errores: 0 (0%)");
    EXPECT_EQ(f.aciertos, "Nº de aciertos: 0 (0%)");
    EXPECT_EQ(f.nota, "Nota 0 (sobre 100)");
    EXPECT_EQ(f.linea, "Línea nº0 de 0");
    EXPECT_EQ(f.total, "Total:");
    EXPECT_EQ(f.lineaBar, "Línea:");
    EXPECT_EQ(f.totalBarWidth, 0);
    EXPECT_EQ(f.lineBarWidth, 0);
    // Face and grade are absent here, which is not the same as a grade of 0.
    EXPECT_FALSE(f.face);
    EXPECT_FALSE(f.grade);
}

TEST(ComputeFigures, RunningTexts) {
    LessonState s;
    s.LessonLines = {"uno", "dos", "tres", "cuatro"};
    s.CurrentLine = "cuatro";
    s.NLinea = 2;
    s.PosEnLinea = 3;
    s.NAciertos = 150;
    s.NErrores = 10;
    s.NSegundos = 125;
    Figures f = ComputeFigures(s);
    EXPECT_EQ(f.tiempo, "Tiempo: 2 m. 5 sg.");
    EXPECT_EQ(f.ppm, "PPM: 72");
    EXPECT_EQ(f.errores, "Nº de errores: 10 (6%)");
    EXPECT_EQ(f.aciertos, "Nº de aciertos: 150 (94%)");
    EXPECT_EQ(f.nota, "Nota: 57 (sobre 100)");
    EXPECT_EQ(f.linea, "Línea nº 2 de 4");
    EXPECT_EQ(f.totalBarWidth, 52);
    EXPECT_EQ(f.lineBarWidth, 52);
    EXPECT_EQ(f.face, Face::Normal);
    EXPECT_EQ(f.grade, 57);
}

TEST(ComputeFigures, NothingTypedYetShowsABareNotaAndTheSmilingFace) {
    LessonState s;
    s.LessonLines = {"uno"};
    s.CurrentLine = "uno";
    s.NLinea = 1;
    s.PosEnLinea = 1;
    Figures f = ComputeFigures(s);
    // The grade is already 70, from full accuracy and no speed, but the text withholds the number
    // until a key counts.
    EXPECT_EQ(f.nota, "Nota: ");
    EXPECT_EQ(f.face, Face::Sonrie);
    EXPECT_EQ(f.grade, 70);
}
