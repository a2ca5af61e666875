/*
 * Gives the current user adaptive practice lines. A menu click takes new settings from the window,
 * a finished practice takes the keys typed; both change the user's learner, store it and then load
 * lines made from it into the engine. Learners and the word source are built on first need and
 * kept.
 */
#include "adaptive_commands.h"

#include <QDateTime>

#include "learner_practice.h"
#include "practice_settings.h"
#include "tfpracticaadaptativa.h"
#include "typing_engine.h"
#include "weak_key_drill.h"
#include "word_list.h"

AdaptiveCommands::AdaptiveCommands(TypingEngine& engine, PracticeSettings& settings,
                                   QWidget* window,
                                   std::function<const KeyboardLayout&()> activeLayout,
                                   std::string wordListPath)
    : engine_(engine),
      settings_(settings),
      activeLayout_(std::move(activeLayout)),
      wordListPath_(std::move(wordListPath)),
      random_(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch())),
      window_([window] { return std::make_unique<TFPracticaAdaptativa>(window); }) {}

AdaptiveCommands::~AdaptiveCommands() = default;

TFPracticaAdaptativa& AdaptiveCommands::Window() { return *window_; }

// A learner who has begun keeps his letters on another layout; a new one starts from the home
// row of the layout in use.
const AdaptiveSource& AdaptiveCommands::Source() {
    const std::string homeRow = HomeRowLetters(activeLayout_());
    // Lessons and word list are read again when the home row letters differ from those the source
    // was built for. A rebuild destroys the old source, so a reference from an earlier call must
    // not be kept.
    if (!source_ || homeRow != sourceHomeRow_) {
        source_ = std::make_unique<AdaptiveSource>(DrillSourceTexts(engine_.Lessons()),
                                                   ReadWordList(wordListPath_), homeRow);
        sourceHomeRow_ = homeRow;
    }
    return *source_;
}

AdaptiveLearner& AdaptiveCommands::Learner() {
    const std::string& user = engine_.State().CurrentUser;
    auto it = learners_.find(user);
    // The settings are read when the user has no entry yet. Map nodes stay in place, so the
    // reference survives the adding of other users.
    if (it == learners_.end())
        it = learners_.emplace(user, AdaptiveLearnerOf(Source(), settings_.Of(user))).first;
    return it->second;
}

void AdaptiveCommands::KeepLearner() {
    const std::string& user = engine_.State().CurrentUser;
    Keep(Learner(), settings_.Of(user));
    settings_.Changed(user);
}

void AdaptiveCommands::mnuPracticaAdaptativaClick() {
    AdaptiveLearner& learner = Learner();
    TFPracticaAdaptativa& window = Window();
    window.ShowLearner(learner);
    // Closing the window any other way stores nothing here and leaves the engine's lines as they
    // are.
    if (window.exec() != QDialog::Accepted) return;
    learner.targets = window.Targets();
    learner.capitalsAndSigns = window.CapitalsAndSigns();
    KeepLearner();
    LoadNextLines();
}

void AdaptiveCommands::Continue(const KeyStats& finished) {
    // The finished keys must be counted first, because the next lines are chosen from the learner.
    FinishAdaptiveLesson(Learner(), finished);
    KeepLearner();
    LoadNextLines();
}

void AdaptiveCommands::LoadNextLines() {
    AdaptiveLesson lesson = NextAdaptiveLesson(Source(), Learner(), random_);
    engine_.LoadAdaptiveLines(lesson.text, std::move(lesson.explanation));
}
