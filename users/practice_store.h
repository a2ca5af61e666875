#pragma once

#include <QString>
#include <optional>
#include <string>

#include "learner_practice.h"

// Each learner's LearnerPractice in a table of its own in the history file, made when first
// needed, so the lessons' tables and their version stay as they are. Learners are told apart as
// the history tells them apart.
class PracticeStore {
  public:
    explicit PracticeStore(QString historyPath);
    ~PracticeStore();
    PracticeStore(const PracticeStore&) = delete;
    PracticeStore& operator=(const PracticeStore&) = delete;

    // Nothing when none is kept or the file cannot be read.
    std::optional<LearnerPractice> Load(const std::string& user);
    // The message (Windows-1252) when it could not be written.
    std::optional<std::string> Save(const std::string& user, const LearnerPractice& practice);

  private:
    std::optional<std::string> Open();

    QString path_;
    QString connection_;
    bool open_ = false;
};
