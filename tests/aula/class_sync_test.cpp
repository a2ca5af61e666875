// The sync against a real server, the way a classroom uses it: many PCs at once, the program or
// the server killed while a sync is under way. Each time every record is on the server once.
#include "class_sync.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "class_database.h"
#include "history_outbox.h"
#include "history_store.h"

namespace {

using namespace std::chrono_literals;

// Figures for two characters, e and ñ, so each lesson must end as one row in records and two in
// record_keys. The tests' 2 * kLessons rests on this.
LessonRecord Lesson(int n) {
    LessonRecord r;
    r.date = "2026-12-21T10:00:00";
    r.lesson = n % 20 + 1;
    r.fileName = "Lección";
    r.seconds = 45;
    r.forClassServer = true;
    r.ppm = 150;
    r.hits = 80;
    r.errors = 2;
    KeyStats keys;
    keys.Of('e').hits = 30;
    keys.Of('ñ').misses = 2;
    r.keys = std::make_shared<const KeyStats>(keys);
    return r;
}

// Straight into the file, as the history's writer puts each lesson there.
void RecordLessons(const QString& history, int count) {
    HistoryStore store(history);
    // ASSERT_EQ leaves only this function, so after a failed write the calling test goes on with
    // fewer lessons and fails at its counts.
    for (int n = 0; n < count; ++n) ASSERT_EQ(store.Add(Lesson(n)), std::nullopt);
}

// The server is shared by the suite, while dir_ is new for each test, so several tests can use the
// name historial.sqlite without meeting. What the tests share is the server's tables, which is why
// those that count rows use logins of their own.
class ClassSyncTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { class_ = std::make_unique<ClassDatabase>(); }
    static void TearDownTestSuite() { class_.reset(); }

