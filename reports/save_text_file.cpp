#include "save_text_file.h"

#include <QFile>
#include <QSaveFile>

bool SaveTextToFile(std::string_view text, const QString& fileName, bool replaceReadOnly,
                    QString* reason) {
    const bool existed = QFile::exists(fileName);
    // The "User" flags tell what this process may do, not the file's mode: they are not kept.
    const QFile::Permissions kept =
        existed
            ? QFile::permissions(fileName) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
            : QFile::Permissions{};
    const bool unlock = replaceReadOnly && existed && !(kept & QFile::WriteOwner);
    if (unlock) QFile::setPermissions(fileName, kept | QFile::WriteOwner);

    QSaveFile file(fileName);
    const auto size = static_cast<qint64>(text.size());
    // flush() before commit(): commit() alone lets a short write through.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size &&
                         file.flush() && file.commit();
    if (!written) {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
    }
    if (unlock || (written && existed)) QFile::setPermissions(fileName, kept);
    return written;
}

QString CannotCreateFileMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("No se puede crear el archivo \"%1\". %2").arg(fileName, reason);
}
