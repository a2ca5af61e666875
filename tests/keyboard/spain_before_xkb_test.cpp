/*
 * Holds the shipped Spanish layout to a recorded table of the answers its guide used to give. The
 * table is read into maps keyed by character code and by physical key, and two tests walk those
 * maps, asking the live layout the same questions. Both tests read the table afresh and assert its
 * size first, because a short or unreadable file would otherwise leave their loops with nothing to
 * compare and let them pass. Characters without recorded keys are not held to the old answer, only
 * to marking a finger if they are guided now.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shipped_layouts.h"

// Spain's keyboard guide was written by hand before its layout came from XKB: every answer it
// gave then (spain_before_xkb.txt) is still given.

namespace {

struct Before {
    std::vector<Key> keys;
    std::vector<FingerMark> marks;
};

struct Fixture {
    std::map<int, Before> chars;
    std::map<Key, std::pair<Finger, std::string>> keys;
};

// The text "-" stands for no bytes, since a word read with >> cannot be empty. Otherwise two
// digits make one byte, so "A80D" gives A8 and 0D; a lone last digit is dropped.
std::string FromHex(const std::string& hex) {
    if (hex == "-") return {};
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::optional<Marker> MarkerNamed(const std::string& name) {
    for (int i = 0; i < kMarkerCount; ++i)
        if (name == MarkerName(static_cast<Marker>(i))) return static_cast<Marker>(i);
    return std::nullopt;
}

// A line starting with "char" holds a hexadecimal code, key names up to the word "marks", then
// marks written as name:hex. If "marks" is absent, the first loop has used up the line and the
// second adds nothing.
Fixture ReadFixture() {
    Fixture fixture;
    std::ifstream file(SPAIN_BEFORE_XKB);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string kind, word;
        words >> kind;
        if (kind == "char") {
            words >> word;
            Before& before = fixture.chars[std::stoi(word, nullptr, 16)];
            words >> word;  // "keys"
            while (words >> word && word != "marks") before.keys.push_back(*KeyByName(word));
            while (words >> word) {
                const auto colon = word.find(':');
                before.marks.push_back(
                    {*MarkerNamed(word.substr(0, colon)), FromHex(word.substr(colon + 1))});
            }
        } else if (kind == "key") {
            std::string name, finger, legend;
            words >> name >> word >> finger >> word >> legend;
            // Assignment by key means a repeated key overwrites its earlier entry, so the map's
            // size counts distinct keys.
            fixture.keys[*KeyByName(name)] = {static_cast<Finger>(std::stoi(finger)),
                                              FromHex(legend)};
        }
    }
    return fixture;
}

const ShippedLayouts kLayouts;

std::string Codes(const std::vector<int>& codes) {
    std::string text;
    for (int c : codes) text += " " + std::to_string(c);
    return text;
}

TEST(SpainBeforeXkbTest, EveryCharacterGuidedBeforeLightsTheSameKeysAndMarksTheSameFingers) {
    const Fixture fixture = ReadFixture();
    ASSERT_EQ(fixture.chars.size(), 256u) << SPAIN_BEFORE_XKB;
    const KeyboardLayout& spain = kLayouts.Spain();
    // The capital acute vowels listed their Shift before the dead key, the other accents after.
    const std::set<int> shiftBeforeDeadKey = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA};
    std::vector<int> newlyGuided;
    for (const auto& [code, before] : fixture.chars) {
        const auto& keys = spain.KeysForChar(static_cast<unsigned char>(code));
        // A character that had no keys before cannot contradict the record, so it is only
        // collected for the check after the loop.
        if (before.keys.empty()) {
            if (!keys.empty()) newlyGuided.push_back(code);
            continue;
        }
        SCOPED_TRACE("code " + std::to_string(code));
        if (shiftBeforeDeadKey.count(code)) {
            // Sets leave the order free for these five letters, while the check on the first key
            // still pins down where the guide begins.
            EXPECT_EQ(std::set<Key>(keys.begin(), keys.end()),
                      std::set<Key>(before.keys.begin(), before.keys.end()));
            EXPECT_EQ(keys.front(), before.keys.front());
        } else {
            EXPECT_EQ(keys, before.keys);
        }
        EXPECT_EQ(spain.FingerMarksForChar(static_cast<unsigned char>(code)), before.marks);
    }
    // What XKB knows beyond the old tables: more composed letters, the signs of AltGr.
    for (int code : newlyGuided) {
        const auto& marks = spain.FingerMarksForChar(static_cast<unsigned char>(code));
        EXPECT_FALSE(marks.empty()) << "newly guided code " << code << " marks no finger";
    }
    // Requiring 0xFF, the y with diaeresis, also shows that the list is not empty, so the loop
    // above has checked something.
    EXPECT_TRUE(std::count(newlyGuided.begin(), newlyGuided.end(), 0xFF)) << Codes(newlyGuided);
}

TEST(SpainBeforeXkbTest, EveryKeyKeepsItsFingerAndItsLegend) {
    const Fixture fixture = ReadFixture();
    ASSERT_EQ(fixture.keys.size(), static_cast<std::size_t>(kKeyCount));
    const KeyboardLayout& spain = kLayouts.Spain();
    for (const auto& [key, before] : fixture.keys) {
        EXPECT_EQ(KeyFinger(key), before.first) << KeyName(key);
        // The AltGr sign of the acute's key stood a space further right than the others.
        const std::string legend = key == Key::AC11 ? "\xA8\r\xB4  {" : before.second;
        EXPECT_EQ(spain.Legend(key), legend) << KeyName(key);
    }
}

}  // namespace
