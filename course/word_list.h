#pragma once

#include <string>
#include <vector>

// A word list of one word a line in UTF-8, as Debian installs them under /usr/share/dict, read
// as Windows-1252 words; a word with a character that code page lacks is left out. A missing or
// unreadable file is an empty list.
std::vector<std::string> ReadWordList(const std::string& path);

// Debian's Spanish word list (the wspanish package).
inline constexpr char kSpanishWordList[] = "/usr/share/dict/spanish";
