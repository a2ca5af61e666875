#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lesson_store.h"

// Writes finished lessons to the history on a thread of its own, in the order they were handed
// over, so a lesson never waits for the file. While another program holds the file the lessons
// wait in the queue and are written once it is let go; reads run on the same thread, ahead of
// the waiting lessons, and see those too.
class HistoryWriter {
  public:
    using MakeStore = std::function<std::unique_ptr<LessonStore>()>;  // run on the writer's thread
    using Tell = std::function<void(const std::string& message)>;     // on the writer's thread
    // Fills the answer from the store (null while the history cannot be read) and the pending
    // lessons, oldest first; the problem it meets is told as a write's would be.
    template <class T>
    using Reading = std::function<std::optional<HistoryProblem>(
        LessonStore* store, const std::deque<LessonRecord>& pending, T& answer)>;

    // written is called on the writer's thread after each lesson is in the file.
    HistoryWriter(MakeStore makeStore, Tell tell,
                  std::chrono::milliseconds retry = std::chrono::seconds(1),
                  std::function<void()> written = {});
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Returns at once.
    void Write(LessonRecord record);
    // A change other than a lesson, made on the writer's thread ahead of the waiting lessons;
    // returns at once. A change the file refuses is told and dropped, not tried again.
    using Change = std::function<std::optional<HistoryProblem>(LessonStore& store)>;
    void Apply(Change change);
    // The reading's answer, or nothing when it has not run within wait (it then runs later and
    // its answer is dropped, so it must hold nothing of the caller's by reference).
    template <class T>
    std::optional<T> Read(Reading<T> reading, std::chrono::milliseconds wait);
    // Writes what is left within wait, then stops the thread; how many lessons stay unwritten,
    // and whether the file was in use by another program when last tried.
    struct Unwritten {
        int lessons = 0;
        bool inUse = false;
    };
    Unwritten Close(std::chrono::milliseconds wait);

  private:
    void Run();
    // False once the writer is closed.
    bool Post(std::function<void()> task);
    // The store when the history can be used now.
    LessonStore* Usable();
    // Tells a problem: a broken history once, one in use once each time it is taken, damaged
    // lessons once.
    void Met(const HistoryProblem& problem);

    MakeStore makeStore_;
    Tell tell_;
    const std::chrono::milliseconds retry_;
    std::function<void()> written_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<LessonRecord> pending_;
    std::deque<std::function<void()>> tasks_;
    bool closing_ = false, closed_ = false;
    std::chrono::steady_clock::time_point deadline_;
    bool lastInUse_ = false;

    // The writer's thread alone touches these.
    std::unique_ptr<LessonStore> store_;
    bool broken_ = false, toldInUse_ = false, toldDamaged_ = false;

    std::thread thread_;
};

template <class T>
std::optional<T> HistoryWriter::Read(Reading<T> reading, std::chrono::milliseconds wait) {
    auto task = std::make_shared<std::packaged_task<T()>>([this, reading = std::move(reading)] {
        std::deque<LessonRecord> pending;
        LessonStore* store = Usable();
        {
            std::lock_guard lock(mutex_);
            if (broken_) pending_.clear();
            pending = pending_;
        }
        T answer{};
        if (auto problem = reading(store, pending, answer)) Met(*problem);
        return answer;
    });
    std::future<T> answer = task->get_future();
    if (!Post([task] { (*task)(); })) return std::nullopt;
    if (answer.wait_for(wait) != std::future_status::ready) return std::nullopt;
    return answer.get();
}
