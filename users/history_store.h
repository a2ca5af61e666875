#pragma once

#include <QString>

#include "lesson_store.h"

class QSqlError;

// The lesson history in an SQLite file of its own beside the progress file, which keeps its
// format untouched. A damaged or newer file leaves the program working without history.
class HistoryStore : public LessonStore {
  public:
    explicit HistoryStore(QString path);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const QString& Path() const { return path_; }
    // Opens or creates the file.
    std::optional<HistoryProblem> Open() override;
    bool IsOpen() const { return open_; }

    std::optional<HistoryProblem> Add(const LessonRecord& record) override;
    std::optional<HistoryProblem> Lessons(const std::string& user,
                                          std::vector<LessonRecord>& lessons) override;
    std::optional<HistoryProblem> RecentKeys(const std::string& user, int lessons,
                                             KeyStats& sums) override;
    std::optional<HistoryProblem> Practice(const std::string& user,
                                           std::optional<LearnerPractice>& practice) override;
    std::optional<HistoryProblem> SavePractice(const std::string& user,
                                               const LearnerPractice& practice) override;

  private:
    std::optional<HistoryProblem> Failure(const QSqlError& error);
    std::optional<HistoryProblem> Failure(const QString& what);
    // What is told when lessons were left out of a reading.
    std::optional<HistoryProblem> Damaged(int lessons) const;

    QString path_;
    QString connection_;
    bool open_ = false;
};

// "HistorialTecleon.sqlite" beside the given progress file.
QString HistoryFilePath(const QString& progressFilePath);
