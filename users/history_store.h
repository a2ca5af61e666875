#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "key_stats.h"

// One finished lesson or exam as the history keeps it.
struct LessonRecord {
    int64_t id = 0;
    std::string user;      // Windows-1252; empty for lessons typed before any user was chosen
    std::string date;      // ISO 8601 local time, "2026-12-21T09:30:00"
    int32_t pack = 0;      // NCurso
    int32_t lesson = 0;    // 1 to 20; 0 for own files and exams
    std::string fileName;  // LabelArchivo, Windows-1252
    bool exam = false;
    int32_t seconds = 0, ppm = 0, hits = 0, errors = 0, grade = 0;
    KeyStats keys;
};

// The lesson history in an SQLite file of its own beside the progress file, which keeps its
// format untouched. Every call reports the problem to tell the learner instead of failing the
// lesson: a damaged, locked or newer file leaves the program working without history.
class HistoryStore {
  public:
    explicit HistoryStore(QString path);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const QString& Path() const { return path_; }
    // Opens or creates the file; the message (Windows-1252) when it cannot be used.
    std::optional<std::string> Open();
    bool IsOpen() const { return open_; }

    // The lesson and its key sums in one transaction: all of it is stored or nothing.
    std::optional<std::string> Add(const LessonRecord& record);
    // The user's lessons, oldest first, without their key sums.
    std::vector<LessonRecord> Lessons(const std::string& user) const;
    // The key sums of the user's last lessons, added together.
    KeyStats RecentKeys(const std::string& user, int lessons) const;

  private:
    std::optional<std::string> Failure(const QString& what);

    QString path_;
    QString connection_;
    bool open_ = false;
};

// How the history tells a user's lessons and settings apart from another's.
QString HistoryUserKey(const std::string& user);

// "HistorialTecleon.sqlite" beside the given progress file.
QString HistoryFilePath(const QString& progressFilePath);
