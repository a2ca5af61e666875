#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "lesson_history.h"
#include "on_first_use.h"
#include "practice_settings.h"

class KeyboardLayout;
class QWidget;
class TFMiProgreso;
class TFMisErrores;
class TypingEngine;

// What the learner can learn from his own keys: the history of finished lessons, the error
// keyboard, the progress chart and the drill of his weakest keys.
class HistoryCommands {
  public:
    // activeLayout gives the keyboard the learner types on now.
    HistoryCommands(TypingEngine& engine, const QString& historyPath, QWidget* window,
                    std::function<const KeyboardLayout&()> activeLayout);
    ~HistoryCommands();

    // At the end of a lesson or exam, before its results window opens.
    void RecordFinishedLesson();
    // The current user was saved or opened.
    void UserChosen();
    // Writes the lessons that still wait for the history, telling what could not be written.
    void Quit();
    // Called on the window's thread after each record is in the history file (the class
    // server's sync is woken by it).
    void OnRecorded(std::function<void()> recorded) { recorded_ = std::move(recorded); }
    // Says whether a class server is named, so that the lesson waits to be sent to it.
    void SendingToClassServer(std::function<bool()> sending) { sending_ = std::move(sending); }

    void mnuMisErroresClick();
    void mnuMiProgresoClick();
    void mnuRepasarTeclasDebilesClick();

    ::History& History() { return history_; }
    // Each learner's adaptive practice and daily minutes, kept beside the lessons.
    PracticeSettings& Practice() { return practice_; }
    TFMisErrores& ErrorKeyboard();
    TFMiProgreso& ProgressWindow();

  private:
    TypingEngine& engine_;
    std::function<const KeyboardLayout&()> activeLayout_;
    LessonHistory history_;
    OnFirstUse<TFMisErrores> errorKeyboard_;
    OnFirstUse<TFMiProgreso> progressWindow_;
    std::vector<std::string> drillWords_;
    std::function<void()> recorded_;
    std::function<bool()> sending_;
    PracticeSettings practice_;
};
