/*
 * Keeps each user's lessons, key tallies and practice settings in one SQLite file. Every reading
 * or writing method first calls Open, which brings the file to the current version once and then
 * returns at once while open_ holds. Add stores a lesson with its keys, pairs and outbox entry in
 * one transaction, while Lessons and RecentKeys pass the rows through the checks of history_values
 * and leave out the damaged ones. Errors come back as a HistoryProblem, and only the unusable kind
 * clears open_, so that the next call checks the file again. The connection belongs to the thread
 * that first calls Open.
 */
#include "history_store.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <array>
#include <atomic>
#include <set>

#include "cp1252.h"
#include "history_outbox.h"
#include "history_upgrade.h"
#include "history_values.h"

namespace {

// The user_version a finished file carries. Open refuses a higher one and brings a lower one up to
// it, so a change of the tables needs both a new number here and a step that leads to it.
constexpr int kSchemaVersion = 2;
// Another copy of the program writing at the same moment holds the file this long at most; a
// program that holds it longer has it in use, and the writes wait for it to be let go.
constexpr int kBusyTimeoutMs = 1000;

// The tables of version 1, run in this order on a new file. The columns of version 2 are not here:
// a new file gets them from the same upgrade step as an old one, so both end up alike.
const char* const kSchema[] = {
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
};

// Tables a file of an earlier run may lack; older copies of the program leave them alone.
const char* const kAddedTables[] = {
    "CREATE TABLE IF NOT EXISTS lesson_pairs(lesson_id INTEGER NOT NULL REFERENCES lessons(id), "
    "pair INTEGER NOT NULL, hits INTEGER NOT NULL, misses INTEGER NOT NULL, "
    "interval_ms INTEGER NOT NULL, timed_keys INTEGER NOT NULL, PRIMARY KEY(lesson_id, pair)) "
    "WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS learner_practice(user_key TEXT PRIMARY KEY, "
    "adaptive TEXT NOT NULL, target_ppm INTEGER NOT NULL, target_accuracy INTEGER NOT NULL, "
    "signs INTEGER NOT NULL, daily_minutes INTEGER NOT NULL) WITHOUT ROWID",
};

// SQLITE_BUSY and SQLITE_LOCKED, in the low byte of any extended code.
bool InUse(const QSqlError& error) {
    // The driver gives the code as text. An extended code such as 261 (256 + 5) masks to 5 and
    // still counts as busy, and a text that is no number gives 0, which does not.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    return code == 5 || code == 6;
}

// Users are told apart as the progress file tells its sections apart: A to Z folded only.
QString UserKey(const std::string& user) {
    // The folding works on the single cp1252 bytes, before the conversion. "ANA" and "Ana" both
    // become "ana", while "Ñ" lies outside A to Z and stays different from "ñ". Every query by
    // user_key must go through here, or it misses the stored rows.
    std::string folded = user;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return cp1252::ToQString(folded);
}

// Qt keeps connections by name for the whole process, and adding one under a name already taken
// replaces the earlier one. The atomic counter gives stores on different threads different names.
QString NewConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("historial-%1").arg(next++);
}

}  // namespace

// Touches neither the file nor Qt's list of connections. That waits for Open, so a store may be
// constructed before its file exists.
HistoryStore::HistoryStore(QString path) : path_(std::move(path)) {}

