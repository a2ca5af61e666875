// A history file whose lessons and key rows hold any values SQLite can keep (whole numbers of
// any size, fractions, texts, blobs, nulls), read as Mi progreso, the error keyboard and the
// drill read it: what is read stays within the ranges a lesson reaches, and the sums, grades,
// chart axes and export built on it run free of overflow.
#include <QByteArray>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue.h"
#include "fuzz_input.h"
#include "history_store.h"
#include "history_values.h"
#include "key_summary.h"
#include "lesson_history.h"
#include "progress_axes.h"
#include "shipped_layouts.h"
#include "statistics.h"

namespace {

int64_t Int64(FuzzInput& input) {
    const uint64_t high = static_cast<uint32_t>(input.Int32());
    const uint64_t value = high << 32 | static_cast<uint32_t>(input.Int32());
    int64_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

QVariant Value(FuzzInput& input) {
    switch (input.Byte() % 7) {
        case 0:
            return QVariant(qlonglong{input.Byte()});
        case 1:
            return QVariant(qlonglong{input.Int32()});
        case 2:
            return QVariant(qlonglong{Int64(input)});
        case 3: {
            const int64_t bits = Int64(input);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return QVariant(d);
        }
        case 4:
            return QVariant(QString::fromLatin1(input.Bytes(input.Byte() % 24)));
        case 5:
            return QVariant(QByteArray::fromStdString(input.Bytes(input.Byte() % 8)));
        default:
            return QVariant();
    }
}

QString FilePath() {
    static const QString path = [] {
        static char folder[] = "/tmp/history_fuzz_XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        std::atexit([] { QDir(QString::fromLatin1(folder)).removeRecursively(); });
        return QString::fromLatin1(folder) + QStringLiteral("/HistorialTecleon.sqlite");
    }();
    return path;
}

// The hostile program's connection, which fills the file anew for each input.
QSqlDatabase Writer() {
    const QString name = QStringLiteral("hostil");
    if (QSqlDatabase::contains(name)) return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(FilePath());
    FUZZ_CHECK(db.open());
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    return db;
}

void Fill(FuzzInput& input) {
    QSqlDatabase db = Writer();
    QSqlQuery query(db);
    db.transaction();
    query.exec(QStringLiteral("DELETE FROM lesson_keys"));
    query.exec(QStringLiteral("DELETE FROM lessons"));
    const int lessons = input.Byte() % 8;
    for (int i = 0; i < lessons; ++i) {
        query.prepare(
            QStringLiteral("INSERT INTO lessons(user, user_key, date, pack, lesson, file, exam, "
                           "seconds, ppm, hits, errors, grade) "
                           "VALUES('Ana', 'ana', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int column = 0; column < 10; ++column) query.addBindValue(Value(input));
        query.exec();  // a null where the table wants none is refused, as it would be
    }
    const int keys = input.Byte() % 32;
    for (int i = 0; i < keys; ++i) {
        query.prepare(QStringLiteral("INSERT INTO lesson_keys VALUES(?, ?, ?, ?, ?, ?)"));
        query.addBindValue(qlonglong{input.Byte() % 9});
        for (int column = 0; column < 5; ++column) query.addBindValue(Value(input));
        query.exec();
    }
    db.commit();
}

void CheckInRange(const LessonRecord& r) {
    FUZZ_CHECK(r.pack >= 0 && r.pack < kPackCount);
    FUZZ_CHECK(r.lesson >= 0 && r.lesson <= kLessonsPerPack);
    for (int32_t count : {r.seconds, r.ppm, r.hits, r.errors})
        FUZZ_CHECK(count >= 0 && count <= kMostPerLesson);
    FUZZ_CHECK(r.grade >= 0 && r.grade <= 100);
    FUZZ_CHECK(r.date.size() == 19);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Kept to the end of the process: the SQL driver is gone before static objects are.
    static HistoryStore& store = *new HistoryStore(FilePath());
    static const bool opened = !store.Open();
    FUZZ_CHECK(opened);
    FuzzInput input(data, size);
    const int recent = 1 + input.Byte() % 12;
    Fill(input);

    std::vector<LessonRecord> lessons;
    const std::optional<HistoryProblem> lessonsProblem = store.Lessons("Ana", lessons);
    FUZZ_CHECK(!lessonsProblem || lessonsProblem->kind == HistoryProblem::Kind::DamagedLessons);
    for (const LessonRecord& r : lessons) {
        CheckInRange(r);
        const int errors = ErrorPercent(r.hits, r.errors);
        FUZZ_CHECK(errors >= 0 && errors <= 100);
        FUZZ_CHECK(ScaleTop(int64_t{r.ppm} + r.ppm / 10, 4) >= r.ppm);
    }
    const std::vector<LessonSummary> rows = SummarizeLessons(lessons);
    FUZZ_CHECK(rows.size() <= lessons.size());
    const TimeAxis axis = LessonTimeAxis(lessons, 4);
    FUZZ_CHECK(axis.at.size() == lessons.size());
    for (double at : axis.at) FUZZ_CHECK(std::isfinite(at) && at >= 0 && at <= 1);
    HistoryCsv(lessons);

    KeyStats sums;
    const std::optional<HistoryProblem> keysProblem = store.RecentKeys("Ana", recent, sums);
    FUZZ_CHECK(!keysProblem || keysProblem->kind == HistoryProblem::Kind::DamagedLessons);
    for (const KeyTally& tally : sums.Tallies()) {
        FUZZ_CHECK(tally.hits >= 0 && tally.hits <= kMostSummedKeys);
        FUZZ_CHECK(tally.misses >= 0 && tally.misses <= kMostSummedKeys);
        FUZZ_CHECK(tally.intervalMs >= 0 &&
                   tally.intervalMs <= int64_t{tally.timedKeys} * kLongestKeyIntervalMs);
    }
    // As the drill and the error keyboard use them: with the lesson under way added.
    KeyStats withLesson = sums;
    withLesson.Add(sums);
    static const ShippedLayouts layouts;
    for (const KeyboardLayout* layout : {&layouts.Spain(), &layouts.LatinAmerica()}) {
        ErrorsPerKey(withLesson, *layout);
        WeakestKeys(withLesson, *layout, 5);
        SlowestFinger(withLesson, *layout);
    }
    WeakCharacters(withLesson, 6);
    return 0;
}
