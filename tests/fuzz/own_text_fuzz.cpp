// An own lesson file of any bytes, decoded and cut into lines as the engine does: every line is
// trimmed, non-empty and free of line breaks, tabs and NULs, and no printable text before the
// first NUL is lost.
#include <cstdio>
#include <cstdlib>

#include "cp1252.h"
#include "fuzz_input.h"
#include "text_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string decoded = cp1252::FromTextFile(bytes);
    std::vector<std::string> lines = SplitLines(decoded);
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    PrepareLines(lines);
    std::size_t printable = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        FUZZ_CHECK(static_cast<unsigned char>(line.front()) > 32);
        FUZZ_CHECK(static_cast<unsigned char>(line.back()) > 32);
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\t\0", 4)) == std::string::npos);
        for (char c : line) printable += static_cast<unsigned char>(c) > 32;
    }
    std::size_t expected = 0;
    for (char c : decoded.substr(0, decoded.find('\0')))
        expected += static_cast<unsigned char>(c) > 32;
    FUZZ_CHECK(printable == expected);
    // Plain ASCII is the same in every reading of a file.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 128;
    if (ascii) FUZZ_CHECK(decoded == bytes);
    return 0;
}
