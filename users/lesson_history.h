#pragma once

#include <functional>
#include <string>
#include <vector>

#include "history_store.h"

// The history as the program uses it: lessons finished before any user was chosen are stored
// at once (the class server takes them under its login) and handed to the first user saved or
// opened; a history that cannot be used is reported once and then left alone, so lessons never
// wait for it.
class LessonHistory {
  public:
    using Tell = std::function<void(const std::string& message)>;  // Windows-1252
    LessonHistory(QString path, Tell tell);

    // A lesson that ended before any key was judged is not recorded. Each gets its UUID here.
    void Record(LessonRecord record);
    // The first user saved or opened takes over the session's lessons.
    void UserChosen(const std::string& user);

    std::vector<LessonRecord> Lessons(const std::string& user);
    KeyStats RecentKeys(const std::string& user, int lessons);
    // The key sums of the last lesson finished in this run, of whoever typed it.
    const KeyStats& LastLessonKeys() const { return lastKeys_; }
    bool HasLastLesson() const { return hasLast_; }

  private:
    bool Usable();
    void Store(const LessonRecord& record);

    HistoryStore store_;
    Tell tell_;
    bool told_ = false;
    std::vector<LessonRecord> session_;
    KeyStats lastKeys_;
    bool hasLast_ = false;
};

// One row a lesson (or own file) of the "Mi progreso" table.
struct LessonSummary {
    int32_t pack = 0, lesson = 0;
    std::string fileName;  // LabelArchivo of the last time, Windows-1252
    bool exam = false;
    int32_t timesDone = 0, bestPpm = 0, bestGrade = 0;
    std::string lastDate;
};

// Built-in lessons are told apart by pack and number, files and exams by their label; in the
// order first done.
std::vector<LessonSummary> SummarizeLessons(const std::vector<LessonRecord>& lessons);

// UTF-8, comma-separated with a header row, dates as ISO 8601.
std::string HistoryCsv(const std::vector<LessonRecord>& lessons);
