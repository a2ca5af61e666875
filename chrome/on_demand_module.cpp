/*
 * Finds a shared module by file name, loads it and resolves its factory function, stopping at the
 * first step that fails. Load puts the reason in a string; ResolveOrTell wraps it in a message for
 * the learner. Only success is remembered in factory_, so a call after a failure searches the
 * folders again.
 */
#include "on_demand_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "message_box.h"

OnDemandModule::OnDemandModule(QString fileBase, const char* factory, QString purpose)
    : fileBase_(std::move(fileBase)), factoryName_(factory), purpose_(std::move(purpose)) {}

QFunctionPointer OnDemandModule::Load(QString* reason) {
    if (factory_) return factory_;
    const QString fileName = fileBase_ + QStringLiteral(".so");
    QString path;
    for (const QString& folder : OnDemandModuleFolders()) {
        const QString candidate = QDir(folder).absoluteFilePath(fileName);
        // The first folder holding the file decides: if that copy does not load, later folders are
        // not tried.
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        *reason = QStringLiteral("no se encuentra el archivo %1").arg(fileName);
        return nullptr;
    }
    library_.setFileName(path);
    if (!library_.load()) {
        // Qt's reason names the path already.
        *reason = QStringLiteral("el módulo %1 no se ha podido cargar (%2)")
                      .arg(fileName, library_.errorString());
        return nullptr;
    }
    factory_ = library_.resolve(factoryName_);
    if (!factory_) *reason = QStringLiteral("el archivo %1 no es el módulo esperado").arg(path);
    return factory_;
}

QFunctionPointer OnDemandModule::ResolveOrTell() {
    QString reason;
    if (QFunctionPointer factory = Load(&reason)) return factory;
    ShowMessageBox(QStringLiteral("No se puede usar %1: %2.\r\nVuelva a instalar Tecleon.")
                       .arg(purpose_, reason),
                   mkError);
    return nullptr;
}

QStringList OnDemandModuleFolders() {
    const QString chosen = qEnvironmentVariable("TECLEON_MODULES_DIR");
    // A chosen folder replaces the usual ones, so a module missing there is not picked up from
    // beside the program.
    if (!chosen.isEmpty()) return {chosen};
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir(program).filePath(QStringLiteral(TECLEON_MODULES_FROM_PROGRAM))};
}
