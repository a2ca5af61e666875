/*
 * Keeps the queue of finished lessons waiting for the class server, in the SQLite file that also
 * holds the history. The two free functions write through a connection the caller supplies: one
 * queues a lesson, the other moves lessons to a user, and both first see to the learner's row.
 * HistoryOutbox reads the queue through a connection of its own, which Ready opens and checks
 * before each use. Unsent leaves the queue as it is; a lesson goes out of it when MarkSent is
 * called with its id, so one that was not confirmed is offered again.
 */
#include "history_outbox.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <atomic>

#include "cp1252.h"

namespace {

// Compared for equality with the file's user_version: a file of an older or a newer layout is left
// alone.
constexpr int kOutboxVersion = 2;
constexpr int kBusyTimeoutMs = 4000;

// OR IGNORE skips a row that breaks a uniqueness rule of the table without reporting an error, so
// the UUID made here is then dropped and the stored one stays.
std::optional<QString> AddLearner(QSqlQuery& query, const QString& userKey) {
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO learners(user_key, id) VALUES(?, ?)"));
    query.addBindValue(userKey);
    query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!query.exec()) return query.lastError().text();
    return std::nullopt;
}

}  // namespace

// Returns the database's error text, or nothing on success. No transaction is opened here, so the
// two inserts stand or fall together only inside one of the caller's. The learner's row matters
// because Unsent joins on it: a lesson without one is not returned.
std::optional<QString> QueueForClassServer(QSqlDatabase& db, qlonglong lessonId,
                                           const QString& userKey) {
    QSqlQuery query(db);
    if (auto error = AddLearner(query, userKey)) return error;
    query.prepare(QStringLiteral("INSERT INTO class_outbox(lesson_id) VALUES(?)"));
    query.addBindValue(lessonId);
    if (!query.exec()) return query.lastError().text();
    return std::nullopt;
}

std::optional<QString> HandOverLessons(QSqlDatabase& db, const std::vector<std::string>& uuids,
                                       const QString& user, const QString& userKey) {
    QSqlQuery query(db);
    if (auto error = AddLearner(query, userKey)) return error;
    query.prepare(QStringLiteral("UPDATE lessons SET user = ?, user_key = ? WHERE uuid = ?"));
    // The statement is prepared once and bound anew for each lesson. A UUID that matches no lesson
    // changes nothing and is no error; a failing update returns at once, leaving any undoing of
    // the earlier ones to the caller.
    for (const std::string& uuid : uuids) {
        query.addBindValue(user);
        query.addBindValue(userKey);
        query.addBindValue(QString::fromLatin1(uuid));
        if (!query.exec()) return query.lastError().text();
    }
    return std::nullopt;
}

HistoryOutbox::HistoryOutbox(QString path) : path_(std::move(path)) {
    // Qt keeps connection names for the whole process, so each object needs its own; the counter
    // is atomic in case objects are made on several threads.
    static std::atomic<int> next{0};
    connection_ = QStringLiteral("historial-aula-%1").arg(next++);
}

HistoryOutbox::~HistoryOutbox() {
    // Without a successful look for the file in Ready, the connection was not added and there is
    // nothing to remove.
    if (!QSqlDatabase::contains(connection_)) return;
    // The handle is a temporary that is gone by the next line, because removeDatabase expects no
    // copy of the connection to be left.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool HistoryOutbox::Ready() {
    // Opening a file that is not there would make an empty one the program then takes as new.
    if (!QFileInfo::exists(path_)) return false;
    // Added once, on the first call that finds the file. Qt ties a connection to the thread that
    // made it, so later calls and the destructor belong on that same thread.
    if (!QSqlDatabase::contains(connection_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    }
    // The false keeps database() from opening the file itself, so that a failure is seen in the
    // next line and tried again at the next call.
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.isOpen() && !db.open()) return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() &&
           query.value(0).toInt() == kOutboxVersion;
}

