#pragma once

#include <QString>
#include <cstdint>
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
    explicit ProgressStore(QString path) : path_(std::move(path)) {}

    const QString& Path() const { return path_; }

    std::vector<std::string> UserNames() const;
    UserProgress Load(const std::string& name) const;
    // Writes the whole new file through a temporary one renamed over the old, so a failure
    // leaves the old file whole. Returns the error to show, if any.
    std::optional<QString> Save(const UserProgress& progress);

  private:
    QString path_;
};

// "UsuariosTecleon.ini" in the program's own folder when that folder is writable (the program
// travels with its users), else in the user's data folder, which is created when needed.
QString ProgressFilePath();
QString ProgressFilePath(const QString& programDir, const QString& dataDir);
