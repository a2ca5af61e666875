/*
 * Reads and writes one row per learner in an SQLite table, keyed by HistoryUserKey. Load and Save
 * both go through Open, which on its first success makes sure the table exists and sets open_;
 * later calls reuse the named connection. A failed Open leaves open_ false, so the next call tries
 * again under the same connection name. Load turns a failure into an empty result, while Save
 * hands back a message to show.
 */
#include "practice_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "cp1252.h"
#include "history_store.h"

namespace {

constexpr int kBusyTimeoutMs = 4000;

// Qt keeps connections in a registry by name, so each store needs a name of its own. The counter
// gives practica-0, practica-1 and so on, and being atomic it does not repeat across threads.
QString NewConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("practica-%1").arg(next++);
}

}  // namespace

PracticeStore::PracticeStore(QString historyPath) : path_(std::move(historyPath)) {}

PracticeStore::~PracticeStore() {
    if (!QSqlDatabase::contains(connection_)) return;
    // removeDatabase wants no live handle on the connection, so this one is a temporary that is
    // gone when the statement ends. The false keeps database() from opening a closed connection
    // just to close it.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<std::string> PracticeStore::Open() {
    if (open_) return std::nullopt;
    if (connection_.isEmpty()) connection_ = NewConnectionName();
    // A retry after a failed Open finds the name already registered; addDatabase would replace
    // that connection instead of reusing it.
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    QString problem;
    if (!db.isValid()) {
        problem = QStringLiteral("falta el controlador de SQLite");
    } else {
        db.setDatabaseName(path_);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        QSqlQuery query(db);
        if (!db.open())
            problem = db.lastError().text();
        else if (!query.exec(QStringLiteral(
                     "CREATE TABLE IF NOT EXISTS learner_practice(user_key TEXT PRIMARY KEY, "
                     "adaptive TEXT NOT NULL, target_ppm INTEGER NOT NULL, "
                     "target_accuracy INTEGER NOT NULL, signs INTEGER NOT NULL, "
                     "daily_minutes INTEGER NOT NULL) WITHOUT ROWID")))
            problem = query.lastError().text();
    }
    if (!problem.isEmpty())
        return cp1252::FromQString(
            QStringLiteral("No se pueden guardar las letras, los objetivos ni los minutos diarios "
                           "(%1): %2.")
                .arg(path_, problem));
    open_ = true;
    return std::nullopt;
}

std::optional<LearnerPractice> PracticeStore::Load(const std::string& user) {
    if (Open()) return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT adaptive, target_ppm, target_accuracy, signs, "
                                 "daily_minutes FROM learner_practice WHERE user_key = ?"));
    query.addBindValue(HistoryUserKey(user));
    // next() is false when the learner has no row, so a missing row and a failed query look the
    // same to the caller.
    if (!query.exec() || !query.next()) return std::nullopt;
    LearnerPractice practice;
    practice.adaptiveProgress = cp1252::FromQString(query.value(0).toString());
    practice.targets = {query.value(1).toInt(), query.value(2).toInt()};
    practice.capitalsAndSigns = query.value(3).toInt() != 0;
    practice.dailyMinutes = query.value(4).toInt();
    return practice;
}

std::optional<std::string> PracticeStore::Save(const std::string& user,
                                               const LearnerPractice& practice) {
    if (auto problem = Open()) return problem;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO learner_practice(user_key, adaptive, target_ppm, "
        "target_accuracy, signs, daily_minutes) VALUES(?, ?, ?, ?, ?, ?)"));
    // Bound by position, so the order must match the column list above. The signs flag goes in as
    // 1 or 0, and Load reads any non-zero value as true.
    for (const QVariant& value :
         {QVariant(HistoryUserKey(user)), QVariant(cp1252::ToQString(practice.adaptiveProgress)),
          QVariant(practice.targets.ppm), QVariant(practice.targets.accuracyPercent),
          QVariant(practice.capitalsAndSigns ? 1 : 0), QVariant(practice.dailyMinutes)})
        query.addBindValue(value);
    if (query.exec()) return std::nullopt;
    return cp1252::FromQString(
        QStringLiteral("No se han podido guardar las letras, los objetivos ni los minutos "
                       "diarios (%1): %2.")
            .arg(path_, query.lastError().text()));
}
