#pragma once

#include <QTimer>
#include <functional>

#include "lesson_ports.h"

// TimerPPM: one tick a second while the learner types.
class QtLessonClock : public LessonClock {
  public:
    explicit QtLessonClock(std::function<void()> onTick) {
        timer_.setInterval(1000);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
    }
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool IsRunning() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};
