#pragma once

#include <QString>
#include <functional>
#include <string>

#include "on_first_use.h"
#include "progress_store.h"

class LessonClock;
class QWidget;
class TFUsuarios;
class TypingEngine;

// The commands of the "&Usuarios" menu and the question about unsaved work.
class UserCommands {
  public:
    // clock is the lesson clock the engine runs; checkPackItem ticks a pack's menu item;
    // showUserLabel receives the text of LabelUsuario.
    UserCommands(TypingEngine& engine, LessonClock& clock, ProgressStore& store,
                 QWidget* dialogParent, std::function<void(int)> checkPackItem,
                 std::function<void(const QString&)> showUserLabel);
    ~UserCommands();
    UserCommands(const UserCommands&) = delete;
    UserCommands& operator=(const UserCommands&) = delete;

    // Tag 1 "Guardar avance como usuario...", tag 0 "&Guardar avance". False when nothing was
    // saved: refused, cancelled or failed.
    bool mnuGuardarUsuarioClick(int tag);
    void mnuAbrirUsuarioClick();
    // True when the caller may go on (close the window, open another user).
    bool ConfirmUnsavedWork();

    // A save keeps the keyboard choice current gives; an opened user's choice goes to opened.
    void KeepKeyboardChoice(std::function<KeyboardChoice()> current,
                            std::function<void(KeyboardChoice)> opened);

    // "Usuario: " and the name since the first save or open; empty before.
    const QString& UserLabel() const { return userLabel_; }

  private:
    bool SaveUserProgress(const UserProgress& progress);
    UserProgress LoadUserProgress(const std::string& name);
    void SetUserLabel(const std::string& name);

    TypingEngine& engine_;
    LessonClock& clock_;
    ProgressStore& store_;
    std::function<void(int)> checkPackItem_;
    std::function<void(const QString&)> showUserLabel_;
    std::function<KeyboardChoice()> currentKeyboard_;
    std::function<void(KeyboardChoice)> keyboardOpened_;
    OnFirstUse<TFUsuarios> dialog_;
    QString userLabel_;
};
