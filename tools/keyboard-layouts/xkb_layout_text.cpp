#include "xkb_layout_text.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <QChar>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "cp1252.h"
#include "physical_keys.h"

namespace {

struct Engraving {
    Key key;
    char32_t sign;
};

// What the keycaps show at AltGr; XKB gives many more signs there, and a sign on two keys is
// looked for on the one that shows it.
const std::map<std::string_view, std::vector<Engraving>> kEngravings = {
    {"es",
     {{Key::TLDE, U'\\'},
      {Key::AE01, U'|'},
      {Key::AE02, U'@'},
      {Key::AE03, U'#'},
      {Key::AE06, U'\u00AC'},
      {Key::AD11, U'['},
      {Key::AD12, U']'},
      {Key::AC11, U'{'},
      {Key::BKSL, U'}'}}},
    {"latam",
     {{Key::TLDE, U'\u00AC'},
      {Key::AE11, U'\\'},
      {Key::AD01, U'@'},
      {Key::AD12, U'~'},
      {Key::AC11, U'^'},
      {Key::BKSL, U'`'}}},
};

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<xkb_context, Deleter<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap, xkb_keymap_unref>>;
using ComposeTable =
    std::unique_ptr<xkb_compose_table, Deleter<xkb_compose_table, xkb_compose_table_unref>>;
using ComposeState =
    std::unique_ptr<xkb_compose_state, Deleter<xkb_compose_state, xkb_compose_state_unref>>;

bool IsDeadKeysym(xkb_keysym_t sym) { return sym >= 0xFE50 && sym <= 0xFE8F; }
bool IsCasedLetter(char32_t c) { return QChar::isUpper(c) || QChar::isLower(c); }

std::string Code(char32_t c) {
    if (c == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// The one character a sequence composes to, 0 for none.
char32_t Composed(xkb_compose_table* table, std::initializer_list<xkb_keysym_t> keysyms) {
    ComposeState state(xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS));
    for (xkb_keysym_t sym : keysyms) xkb_compose_state_feed(state.get(), sym);
    if (xkb_compose_state_get_status(state.get()) != XKB_COMPOSE_COMPOSED) return 0;
    char utf8[64];
    xkb_compose_state_get_utf8(state.get(), utf8, sizeof utf8);
    const std::u32string text = QString::fromUtf8(utf8).toStdU32String();
    return text.size() == 1 ? text[0] : 0;
}

// The user's own compose file would change what the program ships: only the locale's counts.
struct SystemComposeOnly {
    SystemComposeOnly() {
        if (const char* home = std::getenv("HOME")) savedHome = home;
        if (const char* file = std::getenv("XCOMPOSEFILE")) savedFile = file;
        setenv("HOME", "/nonexistent", 1);
        unsetenv("XCOMPOSEFILE");
    }
    ~SystemComposeOnly() {
        if (savedHome) setenv("HOME", savedHome->c_str(), 1);
        if (savedFile) setenv("XCOMPOSEFILE", savedFile->c_str(), 1);
    }
    std::optional<std::string> savedHome, savedFile;
};

}  // namespace

std::optional<std::string> XkbLayoutText(const XkbLayoutSource& source, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const auto engravings = kEngravings.find(source.name);
    if (engravings == kEngravings.end()) return fail("no engravings known for this layout");
    Context context(xkb_context_new(static_cast<xkb_context_flags>(
        XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
    if (!context || !xkb_context_include_path_append(context.get(),
                                                     std::string(kSystemXkbRoot).c_str()))
        return fail("no XKB keymaps in " + std::string(kSystemXkbRoot));
    const std::string layoutName(source.name);
    const xkb_rule_names names{"evdev", "pc105", layoutName.c_str(), "", ""};
    Keymap keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return fail("the XKB layout " + layoutName + " does not compile");
    ComposeTable compose;
    {
        SystemComposeOnly systemOnly;
        compose.reset(xkb_compose_table_new_from_locale(
            context.get(), std::string(source.locale).c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
    }
    if (!compose) return fail("no compose table for " + std::string(source.locale));

    std::string text = "# Made by tools/keyboard-layouts from the XKB layout \"" + layoutName +
                       "\" and the compose table of " + std::string(source.locale) +
                       "; do not edit.\n# key: plain, Shift, AltGr, Shift+AltGr; dead:keysym:sign\n";
    text += "layout " + layoutName + "\n";
    std::set<xkb_keysym_t> deadKeys;
    std::map<int, std::set<char32_t>> altGrSigns;
    for (int i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        std::string name(KeyName(key));
        const xkb_keycode_t code =
            xkb_keymap_key_by_name(keymap.get(), name.substr(1, name.size() - 2).c_str());
        if (code == XKB_KEYCODE_INVALID) return fail("the keymap has no key " + name);
        const int levels = static_cast<int>(xkb_keymap_num_levels_for_key(keymap.get(), code, 0));
        text += "key " + name;
        for (int level = 0; level < 4 && level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, level, &syms);
            const xkb_keysym_t sym = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
            if (IsDeadKeysym(sym)) {
                deadKeys.insert(sym);
                const char32_t sign = Composed(compose.get(), {sym, sym});
                text += " dead:" + Hex(sym) + ":" + Code(sign);
                if (level >= 2) altGrSigns[i].insert(sign);
            } else {
                const char32_t c = sym == XKB_KEY_NoSymbol ? 0 : xkb_keysym_to_utf32(sym);
                text += " " + Code(c);
                if (level >= 2) altGrSigns[i].insert(c);
            }
        }
        text += "\n";
    }
    for (const Engraving& engraving : engravings->second) {
        if (!altGrSigns[KeyIndex(engraving.key)].count(engraving.sign))
            return fail(std::string("the keymap has no ") + Code(engraving.sign) + " at AltGr on " +
                        KeyName(engraving.key));
        text += std::string("engraved ") + KeyName(engraving.key) + " " + Code(engraving.sign) + "\n";
    }
    for (xkb_keysym_t dead : deadKeys) {
        for (int byte = 0x20; byte < 0x100; ++byte) {
            const char32_t base = cp1252::Decode(static_cast<unsigned char>(byte));
            if (!IsCasedLetter(base)) continue;
            const char32_t result = Composed(compose.get(), {dead, xkb_utf32_to_keysym(base)});
            if (result && IsCasedLetter(result) && cp1252::Encode(result))
                text += "compose " + Hex(dead) + " " + Code(base) + " " + Code(result) + "\n";
        }
    }
    return text;
}
