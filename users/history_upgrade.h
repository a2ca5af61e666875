#pragma once

#include <QString>
#include <optional>

class QSqlDatabase;

// The second version of the history file, made from the first inside the caller's transaction:
// every lesson gets the id the class server will know it by, every user an id of its own apart
// from the name, exams keep what is needed to show their coloured comparison again, and an
// outbox lists what the class server has not been sent yet. The error, if a step fails.
std::optional<QString> UpgradeHistoryToVersion2(QSqlDatabase& db);
