/*
 * Plays a short blocking animation on the main window and its guide windows: all slide down, all
 * slide right, or the main window shrinks alone. Each loop changes the geometry and then calls
 * ShowStep, which lets the change reach the screen before the next one. The call returns when the
 * loop has ended, and it leaves the windows moved, shrunk or hidden.
 */
#include "close_animation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kStepPixels = 10;

void ShowStep() {
    // The loops never return to the main event loop, so pending events are handled here. Clicks
    // and keys are held back, so the user cannot start a command halfway through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(4);
}

// Wayland leaves the placing of windows to the desktop, so the animations that move them would
// show nothing there but a pause; the one that shrinks the main window is seen everywhere.
bool CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

void PlayClosingAnimation(QWidget* mainWindow, const std::vector<QWidget*>& guideWindows) {
    const QRect screen = mainWindow->screen()->geometry();
    std::vector<QWidget*> all = {mainWindow};
    all.insert(all.end(), guideWindows.begin(), guideWindows.end());
    // A minimum size would stop the shrinking animation early.
    mainWindow->setMinimumSize(0, 0);
    // bounded(3) yields 0, 1 or 2; without control over placement the shrinking case is taken
    // directly.
    switch (CanPlaceWindows() ? QRandomGenerator::global()->bounded(3) : 1) {
        case 0: {
            auto anyAbove = [&] {
                return std::any_of(all.begin(), all.end(),
                                   [&](QWidget* w) { return w->y() < screen.bottom(); });
            };
            // On a screen 1080 high this allows at most 109 moves of 10 pixels, 1090 in all.
            for (int step = 0; step <= screen.height() / kStepPixels && anyAbove(); ++step) {
                for (QWidget* w : all) w->move(w->x(), w->y() + kStepPixels);
                ShowStep();
            }
            break;
        }
        case 1: {
            for (QWidget* w : guideWindows) w->hide();
            for (int step = 0; step <= screen.height() / 40 && mainWindow->height() > 50; ++step) {
                // The position moves by half of what the size loses, so the window closes in on
                // its centre. A height of 600 takes 14 steps: 80 is still above 50, 40 is not.
                mainWindow->setGeometry(mainWindow->x() + 20, mainWindow->y() + 20,
                                        mainWindow->width() - 40, mainWindow->height() - 40);
                ShowStep();
            }
            break;
        }
        default: {
            auto anyLeft = [&] {
                return std::any_of(all.begin(), all.end(),
                                   [&](QWidget* w) { return w->x() < screen.right(); });
            };
            for (int step = 0; step <= screen.width() / kStepPixels && anyLeft(); ++step) {
                for (QWidget* w : all) w->move(w->x() + kStepPixels, w->y());
                ShowStep();
            }
            break;
        }
    }
}