// Gives at most limit lessons, lowest lesson id first. An empty result can mean an empty queue as
// well as a file that could not be read.
std::vector<ClassRecord> HistoryOutbox::Unsent(int limit) {
    std::vector<ClassRecord> records;
    if (!Ready()) return records;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // One read transaction: the lessons and their key sums as they stand together.
    if (!db.transaction()) return records;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT l.id, l.uuid, p.id, l.user, l.date, l.pack, l.lesson, l.file, l.exam, l.seconds, "
        "l.ppm, l.hits, l.errors, l.grade, l.text_chars, l.original_text, l.typed_markup "
        "FROM class_outbox o JOIN lessons l ON l.id = o.lesson_id "
        "JOIN learners p ON p.user_key = l.user_key ORDER BY o.lesson_id LIMIT ?"));
    query.addBindValue(limit);
    // Runs parallel to records: a record carries the UUID, while the key sums are looked up by the
    // row id.
    std::vector<qlonglong> lessonIds;
    if (query.exec())
        while (query.next()) {
            lessonIds.push_back(query.value(0).toLongLong());
            ClassRecord r;
            r.id = query.value(1).toString().toStdString();
            r.learnerId = query.value(2).toString().toStdString();
            r.learnerName = cp1252::FromQString(query.value(3).toString());
            r.finishedAt = query.value(4).toString().toStdString();
            r.pack = query.value(5).toInt();
            r.lesson = query.value(6).toInt();
            r.fileName = cp1252::FromQString(query.value(7).toString());
            r.exam = query.value(8).toInt() != 0;
            r.seconds = query.value(9).toInt();
            r.ppm = query.value(10).toInt();
            r.hits = query.value(11).toInt();
            r.errors = query.value(12).toInt();
            r.grade = query.value(13).toInt();
            r.textChars = query.value(14).toInt();
            r.originalText = cp1252::FromQString(query.value(15).toString());
            r.typedMarkup = cp1252::FromQString(query.value(16).toString());
            records.push_back(std::move(r));
        }
    QSqlQuery keys(db);
    keys.setForwardOnly(true);
    keys.prepare(
        QStringLiteral("SELECT ch, hits, misses, interval_ms, timed_keys FROM lesson_keys "
                       "WHERE lesson_id = ?"));
    for (std::size_t i = 0; i < records.size(); ++i) {
        keys.addBindValue(lessonIds[i]);
        if (!keys.exec()) continue;
        while (keys.next()) {
            const int c = keys.value(0).toInt();
            // The cast below would wrap a larger value onto another character, 321 onto 65 for
            // instance.
            if (c < 1 || c > 255) continue;
            KeyTally& tally = records[i].keys.Of(static_cast<unsigned char>(c));
            tally.hits = keys.value(1).toInt();
            tally.misses = keys.value(2).toInt();
            tally.intervalMs = keys.value(3).toLongLong();
            tally.timedKeys = keys.value(4).toInt();
        }
    }
    // Nothing was written; this ends the read transaction.
    db.commit();
    return records;
}

// All the ids leave the queue or none does. An id that is unknown or already gone deletes nothing
// and does not count as a failure, so the same list can be given again.
bool HistoryOutbox::MarkSent(const std::vector<std::string>& ids) {
    if (!Ready()) return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) return false;
    QSqlQuery query(db);
    // Only the queue entry goes; the lesson itself stays in the history. For an unknown UUID the
    // subquery is NULL, which equals no lesson_id.
    query.prepare(QStringLiteral(
        "DELETE FROM class_outbox WHERE lesson_id = (SELECT id FROM lessons WHERE uuid = ?)"));
    for (const std::string& id : ids) {
        query.addBindValue(QString::fromLatin1(id));
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    if (db.commit()) return true;
    // A commit can fail, on a busy file for example, and leave the transaction open; the next call
    // could then not start its own.
    db.rollback();
    return false;
}

// Counts the bare queue, so it can exceed what Unsent returns, which also needs the lesson and
// learner rows. 0 also stands for a file that cannot be read.
int HistoryOutbox::UnsentCount() {
    if (!Ready()) return 0;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM class_outbox")) || !query.next()) return 0;
    return query.value(0).toInt();
}
