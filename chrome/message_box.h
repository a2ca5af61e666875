#pragma once

#include <QString>

// The program's own notice and question box; every call creates, shows modally and destroys one.
enum MessageKind : unsigned char {
    mkWarning = 0,
    mkError = 1,
    mkInformation = 2,
    mkConfirmation = 3
};
enum ConfirmAnswer : unsigned char { caCancel = 0, caYes = 1, caNo = 2 };

// Line breaks in text are written as CR LF.
void ShowMessageBox(const QString& text, MessageKind kind);
ConfirmAnswer AskConfirmation(const QString& text);
