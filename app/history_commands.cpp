/*
 * Stores each finished lesson and turns the stored keys into an error keyboard, a progress window
 * and a drill. The engine supplies the current user and the keys of the lesson under way, and the
 * history supplies the earlier ones. The history reports back from its own thread, so its calls
 * are queued to the window's thread before they touch anything here. Practice settings are read
 * and saved through the same history.
 */
#include "history_commands.h"

#include <QDateTime>
#include <QMetaObject>
#include <QWidget>
#include <random>

#include "cp1252.h"
#include "key_summary.h"
#include "message_box.h"
#include "pair_summary.h"
#include "statistics.h"
#include "tfmiprogreso.h"
#include "tfmiserrores.h"
#include "typing_engine.h"
#include "weak_key_drill.h"

namespace {

// How far back the drill and the error keyboard look for weak keys, and how many keys the drill
// trains.
constexpr int kRecentLessons = 10;
constexpr int kDrillKeys = 6;
constexpr int kDrillPairs = 3;

// Asking for a single weakest key is enough to learn whether there is one on this layout.
bool HasMisses(const KeyStats& keys, const KeyboardLayout& layout) {
    return !WeakestKeys(keys, layout, 1).empty();
}

}  // namespace

// The callbacks given to members capture this and run later, so they may use members that are
// initialised after them. practice_ is declared after history_ and is therefore destroyed before
// the history it reads and writes.
HistoryCommands::HistoryCommands(TypingEngine& engine, const QString& historyPath, QWidget* window,
                                 std::function<const KeyboardLayout&()> activeLayout)
    : engine_(engine),
      activeLayout_(std::move(activeLayout)),
      history_(
          historyPath,
          [window](const std::string& message) {
              // Told from the history's writer thread; the box opens on the window's.
              QMetaObject::invokeMethod(
                  window, [text = cp1252::ToQString(message)] { ShowMessageBox(text, mkWarning); },
                  Qt::QueuedConnection);
          },
          [this, window] {
              QMetaObject::invokeMethod(
                  window,
                  [this] {
                      // Tested when the call runs, not when it is queued, so OnRecorded can be set
                      // after construction, or not at all.
                      if (recorded_) recorded_();
                  },
                  Qt::QueuedConnection);
          }),
      errorKeyboard_(
          [this, window] { return std::make_unique<TFMisErrores>(activeLayout_(), window); }),
      progressWindow_([this, window] {
          auto progress = std::make_unique<TFMiProgreso>(window);
          QObject::connect(progress.get(), &TFMiProgreso::DailyMinutesChanged, [this](int minutes) {
              // The window is made once and serves whoever is current, so the user is looked up at
              // each change instead of being captured.
              const std::string& user = engine_.State().CurrentUser;
              practice_.Of(user).dailyMinutes = minutes;
              practice_.Changed(user);
          });
          return progress;
      }),
      practice_([this](const std::string& user) { return history_.Practice(user); },
                [this](const std::string& user, const LearnerPractice& practice) {
                    history_.SavePractice(user, practice);
                }) {}

HistoryCommands::~HistoryCommands() = default;

TFMisErrores& HistoryCommands::ErrorKeyboard() { return *errorKeyboard_; }

TFMiProgreso& HistoryCommands::ProgressWindow() { return *progressWindow_; }

void HistoryCommands::RecordFinishedLesson() {
    const LessonState& state = engine_.State();
    LessonRecord record;
    record.user = state.CurrentUser;
    record.date = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    record.pack = engine_.CurrentPack();
    record.lesson = state.NLeccion;
    record.fileName = engine_.FileLabel();
    record.exam = state.ExamMode;
    record.seconds = state.NSegundos;
    record.hits = state.NAciertos;
    record.errors = state.NErrores;
    record.ppm = KeystrokesPerMinute(state.NAciertos, state.NSegundos);
    // A lesson without a grade is stored with grade 0.
    record.grade = engine_.CurrentFigures().grade.value_or(0);
    // The record gets a KeyStats of its own that nobody can modify, so keys typed later in the
    // engine do not alter a record still waiting to be written.
    record.keys = std::make_shared<const KeyStats>(engine_.LessonKeys());
    // Without a callback set, the lesson is not marked for the class server.
    record.forClassServer = sending_ && sending_();
    if (record.exam) {
        // Adds up the line lengths and counts nothing for the breaks between lines: lines of 60
        // and 45 characters give 105.
        for (const std::string& line : state.LessonLines)
            record.textChars += static_cast<int32_t>(line.size());
        record.originalText = state.ExamOriginalText;
        record.typedMarkup = state.ExamTypedMarkup;
    }
    history_.Record(std::move(record));
}

