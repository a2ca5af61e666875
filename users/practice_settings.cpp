/*
 * Keeps settings in a map filled through load_ on first use; the empty name is the session's entry
 * and never reaches load_ or save_.
 */
#include "practice_settings.h"

PracticeSettings::PracticeSettings(Load load, Save save)
    : load_(std::move(load)), save_(std::move(save)) {}

LearnerPractice& PracticeSettings::Of(const std::string& user) {
    auto it = practice_.find(user);
    if (it == practice_.end()) {
        std::optional<LearnerPractice> kept;
        if (!user.empty()) kept = load_(user);
        it = practice_.emplace(user, kept ? Checked(std::move(*kept)) : LearnerPractice()).first;
    }
    return it->second;
}

void PracticeSettings::Changed(const std::string& user) {
    if (user.empty()) {
        sessionChanged_ = true;
        return;
    }
    save_(user, Of(user));
}

void PracticeSettings::UserChosen(const std::string& user) {
    // A cached or stored entry wins over the session's; clearing the flag then stops a second user
    // from taking the same changes.
    if (user.empty() || !sessionChanged_ || practice_.count(user) || load_(user)) return;
    sessionChanged_ = false;
    practice_[user] = practice_[""];
    save_(user, practice_[user]);
}
