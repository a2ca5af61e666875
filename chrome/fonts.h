#pragma once

// The windows ask for the fonts of their design by name; fontconfig maps "Courier New" and
// "Arial" to their metric twins, these two need telling. Controls that name no font get the
// family of the design's default, so layouts do not depend on the desktop's sans-serif choice.
void InstallDesignFonts();

class QFont;

// The family, style and point size the system matched for font: what the font dialog, which
// lists installed families only, must be given to start on the font in use.
QFont FontAsInstalled(const QFont& font);