void HistoryCommands::UserChosen() {
    history_.UserChosen(engine_.State().CurrentUser);
    practice_.UserChosen(engine_.State().CurrentUser);
}

void HistoryCommands::Quit() {
    if (auto message = history_.Close()) ShowMessageBox(cp1252::ToQString(*message), mkWarning);
}

void HistoryCommands::mnuMisErroresClick() {
    TFMisErrores& window = ErrorKeyboard();
    const KeyboardLayout& layout = activeLayout_();
    // The lesson under way, or the last one finished when none is; when that one went without
    // a miss, the user's last lessons, so that a user just reopened still sees his weak keys.
    const bool underWay = !engine_.LessonKeys().Empty() || !history_.HasLastLesson();
    // Before any lesson is finished underWay is true even with no key typed, so latest can be
    // empty here, but LastLessonKeys is not asked for a lesson that does not exist.
    const KeyStats& latest = underWay ? engine_.LessonKeys() : history_.LastLessonKeys();
    // The history is consulted only when latest has no miss on this layout. Otherwise recent stays
    // empty, the test below fails and latest is shown. When neither has a miss, latest is shown
    // too.
    const KeyStats recent = HasMisses(latest, layout)
                                ? KeyStats()
                                : history_.RecentKeys(engine_.State().CurrentUser, kRecentLessons);
    if (HasMisses(recent, layout))
        window.ShowKeyStats(recent, layout, QStringLiteral("Sus últimas lecciones"));
    else
        window.ShowKeyStats(
            latest, layout,
            underWay ? QStringLiteral("Esta lección") : QStringLiteral("Su última lección"));
    window.exec();
}

void HistoryCommands::mnuMiProgresoClick() {
    const std::string& user = engine_.State().CurrentUser;
    TFMiProgreso& window = ProgressWindow();
    window.SetDailyMinutes(practice_.Of(user).dailyMinutes);
    window.ShowLessons(history_.Lessons(user),
                       user.empty() ? QStringLiteral("sesión actual") : cp1252::ToQString(user));
    window.exec();
}

void HistoryCommands::mnuRepasarTeclasDebilesClick() {
    KeyStats recent = history_.RecentKeys(engine_.State().CurrentUser, kRecentLessons);
    // The keys of the lesson under way count as well, so a drill is possible before any lesson has
    // been finished.
    recent.Add(engine_.LessonKeys());
    const std::string weak = WeakCharacters(recent, kDrillKeys);
    // No weak character means there is nothing to train. The check further down is for another
    // case: weak characters exist, but the drill built from the words trains none of them. Both
    // return before the engine's text is replaced.
    if (weak.empty()) {
        ShowMessageBox(QStringLiteral("Todavía no hay errores que repasar.\r\nTermine alguna "
                                      "lección y vuelva a elegir este repaso."),
                       mkInformation);
        return;
    }
    // The word list is made at the first drill and reused by the later ones.
    if (drillWords_.empty()) drillWords_ = DrillWords(DrillSourceTexts(engine_.Lessons()));
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch()));
    std::vector<std::string> pairs;
    // Each pair becomes a string of two characters: 'q' and 'u' give "qu". The casts are there
    // because braces do not accept a narrowing conversion.
    for (const PairFigures& pair : MostMissedPairs(recent, kDrillPairs))
        pairs.push_back({static_cast<char>(pair.first), static_cast<char>(pair.second)});
    const WeakKeyDrill drill = BuildWeakKeyDrill(drillWords_, weak, pairs, random);
    if (drill.keys.empty()) {
        ShowMessageBox(cp1252::ToQString(NoWeakKeyDrillMessage(drill.tooRare)), mkInformation);
        return;
    }
    engine_.LoadOwnText(drill.text, cp1252::FromQString(QStringLiteral("Repaso de teclas débiles")),
                        WeakKeyDrillExplanation(drill));
}
