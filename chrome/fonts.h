#pragma once

// The windows ask for the fonts of their design by name; fontconfig maps "Courier New" and
// "Arial" to their metric twins, these two need telling.
void InstallFontSubstitutions();
