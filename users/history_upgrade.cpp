#include "history_upgrade.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A version 4 UUID in SQLite's own terms, made afresh for each row it is evaluated on.
const char* const kRandomUuid =
    "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || "
    "substr(hex(randomblob(2)), 2) || '-' || substr('89AB', 1 + (abs(random()) % 4), 1) || "
    "substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))";

// %1 stands for a new UUID.
const char* const kStepTo2[] = {
    "ALTER TABLE lessons ADD COLUMN uuid TEXT",
    "ALTER TABLE lessons ADD COLUMN text_chars INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE lessons ADD COLUMN original_text TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE lessons ADD COLUMN typed_markup TEXT NOT NULL DEFAULT ''",
    "UPDATE lessons SET uuid = %1",
    "CREATE UNIQUE INDEX lessons_by_uuid ON lessons(uuid)",
    // A learner is a user as the history tells users apart, by an id no rename changes.
    "CREATE TABLE learners(user_key TEXT PRIMARY KEY, id TEXT NOT NULL UNIQUE)",
    "INSERT INTO learners(user_key, id) SELECT user_key, %1 FROM (SELECT DISTINCT user_key FROM "
    "lessons)",
    // Lessons recorded before this version stay on this PC: several people may have shared it
    // before it belonged to a classroom.
    "CREATE TABLE class_outbox(lesson_id INTEGER PRIMARY KEY REFERENCES lessons(id))",
    "PRAGMA user_version = 2",
};

}  // namespace

std::optional<QString> UpgradeHistoryToVersion2(QSqlDatabase& db) {
    QSqlQuery query(db);
    for (const char* statement : kStepTo2)
        if (!query.exec(QString::fromLatin1(statement).replace(QStringLiteral("%1"),
                                                               QString::fromLatin1(kRandomUuid))))
            return query.lastError().text();
    return std::nullopt;
}
