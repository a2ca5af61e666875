#pragma once

// The standard dialogs and buttons speak Spanish whatever the desktop's language.
void InstallSpanishTranslations();
