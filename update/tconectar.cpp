/*
 * Fetches the version text on the worker thread, judges it and publishes the outcome through
 * CheckDone; a cancelled fetch returns without touching the result fields.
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
    const std::string text = HttpGetText(versionAddress_, &cancelled_, limits_);
    if (cancelled_.load()) return;
    VersionText = text;
    // A successful but empty body counts as a failed connection too.
    if (text.empty())
        ConnectFailed = true;
    else
        NewerAvailable = IsNewerVersion(text);
    CheckDone.store(true, std::memory_order_release);
}
