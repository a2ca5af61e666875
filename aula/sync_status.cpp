/*
 * Words a sync status as one line: a problem comes first, with the count after it only when
 * lessons are pending.
 */
#include "sync_status.h"

namespace {

std::string Pending(int count) {
    return std::to_string(count) + (count == 1 ? " lección pendiente" : " lecciones pendientes");
}

}  // namespace

std::string SyncStatusText(const SyncStatus& status) {
    if (!status.problem.empty())
        return "Aula: " + status.problem +
               (status.pending > 0 ? " (" + Pending(status.pending) + ")" : std::string());
    if (status.pending == 0) return "Aula: al día";
    return "Aula: " + Pending(status.pending);
}
