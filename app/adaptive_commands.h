#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "adaptive_lessons.h"
#include "on_first_use.h"

class KeyboardLayout;
class PracticeSettings;
class QWidget;
class TFPracticaAdaptativa;
class TypingEngine;

// "Práctica adaptativa" for whoever is typing: its window, its lines, and what each finished
// practice teaches it about the learner, kept with the learner's practice settings.
class AdaptiveCommands {
  public:
    AdaptiveCommands(TypingEngine& engine, PracticeSettings& settings, QWidget* window,
                     std::function<const KeyboardLayout&()> activeLayout, std::string wordListPath);
    ~AdaptiveCommands();

    void mnuPracticaAdaptativaClick();
    // The practice lines just ended, their results seen: counts them and loads the next ones.
    void Continue(const KeyStats& finished);

    AdaptiveLearner& Learner();
    TFPracticaAdaptativa& Window();

  private:
    const AdaptiveSource& Source();
    void LoadNextLines();
    void KeepLearner();

    TypingEngine& engine_;
    PracticeSettings& settings_;
    std::function<const KeyboardLayout&()> activeLayout_;
    std::string wordListPath_;
    std::unique_ptr<AdaptiveSource> source_;
    std::string sourceHomeRow_;  // of the layout the source was made for
    // By user, "" before one is chosen; each read from the settings the first time.
    std::map<std::string, AdaptiveLearner> learners_;
    std::mt19937 random_;
    OnFirstUse<TFPracticaAdaptativa> window_;
};
