/*
 * Checks NumLock switching against a real X server, reading the result back over a second
 * connection so that the code under test can't vouch for itself. Each test puts the lock into a
 * known state through the observer, drives the switch directly or through the engine's pack
 * choice, then compares what the server holds with what is wanted.
 */
#include "numlock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "engine_fakes.h"
#include "x_server_gtest_main.h"

// Last: Xlib's macros (None, Bool, Status) break the test framework's and Qt's headers.
// clang-format off
#include <X11/XKBlib.h>
#include <X11/keysym.h>
// clang-format on

namespace {

// Must be set before a fixture is constructed, because Observer's constructor already dereferences
// it.
PrivateXServer* server = nullptr;

// A connection of the test's own, to see what the server holds, not what Qt believes.
class Observer {
  public:
    Observer() : display_(XOpenDisplay(server->Display().c_str())) {}
    ~Observer() {
        // The display is null when the connection failed, and a skipped test still destroys its
        // fixture.
        if (display_) XCloseDisplay(display_);
    }
    bool Locked() {
        XkbStateRec state;
        XkbGetState(display_, XkbUseCoreKbd, &state);
        return state.locked_mods & Mask();
    }
    void SetLocked(bool on) {
        XkbLockModifiers(display_, XkbUseCoreKbd, Mask(), on ? Mask() : 0);
        // Requests on separate connections have no fixed order, so wait until the server has
        // handled this one before the other connection acts.
        XSync(display_, False);
    }

  private:
    unsigned int Mask() { return XkbKeysymToModifiers(display_, XK_Num_Lock); }
    ::Display* display_;
};

class NumLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (server->Missing()) GTEST_SKIP() << server->Problem();
        ASSERT_TRUE(server->Problem().empty()) << server->Problem();
        ASSERT_TRUE(numLock.IsOn().has_value()) << "no NumLock modifier through Qt's connection";
    }
    X11NumLock numLock;
    Observer observer;
};

struct Sequence {
    // Used as the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool startsOn;
    std::vector<bool> switches;  // true: NumLockOn
    bool endsOn;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class NumLockSequences : public NumLockTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(NumLockSequences, ServerHoldsTheLastWantedState) {
    const Sequence& s = GetParam();
    observer.SetLocked(s.startsOn);
    for (bool on : s.switches) on ? numLock.NumLockOn() : numLock.NumLockOff();
    EXPECT_EQ(observer.Locked(), s.endsOn);
    EXPECT_EQ(numLock.IsOn(), std::optional<bool>(s.endsOn));
}

INSTANTIATE_TEST_SUITE_P(
    Switching, NumLockSequences,
    ::testing::Values(Sequence{"on_from_off", false, {true}, true},
                      Sequence{"off_from_on", true, {false}, false},
                      Sequence{"on_when_already_on_stays_on", true, {true}, true},
                      Sequence{"off_when_already_off_stays_off", false, {false}, false},
                      Sequence{"on_twice", false, {true, true}, true},
                      Sequence{"off_then_on", true, {false, true}, true}),
    [](const auto& info) { return std::string(info.param.name); });

Catalogue OneLineCatalogue() {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs) {
        pack.PackBodies.fill("asdf");
        pack.PackHeaders.fill("Lección");
    }
    return Catalogue(packs, {"uno", "dos", "tres"});
}

TEST_F(NumLockTest, KeypadPackEndsWithNumLockOnAndTheOthersOff) {
    const Catalogue catalogue = OneLineCatalogue();
    EngineFixture fixture(catalogue, &numLock);
    observer.SetLocked(false);
    // The repeated keypad pack would expose a toggle: on, on, then off for 0 and 2, on again, and
    // off for 3.
    for (int pack : {kKeypadPack, kKeypadPack, 0, 2, kKeypadPack, 3}) {
        fixture.engine.ChoosePack(pack);
        EXPECT_EQ(observer.Locked(), pack == kKeypadPack) << "after pack " << pack;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunTestsOnPrivateXServer(argc, argv, server, "NumLock tests");
}
