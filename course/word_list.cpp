#include "word_list.h"

#include <fstream>

#include "cp1252.h"

std::vector<std::string> ReadWordList(const std::string& path) {
    std::vector<std::string> words;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string word = cp1252::FromUtf8(line);
        // FromUtf8 marks what it cannot encode with '?', which no word holds.
        if (word.find('?') == std::string::npos) words.push_back(std::move(word));
    }
    return words;
}
