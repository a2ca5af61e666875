// The layout the X server has active, followed through its own change events, on a private X
// server whose keyboard setxkbmap and group locks change as a desktop's layout switcher does.
#include "x11_layout_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <optional>
#include <string>

#include "x_server_gtest_main.h"

// Last: Xlib's macros (None, Bool, Status) break the test framework's and Qt's headers.
// clang-format off
#include <X11/XKBlib.h>
// clang-format on

// Found by the test framework next to SystemLayout, so that a failure names the layouts.
void PrintTo(const SystemLayout& layout, std::ostream* os) {
    *os << layout.layout << "(" << layout.variant << ")";
}

namespace {

PrivateXServer* server = nullptr;

class X11LayoutWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (server->Missing()) GTEST_SKIP() << server->Problem();
        ASSERT_TRUE(server->Problem().empty()) << server->Problem();
        if (!OnPath("setxkbmap"))
            GTEST_SKIP() << "setxkbmap is not installed (Debian package x11-xkb-utils)";
        display_ = XOpenDisplay(server->Display().c_str());
        ASSERT_NE(display_, nullptr);
        SetKeyboard("es", "");
        LockGroup(0);
    }
    void TearDown() override {
        if (display_) XCloseDisplay(display_);
    }

    static void SetKeyboard(const QString& layouts, const QString& variants) {
        QStringList arguments = {QStringLiteral("-display"),
                                 QString::fromStdString(server->Display()),
                                 QStringLiteral("-layout"), layouts};
        if (!variants.isEmpty()) arguments << QStringLiteral("-variant") << variants;
        ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), arguments), 0);
    }

    void LockGroup(int group) {
        XkbLockGroup(display_, XkbUseCoreKbd, group);
        XSync(display_, False);
    }

    // Events arrive in their own time; the watch must get there without being asked.
    static bool Reaches(const X11LayoutWatch& watch, const std::optional<SystemLayout>& wanted) {
        QDeadlineTimer deadline(5000);
        while (watch.Current() != wanted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return watch.Current() == wanted;
    }

    ::Display* display_ = nullptr;
};

TEST_F(X11LayoutWatchTest, KnowsTheLayoutActiveWhenItStarts) {
    SetKeyboard(QStringLiteral("latam,es"), QString());
    LockGroup(1);
    const X11LayoutWatch watch;
    ASSERT_TRUE(watch.Watching());
    EXPECT_EQ(watch.Current(), (SystemLayout{"es", ""}));
}

struct Switch {
    const char* name;
    const char* layouts;
    const char* variants;
    int group;
    SystemLayout expected;
};

void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }

class X11LayoutSwitches : public X11LayoutWatchTest,
                          public ::testing::WithParamInterface<Switch> {};

TEST_P(X11LayoutSwitches, FollowsTheDesktopWhileRunning) {
    X11LayoutWatch watch;
    ASSERT_TRUE(watch.Watching());
    ASSERT_TRUE(Reaches(watch, SystemLayout{"es", ""}));
    QSignalSpy changes(&watch, &X11LayoutWatch::changed);
    const Switch& s = GetParam();
    SetKeyboard(QString::fromLatin1(s.layouts), QString::fromLatin1(s.variants));
    LockGroup(s.group);
    EXPECT_TRUE(Reaches(watch, s.expected));
    // No further event of the switch may move it on.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(watch.Current(), std::optional<SystemLayout>(s.expected));
    EXPECT_GE(changes.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, X11LayoutSwitches,
    ::testing::Values(Switch{"new_layout", "latam", "", 0, {"latam", ""}},
                      Switch{"variant", "es", "dvorak", 0, {"es", "dvorak"}},
                      Switch{"second_group_of_the_same_keymap", "es,latam", "", 1, {"latam", ""}},
                      Switch{"layout_we_do_not_draw", "us,es", "", 0, {"us", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11LayoutWatchTest, GroupSwitchAloneIsFollowed) {
    SetKeyboard(QStringLiteral("es,latam,us"), QString());
    X11LayoutWatch watch;
    ASSERT_TRUE(Reaches(watch, SystemLayout{"es", ""}));
    for (const auto& [group, layout] : {std::pair{1, "latam"}, {2, "us"}, {0, "es"}}) {
        LockGroup(group);
        EXPECT_TRUE(Reaches(watch, SystemLayout{layout, ""})) << "group " << group;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunTestsOnPrivateXServer(argc, argv, server, "Layout watch tests");
}
