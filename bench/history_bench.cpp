/*
 * Measures the practice history at three points: judging a key in memory, storing a finished
 * lesson, and reading a long history back into its progress window. Records are built by Lesson
 * from a running number and go through HistoryStore::Add or, for the longest history, straight
 * into the SQLite table in FillLongHistory. Each temporary directory is declared before the store
 * that uses it, so the store is gone before the directory is removed. Filling happens before the
 * timed loops, except where adding is itself what is timed.
 */
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <fstream>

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
        // Steps of 180 leave 4 and 0 by turns when divided by 8: 180 gives true, 360 gives false.
        // With 26 letters in rotation, a and c get true each time, b and d false.
        stats.Judged(ch, (clockMs & 7) != 0, clockMs);
        ch = static_cast<unsigned char>('a' + (clockMs / 180) % 26);
    }
    benchmark::DoNotOptimize(stats);
}
BENCHMARK(BM_KeyStatsJudged)->Unit(benchmark::kNanosecond);

LessonRecord Lesson(int n) {
    LessonRecord r;
    r.user = "Ana";
    // Month 1 to 9, day 10 to 19 and minute 10 to 59 fit the digits written into the strings; n =
    // 123 gives 7, 13 and 33. The times do not rise steadily with n, and they repeat after 450
    // lessons.
    r.date = "2026-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) +
             "T10:" + std::to_string(10 + n % 50) + ":00";
    r.pack = n % 4;
    r.lesson = n % 21;
    r.fileName = "Lecci\xF3n " + std::to_string(r.lesson);
    r.ppm = 80 + n % 120;
    r.hits = 400;
    r.errors = n % 30;
    r.grade = n % 100;
    // A new KeyStats for each record, filled before its pointer is moved into the record.
    auto keys = std::make_shared<KeyStats>();
    for (char c : std::string("asdfjklñ qweruiop"))
        keys->Of(static_cast<unsigned char>(c)) = {20, 2, 3000, 21};
    r.keys = std::move(keys);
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
        // The vector is moved into ShowLessons, so every pass reads into a fresh one.
        std::vector<LessonRecord> lessons;
        store.Lessons("Ana", lessons);
        window.ShowLessons(std::move(lessons), QStringLiteral("Ana"));
        window.show();
        // repaint() paints at once instead of waiting for the event loop, which does not run here.
        window.repaint();
        window.hide();
    }
}
BENCHMARK(BM_MiProgresoWith5000Lessons)->Iterations(5)->Unit(benchmark::kMillisecond);

// Scans word by word for VmRSS: and takes the number after it, which Linux gives in kB. The result
// is 0 if the file cannot be read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    long kib = 0;
    while (status >> word)
        if (word == "VmRSS:") status >> kib;
    return kib;
}

// A learner of years: built-in lessons between own texts, each own text read once.
void FillLongHistory(const QString& path, int lessons) {
    {
        // Opening the store first provides the lessons table that the insert below relies on; the
        // block ends the store before the second connection opens.
        HistoryStore store(path);
        store.Open();
    }
    const QString name = QStringLiteral("relleno");
    {
        // The block destroys the query and the connection object before removeDatabase, which
        // would otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        // One transaction for all rows; SQLite would otherwise commit after every insert, which
        // takes far longer.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral(
            "INSERT INTO lessons(user, user_key, date, pack, lesson, file, exam, seconds, ppm, "
            "hits, errors, grade) VALUES('Ana', 'ana', ?, ?, ?, ?, 0, 60, ?, 400, ?, ?)"));
        for (int n = 0; n < lessons; ++n) {
            const LessonRecord r = Lesson(n);
            // Every third n is an own text with pack and lesson 0 and a distinct name, such as
            // texto 3.txt. Built-in rows cannot get lesson 0 too, since n % 21 is 0 only for
            // multiples of 3.
            const bool own = n % 3 == 0;
            // The seven values fill the placeholders by position, so their order must follow the
            // column list, passing over the constants in the SQL.
            insert.addBindValue(QString::fromLatin1(r.date));
            insert.addBindValue(own ? 0 : r.pack);
            insert.addBindValue(own ? 0 : r.lesson);
            insert.addBindValue(own ? QStringLiteral("texto %1.txt").arg(n)
                                    : QString::fromLatin1(r.fileName));
            insert.addBindValue(r.ppm);
            insert.addBindValue(r.errors);
            insert.addBindValue(r.grade);
            insert.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(name);
}

// "Mi progreso" for a user with 100,000 stored lessons, a third of them own texts: the history
// read (read_ms of it), the table summed and the chart drawn; rss_mib is what the window holds
// afterwards.
void BM_MiProgresoWith100000Lessons(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("HistorialTecleon.sqlite"));
    FillLongHistory(path, 100000);
    HistoryStore store(path);
    store.Open();
    auto window = std::make_unique<TFMiProgreso>();
    // Taken with the window already built, so the difference leaves out the cost of an empty one.
    const long before = ResidentKiB();
    QElapsedTimer reading;
    qint64 readMs = 0;
    for (auto _ : state) {
        std::vector<LessonRecord> lessons;
        reading.start();
        store.Lessons("Ana", lessons);
        readMs += reading.elapsed();
        window->ShowLessons(std::move(lessons), QStringLiteral("Ana"));
        window->show();
        window->repaint();
        window->hide();
    }
    state.counters["rss_mib"] = static_cast<double>(ResidentKiB() - before) / 1024;
    state.counters["read_ms"] =
        static_cast<double>(readMs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MiProgresoWith100000Lessons)->Iterations(1)->Unit(benchmark::kMillisecond);

// One finished lesson written with its key sums in one transaction.
void BM_HistoryAddLesson(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("HistorialTecleon.sqlite")));
    store.Open();
    int n = 0;
    // Building the record is timed together with storing it, and the history grows by a lesson
    // each pass.
    for (auto _ : state) store.Add(Lesson(n++));
}
BENCHMARK(BM_HistoryAddLesson)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
