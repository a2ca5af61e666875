/*
 * Runs one version check on a worker thread: it downloads the version file, has it judged and
 * publishes the result fields by raising CheckDone.
 */
#include "tconectar.h"

#include "version_check.h"

TConectar::TConectar(std::string versionAddress, HttpLimits limits)
    : versionAddress_(std::move(versionAddress)), limits_(limits) {
    setObjectName(QStringLiteral("TConectar"));
}

void TConectar::Cancel() {
    cancelled_.store(true);
    CheckDone.store(true, std::memory_order_release);
}

void TConectar::Execute() {
    const HttpText answer = HttpGetText(versionAddress_, &cancelled_, limits_);
    // A cancel seen here leaves the fields untouched; Cancel raises CheckDone itself.
    if (cancelled_.load()) return;
    VersionAnswer version = ReadVersionFile(answer.body, answer.cut);
    VersionText = std::move(version.version);
    ConnectFailed = version.verdict == VersionVerdict::CannotTell;
    NewerAvailable = version.verdict == VersionVerdict::Newer;
    CheckDone.store(true, std::memory_order_release);
}
