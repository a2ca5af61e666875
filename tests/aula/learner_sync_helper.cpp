// One learner's PC as far as the class server is concerned: records lessons into its history
// and syncs them the way the program does.
//   learner_sync_helper SERVICE HISTORY COUNT BATCH GO: waits until the file GO exists, records
//       COUNT lessons one by one with the sync running beside it, sending BATCH records a
//       transaction, and exits 0 once the server has them all; 1 when it is still not up to date
//       after two minutes.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>
#include <string>

#include "class_sync.h"
#include "history_outbox.h"
#include "lesson_history.h"

namespace {

LessonRecord Lesson(int n) {
    LessonRecord r;
    r.date = "2026-12-21T09:30:00";
    r.lesson = n % 20 + 1;
    r.fileName = "Lección";
    r.seconds = 60;
    r.forClassServer = true;
    r.ppm = 120;
    r.hits = 90;
    r.errors = 3;
    KeyStats keys;
    keys.Of('a').hits = 40;
    keys.Of('ñ').misses = 2;
    r.keys = std::make_shared<const KeyStats>(keys);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 6) return 2;
    const QString service = QString::fromLocal8Bit(argv[1]);
    const QString history = QString::fromLocal8Bit(argv[2]);
    const int count = std::stoi(argv[3]);
    ClassSync::Timing timing;
    timing.firstRetry = std::chrono::milliseconds(200);
    timing.longestRetry = std::chrono::seconds(2);
    timing.batchSize = std::stoi(argv[4]);
    while (!QFile::exists(QString::fromLocal8Bit(argv[5]))) usleep(1000);

    ClassSync sync(
        service, [history] { return std::make_unique<HistoryOutbox>(history); },
        [](const SyncStatus&) {}, timing);
    // As the program does: the sync is woken as each lesson is in the file.
    LessonHistory lessons(
        history, [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); },
        [&sync] { sync.Wake(); });
    for (int n = 0; n < count; ++n) lessons.Record(Lesson(n));
    if (auto unwritten = lessons.Close()) {
        std::fprintf(stderr, "%s\n", unwritten->c_str());
        return 1;
    }
    // The outbox empties only as the server commits, so an empty one means all arrived.
    HistoryOutbox outbox(history);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (outbox.UnsentCount() > 0 || !QFile::exists(history)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "%d lessons still not sent\n", outbox.UnsentCount());
            return 1;
        }
        usleep(20000);
    }
    return 0;
}
