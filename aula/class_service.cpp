/*
 * Reads and writes the one setting that names the class server, and checks that such a name is a
 * plain word. Reading goes through the configuration folders in order, while saving writes to the
 * user's own folder. Saving does not check the name, so callers do that first.
 */
#include "class_service.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kRelativePath = QStringLiteral("Tecleon/Aula.conf");
const QString kKey = QStringLiteral("Aula/Servicio");

QString ReadService(const QString& path) {
    if (!QFileInfo::exists(path)) return {};
    return QSettings(path, QSettings::IniFormat).value(kKey).toString().trimmed();
}

}  // namespace

QString ClassServiceName() {
    // The user's folder comes first in this list, then $XDG_CONFIG_DIRS (/etc/xdg).
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + kRelativePath;
        if (!QFileInfo::exists(path)) continue;
        // The first file found decides, even when its name is empty: that is how a user turns off
        // a server set for the whole PC.
        return ReadService(path);
    }
    return {};
}

bool SaveClassServiceName(const QString& name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder + QStringLiteral("/Tecleon"))) return false;
    QSettings settings(folder + QLatin1Char('/') + kRelativePath, QSettings::IniFormat);
    settings.setValue(kKey, name.trimmed());
    // Writes now, so that status() tells whether the file could be written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool IsValidServiceName(const QString& name) {
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    return plainWord.match(name).hasMatch();
}
