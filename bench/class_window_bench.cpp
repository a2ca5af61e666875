/*
 * Times how a teacher's view of a class is read and shown, against a server filled with invented
 * lessons. Every benchmark here first calls FullClass, which builds the class once per process by
 * sending generated records under one login per learner, so the cost of filling stays outside the
 * timed loops. The benchmarks then read it back through a ClassServer opened for the teacher's
 * login: one reads the data alone, one opens the whole window, and one moves between learners in a
 * window already filled.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <memory>

#include "class_database.h"
#include "class_reader.h"
#include "class_server.h"
#include "shipped_layouts.h"
#include "tfaulaprofesor.h"

namespace {

// The benchmark names spell out 30x200, so a change here calls for new names. kLearners is also
// the number of rows the last benchmark steps through.
constexpr int kLearners = 30, kLessonsEach = 200;

// Everything follows from learner and n, so each run stores the same class. Learner 3 with n 7
// gets an id ending in 0003-000000000007, which no other pair shares.
ClassRecord Lesson(int learner, int n) {
    ClassRecord r;
    r.id = QStringLiteral("00000000-0000-4000-%1-%2")
               .arg(learner, 4, 10, QLatin1Char('0'))
               .arg(n, 12, 10, QLatin1Char('0'))
               .toStdString();
    r.learnerId = QStringLiteral("aaaaaaaa-0000-4000-8000-%1")
                      .arg(learner, 12, 10, QLatin1Char('0'))
                      .toStdString();
    r.learnerName = "Alumno " + std::to_string(learner);
    // Taking n % 28 keeps the day between 1 and 28, which exists in any month. For n = 199 the
    // month is 1 + 7 = 8, the day 1 + 3 = 4 and the minute 19.
    r.finishedAt = QStringLiteral("2026-%1-%2T10:%3:00")
                       .arg(1 + n / 28 % 9, 2, 10, QLatin1Char('0'))
                       .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                       .arg(n % 60, 2, 10, QLatin1Char('0'))
                       .toStdString();
    r.lesson = n % 20 + 1;
    r.fileName = "Lecci\xF3n " + std::to_string(r.lesson);
    r.seconds = 120;
    r.ppm = 80 + n % 120;
    r.hits = 400;
    r.errors = n % 30;
    r.grade = n % 100;
    // One lesson in ten is an exam, with a text and the markup of what was typed.
    if (n % 10 == 9) {
        r.exam = true;
        r.fileName = "Examen n\xBA 1";
        r.originalText.clear();
        for (int line = 0; line < 40; ++line)
            r.originalText += "La extinci\xF3n de los dinosaurios ocurri\xF3 hace mucho\r";
        r.textChars = static_cast<int32_t>(r.originalText.size());
        r.typedMarkup = "<C:lime>" + r.originalText.substr(0, 1500) + "<C:red>x</>";
    }
    // The cast turns the byte F1, negative where char is signed, into 241.
    for (char c : std::string("asdfjkl\xF1 qweruiop"))
        r.keys.Of(static_cast<unsigned char>(c)) = {20, 2, 3000, 21};
    return r;
}

// A class of thirty learners with two hundred lessons each, on a server of the bench's own.
ClassDatabase& FullClass() {
    // The lambda runs on the first call; if it throws, the static stays unset and the next call
    // starts over.
    static std::unique_ptr<ClassDatabase> database = [] {
        auto db = std::make_unique<ClassDatabase>();
        for (int learner = 0; learner < kLearners; ++learner) {
            const QString login = QStringLiteral("alumno%1").arg(learner);
            db->AddLearner(login);
            std::vector<ClassRecord> lessons;
            for (int n = 0; n < kLessonsEach; ++n) lessons.push_back(Lesson(learner, n));
            if (auto problem = ClassServer(QStringLiteral("clase_") + login).Send(lessons))
                throw std::runtime_error(*problem);
        }
        return db;
    }();
    return *database;
}

// The teacher's records and the class's key sums read from the server.
void BM_ReadClass30x200(benchmark::State& state) {
    FullClass();
    ClassServer server(QStringLiteral("clase_profe"));
    ClassData data;
    for (auto _ : state) {
        if (auto problem = ReadClass(server, data)) state.SkipWithError(problem->c_str());
        benchmark::DoNotOptimize(data);
    }
    state.counters["records"] = static_cast<double>(data.records.size());
}
// Wall-clock time, since waiting for the server's answer uses no CPU time in this process.
BENCHMARK(BM_ReadClass30x200)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Aula..." as a teacher opens it: connecting, reading the class, filling the window with its
// first learner's chart and exams, and showing it.
void BM_TeacherWindowOpens30x200(benchmark::State& state) {
    FullClass();
    const ShippedLayouts layouts;
    for (auto _ : state) {
        ClassServer server(QStringLiteral("clase_profe"));
        TFAulaProfesor window(
            nullptr, [] {}, [&layouts]() -> const KeyboardLayout& { return layouts.Spain(); });
        if (auto problem = window.ShowClass(server)) state.SkipWithError(problem->c_str());
        window.show();
        // show() leaves painting to the event loop; running it here brings that into the measured
        // time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Learners().rowCount());
    }
}
BENCHMARK(BM_TeacherWindowOpens30x200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Choosing another learner in the open window.
void BM_TeacherWindowNextLearner(benchmark::State& state) {
    FullClass();
    const ShippedLayouts layouts;
    ClassServer server(QStringLiteral("clase_profe"));
    TFAulaProfesor window(
        nullptr, [] {}, [&layouts]() -> const KeyboardLayout& { return layouts.Spain(); });
    window.ShowClass(server);
    window.show();
    int row = 0;
    for (auto _ : state) {
        // Steps before selecting, so the first pass goes to row 1 and row 29 wraps to 0. Selecting
        // the current cell again would signal no change.
        row = (row + 1) % kLearners;
        window.Learners().setCurrentCell(row, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TeacherWindowNextLearner)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
