#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "key_stats.h"
#include "learner_practice.h"

// One finished lesson or exam as the history keeps it.
struct LessonRecord {
    int64_t id = 0;
    std::string uuid;      // made when the lesson ended; the class server knows it by this
    std::string user;      // Windows-1252; empty for lessons typed before any user was chosen
    std::string date;      // ISO 8601 local time, "2026-12-21T09:30:00"
    int32_t pack = 0;      // NCurso
    int32_t lesson = 0;    // 1 to 20; 0 for own files and exams
    std::string fileName;  // LabelArchivo, Windows-1252
    bool exam = false;
    int32_t seconds = 0, ppm = 0, hits = 0, errors = 0, grade = 0;
    // Exams: the characters the text holds, what was to copy and the coloured comparison's
    // markup of what was typed, so that the comparison can be shown again.
    int32_t textChars = 0;
    std::string originalText, typedMarkup;
    // Finished while a class server was named: it waits in the outbox until the server has it.
    // Lessons typed before stay on this PC, which others may have shared.
    bool forClassServer = false;
    // A lesson read back from the file comes without them: a long history holds a record for
    // every lesson, and the sums are six kilobytes each.
    std::shared_ptr<const KeyStats> keys;
};

// Why the history could not be used, in words for the learner (Windows-1252).
struct HistoryProblem {
    enum class Kind {
        Unusable,       // damaged, newer or unreadable: the program goes on without it
        InUse,          // held by another program: what waits for it is written once it is free
        DamagedLessons  // some lessons were left out of what was read; the rest is sound
    };
    Kind kind = Kind::Unusable;
    std::string message;
};

// Where the finished lessons are kept. A store is used from one thread only, the one that made
// it; every call reports the problem to tell the learner instead of failing the lesson.
class LessonStore {
  public:
    virtual ~LessonStore() = default;

    virtual std::optional<HistoryProblem> Open() = 0;
    // The lesson and its key sums: all of it is stored or nothing.
    virtual std::optional<HistoryProblem> Add(const LessonRecord& record) = 0;
    // The user's lessons, oldest first, without their key sums.
    virtual std::optional<HistoryProblem> Lessons(const std::string& user,
                                                  std::vector<LessonRecord>& lessons) = 0;
    // The key sums of the user's last lessons, added together.
    virtual std::optional<HistoryProblem> RecentKeys(const std::string& user, int lessons,
                                                     KeyStats& sums) = 0;
    // The user's adaptive practice and daily goal; left empty when none is kept.
    virtual std::optional<HistoryProblem> Practice(const std::string& user,
                                                   std::optional<LearnerPractice>& practice) = 0;
    virtual std::optional<HistoryProblem> SavePractice(const std::string& user,
                                                       const LearnerPractice& practice) = 0;
};
