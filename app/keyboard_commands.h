#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "layout_follower.h"

class ProgressStore;
class DesktopLayoutWatch;
struct MainMenu;

// The keyboard the guides draw: the learner's choice under "Opciones" (kept in the current
// user's section of the progress file) and, for "El del sistema", the desktop's active layout,
// followed as the desktop switches.
class KeyboardCommands : public QObject {
  public:
    // currentUser names the user whose section keeps a new choice (empty: none); drawLayout is
    // handed the shipped layout to draw ("es", "latam") whenever it changes.
    KeyboardCommands(MainMenu& menu, ProgressStore& store, std::function<std::string()> currentUser,
                     std::function<void(std::string_view layout)> drawLayout,
                     QObject* parent = nullptr);
    ~KeyboardCommands() override;

    KeyboardChoice Choice() const { return follower_.Choice(); }
    std::string_view Active() const { return follower_.Active(); }
    // A user's progress was opened with this choice: it takes over, and nothing is saved.
    void UserOpened(KeyboardChoice choice);
    // From now on the desktop's layout counts, where the desktop says which it is. A notice
    // about a layout we cannot draw waits for the event loop, so that it opens over the window.
    void FollowDesktop();
    void SetSystemLayout(std::optional<SystemLayout> system);

  private:
    void ChoiceClicked(KeyboardChoice choice);
    void CheckItemOf(KeyboardChoice choice);

    MainMenu& menu_;
    ProgressStore& store_;
    std::function<std::string()> currentUser_;
    LayoutFollower follower_;
    std::unique_ptr<DesktopLayoutWatch> watch_;
};
