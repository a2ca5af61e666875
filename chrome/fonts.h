#pragma once

// The windows ask for the fonts of their design by name; fontconfig maps "Courier New" and
// "Arial" to their metric twins, these two need telling. Controls that name no font get the
// family of the design's default, so layouts do not depend on the desktop's sans-serif choice.
void InstallDesignFonts();
