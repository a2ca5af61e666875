/*
 * Keeps one sync running for the named class service and spreads its state to the windows that
 * show it. Statuses come in from the sync, are queued to this object's thread, stored and passed
 * on as text to each watcher. A problem among them opens a message box once per service, held back
 * while a lesson is being typed. The menu item asks the server whether the user is a teacher and
 * opens the matching window.
 */
#include "class_commands.h"

#include <QApplication>
#include <QCursor>

#include "class_server.h"
#include "class_service.h"
#include "class_sync.h"
#include "cp1252.h"
#include "history_outbox.h"
#include "message_box.h"
#include "tfaula.h"
#include "tfaulaprofesor.h"

ClassCommands::ClassCommands(QString historyPath, QWidget* window, std::function<bool()> typing,
                             std::function<const KeyboardLayout&()> activeLayout)
    : historyPath_(std::move(historyPath)),
      typing_(std::move(typing)),
      aula_([this, window] {
          auto aula =
              std::make_unique<TFAula>(window, [this](const QString& name) { StartSync(name); });
          // The watcher ignores the text it is handed: that one is empty when no service is named,
          // while this window then shows a sentence of its own.
          WatchStatus(
              [this, shown = aula.get()](const QString&) { shown->ShowStatus(AulaStatusText()); });
          return aula;
      }),
      teacher_([this, window, activeLayout = std::move(activeLayout)] {
          return std::make_unique<TFAulaProfesor>(
              window, [this] { OpenAulaWindow(); }, activeLayout);
      }) {}

// The sync goes first: its thread may still hand a status to this object.
ClassCommands::~ClassCommands() { sync_.reset(); }

TFAula& ClassCommands::AulaWindow() { return *aula_; }

TFAulaProfesor& ClassCommands::TeacherWindow() { return *teacher_; }

void ClassCommands::StartSync(const QString& service) {
    // Choosing the service already in use keeps its sync, its last status and the fact that its
    // problem was told.
    if (sync_ && service == service_) return;
    sync_.reset();
    service_ = service;
    status_.reset();
    told_ = tellWhenCalm_ = false;
    if (!service.isEmpty()) {
        // A copy of the path goes into the lambda, so opening the outbox reads no member of this
        // object, whichever thread does it.
        const QString path = historyPath_;
        sync_ = std::make_unique<ClassSync>(
            service, [path] { return std::make_unique<HistoryOutbox>(path); },
            [this](const SyncStatus& status) {
                // The status is captured by value and handled in this object's event loop; Qt
                // drops the call if the object is gone by then.
                QMetaObject::invokeMethod(
                    this, [this, status] { StatusArrived(status); }, Qt::QueuedConnection);
            });
    }
    // Watchers hear at once that the service changed: the text is the connecting notice, or empty
    // when there is no service.
    const QString text = StatusText();
    for (const auto& watch : watchers_) watch(text);
}

void ClassCommands::StartFromSettings() { StartSync(ClassServiceName()); }

void ClassCommands::LessonRecorded() {
    if (sync_) sync_->Wake();
}

void ClassCommands::LessonEnded() {
    if (tellWhenCalm_) TellProblem();
}

QString ClassCommands::StatusText() const {
    if (service_.isEmpty()) return QString();
    if (!status_) return QStringLiteral("Aula: conectando con el servidor…");
    return cp1252::ToQString(SyncStatusText(*status_));
}

void ClassCommands::WatchStatus(std::function<void(const QString&)> watch) {
    watch(StatusText());
    watchers_.push_back(std::move(watch));
}

void ClassCommands::StatusArrived(const SyncStatus& status) {
    status_ = status;
    const QString text = StatusText();
    for (const auto& watch : watchers_) watch(text);
    // A status without a problem does not reset told_, so a problem that goes and comes back is
    // not told again until the service changes.
    if (status.problem.empty() || told_) return;
    if (typing_ && typing_())
        tellWhenCalm_ = true;
    else
        TellProblem();
}

void ClassCommands::TellProblem() {
    tellWhenCalm_ = false;
    // The problem may have gone while it was held back. If a failure arrives during typing and a
    // good status follows, LessonEnded gets here, shows nothing and leaves told_ false, so a later
    // failure is still told.
    if (told_ || !status_ || status_->problem.empty()) return;
    // Set before the box opens, so that a status handled while it is open does not open a second
    // one.
    told_ = true;
    ShowMessageBox(QStringLiteral("No se pueden enviar las lecciones al servidor del aula (%1): "
                                  "%2.\r\nLas lecciones siguen guardándose en este PC y se "
                                  "enviarán solas en cuanto se pueda.")
                       .arg(service_, cp1252::ToQString(status_->problem)),
                   mkWarning);
}

QString ClassCommands::AulaStatusText() const {
    if (service_.isEmpty())
        return QStringLiteral("Sin servidor del aula: las lecciones solo se guardan en este PC.");
    return StatusText();
}

void ClassCommands::OpenAulaWindow() {
    TFAula& window = *aula_;
    window.ShowService(service_);
    window.ShowStatus(AulaStatusText());
    window.exec();
}

void ClassCommands::mnuAulaClick() {
    if (!service_.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ClassServer server(service_);
        const bool teacher = server.IsTeacher();
        std::optional<std::string> problem;
        if (teacher) problem = teacher_->ShowClass(server);
        QApplication::restoreOverrideCursor();
        // A class that cannot be read is reported, and the teacher's window opens all the same.
        // Anyone who is not a teacher falls through to the ordinary window.
        if (teacher) {
            if (problem)
                ShowMessageBox(
                    QStringLiteral("No se puede leer la clase: ") + cp1252::ToQString(*problem),
                    mkError);
            teacher_->exec();
            return;
        }
    }
    OpenAulaWindow();
}
