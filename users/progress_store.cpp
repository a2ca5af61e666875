#include "progress_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>
#include <utility>

#include "ini_file.h"

namespace {

const QString kFileName = QStringLiteral("UsuariosTecleon.ini");

struct FileRead {
    bool exists = false;
    std::string bytes;
    std::optional<QString> error;
};

FileRead ReadWhole(const QString& path) {
    FileRead read;
    QFileInfo info(path);
    read.exists = info.exists() || info.isSymLink();
    if (!read.exists) return read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString() + QStringLiteral(": ") + path;
        return read;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString() + QStringLiteral(": ") + path;
        return read;
    }
    read.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return read;
}

IniFile ReadIni(const QString& path) {
    FileRead read = ReadWhole(path);
    return read.error ? IniFile() : IniFile(read.bytes);
}

using Field = int32_t UserProgress::*;
constexpr std::array<std::pair<const char*, Field>, 7> kKeys = {{
    {"NLeccion", &UserProgress::NLeccion},
    {"NAciertos", &UserProgress::NAciertos},
    {"NErrores", &UserProgress::NErrores},
    {"NSegundos", &UserProgress::NSegundos},
    {"NLinea", &UserProgress::NLinea},
    {"PosEnLinea", &UserProgress::PosEnLinea},
    {"NCurso", &UserProgress::NCurso},
}};

}  // namespace

std::vector<std::string> ProgressStore::UserNames() const { return ReadIni(path_).SectionNames(); }

UserProgress ProgressStore::Load(const std::string& name) const {
    IniFile ini = ReadIni(path_);
    UserProgress progress;
    progress.Name = name;
    for (const auto& [key, field] : kKeys) progress.*field = ini.IntValue(name, key);
    return progress;
}

std::optional<QString> ProgressStore::Save(const UserProgress& progress) {
    // Writing over a file that cannot be read would erase every other user.
    FileRead read = ReadWhole(path_);
    if (read.error) return read.error;
    IniFile ini(read.bytes);
    for (const auto& [key, field] : kKeys)
        ini.SetValue(progress.Name, key, std::to_string(progress.*field));
    const std::string text = ini.Text();

    // commit() alone lets a short write through (a full disk, a size limit); flush() does not.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush() || !file.commit()) {
        file.cancelWriting();
        return QStringLiteral("Unable to write to %1").arg(path_);
    }
    return std::nullopt;
}

QString ProgressFilePath(const QString& programDir, const QString& dataDir) {
    QFileInfo program(programDir);
    if (program.isDir() && program.isWritable()) return QDir(programDir).filePath(kFileName);
    QDir().mkpath(dataDir);
    return QDir(dataDir).filePath(kFileName);
}

QString ProgressFilePath() {
    return ProgressFilePath(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}
