#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "record_outbox.h"

class QSqlDatabase;

// Inside the transaction that stores a lesson: the lesson waits in the outbox for the class
// server, and its user gets a learner id if it has none yet. The error, if any.
std::optional<QString> QueueForClassServer(QSqlDatabase& db, qlonglong lessonId,
                                           const QString& userKey);
// Inside the caller's transaction: the lessons of these UUIDs become the user's.
std::optional<QString> HandOverLessons(QSqlDatabase& db, const std::vector<std::string>& uuids,
                                       const QString& user, const QString& userKey);

// The history file's outbox, read and emptied by the class server's sync through a connection
// of its own: made, used and destroyed on the sync's thread. A file not there yet, or not of the
// version this program writes, reads as an empty outbox and is left as it is.
class HistoryOutbox : public RecordOutbox {
  public:
    explicit HistoryOutbox(QString path);
    ~HistoryOutbox() override;
    HistoryOutbox(const HistoryOutbox&) = delete;
    HistoryOutbox& operator=(const HistoryOutbox&) = delete;

    std::vector<ClassRecord> Unsent(int limit) override;
    bool MarkSent(const std::vector<std::string>& ids) override;
    int UnsentCount() override;

  private:
    bool Ready();

    QString path_;
    QString connection_;
};
