#pragma once

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

// Closes every modal window that opens while it lives, remembering the text of each message
// box, so tests of code that asks or warns do not hang. An answer function may press a button
// of a question instead of closing it.
class ModalWatcher : public QObject {
  public:
    using Answer = std::function<void(QWidget* box)>;

    explicit ModalWatcher(Answer answer = {}) : answer_(std::move(answer)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }

    QStringList texts;

  private:
    void Poll() {
        QWidget* box = QApplication::activeModalWidget();
        // Forgotten once closed, so that a window shown again (results, reused) is seen again.
        if (last_ && !last_->isVisible()) last_ = nullptr;
        if (!box || box == last_) return;
        last_ = box;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("lblTexto")))
            texts << label->text().trimmed();
        if (answer_)
            answer_(box);
        else
            box->close();
        if (last_ && !last_->isVisible()) last_ = nullptr;
    }

    Answer answer_;
    QTimer timer_;
    QPointer<QWidget> last_;
};
