/*
 * Turns each key event into zero or more typed keys, with at most one dead key held in
 * pendingDeadKey_ between calls. Press stores a dead key, and the next key that yields text
 * composes with it, carries its sign or follows it. Release does the same for Tab, which Press
 * ignores.
 */
#include "key_input.h"

#include <QKeyEvent>

#include "cp1252.h"

namespace {

// Qt numbers its dead keys in the order of the XKB dead keysyms.
constexpr int kFirstQtDeadKey = Qt::Key_Dead_Grave;
constexpr uint32_t kFirstDeadKeysym = 0xFE50, kLastDeadKeysym = 0xFE8F;

// Maps by offset: Key_Dead_Grave gives 0xFE50 and the key after it 0xFE51. Returns 0 for anything
// outside the dead key range.
uint32_t DeadKeysym(int qtKey) {
    if (qtKey < kFirstQtDeadKey) return 0;
    const uint32_t keysym = kFirstDeadKeysym + static_cast<uint32_t>(qtKey - kFirstQtDeadKey);
    return keysym <= kLastDeadKeysym ? keysym : 0;
}

TypedKey ToTypedKey(char32_t codePoint) {
    // A character outside cp1252 gets code 0 and travels as UTF-8 text instead.
    if (auto code = cp1252::Encode(codePoint)) return TypedKey::Char(*code);
    return {0, QString::fromUcs4(&codePoint, 1).toStdString()};
}

bool IsTab(const QKeyEvent& event) {
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

}  // namespace

void KeyInput::TypePendingSign(std::vector<TypedKey>& keys) {
    if (pendingDeadKey_) {
        if (const char32_t sign = layout_->DeadSign(pendingDeadKey_))
            keys.push_back(ToTypedKey(sign));
    }
    pendingDeadKey_ = 0;
}

void KeyInput::TypeAfterPendingSign(std::vector<TypedKey>& keys, TypedKey key) {
    const char32_t sign = pendingDeadKey_ ? layout_->DeadSign(pendingDeadKey_) : 0;
    pendingDeadKey_ = 0;
    // A sign that cp1252 can encode rides on key, giving one entry; any other goes in ahead as an
    // entry of its own.
    if (const auto code = sign ? cp1252::Encode(sign) : std::nullopt)
        key.deadAccent = *code;
    else if (sign)
        keys.push_back(ToTypedKey(sign));
    keys.push_back(std::move(key));
}

std::vector<TypedKey> KeyInput::Press(const QKeyEvent& event) {
    if (IsTab(event) || event.key() == Qt::Key_Delete) return {};
    std::vector<TypedKey> keys;
    if (const uint32_t dead = DeadKeysym(event.key())) {
        // A second dead key types the first accent and waits with its own.
        TypePendingSign(keys);
        pendingDeadKey_ = dead;
        return keys;
    }
    const std::u32string text = event.text().toStdU32String();
    // The pending dead key is kept, so pressing Shift between accent and letter does not lose it.
    if (text.empty()) return {};  // Shift, arrows, function keys
    for (char32_t c : text) {
        if (pendingDeadKey_) {
            const uint32_t dead = pendingDeadKey_;
            // Space is used up in typing the bare sign; no space follows it.
            if (c == U' ') {
                TypePendingSign(keys);
                continue;
            }
            if (const auto composed = layout_->Compose(dead, c)) {
                pendingDeadKey_ = 0;
                keys.push_back(ToTypedKey(*composed));
                continue;
            }
            TypeAfterPendingSign(keys, ToTypedKey(c));
            continue;
        }
        keys.push_back(ToTypedKey(c));
    }
    return keys;
}

std::vector<TypedKey> KeyInput::Release(const QKeyEvent& event) {
    // Auto-repeat releases are dropped, so a held Tab types one character 9.
    if (!IsTab(event) || event.isAutoRepeat()) return {};
    std::vector<TypedKey> keys;
    TypeAfterPendingSign(keys, TypedKey::Char(9));
    return keys;
}
