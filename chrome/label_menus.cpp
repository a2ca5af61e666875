/*
 * Shows a copy of a menu as a popup below a control. The copies are rebuilt at every opening, so
 * they carry the current texts, checks and enabled states, and choosing one triggers the original
 * action.
 */
#include "label_menus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

QAction* CloneMenuItem(const QAction* source, QWidget* owner) {
    auto* clone = new QAction(source->text(), owner);
    clone->setObjectName(source->objectName() + QStringLiteral("Copy"));
    clone->setSeparator(source->isSeparator());
    clone->setShortcut(source->shortcut());
    clone->setCheckable(source->isCheckable());
    clone->setChecked(source->isChecked());
    clone->setEnabled(source->isEnabled());
    clone->setData(source->data());
    if (const QMenu* subMenu = source->menu<QMenu*>()) {
        auto* copies = new QMenu(owner);
        // The copied submenu owns its items, so deleting it frees them and deeper levels too.
        for (const QAction* item : subMenu->actions())
            copies->addAction(CloneMenuItem(item, copies));
        clone->setMenu(copies);
    } else if (!source->isSeparator()) {
        // Guards against the original being deleted while its copy is still around.
        QPointer<QAction> target(const_cast<QAction*>(source));
        QObject::connect(clone, &QAction::triggered, clone, [target] {
            if (target) target->trigger();
        });
    }
    return clone;
}

void PopupFromMenu(QMenu& popup, const QMenu& menu, QWidget& control) {
    const QList<QAction*> old = popup.actions();
    for (auto item = old.rbegin(); item != old.rend(); ++item) {
        popup.removeAction(*item);
        // The popup owns the submenu, not the action, so without this the old submenus would pile
        // up with each opening.
        delete (*item)->menu<QMenu*>();
        delete *item;
    }
    for (const QAction* item : menu.actions()) popup.addAction(CloneMenuItem(item, &popup));
    popup.exec(control.mapToGlobal(QPoint(0, control.height())));
}
