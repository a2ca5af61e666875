/*
 * Keeps learners' progress as sections of an INI file that several running copies may write.
 * Reading goes through ReadPath, which picks the file, and takes no lock. Both kinds of save hand
 * a small change to Edit, which works in a fixed order: lock, clear leftovers, read afresh,
 * change, replace. ProgramProgressStore chooses the folder: the program's own if it may be
 * written, else the data folder, with the program's file as the starting point.
 */
#include "progress_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "file_lock.h"
#include "ini_file.h"

namespace {

const QString kFileName = QStringLiteral("UsuariosTecleon.ini");

// Long enough for another copy to save a very large file, short enough not to look hung.
constexpr std::chrono::milliseconds kLockWait{10000};

// exists() follows a link and is false when its target is gone. Counting the link itself as
// present makes ReadWhole report an error there instead of passing the file off as missing.
bool Exists(const QString& path) {
    QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

struct FileRead {
    std::string bytes;
    std::optional<QString> error;
};

// A missing file gives empty bytes and no error; one that cannot be read gives an error. Edit
// depends on the difference: it starts from nothing in the first case and stops in the second.
FileRead ReadWhole(const QString& path) {
    FileRead read;
    if (!Exists(path)) return read;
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

// A save killed before its rename leaves its whole temporary copy beside the file, named with
// six random letters of both cases ("UsuariosTecleon.ini.QxWvZr"). A copy a person named
// ("backup", "Backup", "BACKUP") does not mix cases that way and stays.
bool IsLeftoverCopy(const QString& name, const QString& fileName) {
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z]{6}$"));
    if (!name.startsWith(fileName)) return false;
    const QString rest = name.mid(fileName.size());
    if (!suffix.match(rest).hasMatch()) return false;
    const QString letters = rest.mid(1);
    // The first letter is left out, so "Backup" fails here; "BACKUP" passes here but fails the
    // test for a small letter below.
    const bool capitalInside =
        std::any_of(letters.begin() + 1, letters.end(), [](QChar c) { return c.isUpper(); });
    const bool small =
        std::any_of(letters.begin(), letters.end(), [](QChar c) { return c.isLower(); });
    return capitalInside && small;
}

// Called under the lock, when no other save can be writing such a copy.
void RemoveLeftoverCopies(const QString& path) {
    const QFileInfo info(path);
    QDir dir = info.dir();
    // The pattern only narrows the listing, as each ? matches any character; IsLeftoverCopy
    // decides what is removed.
    const QStringList candidates =
        dir.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates)
        if (IsLeftoverCopy(name, info.fileName())) dir.remove(name);
}

// Drops the error, which suits Load but would not suit Edit, where the empty result would be saved
// back.
IniFile ReadIni(const QString& path) {
    FileRead read = ReadWhole(path);
    return read.error ? IniFile() : IniFile(std::move(read.bytes));
}

using Field = int32_t UserProgress::*;
// Load and Save both walk this table, so a key added here is read and written alike. The strings
// are the keys in the file: after renaming one, the values already kept under the old name would
// no longer be found.
constexpr std::array<std::pair<const char*, Field>, 7> kKeys = {{
    {"NLeccion", &UserProgress::NLeccion},
    {"NAciertos", &UserProgress::NAciertos},
    {"NErrores", &UserProgress::NErrores},
    {"NSegundos", &UserProgress::NSegundos},
    {"NLinea", &UserProgress::NLinea},
    {"PosEnLinea", &UserProgress::PosEnLinea},
    {"NCurso", &UserProgress::NCurso},
}};
constexpr const char* kKeyboardKey = "Teclado";

}  // namespace

const QString& ProgressStore::ReadPath() const {
    // Once path_ exists it wins, even if original_ changes later.
    return original_.isEmpty() || Exists(path_) ? path_ : original_;
}

std::vector<std::string> ProgressStore::UserNames() const {
    const FileRead read = ReadWhole(ReadPath());
    return read.error ? std::vector<std::string>() : IniSectionNames(read.bytes);
}

