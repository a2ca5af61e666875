/*
 * Joins three sources of the keyboard to draw: a menu click, the choice opened with a user, and
 * the desktop's active layout. Each is handed to the follower, which calls drawLayout and the
 * notice callback. Only a click is saved, and only when there is a current user.
 */
#include "keyboard_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QTimer>

#include "cp1252.h"
#include "desktop_layout_watch.h"
#include "main_menu.h"
#include "message_box.h"
#include "progress_store.h"

namespace {

// Writes the variant in brackets after the layout: layout "us" with variant "intl" reads
// "us(intl)", and without a variant just "us".
QString UnknownLayoutNotice(const SystemLayout& system, std::string_view drawn) {
    QString name = QString::fromStdString(system.layout);
    if (!system.variant.empty())
        name += QLatin1Char('(') + QString::fromStdString(system.variant) + QLatin1Char(')');
    return QStringLiteral(
               "La distribución del teclado del sistema (%1) no es la de España ni la "
               "de Latinoamérica.\r\nLas guías muestran el teclado de %2; puede elegir "
               "otro en Opciones, Distribución del teclado.")
        .arg(name, cp1252::ToQString(LayoutDisplayName(drawn)));
}

}  // namespace

KeyboardCommands::KeyboardCommands(MainMenu& menu, ProgressStore& store,
                                   std::function<std::string()> currentUser,
                                   std::function<void(std::string_view)> drawLayout,
                                   QObject* parent)
    : QObject(parent),
      menu_(menu),
      store_(store),
      currentUser_(std::move(currentUser)),
      follower_(std::move(drawLayout), [this](const SystemLayout& system, std::string_view drawn) {
          // The text is made now because system and drawn are borrowed for this call, while the
          // box opens later from the event loop.
          const QString notice = UnknownLayoutNotice(system, drawn);
          QTimer::singleShot(0, this, [notice] { ShowMessageBox(notice, mkWarning); });
      }) {
    // triggered comes from the learner's click and not from setChecked, so ticking an item in
    // CheckItemOf does not end up in ChoiceClicked and save again.
    for (QAction* item : menu_.keyboardGroup->actions())
        connect(item, &QAction::triggered, this,
                [this, item] { ChoiceClicked(static_cast<KeyboardChoice>(Tag(item))); });
}

KeyboardCommands::~KeyboardCommands() = default;

void KeyboardCommands::ChoiceClicked(KeyboardChoice choice) {
    // Clicking the item already in force saves nothing.
    if (choice == follower_.Choice()) return;
    follower_.SetChoice(choice);
    const std::string user = currentUser_ ? currentUser_() : std::string();
    // Without a user the choice is in force but is not written to the progress file.
    if (user.empty()) return;
    if (std::optional<QString> error = store_.SaveKeyboardChoice(user, choice))
        ShowMessageBox(*error, mkError);
}

void KeyboardCommands::UserOpened(KeyboardChoice choice) {
    CheckItemOf(choice);
    follower_.SetChoice(choice);
}

void KeyboardCommands::CheckItemOf(KeyboardChoice choice) {
    for (QAction* item : menu_.keyboardGroup->actions())
        if (static_cast<KeyboardChoice>(Tag(item)) == choice) item->setChecked(true);
}

void KeyboardCommands::FollowDesktop() {
    // A second call would connect a second watch. The watch is kept even when it cannot follow the
    // desktop, so later calls stop here as well.
    if (watch_) return;
    watch_ = WatchDesktopLayout();
    if (!watch_->Watching()) return;
    connect(watch_.get(), &DesktopLayoutWatch::changed, this,
            [this] { SetSystemLayout(watch_->Current()); });
    // The signal reports changes, so the layout already active is handed over once by hand.
    SetSystemLayout(watch_->Current());
}

void KeyboardCommands::SetSystemLayout(std::optional<SystemLayout> system) {
    follower_.SetSystemLayout(std::move(system));
}
