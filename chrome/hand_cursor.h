#pragma once

class QCursor;

// "APUNTANDO": the pointing hand shown over every clickable control of the program's chrome.
// Built on first use from the compiled-in picture; needs a running QGuiApplication.
const QCursor& HandCursor();
