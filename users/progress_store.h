#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

    bool operator==(const UserProgress&) const = default;
};

// The progress file: one section per user holding seven integer keys. A missing or unreadable
// file reads as no users and zero values.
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
    // Runs between judging the lock of a dead copy and taking it over: a test stretches that
    // moment to let other copies in.
    void SetBeforeLockTakeOver(std::function<void()> hook) { beforeTakeOver_ = std::move(hook); }

  private:
    const QString& ReadPath() const;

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
