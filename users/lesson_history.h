#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "history.h"
#include "history_writer.h"

// The history as the program uses it: every lesson goes to the history file through the
// writer's thread, so lessons never wait for it; those finished before any user was chosen are
// stored at once too (the class server takes them under its login), kept for the session and
// handed to the first user saved or opened. A history that cannot be used is reported once and
// then left alone.
class LessonHistory : public History {
  public:
    // Windows-1252; called on the writer's thread, or on the caller's when a reading is late.
    using Tell = std::function<void(const std::string& message)>;
    // written is called on the writer's thread after each lesson is in the file. readWait: how
    // long a reading may take, past a retry of a file that another program holds and the
    // reading of a long history.
    LessonHistory(QString path, Tell tell, std::function<void()> written = {},
                  std::chrono::milliseconds readWait = std::chrono::seconds(10));

    void Record(LessonRecord record) override;
    void UserChosen(const std::string& user) override;

    std::vector<LessonRecord> Lessons(const std::string& user) override;
    KeyStats RecentKeys(const std::string& user, int lessons) override;
    std::optional<LearnerPractice> Practice(const std::string& user) override;
    void SavePractice(const std::string& user, const LearnerPractice& practice) override;
    const KeyStats& LastLessonKeys() const override { return lastKeys_; }
    bool HasLastLesson() const override { return hasLast_; }
    std::optional<std::string> Close() override;

  private:
    // The answer of a reading, or the fallback, told, when it came too late.
    template <class T>
    T Answer(std::optional<T> answer, T fallback);

    QString path_;
    Tell tell_;
    std::chrono::milliseconds readWait_;
    HistoryWriter writer_;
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
