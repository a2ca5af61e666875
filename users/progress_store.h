#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layout_choice.h"

class IniFile;

// The place of one user in the course, as it travels between the file and the main window.
struct UserProgress {
    std::string Name;  // Windows-1252
    int32_t NLeccion = 0;
    int32_t NAciertos = 0;
    int32_t NErrores = 0;
    int32_t NSegundos = 0;
    int32_t NLinea = 0;
    int32_t PosEnLinea = 0;
    int32_t NCurso = 0;
    // The keyboard chosen under "Opciones", kept after the seven keys older files hold.
    KeyboardChoice Teclado = KeyboardChoice::System;

    bool operator==(const UserProgress&) const = default;
};

// The progress file: one section per user holding seven integer keys and the keyboard choice. A
// missing or unreadable file reads as no users and zero values.
class ProgressStore {
  public:
    // path is the file read and written. original, when given, is a file the learner cannot
    // write (the program's folder on a locked stick): it is read while path does not exist, and
    // the first save starts from the whole of it.
    explicit ProgressStore(QString path, QString original = QString())
        : path_(std::move(path)), original_(std::move(original)) {}

    const QString& Path() const { return path_; }

    std::vector<std::string> UserNames() const;
    UserProgress Load(const std::string& name) const;
    // Another copy of the program may save at the same moment: the file is locked, read afresh,
    // edited and replaced whole through a temporary file renamed over it, so a failure leaves
    // the old file whole. Returns the error to show, if any.
    std::optional<QString> Save(const UserProgress& progress);
    // Keeps a new keyboard choice of a user already in the file, the rest of the section as it
    // is; a user the file does not hold is not added.
    std::optional<QString> SaveKeyboardChoice(const std::string& name, KeyboardChoice choice);
    // Runs between judging the lock of a dead copy and taking it over: a test stretches that
    // moment to let other copies in.
    void SetBeforeLockTakeOver(std::function<void()> hook) { beforeTakeOver_ = std::move(hook); }

  private:
    const QString& ReadPath() const;
    // Under the lock, edit changes the file as read afresh; false from it leaves the file as is.
    std::optional<QString> Edit(const std::function<bool(IniFile&)>& edit);

    QString path_;
    QString original_;
    std::function<void()> beforeTakeOver_;
};

// The store of this program: "UsuariosTecleon.ini" in the program's own folder when the program
// travels with its users there; else the one in the user's data folder, created when needed,
// which starts as a copy of a file left in the program's folder.
ProgressStore ProgramProgressStore();
ProgressStore ProgramProgressStore(const QString& programDir, const QString& dataDir,
                                   bool programDirWritable);
// A folder the program can keep its users in: one it can write that is not among the system's
// own program folders, which an administrator's run could otherwise fill.
bool FolderKeepsProgress(const QString& dir);