HistoryStore::~HistoryStore() {
    if (!QSqlDatabase::contains(connection_)) return;
    // The handle is a temporary that is gone at the end of this statement. Qt requires that no
    // handle is left when removeDatabase runs, and the false keeps a closed connection from being
    // opened just to be closed.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

// For problems that waiting does not cure. Clearing open_ makes the next call go through all of
// Open's checks again. Both values are put in by one arg call, so a path that happens to contain
// "%2" is not taken for a placeholder.
std::optional<HistoryProblem> HistoryStore::Failure(const QString& what) {
    open_ = false;
    return HistoryProblem{
        HistoryProblem::Kind::Unusable,
        cp1252::FromQString(QStringLiteral("No se puede usar el historial de lecciones (%1): "
                                           "%2.\r\nTecleon seguirá funcionando sin historial.")
                                .arg(path_, what))};
}

// Sorts an SQL error into the two kinds. A busy file leaves open_ as it was, since the connection
// is still good and the same call can simply be made again later; anything else goes to the
// overload above with the error's text.
std::optional<HistoryProblem> HistoryStore::Failure(const QSqlError& error) {
    if (!InUse(error)) return Failure(error.text());
    return HistoryProblem{
        HistoryProblem::Kind::InUse,
        cp1252::FromQString(QStringLiteral("No se puede usar el historial de lecciones (%1): "
                                           "el archivo está en uso por otro programa.\r\n"
                                           "Tecleon guardará en él las lecciones cuando "
                                           "quede libre.")
                                .arg(path_))};
}

// This problem comes together with a usable result: the caller already has the good rows when it
// is returned. Zero means nothing to tell.
std::optional<HistoryProblem> HistoryStore::Damaged(int lessons) const {
    if (lessons == 0) return std::nullopt;
    const QString left =
        lessons == 1 ? QStringLiteral("Se ha dejado de lado 1 lección dañada")
                     : QStringLiteral("Se han dejado de lado %1 lecciones dañadas").arg(lessons);
    return HistoryProblem{
        HistoryProblem::Kind::DamagedLessons,
        cp1252::FromQString(
            QStringLiteral("%1 del historial de lecciones (%2).").arg(left, path_))};
}

// The order matters: the version is read first, so a newer file is refused before anything is
// written to it, then the content is checked, and only then are tables created or upgraded. open_
// is set last, so a failure at any step leaves the next call to start over.
std::optional<HistoryProblem> HistoryStore::Open() {
    if (open_) return std::nullopt;
    if (connection_.isEmpty()) connection_ = NewConnectionName();
    // After a failed attempt the connection is still registered under its name and is taken up
    // again instead of being added twice.
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) return Failure(QStringLiteral("falta el controlador de SQLite"));
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    // The connection may still be open from an attempt that failed in a later step; then only the
    // checks below are repeated.
    if (!db.isOpen() && !db.open()) return Failure(db.lastError());
    QSqlQuery query(db);
    auto version = [&]() -> std::optional<int> {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            return std::nullopt;
        return query.value(0).toInt();
    };
    std::optional<int> found = version();
    // SQLite does not read the file's content on opening it, so a file that is no database at all
    // shows itself at this first query.
    if (!found) {
        if (InUse(query.lastError())) return Failure(query.lastError());
        return Failure(QStringLiteral("el archivo está dañado o no es un historial"));
    }
    if (*found > kSchemaVersion)
        return Failure(QStringLiteral("es de una versión más nueva de Tecleon"));
    // With nothing wrong the check gives a single row, "ok"; otherwise the rows describe the
    // damage, so looking at the first row is enough.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) {
        if (InUse(query.lastError())) return Failure(query.lastError());
        return Failure(QStringLiteral("el archivo está dañado"));
    }
    if (query.value(0).toString() != QStringLiteral("ok"))
        return Failure(QStringLiteral("el archivo está dañado"));
    if (*found < kSchemaVersion) {
        // Another copy may be creating or upgrading it at the same moment: the first to hold
        // the file does it, the other finds it done.
        if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) return Failure(query.lastError());
        // Read again now that the write lock is held, because the first value may be out of date.
        // If another copy has finished meanwhile, this gives 2, both steps below are skipped and
        // the commit closes an empty transaction.
        found = version();
        if (!found) {
            // The error is copied first, because running ROLLBACK on the same query replaces its
            // last error.
            const QSqlError error = query.lastError();
            query.exec(QStringLiteral("ROLLBACK"));
            return Failure(error);
        }
        // SQLite reports version 0 for a file it has just created. The statements set the file to
        // 1, but found stays 0, so the upgrade that follows runs for a new file as well as for one
        // of version 1.
        for (std::size_t i = 0; found == 0 && i < std::size(kSchema); ++i)
            if (!query.exec(QString::fromLatin1(kSchema[i]))) {
                const QSqlError error = query.lastError();
                query.exec(QStringLiteral("ROLLBACK"));
                return Failure(error);
            }
        if (*found < kSchemaVersion)
            if (std::optional<QString> error = UpgradeHistoryToVersion2(db)) {
                query.exec(QStringLiteral("ROLLBACK"));
                return Failure(*error);
            }
        // The version number is part of the transaction, so the file never shows version 2 without
        // the tables that go with it.
        if (!query.exec(QStringLiteral("COMMIT"))) {
            const QSqlError error = query.lastError();
            query.exec(QStringLiteral("ROLLBACK"));
            return Failure(error);
        }
    }
    // Run at each opening, also for a file already at version 2, since these tables came without a
    // new version number.
    for (const char* statement : kAddedTables)
        if (!query.exec(QString::fromLatin1(statement))) return Failure(query.lastError());
    open_ = true;
    return std::nullopt;
}

