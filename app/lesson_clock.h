/*
 * Ticks once a second and adds up the time spent running across pauses. runMs_ holds the finished
 * stretches, sinceStart_ the current one: 3 s, a pause and 2 s more give 5000.
 */
#pragma once

#include <QElapsedTimer>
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
    void Start() override {
        // Starting a running clock restarts the wait for the next tick but keeps the time measured
        // so far.
        if (!timer_.isActive()) sinceStart_.start();
        timer_.start();
    }
    void Stop() override {
        if (timer_.isActive()) runMs_ += sinceStart_.elapsed();
        timer_.stop();
    }
    bool IsRunning() const override { return timer_.isActive(); }
    int64_t RunningMs() const override {
        return runMs_ + (timer_.isActive() ? sinceStart_.elapsed() : 0);
    }

  private:
    QTimer timer_;
    QElapsedTimer sinceStart_;
    int64_t runMs_ = 0;
};
