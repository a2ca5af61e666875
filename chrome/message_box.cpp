/*
 * Runs a fresh TFMensajes per call; after a question, its Tag must hold a ConfirmAnswer number.
 */
#include "message_box.h"

#include "tfmensajes.h"

void ShowMessageBox(const QString& text, MessageKind kind) {
    TFMensajes box;
    box.SetUpNotice(text, kind);
    box.exec();
}

ConfirmAnswer AskConfirmation(const QString& text) {
    TFMensajes box;
    box.SetUpQuestion(text);
    box.exec();
    return static_cast<ConfirmAnswer>(box.Tag());
}
