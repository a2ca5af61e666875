#include "key_input.h"

#include <QKeyEvent>
#include <string_view>

#include "cp1252.h"

namespace {

struct DeadKey {
    int qtKey;
    char32_t accent;
    std::u32string_view bases;  // letters the accent combines with, then their accented forms
    std::u32string_view accented;
};

constexpr DeadKey kDeadKeys[] = {
    {Qt::Key_Dead_Acute, U'\u00B4', U"aeiouyAEIOUY", U"áéíóúýÁÉÍÓÚÝ"},
    {Qt::Key_Dead_Grave, U'`', U"aeiouAEIOU", U"àèìòùÀÈÌÒÙ"},
    {Qt::Key_Dead_Circumflex, U'^', U"aeiouAEIOU", U"âêîôûÂÊÎÔÛ"},
    {Qt::Key_Dead_Diaeresis, U'\u00A8', U"aeiouyAEIOU", U"äëïöüÿÄËÏÖÜ"},
    {Qt::Key_Dead_Tilde, U'~', U"anoANO", U"ãñõÃÑÕ"},
};

const DeadKey* FindDeadKey(int qtKey) {
    for (const DeadKey& dead : kDeadKeys)
        if (dead.qtKey == qtKey) return &dead;
    return nullptr;
}

const DeadKey* FindByAccent(char32_t accent) {
    for (const DeadKey& dead : kDeadKeys)
        if (dead.accent == accent) return &dead;
    return nullptr;
}

TypedKey ToTypedKey(char32_t codePoint) {
    if (auto code = cp1252::Encode(codePoint)) return TypedKey::Char(*code);
    return {0, QString::fromUcs4(&codePoint, 1).toStdString()};
}

// The key after a dead key it does not combine with carries the accent, so that the two are
// judged as one attempt.
TypedKey AfterDeadKey(char32_t accent, TypedKey key) {
    key.deadAccent = cp1252::Encode(accent).value_or(0);
    return key;
}

bool IsTab(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

}  // namespace

std::vector<TypedKey> KeyInput::Press(const QKeyEvent& event) {
    if (IsTab(event) || event.key() == Qt::Key_Delete) return {};
    std::vector<TypedKey> keys;
    if (const DeadKey* dead = FindDeadKey(event.key())) {
        // A second dead key types the first accent and waits with its own.
        if (pendingAccent_) keys.push_back(ToTypedKey(pendingAccent_));
        pendingAccent_ = dead->accent;
        return keys;
    }
    const std::u32string text = event.text().toStdU32String();
    if (text.empty()) return {};  // Shift, arrows, function keys
    for (char32_t c : text) {
        if (pendingAccent_) {
            const DeadKey* dead = FindByAccent(pendingAccent_);
            char32_t accent = pendingAccent_;
            pendingAccent_ = 0;
            if (c == U' ') {
                keys.push_back(ToTypedKey(accent));
                continue;
            }
            if (auto at = dead->bases.find(c); at != std::u32string_view::npos) {
                keys.push_back(ToTypedKey(dead->accented[at]));
                continue;
            }
            keys.push_back(AfterDeadKey(accent, ToTypedKey(c)));
            continue;
        }
        keys.push_back(ToTypedKey(c));
    }
    return keys;
}

std::vector<TypedKey> KeyInput::Release(const QKeyEvent& event) {
    if (!IsTab(event) || event.isAutoRepeat()) return {};
    const char32_t accent = pendingAccent_;
    pendingAccent_ = 0;
    return {accent ? AfterDeadKey(accent, TypedKey::Char(9)) : TypedKey::Char(9)};
}
