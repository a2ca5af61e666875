/*
 * Works out percentages, speed, grade and the finished texts of the results panel from the
 * counters of the lesson state. ComputeFigures feeds errors and speed into ComputeGrade, and the
 * grade picks the face. It is all integer arithmetic that drops fractions, and nothing is stored.
 */
#include "statistics.h"

#include <algorithm>
#include <string>

#include "lesson_state.h"

int ErrorPercent(int hits, int errors) {
    if (hits + errors == 0) return 0;
    return static_cast<int>(static_cast<int64_t>(errors) * 100 / (hits + errors));
}

int HitPercent(int hits, int errors) {
    if (hits + errors == 0) return 0;
    // Taken as the remainder so the two percentages add up to 100: 2 hits and 1 error give 33 and
    // 67, where dividing would give 66.
    return 100 - ErrorPercent(hits, errors);
}

int KeystrokesPerMinute(int hits, int seconds) {
    if (seconds == 0) return 0;
    return static_cast<int>(static_cast<int64_t>(hits) * 60 / seconds);
}

int SpeedScore(int p) {
    if (p <= 40) return 0;
    // Two slopes that meet at 50 points: 60 a minute gives 25, 140 gives 75.
    if (p <= 80) return (p - 40) * 50 / 40;
    if (p <= 200) return (p - 80) * 50 / 120 + 50;
    return 100;
}

int AccuracyScore(int e) {
    if (e <= 1) return 100;
    // 4 percent of errors gives 100 - 150 / 7 = 79; 14 percent, on the gentler slope below, gives
    // 25.
    if (e <= 8) return 100 - (e - 1) * 50 / 7;
    if (e <= 20) return 50 - (e - 8) * 50 / 12;
    return 0;
}

int ComputeGrade(int errorPercent, int keystrokesPerMinute) {
    // Accuracy weighs 7 parts and speed 3: scores of 79 and 75 give (553 + 225) / 10 = 77.
    return (AccuracyScore(errorPercent) * 7 + SpeedScore(keystrokesPerMinute) * 3) / 10;
}

Face FaceForGrade(int grade) {
    if (grade <= 40) return Face::Triste;
    if (grade <= 65) return Face::Normal;
    return Face::Sonrie;
}

Figures ComputeFigures(const LessonState& s) {
    Figures f;
    if (s.NLinea == 0) {
        f.tiempo = "Tiempo: 0m. 0sg.";
        f.ppm = "PPM: 0";
        f.errores = "Nº de errores: 0 (0%)";
        f.aciertos = "Nº de aciertos: 0 (0%)";
        f.nota = "Nota 0 (sobre 100)";
        f.linea = "Línea nº0 de 0";
        return f;
    }
    using std::to_string;
    const int e = ErrorPercent(s.NAciertos, s.NErrores);
    const int p = KeystrokesPerMinute(s.NAciertos, s.NSegundos);
    const int g = ComputeGrade(e, p);
    f.tiempo =
        "Tiempo: " + to_string(s.NSegundos / 60) + " m. " + to_string(s.NSegundos % 60) + " sg.";
    f.ppm = "PPM: " + to_string(p);
    f.errores = "Nº de errores: " + to_string(s.NErrores) + " (" + to_string(e) + "%)";
    f.aciertos = "Nº de aciertos: " + to_string(s.NAciertos) + " (" +
                 to_string(HitPercent(s.NAciertos, s.NErrores)) + "%)";
    // With no key judged the formula already yields 70, for full accuracy and no speed, so the
    // text leaves the number out.
    f.nota = s.NAciertos + s.NErrores > 0 ? "Nota: " + to_string(g) + " (sobre 100)" : "Nota: ";
    f.face = FaceForGrade(g);
    f.linea = "Línea nº " + to_string(s.NLinea) + " de " + to_string(s.LineCount());
    f.grade = g;
    if (s.LineCount() > 0) f.totalBarWidth = kProgressFrameWidth * s.NLinea / s.LineCount();
    if (!s.CurrentLine.empty())
        f.lineBarWidth = std::min(kProgressFrameWidth, kProgressFrameWidth * s.PosEnLinea /
                                                           static_cast<int>(s.CurrentLine.size()));
    return f;
}
