#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

// Minimises a main window together with the windows that live beside it, and shows those
// again when the main window comes back.
class MinimiseTogether : public QObject {
  public:
    MinimiseTogether(QWidget* mainWindow, std::vector<QWidget*> companions);

    void Minimise();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* mainWindow_;
    std::vector<QPointer<QWidget>> companions_;
    std::vector<QPointer<QWidget>> hidden_;
};
