#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The one place where course text (Windows-1252 bytes) meets Unicode.
namespace cp1252 {

char32_t Decode(unsigned char byte);
std::optional<unsigned char> Encode(char32_t codePoint);

QString ToQString(std::string_view bytes);
// Characters without a Windows-1252 code become '?'.
std::string FromQString(const QString& text);
std::string FromUtf8(std::string_view utf8);

// Text files of today's desktops are UTF-8, or UTF-16 behind a byte-order mark when an editor
// saved them as "Unicode"; anything else is taken as Windows-1252 bytes.
std::string FromTextFile(std::string bytes);

}  // namespace cp1252
