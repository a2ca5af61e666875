/*
 * Builds real history files in a temporary folder and checks what survives an upgrade from version
 * 1 to version 2, what waits in the class outbox, and who owns a lesson typed before a user was
 * chosen. Raw SQL lays down the old file and inspects the result, while the store, the history and
 * the outbox each work on the same path. Because the history writes on its own thread, a test must
 * close it, let it be destroyed or poll before it trusts what the file holds.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "cp1252.h"
#include "history_outbox.h"
#include "history_store.h"
#include "lesson_history.h"

namespace {

// The history file as the first version wrote it, two users' lessons and key sums included.
const char* const kVersion1File[] = {
    "CREATE TABLE lessons(id INTEGER PRIMARY KEY, user TEXT NOT NULL, user_key TEXT NOT NULL, "
    "date TEXT NOT NULL, pack INTEGER NOT NULL, lesson INTEGER NOT NULL, file TEXT NOT NULL, "
    "exam INTEGER NOT NULL, seconds INTEGER NOT NULL, ppm INTEGER NOT NULL, "
    "hits INTEGER NOT NULL, errors INTEGER NOT NULL, grade INTEGER NOT NULL)",
    "CREATE INDEX lessons_by_user ON lessons(user_key, id)",
    "CREATE TABLE lesson_keys(lesson_id INTEGER NOT NULL REFERENCES lessons(id), "
    "ch INTEGER NOT NULL, hits INTEGER NOT NULL, misses INTEGER NOT NULL, "
    "interval_ms INTEGER NOT NULL, timed_keys INTEGER NOT NULL, PRIMARY KEY(lesson_id, ch)) "
    "WITHOUT ROWID",
    "PRAGMA user_version = 1",
    "INSERT INTO lessons VALUES(1, 'Ana', 'ana', '2026-11-02T10:00:00', 0, 3, "
    "'Lección 3', 0, 61, 150, 120, 4, 80)",
    "INSERT INTO lessons VALUES(2, 'Luis', 'luis', '2026-11-03T10:00:00', 1, 0, "
    "'Examen nº 1', 1, 300, 210, 1000, 20, 7)",
    "INSERT INTO lessons VALUES(3, 'ANA', 'ana', '2026-11-04T10:00:00', 0, 4, "
    "'Lección 4', 0, 70, 160, 130, 2, 90)",
    "INSERT INTO lesson_keys VALUES(1, 241, 16, 4, 4000, 19)",
    "INSERT INTO lesson_keys VALUES(3, 241, 10, 1, 2000, 11)",
    "INSERT INTO lesson_keys VALUES(2, 97, 30, 0, 6000, 30)",
};

// ASSERT macros need a void function, so a failed read is recorded with EXPECT and the caller goes
// on with whatever was filled in.
std::vector<LessonRecord> Lessons(HistoryStore& store, const std::string& user) {
    std::vector<LessonRecord> lessons;
    EXPECT_EQ(store.Lessons(user, lessons), std::nullopt);
    return lessons;
}

KeyStats RecentKeys(HistoryStore& store, const std::string& user) {
    KeyStats sums;
    EXPECT_EQ(store.RecentKeys(user, 10, sums), std::nullopt);
    return sums;
}

// The history writes on a thread of its own; what it has written shows in the file soon.
bool Eventually(const std::function<bool()>& done) {
    // The ten seconds only bound a failing run: the condition is tested before the first sleep, so
    // one that already holds returns at once. A steady clock keeps the limit right if the system
    // time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Each test gets a fresh fixture and so a folder of its own, which lets them all use one file name
// without seeing each other's lessons.
class HistoryUpgrade : public ::testing::Test {
  protected:
    // Only puts the path together; the file exists once something opens it for writing.
    QString Path() const { return dir.filePath(QStringLiteral("HistorialTecleon.sqlite")); }

    // Runs statements on the file through a connection of the test's own.
    void Write(const std::vector<QString>& statements) {
        {
            // The inner block makes the query and the connection handle go away before
            // removeDatabase, which Qt requires: removing a connection still in use leaves its
            // queries without a valid database.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRaw);
            db.setDatabaseName(Path());
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& s : statements)
                ASSERT_TRUE(query.exec(s))
                    << s.toStdString() << query.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(kRaw);
    }

    // Gives the first column of the first row, or an invalid variant when the statement fails or
    // finds no row. Callers use that to tell that a column is missing.
    QVariant Value(const QString& sql) {
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kRaw);
            db.setDatabaseName(Path());
            db.open();
            QSqlQuery query(db);
            if (query.exec(sql) && query.next()) value = query.value(0);
        }
        QSqlDatabase::removeDatabase(kRaw);
        return value;
    }

    std::vector<QString> Version1File() const {
        std::vector<QString> statements;
        // The literals hold one Windows-1252 byte per letter, as the key test shows, where 'ñ' is
        // 241. They have to be decoded before Qt passes them to SQLite as Unicode.
        for (const char* s : kVersion1File) statements.push_back(cp1252::ToQString(s));
        return statements;
    }

    static inline const QString kRaw = QStringLiteral("raw");
    QTemporaryDir dir;
};

TEST_F(HistoryUpgrade, AFirstVersionFileKeepsEveryLessonAndGainsIds) {
    Write(Version1File());
    HistoryStore store(Path());
    ASSERT_EQ(store.Open(), std::nullopt);

    // Lessons 1 and 3 were stored as 'Ana' and 'ANA' but share the key 'ana', so one lookup finds
    // both, in id order, each with its own spelling.
    const std::vector<LessonRecord> ana = Lessons(store, "Ana");
    ASSERT_EQ(ana.size(), 2u);
    EXPECT_EQ(ana[0].fileName, "Lección 3");
    EXPECT_EQ(ana[1].user, "ANA");
    EXPECT_EQ(ana[1].ppm, 160);
    EXPECT_EQ(ana[1].grade, 90);
    const std::vector<LessonRecord> luis = Lessons(store, "luis");
    ASSERT_EQ(luis.size(), 1u);
    EXPECT_TRUE(luis[0].exam);
    EXPECT_EQ(luis[0].seconds, 300);
    const KeyStats keys = RecentKeys(store, "ana");
    // Sums over both of Ana's lessons: 16 + 10 = 26 hits and 4000 + 2000 = 6000 ms. The 30 timed
    // keys of 'a' belong to Luis alone.
    EXPECT_EQ(keys.Of(static_cast<unsigned char>('ñ')).hits, 26);
    EXPECT_EQ(keys.Of(static_cast<unsigned char>('ñ')).intervalMs, 6000);
    EXPECT_EQ(RecentKeys(store, "luis").Of('a').timedKeys, 30);

    EXPECT_EQ(Value(QStringLiteral("PRAGMA user_version")).toInt(), 2);
    // In LIKE an underscore stands for exactly one character, so the pattern demands groups of 8,
    // 4, 4, 4 and 12 with a 4 opening the third, the form of a random UUID. Three distinct values
    // mean that no two lessons share one.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(DISTINCT uuid) FROM lessons WHERE uuid LIKE "
                                   "'________-____-4___-____-____________'"))
                  .toInt(),
              3);
    // Three lessons give two learners, since both spellings of Ana fall under one key.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(DISTINCT id) FROM learners")).toInt(), 2);
    // What was typed before the class server existed is not sent to it.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM class_outbox")).toInt(), 0);
}

// The upgrade must be all or nothing: after the collision the version number, the columns and the
// rows are as they were, so the file can still be read as version 1.
TEST_F(HistoryUpgrade, AStepThatFailsLeavesTheFirstVersionWhole) {
    std::vector<QString> statements = Version1File();
    // Something in the file that the second version's step collides with.
    statements.push_back(QStringLiteral("CREATE TABLE learners(x)"));
    Write(statements);
    HistoryStore store(Path());
    EXPECT_NE(store.Open(), std::nullopt);
    EXPECT_EQ(Value(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    // Without a uuid column the query itself fails, and the invalid variant shows that the table
    // was not left half altered.
    EXPECT_FALSE(Value(QStringLiteral("SELECT uuid FROM lessons")).isValid());
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM lessons")).toInt(), 3);
}

// A finished exam with every field that the outbox has to carry filled in, including accented
// letters, a trailing carriage return and markup that must come back byte for byte.
LessonRecord Exam(std::string user) {
    LessonRecord r;
    r.user = std::move(user);
    r.date = "2026-12-21T09:30:00";
    r.pack = 1;
    r.fileName = "Examen nº 2";
    r.exam = true;
    r.seconds = 300;
    r.ppm = 180;
    r.hits = 900;
    r.errors = 12;
    r.grade = 8;
    r.textChars = 4730;
    // Marks the lesson for the outbox.
    r.forClassServer = true;
    r.originalText = "La extinción\r";
    r.typedMarkup = "La ext<C:red>u<C:lime>nción</>";
    KeyStats keys;
    // In order: hits, misses, interval in ms and timed keys, the same order as the columns of
    // lesson_keys.
    keys.Of(static_cast<unsigned char>('ñ')) = {16, 4, 4000, 19};
    r.keys = std::make_shared<const KeyStats>(keys);
    return r;
}

TEST_F(HistoryUpgrade, TheOutboxHandsOverEachRecordWholeUntilMarkedSent) {
    LessonHistory history(Path(), nullptr);
    history.Record(Exam("Ana"));
    history.Record(Exam("Ana"));
    history.Record(Exam("Luis"));
    // Closing waits for the pending writes and reports a failed one, so the counts below don't
    // depend on timing.
    ASSERT_EQ(history.Close(), std::nullopt);

    HistoryOutbox outbox(Path());
    EXPECT_EQ(outbox.UnsentCount(), 3);
    // A limit below the three queued records shows that they are handed over oldest first: both of
    // Ana's come, and Luis's waits.
    std::vector<ClassRecord> unsent = outbox.Unsent(2);
    ASSERT_EQ(unsent.size(), 2u);
    const ClassRecord& r = unsent[0];
    EXPECT_EQ(r.learnerName, "Ana");
    EXPECT_EQ(r.finishedAt, "2026-12-21T09:30:00");
    EXPECT_TRUE(r.exam);
    EXPECT_EQ(r.pack, 1);
    EXPECT_EQ(r.fileName, "Examen nº 2");
    EXPECT_EQ(r.ppm, 180);
    EXPECT_EQ(r.grade, 8);
    EXPECT_EQ(r.textChars, 4730);
    EXPECT_EQ(r.originalText, "La extinción\r");
    EXPECT_EQ(r.typedMarkup, "La ext<C:red>u<C:lime>nción</>");
    EXPECT_EQ(r.keys.Of(static_cast<unsigned char>('ñ')).misses, 4);
    EXPECT_EQ(r.keys.Of(static_cast<unsigned char>('ñ')).intervalMs, 4000);
    // The two lessons have equal contents, so only the id tells them apart, and MarkSent relies on
    // it.
    EXPECT_NE(unsent[0].id, unsent[1].id);
    // One learner, whichever of its lessons.
    EXPECT_EQ(unsent[0].learnerId, unsent[1].learnerId);

    ASSERT_TRUE(outbox.MarkSent({unsent[0].id, unsent[1].id}));
    EXPECT_EQ(outbox.UnsentCount(), 1);
    unsent = outbox.Unsent(50);
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(unsent[0].learnerName, "Luis");
    // Marking again what the server already has changes nothing.
    EXPECT_TRUE(outbox.MarkSent({unsent[0].id, unsent[0].id}));
    EXPECT_EQ(outbox.UnsentCount(), 0);
    // Sent is not forgotten: the learner's own history keeps every lesson.
    HistoryStore store(Path());
    EXPECT_EQ(Lessons(store, "Ana").size(), 2u);
}

// A learner's id is made separately in each file and not derived from the name, so equal names on
// two machines don't merge at the server.
TEST_F(HistoryUpgrade, TwoAnasOnTwoPCsAreTwoLearners) {
    QTemporaryDir otherPc;
    const QString otherPath = otherPc.filePath(QStringLiteral("HistorialTecleon.sqlite"));
    // Each written before its history is gone.
    LessonHistory(Path(), nullptr).Record(Exam("Ana"));
    LessonHistory(otherPath, nullptr).Record(Exam("Ana"));
    const std::vector<ClassRecord> here = HistoryOutbox(Path()).Unsent(1);
    const std::vector<ClassRecord> there = HistoryOutbox(otherPath).Unsent(1);
    ASSERT_EQ(here.size(), 1u);
    ASSERT_EQ(there.size(), 1u);
    EXPECT_NE(here[0].learnerId, there[0].learnerId);
    EXPECT_EQ(here[0].learnerName, there[0].learnerName);
}

TEST_F(HistoryUpgrade, ALessonTypedBeforeAnyUserIsQueuedAtOnceAndBecomesTheUsers) {
    LessonHistory history(Path(), nullptr);
    history.Record(Exam(""));
    {
        HistoryOutbox outbox(Path());
        // The history is still open here, so the record has to reach the file without waiting for
        // a close.
        ASSERT_TRUE(Eventually([&] { return outbox.UnsentCount() == 1; }));
        const std::vector<ClassRecord> unsent = outbox.Unsent(50);
        ASSERT_EQ(unsent.size(), 1u);
        EXPECT_EQ(unsent[0].learnerName, "");
        // A UUID as text has 32 digits and 4 hyphens; the learner has an id even while the name is
        // empty.
        EXPECT_EQ(unsent[0].learnerId.size(), 36u);
    }
    history.UserChosen("Marta");
    // Before and after the hand-over is written, Marta has the lesson once.
    EXPECT_EQ(history.Lessons("marta").size(), 1u);
    ASSERT_EQ(history.Close(), std::nullopt);
    HistoryStore store(Path());
    const std::vector<LessonRecord> lessons = Lessons(store, "marta");
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].user, "Marta");
    // The lesson moved and was not copied: nothing stays under the empty name.
    EXPECT_EQ(Lessons(store, "").size(), 0u);
    // The record already queued takes the new name, and no second one is added for the same
    // lesson.
    const std::vector<ClassRecord> unsent = HistoryOutbox(Path()).Unsent(50);
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(unsent[0].learnerName, "Marta");
}

// Asking for unsent records must not create a database as a side effect, which opening an SQLite
// file for writing would do.
TEST_F(HistoryUpgrade, NoHistoryFileReadsAsAnEmptyOutboxAndIsNotMade) {
    HistoryOutbox outbox(Path());
    EXPECT_EQ(outbox.UnsentCount(), 0);
    EXPECT_TRUE(outbox.Unsent(50).empty());
    EXPECT_FALSE(QFileInfo::exists(Path()));
}

}  // namespace
