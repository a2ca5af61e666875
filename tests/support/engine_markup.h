#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Typed exam markup in the form the typing engine records it, built from any bytes taken two at
// a time: the first says what happened (a line end, a wrong key or a right one), the second is
// the key. A key is recorded as a character of 32 or above ("?" for the rest) and a "<" as "<<>";
// a wrong one sits between "<C:red>" and "<C:lime>", and every line that holds a key ends in "</>".
inline std::string EngineMarkup(std::string_view bytes) {
    std::string markup, line;
    auto endLine = [&] {
        if (!line.empty()) markup += line + "</>";
        line.clear();
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto what = static_cast<uint8_t>(bytes[i]) % 8;
        const auto key = static_cast<unsigned char>(bytes[i + 1]);
        const char typed = key < 32 ? '?' : static_cast<char>(key);
        const std::string character = typed == '<' ? "<<>" : std::string(1, typed);
        if (what == 0)
            endLine();
        else if (what <= 2)
            line += "<C:red>" + character + "<C:lime>";
        else
            line += character;
    }
    endLine();
    return markup;
}
