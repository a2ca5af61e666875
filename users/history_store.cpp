#include "history_store.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "cp1252.h"

namespace {

constexpr int kSchemaVersion = 1;
// Another copy of the program writing at the same moment holds the file this long at most.
constexpr int kBusyTimeoutMs = 4000;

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

// Users are told apart as the progress file tells its sections apart: A to Z folded only.
QString UserKey(const std::string& user) {
    std::string folded = user;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return cp1252::ToQString(folded);
}

QString NewConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("historial-%1").arg(next++);
}

}  // namespace

HistoryStore::HistoryStore(QString path) : path_(std::move(path)) {}

HistoryStore::~HistoryStore() {
    if (!QSqlDatabase::contains(connection_)) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

std::optional<std::string> HistoryStore::Failure(const QString& what) {
    open_ = false;
    return cp1252::FromQString(QStringLiteral("No se puede usar el historial de lecciones (%1): %2."
                                              "\r\nTecleon seguirá funcionando sin historial.")
                                   .arg(path_, what));
}

std::optional<std::string> HistoryStore::Open() {
    if (open_) return std::nullopt;
    if (connection_.isEmpty()) connection_ = NewConnectionName();
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? QSqlDatabase::database(connection_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    if (!db.isValid()) return Failure(QStringLiteral("falta el controlador de SQLite"));
    db.setDatabaseName(path_);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) return Failure(db.lastError().text());
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Failure(QStringLiteral("el archivo está dañado o no es un historial"));
    const int version = query.value(0).toInt();
    if (version > kSchemaVersion)
        return Failure(QStringLiteral("es de una versión más nueva de Tecleon"));
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
        query.value(0).toString() != QStringLiteral("ok"))
        return Failure(QStringLiteral("el archivo está dañado"));
    if (version == 0) {
        if (!db.transaction()) return Failure(db.lastError().text());
        for (const char* statement : kSchema)
            if (!query.exec(QString::fromLatin1(statement))) {
                const QString error = query.lastError().text();
                db.rollback();
                return Failure(error);
            }
        if (!db.commit()) return Failure(db.lastError().text());
    }
    open_ = true;
    return std::nullopt;
}

std::optional<std::string> HistoryStore::Add(const LessonRecord& record) {
    if (auto problem = Open()) return problem;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction()) return Failure(db.lastError().text());
    QSqlQuery lesson(db);
    lesson.prepare(QStringLiteral(
        "INSERT INTO lessons(user, user_key, date, pack, lesson, file, exam, seconds, ppm, hits, "
        "errors, grade) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value :
         {QVariant(cp1252::ToQString(record.user)), QVariant(UserKey(record.user)),
          QVariant(QString::fromLatin1(record.date)), QVariant(record.pack),
          QVariant(record.lesson), QVariant(cp1252::ToQString(record.fileName)),
          QVariant(record.exam ? 1 : 0), QVariant(record.seconds), QVariant(record.ppm),
          QVariant(record.hits), QVariant(record.errors), QVariant(record.grade)})
        lesson.addBindValue(value);
    bool stored = lesson.exec();
    const qlonglong id = lesson.lastInsertId().toLongLong();
    QSqlQuery keys(db);
    keys.prepare(
        QStringLiteral("INSERT INTO lesson_keys(lesson_id, ch, hits, misses, "
                       "interval_ms, timed_keys) VALUES(?, ?, ?, ?, ?, ?)"));
    for (int c = 0; stored && c < 256; ++c) {
        const KeyTally& tally = record.keys.Of(static_cast<unsigned char>(c));
        if (tally.Judged() == 0) continue;
        for (const QVariant& value :
             {QVariant(id), QVariant(c), QVariant(tally.hits), QVariant(tally.misses),
              QVariant(qlonglong{tally.intervalMs}), QVariant(tally.timedKeys)})
            keys.addBindValue(value);
        stored = keys.exec();
    }
    if (!stored) {
        const QString error =
            lesson.lastError().isValid() ? lesson.lastError().text() : keys.lastError().text();
        db.rollback();
        return Failure(error);
    }
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return Failure(error);
    }
    return std::nullopt;
}

std::vector<LessonRecord> HistoryStore::Lessons(const std::string& user) const {
    std::vector<LessonRecord> lessons;
    if (!open_) return lessons;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT id, user, date, pack, lesson, file, exam, seconds, ppm, hits, errors, grade "
        "FROM lessons WHERE user_key = ? ORDER BY id"));
    query.addBindValue(UserKey(user));
    if (!query.exec()) return lessons;
    while (query.next()) {
        LessonRecord r;
        r.id = query.value(0).toLongLong();
        r.user = cp1252::FromQString(query.value(1).toString());
        r.date = query.value(2).toString().toStdString();
        r.pack = query.value(3).toInt();
        r.lesson = query.value(4).toInt();
        r.fileName = cp1252::FromQString(query.value(5).toString());
        r.exam = query.value(6).toInt() != 0;
        r.seconds = query.value(7).toInt();
        r.ppm = query.value(8).toInt();
        r.hits = query.value(9).toInt();
        r.errors = query.value(10).toInt();
        r.grade = query.value(11).toInt();
        lessons.push_back(std::move(r));
    }
    return lessons;
}

KeyStats HistoryStore::RecentKeys(const std::string& user, int lessons) const {
    KeyStats sums;
    if (!open_) return sums;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT ch, SUM(hits), SUM(misses), SUM(interval_ms), SUM(timed_keys) FROM lesson_keys "
        "WHERE lesson_id IN (SELECT id FROM lessons WHERE user_key = ? ORDER BY id DESC LIMIT ?) "
        "GROUP BY ch"));
    query.addBindValue(UserKey(user));
    query.addBindValue(lessons);
    if (!query.exec()) return sums;
    while (query.next()) {
        const int c = query.value(0).toInt();
        if (c < 0 || c > 255) continue;
        KeyTally& tally = sums.Of(static_cast<unsigned char>(c));
        tally.hits = query.value(1).toInt();
        tally.misses = query.value(2).toInt();
        tally.intervalMs = query.value(3).toLongLong();
        tally.timedKeys = query.value(4).toInt();
    }
    return sums;
}

QString HistoryUserKey(const std::string& user) { return UserKey(user); }

QString HistoryFilePath(const QString& progressFilePath) {
    return QFileInfo(progressFilePath).absolutePath() + QStringLiteral("/HistorialTecleon.sqlite");
}