// Stores the whole lesson or nothing. After a problem the transaction has been rolled back, so the
// same record can be given again without leaving halves or duplicates.
std::optional<HistoryProblem> HistoryStore::Add(const LessonRecord& record) {
    if (auto problem = Open()) return problem;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) return Failure(db.lastError());
    // A record that brings its own UUID can be recognised when it is added a second time; one
    // without gets a new UUID at each call.
    const QString uuid = record.uuid.empty() ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                             : QString::fromLatin1(record.uuid);
    QSqlQuery lesson(db);
    // The conflict clause relies on the unique index on uuid that the upgrade to version 2
    // creates. A UUID already stored is then no error but an insert of zero rows.
    lesson.prepare(QStringLiteral(
        "INSERT INTO lessons(user, user_key, date, pack, lesson, file, exam, seconds, ppm, hits, "
        "errors, grade, uuid, text_chars, original_text, typed_markup) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(uuid) DO NOTHING"));
    // The values are bound by position, so their order must follow the column list above, all
    // sixteen of them. The name is stored twice: as written for showing, and folded for finding.
    for (const QVariant& value :
         {QVariant(cp1252::ToQString(record.user)), QVariant(UserKey(record.user)),
          QVariant(QString::fromLatin1(record.date)), QVariant(record.pack),
          QVariant(record.lesson), QVariant(cp1252::ToQString(record.fileName)),
          QVariant(record.exam ? 1 : 0), QVariant(record.seconds), QVariant(record.ppm),
          QVariant(record.hits), QVariant(record.errors), QVariant(record.grade), QVariant(uuid),
          QVariant(record.textChars), QVariant(cp1252::ToQString(record.originalText)),
          QVariant(cp1252::ToQString(record.typedMarkup))})
        lesson.addBindValue(value);
    bool stored = lesson.exec();
    // Zero rows means the UUID was there already. Its key and pair rows were stored with it the
    // first time, so only the owner is changed here, within the same transaction.
    if (stored && lesson.numRowsAffected() == 0) {
        // Written again with a user: a lesson of the session, stored at once, handed over.
        std::optional<QString> error = HandOverLessons(
            db, {uuid.toStdString()}, cp1252::ToQString(record.user), UserKey(record.user));
        if (!error && db.commit()) return std::nullopt;
        db.rollback();
        return Failure(error.value_or(db.lastError().text()));
    }
    // The new row's id, which the key rows, the pair rows and the outbox entry all refer to.
    const qlonglong id = lesson.lastInsertId().toLongLong();
    QSqlQuery keys(db);
    keys.prepare(
        QStringLiteral("INSERT INTO lesson_keys(lesson_id, ch, hits, misses, "
                       "interval_ms, timed_keys) VALUES(?, ?, ?, ?, ?, ?)"));
    // Characters with nothing judged get no row, so a lesson typed with 30 different characters
    // takes 30 rows and not 256. The loop stops at the first failed insert, which keeps that error
    // in the query.
    for (int c = 0; stored && record.keys && c < 256; ++c) {
        const KeyTally& tally = record.keys->Of(static_cast<unsigned char>(c));
        if (tally.Judged() == 0) continue;
        for (const QVariant& value :
             {QVariant(id), QVariant(c), QVariant(tally.hits), QVariant(tally.misses),
              QVariant(qlonglong{tally.intervalMs}), QVariant(tally.timedKeys)})
            keys.addBindValue(value);
        stored = keys.exec();
    }
    QSqlQuery pairs(db);
    pairs.prepare(
        QStringLiteral("INSERT INTO lesson_pairs(lesson_id, pair, hits, misses, "
                       "interval_ms, timed_keys) VALUES(?, ?, ?, ?, ?, ?)"));
    if (record.keys)
        for (const auto& [pair, tally] : record.keys->Pairs()) {
            if (!stored) break;
            if (tally.Judged() == 0) continue;
            for (const QVariant& value :
                 {QVariant(id), QVariant(int{pair}), QVariant(tally.hits), QVariant(tally.misses),
                  QVariant(qlonglong{tally.intervalMs}), QVariant(tally.timedKeys)})
                pairs.addBindValue(value);
            stored = pairs.exec();
        }
    std::optional<QString> queueError;
    // Within the same transaction, so that a lesson meant for the class server is never stored
    // without its place in the outbox.
    if (stored && record.forClassServer) {
        queueError = QueueForClassServer(db, id, UserKey(record.user));
        stored = !queueError;
    }
    if (queueError) {
        db.rollback();
        return Failure(*queueError);
    }
    if (!stored) {
        // Each stage runs only if the one before succeeded, so the first query in this order with
        // an error is the one that failed.
        const QSqlError error = lesson.lastError().isValid() ? lesson.lastError()
                                : keys.lastError().isValid() ? keys.lastError()
                                                             : pairs.lastError();
        db.rollback();
        return Failure(error);
    }
    // The commit too can find the file busy. The rollback ends the transaction, so that a later
    // Add can begin a new one.
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        return Failure(error);
    }
    return std::nullopt;
}

