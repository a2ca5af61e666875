/*
 * Saves the engine's lesson position and counts under a user name and restores them later. Saving
 * copies the lesson state into a UserProgress, hands it to the store and, once that succeeds,
 * marks the state as saved; opening runs the other way, from the store through ApplyUserProgress
 * into the engine. Both share one dialog, and opening first passes through the question about
 * unsaved work, which may itself run a save.
 */
#include "user_commands.h"

#include "apply_progress.h"
#include "cp1252.h"
#include "lesson_ports.h"
#include "message_box.h"
#include "tfusuarios.h"
#include "typing_engine.h"

UserCommands::UserCommands(TypingEngine& engine, LessonClock& clock, ProgressStore& store,
                           QWidget* dialogParent, std::function<void(int)> checkPackItem,
                           std::function<void(const QString&)> showUserLabel)
    : engine_(engine),
      clock_(clock),
      store_(store),
      checkPackItem_(std::move(checkPackItem)),
      showUserLabel_(std::move(showUserLabel)),
      dialog_(
          [&store, dialogParent] { return std::make_unique<TFUsuarios>(store, dialogParent); }) {}

// Defined here because the header only forward-declares TFUsuarios, and destroying a unique_ptr to
// it needs the complete type.
UserCommands::~UserCommands() = default;

bool UserCommands::mnuGuardarUsuarioClick(int tag) {
    LessonState& state = engine_.State();
    if (state.NLeccion <= 0) {
        ShowMessageBox(QStringLiteral("Solo se puede guardar el avance de las lecciones del curso"),
                       mkWarning);
        return false;
    }
    // Stays stopped until the next judged key.
    clock_.Stop();
    dialog_->SetMode(UserDialogMode::Save);
    // Tag 0 with a known user skips the dialog and saves under that name; tag 1, or an empty
    // CurrentUser, has to get a name first.
    if (tag == 1 || state.CurrentUser.empty()) {
        if (dialog_->exec() != QDialog::Accepted) return false;
        state.CurrentUser = dialog_->AcceptedName();
    }
    // Filled by position, so the order must match the fields of UserProgress.
    UserProgress progress{state.CurrentUser, state.NLeccion, state.NAciertos,  state.NErrores,
                          state.NSegundos,   state.NLinea,   state.PosEnLinea, state.NCurso};
    if (currentKeyboard_) progress.Teclado = currentKeyboard_();
    if (!SaveUserProgress(progress)) return false;
    // Set only after the store accepted the record, so a failed save still counts as unsaved work
    // in ConfirmUnsavedWork.
    state.ProgressSaved = true;
    ShowMessageBox(
        QStringLiteral("Se han guardado los datos de: ") + cp1252::ToQString(state.CurrentUser),
        mkInformation);
    return true;
}

void UserCommands::mnuAbrirUsuarioClick() {
    if (!ConfirmUnsavedWork()) return;
    dialog_->SetMode(UserDialogMode::Open);
    if (dialog_->exec() != QDialog::Accepted) return;
    UserProgress progress = LoadUserProgress(dialog_->AcceptedName());
    // Checked whole before anything changes: a damaged record must not move the lesson.
    if (!ApplyUserProgress(engine_, progress, checkPackItem_)) {
        ShowMessageBox(QStringLiteral("El avance guardado de ") + cp1252::ToQString(progress.Name) +
                           QStringLiteral(" está dañado y no se puede usar"),
                       mkError);
        return;
    }
    // Reached only once the record was applied, so a rejected one leaves the keyboard and the user
    // label as they were.
    if (keyboardOpened_) keyboardOpened_(progress.Teclado);
    SetUserLabel(progress.Name);
}

void UserCommands::KeepKeyboardChoice(std::function<KeyboardChoice()> current,
                                      std::function<void(KeyboardChoice)> opened) {
    currentKeyboard_ = std::move(current);
    keyboardOpened_ = std::move(opened);
}

bool UserCommands::ConfirmUnsavedWork() {
    // Read before Stop(), since afterwards it could no longer tell whether to restart the clock.
    const bool wasRunning = clock_.IsRunning();
    clock_.Stop();
    const LessonState& state = engine_.State();
    // Without a current user nothing is asked: lesson 3 unsaved with an empty CurrentUser goes
    // straight on and returns true.
    if (!state.ProgressSaved && state.NLeccion != 0 && !state.CurrentUser.empty()) {
        switch (AskConfirmation(
            QStringLiteral("No ha guardado el trabajo realizado. ¿Desea guardarlo ahora?"))) {
            case caCancel:
                return false;
            case caYes:
                // A save that is refused, cancelled or failed also holds the caller back, so the
                // work is not dropped.
                if (!mnuGuardarUsuarioClick(0)) return false;
                break;
            case caNo:
                break;
        }
    }
    if (wasRunning) clock_.Start();
    return true;
}

bool UserCommands::SaveUserProgress(const UserProgress& progress) {
    // An empty optional means the save succeeded; otherwise it holds the message to show.
    if (std::optional<QString> error = store_.Save(progress)) {
        ShowMessageBox(*error, mkError);
        return false;
    }
    SetUserLabel(progress.Name);
    return true;
}

UserProgress UserCommands::LoadUserProgress(const std::string& name) { return store_.Load(name); }

void UserCommands::SetUserLabel(const std::string& name) {
    userLabel_ = QStringLiteral("Usuario: ") + cp1252::ToQString(name);
    if (showUserLabel_) showUserLabel_(userLabel_);
}
