#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "learner_practice.h"

// Each learner's LearnerPractice: read from where it is kept the first time it is asked for, and
// written back on every change. Before any user is chosen the session's is kept in memory only,
// and the first user chosen who has none kept takes it over, as lessons are handed over.
class PracticeSettings {
  public:
    using Load = std::function<std::optional<LearnerPractice>(const std::string& user)>;
    using Save = std::function<void(const std::string& user, const LearnerPractice& practice)>;
    PracticeSettings(Load load, Save save);

    LearnerPractice& Of(const std::string& user);
    // After Of(user) was changed.
    void Changed(const std::string& user);
    void UserChosen(const std::string& user);

  private:
    Load load_;
    Save save_;
    std::map<std::string, LearnerPractice> practice_;
    bool sessionChanged_ = false;
};
