#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Letters A to Z become a to z; every other byte is kept, so "Á" and "á" stay apart.
std::string FoldLettersAZ(std::string_view text);
bool SameNameAZ(std::string_view a, std::string_view b);

// Section names are stored with "%XX" in place of the characters that would break the file
// ('%', '[', ']', '=', ';' and every control character such as CR and LF).
std::string EscapeSectionName(std::string_view name);
std::string UnescapeSectionName(std::string_view stored);

// The integer a profile value stands for: decimal, or hexadecimal after "0x" or "$", with an
// optional sign; anything else (empty, trailing text, out of range) is 0.
int32_t ParseIniInt(std::string_view value);

// The section names of an INI text, as IniFile(bytes).SectionNames() gives them, read without
// keeping its lines: the quick way to list the users of a large file.
std::vector<std::string> IniSectionNames(std::string_view bytes);

// An INI text (Windows-1252, any line ends) kept as it was read: a change rewrites only the value
// it owns and every other line keeps its bytes. Sections and keys match with A-Z folded; the
// first of several equal ones counts. Section names are given and returned unescaped. A UTF-8
// byte-order mark that an editor put at the start is read past and written back. The text is
// held whole, not line by line, so that a file of millions of short lines costs its own size.
class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(std::string bytes);

    std::vector<std::string> SectionNames() const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    int32_t IntValue(std::string_view section, std::string_view key) const;
    // Replaces the value in place; a missing key is added after the section's last key, a
    // missing section at the end of the text. New lines end with CR LF.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

  private:
    struct Line {
        std::size_t start = 0;
        std::size_t textEnd = 0;  // where its line end begins
        std::size_t end = 0;      // where the next line begins

        std::string_view TextIn(const std::string& text) const {
            return std::string_view(text).substr(start, textEnd - start);
        }
    };

    // The line that begins at start, which must lie before the end of the text.
    Line LineAt(std::size_t start) const;
    std::optional<Line> FindSection(std::string_view section) const;
    std::size_t SectionEnd(const Line& header) const;
    std::optional<Line> FindKey(const Line& header, std::string_view key) const;
    // Returns where the inserted line begins.
    std::size_t InsertLine(std::size_t at, std::string_view line);

    std::string text_;  // without the byte-order mark
    bool byteOrderMark_ = false;
};
