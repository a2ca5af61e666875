/*
 * Turns each shipped layout source into text through XkbLayoutText and saves it under the layout's
 * name, stopping at the first failure with the files already written left in place.
 */
#include <cstdio>
#include <fstream>
#include <string>

#include "xkb_layout_text.h"

// Writes the layout files of the shipped keyboards from this machine's XKB keymaps:
//   generate-keyboard-layouts DIRECTORY
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (const XkbLayoutSource& source : kShippedLayoutSources) {
        std::string error;
        const auto text = XkbLayoutText(source, &error);
        if (!text) {
            // A string_view need not end in a null, so the length goes with it.
            std::fprintf(stderr, "%.*s: %s\n", int(source.name.size()), source.name.data(),
                         error.c_str());
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + std::string(source.name) + ".txt";
        std::ofstream file(path, std::ios::binary);
        file << *text;
        // Closing flushes the buffered text, so the check below catches a full disk as well as a
        // directory that does not exist.
        file.close();
        if (!file) {
            std::fprintf(stderr, "%s: could not be written\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
