/*
 * Converts between Windows-1252 bytes and Unicode. Decode and Encode share one table for
 * 0x80-0x9F, so a byte decoded and encoded again comes back unchanged; the string functions run
 * them along a text. UTF-8 input goes through a QString and then the same Encode loop.
 */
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

}  // namespace

char32_t Decode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

// U+20AC is found in the first table slot and gives 0x80, while U+0080 itself has no slot and
// gives nullopt.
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
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF becomes one '?' and not two.
    for (char32_t codePoint : text.toUcs4())
        bytes.push_back(static_cast<char>(Encode(codePoint).value_or('?')));
    return bytes;
}

std::string FromUtf8(std::string_view utf8) {
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string FromTextFile(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    // Stateless makes a sequence cut off at the end of the bytes an error instead of one waiting
    // for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // One invalid sequence makes the whole file count as Windows-1252 already: C3 B1 turns into
    // F1, but a lone F1 stays F1.
    if (utf8.hasError()) return std::string(bytes);
    return FromQString(text);
}

}  // namespace cp1252