// Appends to the caller's list, oldest lesson first, without clearing it. If the reading breaks
// off with an error, the rows read until then stay in the list.
std::optional<HistoryProblem> HistoryStore::Lessons(const std::string& user,
                                                    std::vector<LessonRecord>& lessons) {
    if (auto problem = Open()) return problem;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT id, user, date, pack, lesson, file, exam, seconds, ppm, hits, errors, grade "
        "FROM lessons WHERE user_key = ? ORDER BY id"));
    query.addBindValue(UserKey(user));
    if (!query.exec()) return Failure(query.lastError());
    int damaged = 0;
    std::array<QVariant, 12> row;
    while (query.next()) {
        // ReadLessonRow knows the values by position alone, so the columns of the query and its
        // indices must change together.
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = query.value(static_cast<int>(i));
        LessonRecord r;
        if (ReadLessonRow(row, r))
            lessons.push_back(std::move(r));
        else
            ++damaged;
    }
    // next() returns false both at the end and on an error; only the last error tells a complete
    // reading from a broken one.
    if (query.lastError().isValid()) return Failure(query.lastError());
    return Damaged(damaged);
}

// Sums the keys and pairs of the user's latest lessons by id: with ids 4, 7, 9 and 12 and a limit
// of 3, those of 7, 9 and 12. The caller's sums are replaced only after both tables have been read
// to the end, so a failure leaves them as they were.
std::optional<HistoryProblem> HistoryStore::RecentKeys(const std::string& user, int lessons,
                                                       KeyStats& sums) {
    if (auto problem = Open()) return problem;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT lesson_id, ch, hits, misses, interval_ms, timed_keys FROM lesson_keys "
        "WHERE lesson_id IN "
        "(SELECT id FROM lessons WHERE user_key = ? ORDER BY id DESC LIMIT ?)"));
    query.addBindValue(UserKey(user));
    query.addBindValue(lessons);
    if (!query.exec()) return Failure(query.lastError());
    KeySums read;
    std::set<QString> damaged;  // the lessons, by their id as the file holds it
    std::array<QVariant, 5> row;
    while (query.next()) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = query.value(static_cast<int>(i) + 1);
        // The set counts lessons, not rows: lesson 7 with two bad key rows and one bad pair row is
        // told as one. Its good rows still go into the sums.
        if (!read.Add(row)) damaged.insert(query.value(0).toString());
    }
    if (query.lastError().isValid()) return Failure(query.lastError());
    QSqlQuery pairs(QSqlDatabase::database(connection_, false));
    pairs.setForwardOnly(true);
    pairs.prepare(QStringLiteral(
        "SELECT lesson_id, pair, hits, misses, interval_ms, timed_keys FROM lesson_pairs "
        "WHERE lesson_id IN "
        "(SELECT id FROM lessons WHERE user_key = ? ORDER BY id DESC LIMIT ?)"));
    pairs.addBindValue(UserKey(user));
    pairs.addBindValue(lessons);
    if (!pairs.exec()) return Failure(pairs.lastError());
    while (pairs.next()) {
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = pairs.value(static_cast<int>(i) + 1);
        if (!read.AddPair(row)) damaged.insert(pairs.value(0).toString());
    }
    if (pairs.lastError().isValid()) return Failure(pairs.lastError());
    sums = read.Sums();
    return Damaged(static_cast<int>(damaged.size()));
}

