#pragma once

#include <string>
#include <string_view>
#include <vector>

// Line handling of course text (Windows-1252 bytes).

// Lines end at CR LF, a lone CR or a lone LF; a NUL ends the text; a final break adds no line.
std::vector<std::string> SplitLines(std::string_view text);

// Removes every leading and trailing character whose code is 32 or less.
std::string Trim(std::string_view text);
std::string_view TrimmedView(std::string_view text);
// Nothing but characters whose code is 32 or less.
bool IsBlank(std::string_view text);

// Up to its first NUL, no control characters but tabs and line ends (and a Ctrl-Z that ends
// it): a file worth typing.
bool IsPlainText(std::string_view text);

// Trims every line, drops the empty ones and turns tabs into blanks.
void PrepareLines(std::vector<std::string>& lines);

// The extension runs from the last full stop not followed by a '/'.
std::string ReplaceExtension(std::string_view path, std::string_view extension);

// The part of a path after its last '/', at most 255 characters.
std::string FileNameOf(std::string_view path);
