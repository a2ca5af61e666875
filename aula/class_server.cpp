/*
 * Carries class records to PostgreSQL over a named Qt SQL connection and turns the English reasons
 * for a failure into messages for the learner. Send and IsTeacher begin with Connect, which does
 * nothing when the connection is already open, so callers need no separate step. A failed
 * statement only raises broken_, and the next Connect drops that connection and opens a new one.
 * Send puts each record and its key rows in one transaction, and this is what lets it skip the
 * keys of a record the server already holds.
 */
#include "class_server.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include "class_service.h"
#include "cp1252.h"

namespace {

// libpq takes connect_timeout in whole seconds, while PostgreSQL reads a statement_timeout without
// a unit as milliseconds, hence the two units.
constexpr int kConnectTimeoutSeconds = 5;
// A server that stops answering mid-batch must not hold the sync, nor the program's quit.
constexpr int kStatementTimeoutMs = 15000;

// The sixteen placeholders follow the order of the values array in Send, so a new column must be
// added in both places. The casts let the ids and the time be bound as text. A repeated id affects
// zero rows instead of failing, which Send relies on.
QString RecordInsert() {
    return QStringLiteral(
        "INSERT INTO tecleon.records(id, learner_id, learner_name, finished_at, pack, lesson, "
        "file, exam, seconds, ppm, hits, errors, grade, text_chars, original_text, typed_markup) "
        "VALUES(CAST(? AS uuid), CAST(? AS uuid), ?, CAST(? AS timestamp), ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?) ON CONFLICT (id) DO NOTHING");
}

// Six placeholders, bound by position in Send's inner loop.
QString KeyInsert() {
    return QStringLiteral(
        "INSERT INTO tecleon.record_keys(record_id, ch, hits, misses, interval_ms, timed_keys) "
        "VALUES(CAST(? AS uuid), ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
}

}  // namespace

// The first match wins, so the order matters: a text like "connection to server failed: password
// authentication failed" also contains "connect", and must meet the password test before the
// general connection test. Matching is case-sensitive and needs English messages. A reason that
// matches nothing is shown itself, with its line breaks folded into spaces and cut to 200
// characters.
std::string ExplainServerProblem(const QString& service, const QString& reason) {
    QString text;
    if (reason.contains(QStringLiteral("definition of service")) ||
        reason.contains(QStringLiteral("service file")))
        text = QStringLiteral("no se encuentra el servicio «%1» en pg_service.conf").arg(service);
    else if (reason.contains(QStringLiteral("password authentication failed")) ||
             reason.contains(QStringLiteral("no password supplied")))
        text = QStringLiteral(
            "el servidor no acepta la contraseña de este usuario (revise ~/.pgpass)");
    else if (reason.contains(QStringLiteral("does not exist")) &&
             reason.contains(QStringLiteral("role")))
        text = QStringLiteral("el servidor no conoce a este usuario");
    else if (reason.contains(QStringLiteral("permission denied")) ||
             reason.contains(QStringLiteral("row-level security")))
        text = QStringLiteral("este usuario no tiene permiso en la base de datos del aula");
    else if (reason.contains(QStringLiteral("connect")) ||
             reason.contains(QStringLiteral("server closed")) ||
             reason.contains(QStringLiteral("No such file")) ||
             reason.contains(QStringLiteral("timeout")) ||
             reason.contains(QStringLiteral("terminat")))
        text = QStringLiteral("no se puede conectar con el servidor");
    else
        text = QStringLiteral("el servidor responde: %1").arg(reason.simplified().left(200));
    return cp1252::FromQString(text);
}

ClassServer::ClassServer(QString service) : service_(std::move(service)) {}

ClassServer::~ClassServer() { Disconnect(); }

std::optional<std::string> ClassServer::Failure(const QString& reason) {
    // Closed at the next try, once no query of this one holds the connection.
    broken_ = true;
    return ExplainServerProblem(service_, reason);
}

std::optional<std::string> ClassServer::Connect() {
    // Disconnect also clears broken_, so a failed connection is replaced once rather than at each
    // call.
    if (broken_) Disconnect();
    if (IsConnected()) return std::nullopt;
    if (!IsValidServiceName(service_))
        return cp1252::FromQString(
            QStringLiteral("el nombre de servicio «%1» no es válido").arg(service_));
    // Qt keeps connections in one list for the whole process, and adding a name twice replaces the
    // earlier connection. A random name keeps several ClassServer objects apart.
    connection_ = QStringLiteral("aula-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    // There is no server reason to explain here, so broken_ is set directly; the next try then
    // removes this name from Qt's list.
    if (!db.isValid()) {
        broken_ = true;
        return cp1252::FromQString(
            QStringLiteral("falta el controlador de PostgreSQL (paquete libqt6sql6-psql)"));
    }
    // Qt separates these options with semicolons. The inner single quotes keep "-c
    // statement_timeout=15000" together as one value despite its space.
    db.setConnectOptions(QStringLiteral("service=%1;connect_timeout=%2;application_name=tecleon;"
                                        "options='-c statement_timeout=%3'")
                             .arg(service_)
                             .arg(kConnectTimeoutSeconds)
                             .arg(kStatementTimeoutMs));
    if (!db.open()) return Failure(db.lastError().text());
    return std::nullopt;
}

// The false argument stops Qt from opening the connection just to answer. This is the local state
// only: a server that has gone away shows up at the next statement that fails.
bool ClassServer::IsConnected() const {
    return !connection_.isEmpty() && QSqlDatabase::contains(connection_) &&
           QSqlDatabase::database(connection_, false).isOpen();
}

void ClassServer::Disconnect() {
    // Nothing to reset here either: broken_ is only raised once connection_ has a name.
    if (connection_.isEmpty()) return;
    {
        // The block ends this handle before removeDatabase, which requires that no QSqlDatabase or
        // query still uses the connection.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
    broken_ = false;
}

std::optional<std::string> ClassServer::Send(const std::vector<ClassRecord>& batch) {
    if (auto problem = Connect()) return problem;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) return Failure(db.lastError().text());
    // Both statements are prepared once and run again with new values for each record and key.
    QSqlQuery record(db);
    QSqlQuery keys(db);
    if (!record.prepare(RecordInsert()) || !keys.prepare(KeyInsert())) {
        // The second prepare is skipped when the first fails, so the record query's error, if it
        // has one, is the one to tell.
        const QString reason =
            record.lastError().isValid() ? record.lastError().text() : keys.lastError().text();
        db.rollback();
        return Failure(reason);
    }
    for (const ClassRecord& r : batch) {
        // In the order of RecordInsert's placeholders, since the loop below binds by index.
        const QVariant values[] = {QString::fromLatin1(r.id),
                                   QString::fromLatin1(r.learnerId),
                                   cp1252::ToQString(r.learnerName),
                                   QString::fromLatin1(r.finishedAt),
                                   r.pack,
                                   r.lesson,
                                   cp1252::ToQString(r.fileName),
                                   r.exam,
                                   r.seconds,
                                   r.ppm,
                                   r.hits,
                                   r.errors,
                                   r.grade,
                                   r.textChars,
                                   cp1252::ToQString(r.originalText),
                                   cp1252::ToQString(r.typedMarkup)};
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            record.bindValue(i, values[i]);
        if (!record.exec()) {
            const QString reason = record.lastError().text();
            db.rollback();
            return Failure(reason);
        }
        // Already there: its key sums came with it, in the same transaction.
        if (record.numRowsAffected() == 0) continue;
        // Byte 0 is left out, and a character with nothing judged gets no row, so a missing row
        // means no tally for that character.
        for (int c = 1; c < 256; ++c) {
            const KeyTally& tally = r.keys.Of(static_cast<unsigned char>(c));
            if (tally.Judged() == 0) continue;
            keys.bindValue(0, QString::fromLatin1(r.id));
            keys.bindValue(1, c);
            keys.bindValue(2, tally.hits);
            keys.bindValue(3, tally.misses);
            keys.bindValue(4, qlonglong{tally.intervalMs});
            keys.bindValue(5, tally.timedKeys);
            if (!keys.exec()) {
                const QString reason = keys.lastError().text();
                db.rollback();
                return Failure(reason);
            }
        }
    }
    // If the server commits but its answer is lost, this reports a failure although the records
    // are stored. Sending the batch again is harmless, because their ids then conflict and are
    // skipped.
    if (!db.commit()) {
        // Read before the rollback, which may put an error of its own in its place.
        const QString reason = db.lastError().text();
        db.rollback();
        return Failure(reason);
    }
    return std::nullopt;
}

// MEMBER also counts membership through other roles. False is the answer too when the server
// cannot be reached or the query fails, so it does not prove that the login is a learner's.
bool ClassServer::IsTeacher() {
    if (Connect()) return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    return query.exec(
               QStringLiteral("SELECT pg_has_role(session_user, 'tecleon_profesor', 'MEMBER')")) &&
           query.next() && query.value(0).toBool();
}
