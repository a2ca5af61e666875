#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

// "Aula...": the learner names the school's server as libpq knows it, a service of
// pg_service.conf, and sees where the sending of his lessons stands.
class TFAula : public QDialog {
    Q_OBJECT
  public:
    // saved receives the service name once it is kept (empty: no class server).
    TFAula(QWidget* parent, std::function<void(const QString&)> saved);

    void ShowService(const QString& service);
    void ShowStatus(const QString& text);
    // Checks and keeps the name, telling the learner what is wrong; whether it was kept.
    bool SaveService(const QString& typed);
    // Connects to the typed service once and tells the learner whether it works, or why not.
    void CheckConnection(const QString& typed);

    QLineEdit& ServiceEdit() { return *editServicio_; }
    QLabel& StatusLabel() { return *labelEstado_; }

  private:
    std::function<void(const QString&)> saved_;
    QLineEdit* editServicio_;
    QLabel* labelEstado_;
};
