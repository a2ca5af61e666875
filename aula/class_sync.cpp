/*
 * Runs the loop that empties the outbox into the class server on its own thread. Run alternates
 * between SendAll and a wait that Wake, the destructor or a timeout ends. The mutex guards woken_
 * and stopping_, and is released while sending so that Wake does not wait for the network.
 */
#include "class_sync.h"

#include <algorithm>

#include "class_server.h"

// thread_ is the last member, so Run starts only when the others are ready.
ClassSync::ClassSync(QString service, std::function<std::unique_ptr<RecordOutbox>()> makeOutbox,
                     Report report, Timing timing)
    : service_(std::move(service)),
      makeOutbox_(std::move(makeOutbox)),
      report_(std::move(report)),
      timing_(timing),
      thread_([this] { Run(); }) {}

ClassSync::~ClassSync() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ClassSync::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

SyncStatus ClassSync::SendAll(ClassServer& server, RecordOutbox& outbox) {
    for (;;) {
        const std::vector<ClassRecord> batch = outbox.Unsent(timing_.batchSize);
        // With nothing to send the server is still reached, so that "al día" is never said of
        // a service that does not answer.
        if (batch.empty()) return {outbox.UnsentCount(), server.Connect().value_or("")};
        if (auto problem = server.Send(batch)) return {outbox.UnsentCount(), *problem};
        std::vector<std::string> ids;
        ids.reserve(batch.size());
        for (const ClassRecord& r : batch) ids.push_back(r.id);
        if (!outbox.MarkSent(ids))
            return {outbox.UnsentCount(), "no se puede anotar lo enviado en el historial"};
        std::lock_guard lock(mutex_);
        if (stopping_) return {outbox.UnsentCount(), {}};
    }
}

void ClassSync::Run() {
    std::unique_ptr<RecordOutbox> outbox = makeOutbox_();
    ClassServer server(service_);
    std::chrono::milliseconds retry = timing_.firstRetry;
    // No real count is -1, so the first status is always reported.
    SyncStatus last{-1, {}};
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Cleared before sending: a Wake that comes during SendAll stays set and ends the next
        // wait at once.
        woken_ = false;
        lock.unlock();
        const SyncStatus status = SendAll(server, *outbox);
        if (!(status == last)) report_(status);
        last = status;
        lock.lock();
        if (status.problem.empty()) {
            retry = timing_.firstRetry;
            // Another copy of the program may have added records without waking this one.
            wake_.wait_for(lock, timing_.longestRetry, [this] { return stopping_ || woken_; });
        } else {
            wake_.wait_for(lock, retry, [this] { return stopping_ || woken_; });
            // With the default timing the waits are 2, 4, 8 seconds and so on, up to 256 and then
            // 300.
            retry = std::min(retry * 2, timing_.longestRetry);
        }
    }
}