UserProgress ProgressStore::Load(const std::string& name) const {
    IniFile ini = ReadIni(ReadPath());
    UserProgress progress;
    progress.Name = name;
    for (const auto& [key, field] : kKeys) progress.*field = ini.IntValue(name, key);
    progress.Teclado = KeyboardChoiceFromValue(ini.Value(name, kKeyboardKey).value_or(""));
    return progress;
}

std::optional<QString> ProgressStore::Save(const UserProgress& progress) {
    return Edit([&progress](IniFile& ini) {
        for (const auto& [key, field] : kKeys)
            ini.SetValue(progress.Name, key, std::to_string(progress.*field));
        ini.SetValue(progress.Name, kKeyboardKey, KeyboardChoiceValue(progress.Teclado));
        return true;
    });
}

std::optional<QString> ProgressStore::SaveKeyboardChoice(const std::string& name,
                                                         KeyboardChoice choice) {
    return Edit([&name, choice](IniFile& ini) {
        // Looked up inside Edit, in the file as read under the lock, so the answer takes in what
        // other copies have just saved.
        const std::vector<std::string> users = ini.SectionNames();
        if (std::none_of(users.begin(), users.end(),
                         [&name](const std::string& user) { return SameNameAZ(user, name); }))
            return false;
        ini.SetValue(name, kKeyboardKey, KeyboardChoiceValue(choice));
        return true;
    });
}

std::optional<QString> ProgressStore::Edit(const std::function<bool(IniFile&)>& edit) {
    const QString failure = QStringLiteral("Unable to write to %1").arg(path_);
    // The lock is a separate file beside path_, because a save puts a new file in the place of
    // path_ itself.
    FileLock lock(path_ + QStringLiteral(".lock"), beforeTakeOver_);
    if (!lock.Take(kLockWait)) return failure;
    RemoveLeftoverCopies(path_);

    // Writing over a file that cannot be read would erase every other user.
    FileRead read = ReadWhole(ReadPath());
    if (read.error) return read.error;
    // On the first save with an original_ these bytes come from there while the result goes to
    // path_, which is how the other users are carried over.
    IniFile ini(std::move(read.bytes));
    // An edit that declines counts as success: nothing is written and no error is returned.
    if (!edit(ini)) return std::nullopt;
    const std::string text = ini.Text();

    // commit() alone lets a short write through (a full disk, a size limit); flush() does not.
    QSaveFile file(path_);
    // write() may take fewer bytes than asked, so its count is compared with the full size. The
    // chain stops at the first step that fails, so commit(), which does the rename, is reached
    // only after a good flush.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush() || !file.commit()) {
        file.cancelWriting();
        return failure;
    }
    return std::nullopt;
}

bool FolderKeepsProgress(const QString& dir) {
    const QFileInfo info(dir);
    // Links are resolved first, so a link that leads into /usr is judged as /usr. A folder that
    // does not exist gives an empty path, passes the loop and is turned down by isDir().
    const QString path = info.canonicalFilePath();
    // The added slash keeps apart names that only begin alike: /usr/games is refused, /usrdata is
    // not.
    for (const QString& system :
         {QStringLiteral("/usr"), QStringLiteral("/bin"), QStringLiteral("/sbin")})
        if (path == system || path.startsWith(system + QLatin1Char('/'))) return false;
    return info.isDir() && info.isWritable();
}

ProgressStore ProgramProgressStore(const QString& programDir, const QString& dataDir,
                                   bool programDirWritable) {
    const QString inProgramDir = QDir(programDir).filePath(kFileName);
    if (programDirWritable) return ProgressStore(inProgramDir);
    // The result is not checked here; if the folder cannot be made, the first save returns the
    // error.
    QDir().mkpath(dataDir);
    return ProgressStore(QDir(dataDir).filePath(kFileName), inProgramDir);
}

ProgressStore ProgramProgressStore() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return ProgramProgressStore(programDir,
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                FolderKeepsProgress(programDir));
}
