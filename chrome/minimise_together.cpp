/*
 * Hides the visible companions, remembers them and minimises the main window; an event filter on
 * that window shows the remembered ones when its state is no longer minimised.
 */
#include "minimise_together.h"

#include <QEvent>

MinimiseTogether::MinimiseTogether(QWidget* mainWindow, std::vector<QWidget*> companions)
    : QObject(mainWindow), mainWindow_(mainWindow) {
    for (QWidget* companion : companions) companions_.emplace_back(companion);
    mainWindow_->installEventFilter(this);
}

void MinimiseTogether::Minimise() {
    for (const QPointer<QWidget>& companion : companions_)
        if (companion && companion->isVisible()) {
            hidden_.push_back(companion);
            companion->hide();
        }
    mainWindow_->showMinimized();
}

bool MinimiseTogether::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && !mainWindow_->isMinimized()) {
        // Companions that were already hidden were not recorded, so they stay hidden; one
        // destroyed meanwhile reads as null.
        for (const QPointer<QWidget>& companion : hidden_)
            if (companion) companion->show();
        hidden_.clear();
    }
    return false;
}
