#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lesson_store.h"

// The history of finished lessons as the main window uses it.
class History {
  public:
    virtual ~History() = default;

    // A lesson that ended before any key was judged is not recorded. Returns at once.
    virtual void Record(LessonRecord record) = 0;
    // The first user saved or opened takes over the session's lessons.
    virtual void UserChosen(const std::string& user) = 0;

    virtual std::vector<LessonRecord> Lessons(const std::string& user) = 0;
    virtual KeyStats RecentKeys(const std::string& user, int lessons) = 0;
    // The user's adaptive practice and daily goal as kept; empty when none is, or the history
    // cannot tell. Saving returns at once.
    virtual std::optional<LearnerPractice> Practice(const std::string& user) = 0;
    virtual void SavePractice(const std::string& user, const LearnerPractice& practice) = 0;
    // The key sums of the last lesson finished in this run, of whoever typed it.
    virtual const KeyStats& LastLessonKeys() const = 0;
    virtual bool HasLastLesson() const = 0;

    // At quit: writes what waits, within a bounded time; the message (Windows-1252) naming
    // what could not be written.
    virtual std::optional<std::string> Close() = 0;
};
