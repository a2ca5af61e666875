#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>

#include "adaptive_lessons.h"
#include "on_first_use.h"

class QWidget;
class TFPracticaAdaptativa;
class TypingEngine;

// "Práctica adaptativa" for whoever is typing: its window, its lines, and what each finished
// practice teaches it about the learner.
class AdaptiveCommands {
  public:
    AdaptiveCommands(TypingEngine& engine, QWidget* window, std::string wordListPath);
    ~AdaptiveCommands();

    void mnuPracticaAdaptativaClick();
    // The practice lines just ended, their results seen: counts them and loads the next ones.
    void Continue(const KeyStats& finished);

    AdaptiveLearner& Learner();
    TFPracticaAdaptativa& Window();

  private:
    const AdaptiveSource& Source();
    void LoadNextLines();

    TypingEngine& engine_;
    std::string wordListPath_;
    std::unique_ptr<AdaptiveSource> source_;
    std::map<std::string, AdaptiveLearner> learners_;  // by user; "" before one is chosen
    std::mt19937 random_;
    OnFirstUse<TFPracticaAdaptativa> window_;
};
