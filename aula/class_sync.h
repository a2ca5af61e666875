#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "record_outbox.h"
#include "sync_status.h"

// Sends the outbox to the class server on a thread of its own, so that no lesson ever waits for
// the network: in batches, each batch one transaction, a record marked sent only after the
// server has committed it. After a failure it waits longer each time, up to a few minutes, and
// goes on trying for as long as the program runs, so a PC that was offline catches up alone.
class ClassSync {
  public:
    using Report = std::function<void(const SyncStatus&)>;  // called on the sync's thread

    struct Timing {
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds longestRetry{std::chrono::minutes(5)};
        int batchSize = 50;
    };

    // makeOutbox runs on the sync's thread, where the outbox's connection must live.
    ClassSync(QString service, std::function<std::unique_ptr<RecordOutbox>()> makeOutbox,
              Report report, Timing timing);
    ClassSync(QString service, std::function<std::unique_ptr<RecordOutbox>()> makeOutbox,
              Report report)
        : ClassSync(std::move(service), std::move(makeOutbox), std::move(report), Timing{}) {}
    // Finishes the batch under way, then stops; what is not sent stays in the outbox.
    ~ClassSync();
    ClassSync(const ClassSync&) = delete;
    ClassSync& operator=(const ClassSync&) = delete;

    // A record was added to the outbox: send it now rather than at the next retry.
    void Wake();

  private:
    void Run();
    // Sends until the outbox is empty; the status it ends with.
    SyncStatus SendAll(class ClassServer& server, RecordOutbox& outbox);

    QString service_;
    std::function<std::unique_ptr<RecordOutbox>()> makeOutbox_;
    Report report_;
    Timing timing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = true;
    bool stopping_ = false;
    std::thread thread_;
};
