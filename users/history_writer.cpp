/*
 * Writes lessons to a store on a thread of its own, so that callers never wait for the file. Write
 * and Post fill two queues under mutex_, and Run empties them with the lock released during the
 * work, tasks before lessons. A lesson that cannot be written stays queued and is tried again,
 * until Close's deadline or until the store proves unusable. The store is made, used and destroyed
 * on that thread.
 */
#include "history_writer.h"

HistoryWriter::HistoryWriter(MakeStore makeStore, Tell tell, std::chrono::milliseconds retry,
                             std::function<void()> written)
    : makeStore_(std::move(makeStore)),
      tell_(std::move(tell)),
      retry_(retry),
      written_(std::move(written)) {
    // Started only after the members above are set, since Run uses them at once.
    thread_ = std::thread([this] { Run(); });
}

HistoryWriter::~HistoryWriter() { Close(std::chrono::seconds(5)); }

void HistoryWriter::Write(LessonRecord record) {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;
        pending_.push_back(std::move(record));
    }
    wake_.notify_all();
}

// Unlike a lesson, a change is tried once: if the store is not usable at that moment, or closing
// has begun, it is dropped.
void HistoryWriter::Apply(Change change) {
    Post([this, change = std::move(change)] {
        if (LessonStore* store = Usable())
            if (auto problem = change(*store)) Met(*problem);
    });
}

bool HistoryWriter::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return false;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
    return true;
}

// Tasks already queued still run, and lessons are tried until the deadline, which is looked at
// between attempts and does not cut one short. A second call returns an empty result.
HistoryWriter::Unwritten HistoryWriter::Close(std::chrono::milliseconds wait) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return {};
        closing_ = closed_ = true;
        deadline_ = std::chrono::steady_clock::now() + wait;
    }
    wake_.notify_all();
    // Joined without the lock, which Run needs in order to finish.
    thread_.join();
    std::lock_guard lock(mutex_);
    Unwritten unwritten{static_cast<int>(pending_.size()), lastInUse_};
    pending_.clear();
    return unwritten;
}

// Must be called without mutex_ held, as it takes it for lastInUse_, which Close reads from
// another thread.
void HistoryWriter::Met(const HistoryProblem& problem) {
    {
        std::lock_guard lock(mutex_);
        lastInUse_ = problem.kind == HistoryProblem::Kind::InUse;
    }
    switch (problem.kind) {
        case HistoryProblem::Kind::InUse:
            // Told once each time the file is taken, not at every retry.
            if (toldInUse_) return;
            toldInUse_ = true;
            break;
        case HistoryProblem::Kind::DamagedLessons:
            if (toldDamaged_) return;
            toldDamaged_ = true;
            break;
        case HistoryProblem::Kind::Unusable:
            // Final: Usable gives no store from here on, and Run discards the lessons waiting.
            broken_ = true;
            break;
    }
    if (tell_) tell_(problem.message);
}

LessonStore* HistoryWriter::Usable() {
    if (broken_) return nullptr;
    if (!store_) store_ = makeStore_();
    const std::optional<HistoryProblem> problem = store_->Open();
    if (!problem) return store_.get();
    Met(*problem);
    return nullptr;
}

void HistoryWriter::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point retryAt = Clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        if (broken_) pending_.clear();
        const Clock::time_point now = Clock::now();
        if (closing_ && (pending_.empty() || now >= deadline_)) break;
        // While closing, the pause between attempts is skipped.
        if (!pending_.empty() && (now >= retryAt || closing_)) {
            // A copy is written and the original stays at the front, so Close still counts it if
            // the write fails. Only this thread removes lessons while it runs, so the later
            // pop_front takes the same one.
            const LessonRecord record = pending_.front();
            lock.unlock();
            bool written = false;
            if (LessonStore* store = Usable()) {
                const std::optional<HistoryProblem> problem = store->Add(record);
                written = !problem;
                if (problem) Met(*problem);
            }
            if (written && written_) written_();
            lock.lock();
            if (written) {
                pending_.pop_front();
                // The next time the file is found in use, it is told again.
                toldInUse_ = lastInUse_ = false;
            } else if (broken_)
                pending_.clear();  // a history that cannot be used is left alone from now on
            else
                retryAt = Clock::now() + retry_;
            continue;
        }
        if (pending_.empty())
            wake_.wait(lock);
        else
            wake_.wait_until(lock, closing_ ? deadline_ : retryAt);
    }
    lock.unlock();
    store_.reset();  // its connection belongs to this thread
}
