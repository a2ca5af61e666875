#pragma once

#include <QThread>
#include <atomic>
#include <string>

#include "http_get_text.h"

// The worker of one update check: fetches the version file on its own thread. Made without
// starting; the window starts it and reads its fields once CheckDone is seen true.
class TConectar : public QThread {
    Q_OBJECT
  public:
    explicit TConectar(std::string versionAddress, HttpLimits limits = {});

    std::string VersionText;  // the version the server names, '' when it could not tell
    bool NewerAvailable = false;
    bool ConnectFailed = false;
    // Written last, with release order, so that whoever sees it true with acquire order sees
    // the fields above complete.
    std::atomic<bool> CheckDone{false};

    bool IsCheckDone() const { return CheckDone.load(std::memory_order_acquire); }
    // From the window's thread: ends the check at once and aborts the request under way; the
    // fields are not to be read afterwards.
    void Cancel();

  protected:
    void run() override { Execute(); }

  private:
    void Execute();

    const std::string versionAddress_;
    const HttpLimits limits_;
    std::atomic<bool> cancelled_{false};
};