std::optional<HistoryProblem> HistoryStore::Practice(const std::string& user,
                                                     std::optional<LearnerPractice>& practice) {
    if (auto problem = Open()) return problem;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(
        QStringLiteral("SELECT adaptive, target_ppm, target_accuracy, signs, "
                       "daily_minutes FROM learner_practice WHERE user_key = ?"));
    query.addBindValue(UserKey(user));
    if (!query.exec()) return Failure(query.lastError());
    // A user with nothing saved is no problem: practice is left as the caller set it.
    if (!query.next()) return std::nullopt;
    LearnerPractice kept;
    kept.adaptiveProgress = cp1252::FromQString(query.value(0).toString());
    kept.targets = {query.value(1).toInt(), query.value(2).toInt()};
    kept.capitalsAndSigns = query.value(3).toInt() != 0;
    kept.dailyMinutes = query.value(4).toInt();
    practice = kept;
    return std::nullopt;
}

std::optional<HistoryProblem> HistoryStore::SavePractice(const std::string& user,
                                                         const LearnerPractice& practice) {
    if (auto problem = Open()) return problem;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // user_key is the primary key, so saving again replaces the user's whole row and there is
    // never more than one.
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO learner_practice(user_key, adaptive, target_ppm, "
                       "target_accuracy, signs, daily_minutes) VALUES(?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value :
         {QVariant(UserKey(user)), QVariant(cp1252::ToQString(practice.adaptiveProgress)),
          QVariant(practice.targets.ppm), QVariant(practice.targets.accuracyPercent),
          QVariant(practice.capitalsAndSigns ? 1 : 0), QVariant(practice.dailyMinutes)})
        query.addBindValue(value);
    if (!query.exec()) return Failure(query.lastError());
    return std::nullopt;
}

QString HistoryFilePath(const QString& progressFilePath) {
    // The name of the progress file is dropped and its folder kept; a relative path is resolved
    // against the current directory.
    return QFileInfo(progressFilePath).absolutePath() + QStringLiteral("/HistorialTecleon.sqlite");
}
