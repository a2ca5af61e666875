#pragma once

#include <string>
#include <vector>

#include "class_record.h"

// The local records the class server may not have yet. Called from the sync's own thread only,
// so an implementation opens its own connection there.
class RecordOutbox {
  public:
    virtual ~RecordOutbox() = default;
    // The oldest records not yet known to be on the server, at most limit.
    virtual std::vector<ClassRecord> Unsent(int limit) = 0;
    // The server has these now; false when the local file could not say so (they are sent
    // again later, which the server ignores).
    virtual bool MarkSent(const std::vector<std::string>& ids) = 0;
    virtual int UnsentCount() = 0;
};
