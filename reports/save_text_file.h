#pragma once

#include <QString>
#include <string_view>

// Writes text as raw bytes through a temporary file, so a failed write leaves an existing file
// whole. With replaceReadOnly a read-only file is replaced and stays read-only. On failure
// returns false and, when asked, the platform's reason.
bool SaveTextToFile(std::string_view text, const QString& fileName, bool replaceReadOnly,
                    QString* reason = nullptr);

// The message the learner sees when a file cannot be written.
QString CannotCreateFileMessage(const QString& fileName, const QString& reason);
