#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "class_record.h"

// One connection to the class server through Qt SQL's PostgreSQL driver, by a libpq service
// name: where the server is, the database and the login come from pg_service.conf, the password
// from libpq's own ~/.pgpass. Messages are Spanish, Windows-1252, ready for the learner.
// Used from one thread only (the one that made it).
class ClassServer {
  public:
    explicit ClassServer(QString service);
    ~ClassServer();
    ClassServer(const ClassServer&) = delete;
    ClassServer& operator=(const ClassServer&) = delete;

    std::optional<std::string> Connect();
    bool IsConnected() const;
    void Disconnect();

    // The records and their key sums in one transaction. A record the server already has is
    // left as it is, so a batch cut short can be sent again without doubling anything.
    std::optional<std::string> Send(const std::vector<ClassRecord>& batch);
    // Whether the login reads the whole class.
    bool IsTeacher();

    // The connection, for the class's readers; only while connected.
    QString ConnectionName() const { return connection_; }

  private:
    std::optional<std::string> Failure(const QString& reason);

    QString service_;
    QString connection_;
    bool broken_ = false;
};

// The server's or libpq's English reason, as the learner is told it.
std::string ExplainServerProblem(const QString& service, const QString& reason);
