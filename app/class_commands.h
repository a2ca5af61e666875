#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "on_first_use.h"
#include "sync_status.h"

class ClassSync;
class KeyboardLayout;
class QWidget;
class TFAula;
class TFAulaProfesor;

// The class server as the main window uses it: once a service is named (by the program's start
// from Aula.conf, or chosen in "Aula..."), a sync sends the history's outbox; until then nothing
// of it is made or loaded. A problem is told once, never while a lesson is being typed.
class ClassCommands : public QObject {
  public:
    // typing says whether a lesson is under way, when a message box would take its keys.
    // activeLayout is the keyboard the teacher's window shows the class's keys on.
    ClassCommands(QString historyPath, QWidget* window, std::function<bool()> typing,
                  std::function<const KeyboardLayout&()> activeLayout);
    ~ClassCommands() override;

    // Starts sending to the service named in Aula.conf, if any.
    void StartFromSettings();
    // A lesson's record has been written to the history.
    void LessonRecorded();
    // The lesson's results window has closed: a problem held back is told now.
    void LessonEnded();
    void mnuAulaClick();

    // "Aula: al día", ...; empty with no class server.
    QString StatusText() const;
    // Receives each new status text (the lesson results window shows it).
    void WatchStatus(std::function<void(const QString&)> watch);

    TFAula& AulaWindow();
    TFAulaProfesor& TeacherWindow();
    bool Syncing() const { return sync_ != nullptr; }

  private:
    void StartSync(const QString& service);
    void StatusArrived(const SyncStatus& status);
    void TellProblem();
    void OpenAulaWindow();
    QString AulaStatusText() const;

    QString historyPath_;
    std::function<bool()> typing_;
    QString service_;
    std::unique_ptr<ClassSync> sync_;
    std::optional<SyncStatus> status_;
    bool told_ = false;
    bool tellWhenCalm_ = false;
    std::vector<std::function<void(const QString&)>> watchers_;
    OnFirstUse<TFAula> aula_;
    OnFirstUse<TFAulaProfesor> teacher_;
};