    static int Count(const QString& sql, const QString& login) {
        return class_->TeacherCount(sql, {login});
    }
    static int Records(const QString& login) {
        return Count(QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = ?"), login);
    }
    // Compared with Records, this tells a lost record from a doubled one: both counts must equal
    // the number of lessons.
    static int DistinctRecords(const QString& login) {
        return Count(
            QStringLiteral("SELECT count(DISTINCT id) FROM tecleon.records WHERE login = ?"),
            login);
    }
    static int KeyRows(const QString& login) {
        return Count(QStringLiteral("SELECT count(*) FROM tecleon.record_keys WHERE login = ?"),
                     login);
    }

    // A learner's PC syncing its history, as a process of its own.
    static std::unique_ptr<QProcess> StartLearner(const QString& login, const QString& history,
                                                  int newLessons, int batch, const QString& go) {
        auto process = std::make_unique<QProcess>();
        // Lets the helper's messages appear in the test's own output, where they explain an exit
        // code of 1.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(LEARNER_SYNC_HELPER),
                       {QStringLiteral("clase_") + login, history, QString::number(newLessons),
                        QString::number(batch), go});
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Polls the server until the login has enough records, and also returns quietly after 60
    // seconds. The caller's own checks have to notice that case.
    static void WaitForRecords(const QString& login, int atLeast) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (Records(login) < atLeast && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    QTemporaryDir dir_;
    static inline std::unique_ptr<ClassDatabase> class_;
};

TEST_F(ClassSyncTest, ThirtyLearnersSyncingAtOnceLeaveEveryRecordOnce) {
    // 20 is not a multiple of 7, so a learner cannot send everything in full batches.
    constexpr int kLearners = 30, kLessons = 20;
    const QString go = dir_.filePath(QStringLiteral("go"));
    std::vector<std::unique_ptr<QProcess>> learners;
    for (int i = 0; i < kLearners; ++i) {
        const QString login = QStringLiteral("alumno%1").arg(i);
        // The login must exist before its helper starts syncing.
        class_->AddLearner(login);
        learners.push_back(
            StartLearner(login, dir_.filePath(login + QStringLiteral(".sqlite")), kLessons, 7, go));
    }
    // Opening the file creates it, and the helpers poll for it about every millisecond. They are
    // all running by now, so they begin nearly together instead of one after another.
    QFile(go).open(QIODevice::WriteOnly);
    for (auto& learner : learners) {
        // 150 seconds is longer than the two minutes the helper gives itself, so a sync that
        // stalls normally ends with the helper's own message and exit code 1 rather than with this
        // wait running out.
        ASSERT_TRUE(learner->waitForFinished(150000));
        EXPECT_EQ(learner->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(learner->exitCode(), 0);
    }
    for (int i = 0; i < kLearners; ++i) {
        const QString login = QStringLiteral("alumno%1").arg(i);
        EXPECT_EQ(Records(login), kLessons) << login.toStdString();
        EXPECT_EQ(DistinctRecords(login), kLessons) << login.toStdString();
        EXPECT_EQ(KeyRows(login), 2 * kLessons) << login.toStdString();
    }
}

TEST_F(ClassSyncTest, AProgramKilledMidSyncSendsTheRestLaterAndNothingTwice) {
    constexpr int kLessons = 1000;
    const QString login = QStringLiteral("cortado");
    class_->AddLearner(login);
    const QString history = dir_.filePath(QStringLiteral("historial.sqlite"));
    const QString go = dir_.filePath(QStringLiteral("go"));
    RecordLessons(history, kLessons);
    // The file is there before any helper starts, so none of them waits.
    QFile(go).open(QIODevice::WriteOnly);

    // The first kill comes once 1 record is on the server, the second once 500 are. The second run
    // continues from what the first left in the same history.
    for (const int killedAfter : {1, kLessons / 2}) {
        // No new lessons, only those already in the file, and one record per transaction: up to
        // 1000 transactions leave time to kill the process on the way.
        auto learner = StartLearner(login, history, 0, 1, go);
        WaitForRecords(login, killedAfter);
        learner->kill();
        // kill() only asks for the end; the wait makes sure the process is gone before the records
        // are counted and the history is opened again.
        ASSERT_TRUE(learner->waitForFinished());
        ASSERT_LT(Records(login), kLessons) << "the sync ended before it could be killed";
    }
    // The last run may finish, so it sends 50 at a time.
    auto learner = StartLearner(login, history, 0, 50, go);
    ASSERT_TRUE(learner->waitForFinished(150000));
    EXPECT_EQ(learner->exitCode(), 0);
    EXPECT_EQ(Records(login), kLessons);
    EXPECT_EQ(DistinctRecords(login), kLessons);
    EXPECT_EQ(KeyRows(login), 2 * kLessons);
    // The learner's side must agree with the server: nothing is still waiting in the history file.
    EXPECT_EQ(HistoryOutbox(history).UnsentCount(), 0);
}

TEST_F(ClassSyncTest, AServerKilledMidSyncIsCaughtUpWithOnceItIsBack) {
    constexpr int kLessons = 300, kWhileDown = 10;
    const QString login = QStringLiteral("caida");
    class_->AddLearner(login);
    const QString history = dir_.filePath(QStringLiteral("historial.sqlite"));
    RecordLessons(history, kLessons);

    // The mutex and the list are declared before sync, so they outlive it and its callback never
    // writes to something destroyed.
    std::mutex mutex;
    std::vector<SyncStatus> statuses;
    ClassSync::Timing timing;
    // Short waits keep the test quick, and batches of 2 spread 300 lessons over at least 150
    // transactions, so the stop can fall in the middle.
    timing.firstRetry = 50ms;
    timing.longestRetry = 400ms;
    timing.batchSize = 2;
    ClassSync sync(
        QStringLiteral("clase_") + login,
        [history] { return std::make_unique<HistoryOutbox>(history); },
        [&](const SyncStatus& status) {
            std::lock_guard lock(mutex);
            statuses.push_back(status);
        },
        timing);
    // At least one record has arrived, so the sync is working when the server is cut off.
    WaitForRecords(login, 1);
    class_->server.Stop(QStringLiteral("immediate"));
    RecordLessons(history, kWhileDown);
    // RecordLessons writes straight to the file and tells nobody, so the sync has to be woken by
    // hand.
    sync.Wake();
    // Longer than the longest wait between tries, 400 ms, so that a try falls within the outage
    // and the problem is reported.
    std::this_thread::sleep_for(500ms);
    class_->server.Start();

    HistoryOutbox outbox(history);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Watches the learner's file, not the server: once it has nothing unsent, the counts below
    // must already be 310 records and 620 key rows.
    while (outbox.UnsentCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Records(login), kLessons + kWhileDown);
    EXPECT_EQ(DistinctRecords(login), kLessons + kWhileDown);
    EXPECT_EQ(KeyRows(login), 2 * (kLessons + kWhileDown));
    // The sync is still alive here and may report again, so the list is read under the lock. Being
    // declared after sync, the lock is released before sync is destroyed.
    std::lock_guard lock(mutex);
    const bool toldDown = std::any_of(statuses.begin(), statuses.end(), [](const SyncStatus& s) {
        return s.problem == "no se puede conectar con el servidor";
    });
    EXPECT_TRUE(toldDown);
}

TEST_F(ClassSyncTest, WithNothingToSendItStillSaysWhetherTheServerAnswers) {
    struct Case {
        QString service;
        std::string problem;
    };
    const Case cases[] = {
        {QStringLiteral("clase_ana"), ""},
        {QStringLiteral("clase_nadie"),
         "no se encuentra el servicio «clase_nadie» en pg_service.conf"},
    };
    const QString history = dir_.filePath(QStringLiteral("historial.sqlite"));
    for (const Case& c : cases) {
        std::mutex mutex;
        std::optional<SyncStatus> first;
        ClassSync sync(
            c.service, [history] { return std::make_unique<HistoryOutbox>(history); },
            [&](const SyncStatus& status) {
                std::lock_guard lock(mutex);
                // Only the first report counts; later ones must not replace it while the test is
                // reading.
                if (!first) first = status;
            });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            {
                std::lock_guard lock(mutex);
                // The check sits in a block of its own so that the lock is free during the sleep;
                // otherwise the callback could hardly get in to set first.
                if (first || std::chrono::steady_clock::now() > deadline) break;
            }
            std::this_thread::sleep_for(5ms);
        }
        std::lock_guard lock(mutex);
        // Stops the test if no report came within 10 seconds, before first is read through.
        ASSERT_TRUE(first) << c.service.toStdString();
        EXPECT_EQ(first->pending, 0);
        EXPECT_EQ(first->problem, c.problem) << c.service.toStdString();
    }
}

}  // namespace
