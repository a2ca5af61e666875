#include "cp1252.h"

#include <QList>
#include <QStringDecoder>
#include <array>

namespace cp1252 {
namespace {

// 0x80-0x9F; the five undefined codes map to the C1 controls of the same value, as Windows does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// In place after the two bytes of the mark: every code unit gives at most one byte.
std::string FromUtf16(std::string bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::size_t out = 0, i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 3 < bytes.size() && IsLowSurrogate(unitAt(i + 2)))
            i += 2;  // beyond Windows-1252 as a whole
        bytes[out++] = static_cast<char>(Encode(unit).value_or('?'));
    }
    if (i < bytes.size()) bytes[out++] = '?';  // half a code unit at the end
    bytes.resize(out);
    return bytes;
}

// Decoded a piece at a time, so a file of many megabytes never lives as UTF-16 or UTF-32.
std::optional<std::string> DecodeUtf8File(std::string_view bytes) {
    constexpr std::size_t kPiece = 1 << 16;
    // Only the file's first bytes are a byte-order mark; the decoder would take a U+FEFF that
    // happens to start any piece for one.
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        std::size_t size = std::min(kPiece, bytes.size());
        // End the piece before a character's continuation bytes, never inside a character.
        while (size < bytes.size() && size > kPiece - 4 &&
               (static_cast<unsigned char>(bytes[size]) & 0xC0) == 0x80)
            --size;
        const QString piece =
            utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(size)));
        if (utf8.hasError()) return std::nullopt;
        text += FromQString(piece);
        bytes.remove_prefix(size);
    }
    return text;
}

}  // namespace

char32_t Decode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> Encode(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

QString ToQString(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (unsigned char c : bytes) *out++ = QChar(static_cast<char16_t>(Decode(c)));
    return text;
}

std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t codePoint : text.toUcs4())
        bytes.push_back(static_cast<char>(Encode(codePoint).value_or('?')));
    return bytes;
}

std::string FromUtf8(std::string_view utf8) {
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string FromTextFile(std::string bytes) {
    if (StartsWith(bytes, "\xFF\xFE")) return FromUtf16(std::move(bytes), false);
    if (StartsWith(bytes, "\xFE\xFF")) return FromUtf16(std::move(bytes), true);
    if (IsAscii(bytes)) return bytes;
    if (auto text = DecodeUtf8File(bytes)) return std::move(*text);
    return bytes;
}

}  // namespace cp1252
