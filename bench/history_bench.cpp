#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "history_store.h"
#include "key_stats.h"
#include "tfmiprogreso.h"

namespace {

// What every judged key adds to the key path.
void BM_KeyStatsJudged(benchmark::State& state) {
    KeyStats stats;
    int64_t clockMs = 0;
    unsigned char ch = 'a';
    for (auto _ : state) {
        clockMs += 180;
        stats.Judged(ch, (clockMs & 7) != 0, clockMs);
        ch = static_cast<unsigned char>('a' + (clockMs / 180) % 26);
    }
    benchmark::DoNotOptimize(stats);
}
BENCHMARK(BM_KeyStatsJudged)->Unit(benchmark::kNanosecond);

LessonRecord Lesson(int n) {
    LessonRecord r;
    r.user = "Ana";
    r.date = "2026-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
             "T10:" + std::to_string(10 + n % 50) + ":00";
    r.pack = n % 4;
    r.lesson = n % 21;
    r.fileName = "Lecci\xF3n " + std::to_string(r.lesson);
    r.ppm = 80 + n % 120;
    r.hits = 400;
    r.errors = n % 30;
    r.grade = n % 100;
    for (char c : std::string("asdfjklñ qweruiop"))
        r.keys.Of(static_cast<unsigned char>(c)) = {20, 2, 3000, 21};
    return r;
}

// "Mi progreso" for a user with 5,000 stored lessons: the history read and the window filled.
void BM_MiProgresoWith5000Lessons(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("HistorialTecleon.sqlite")));
    store.Open();
    for (int n = 0; n < 5000; ++n) store.Add(Lesson(n));
    TFMiProgreso window;
    for (auto _ : state) {
        std::vector<LessonRecord> lessons;
        store.Lessons("Ana", lessons);
        window.ShowLessons(std::move(lessons), QStringLiteral("Ana"));
        window.show();
        window.repaint();
        window.hide();
    }
}
BENCHMARK(BM_MiProgresoWith5000Lessons)->Iterations(5)->Unit(benchmark::kMillisecond);

// One finished lesson written with its key sums in one transaction.
void BM_HistoryAddLesson(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("HistorialTecleon.sqlite")));
    store.Open();
    int n = 0;
    for (auto _ : state) store.Add(Lesson(n++));
}
BENCHMARK(BM_HistoryAddLesson)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
