#include "file_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <climits>
#include <limits>
#include <thread>

// Why two copies never write at once, however their steps interleave:
//
// 1. A copy owns the lock once it has created the file with O_EXCL, holds the kernel lock
//    (flock) on the open file and has then seen that the name still leads to that file. It keeps
//    the kernel lock until it has removed the file again.
// 2. A file at the lock's name is removed only by a copy that holds its kernel lock and has seen,
//    while holding it, that the name leads to it. Only one copy holds that kernel lock at a time,
//    and while the file is there no other can be created under its name, so the name leads to
//    the same file from that check until the removal, however long the judging takes between
//    them. What is removed is always the very file that was judged.
// 3. A live owner holds its kernel lock all along: no other copy gets to judge its file. A copy
//    that created a file while another was judging it gets the kernel lock only after that one
//    let go; if the file was removed meanwhile, the name no longer leads to it and it starts
//    again (1).
// 4. A copy that died lost its kernel lock with it, and so did an earlier version's copy
//    (QLockFile takes flock too). Its file is judged from what it holds, as QLockFile judges:
//    a process that no longer runs on this machine, or an empty file a second old (killed
//    between creating it and writing it), is dead; anything else after 30 seconds.
//
// Renames cannot do this: moving a lock away to judge it frees the name for a moment, and a
// live lock moved by mistake cannot be put back before another copy has come in. Where the file
// system keeps no flock locks, no lock is taken over: O_EXCL alone still lets one copy in at a
// time, and the lock of a copy that died makes saves fail until someone removes it.

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kEmptyLockStale{1000};
constexpr milliseconds kLockStale{30000};  // QLockFile's own limit

enum class KernelLock { Held, Busy, Unsupported };

KernelLock TryKernelLock(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return KernelLock::Held;
    return errno == EWOULDBLOCK || errno == EINTR ? KernelLock::Busy : KernelLock::Unsupported;
}

bool NameLeadsTo(const QByteArray& path, int fd) {
    struct stat named {};
    struct stat open {};
    return lstat(path.constData(), &named) == 0 && fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The name of the program a process runs, as QLockFile writes and compares it; empty when it
// cannot be read.
QByteArray ProgramName(pid_t pid) {
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t size = readlink(link.constData(), target, sizeof target);
    if (size <= 0) return QByteArray();
    QByteArray path(target, size);
    if (path.endsWith(" (deleted)")) path.chop(10);
    return QFileInfo(QFile::decodeName(path)).fileName().toUtf8();
}

QByteArray Contents() {
    const pid_t pid = getpid();
    return QByteArray::number(pid) + '\n' + ProgramName(pid) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

bool Runs(pid_t pid, const QByteArray& program) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return false;
    const QByteArray running = ProgramName(pid);
    // The number may since have gone to another program.
    return running.isEmpty() ||
           running == QFileInfo(QString::fromUtf8(program)).fileName().toUtf8();
}

bool OwnerDied(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return false;
    const auto modified = std::chrono::system_clock::time_point(
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec));
    // A clock set wrong elsewhere (a stick moved between machines) can date it in the future.
    const auto age = std::chrono::abs(std::chrono::system_clock::now() - modified);
    if (info.st_size == 0) return age > kEmptyLockStale;

    char text[4096];
    const ssize_t size = pread(fd, text, sizeof text, 0);
    const QList<QByteArray> lines = QByteArray(text, size > 0 ? size : 0).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (isNumber && pid > 0 && pid <= std::numeric_limits<pid_t>::max()) {
        const QByteArray host = lines.value(2), hostId = lines.value(3), bootId = lines.value(4);
        const QByteArray ourHostId = QSysInfo::machineUniqueId();
        const bool sameMachine =
            !hostId.isEmpty() && !ourHostId.isEmpty()
                ? hostId == ourHostId
                : host.isEmpty() || host == QSysInfo::machineHostName().toUtf8();
        if (sameMachine) {
            if (!bootId.isEmpty() && bootId != QSysInfo::bootUniqueId()) return true;
            if (!Runs(static_cast<pid_t>(pid), lines.value(1))) return true;
        }
    }
    return age > kLockStale;
}

}  // namespace

FileLock::FileLock(const QString& path, std::function<void()> beforeTakeOver)
    : path_(QFile::encodeName(path)), beforeTakeOver_(std::move(beforeTakeOver)) {}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    unlink(path_.constData());  // before the kernel lock goes (2)
    close(fd_);
}

bool FileLock::Take(milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        switch (TryCreate(deadline)) {
            case Attempt::Owned:
                return true;
            case Attempt::Failed:
                return false;
            case Attempt::Held:
                break;
        }
        TakeOverIfDead();
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(2));
    }
}

FileLock::Attempt FileLock::TryCreate(std::chrono::steady_clock::time_point deadline) {
    // Gathered first: a copy killed before it writes them leaves an empty lock that holds the
    // others up for a second.
    const QByteArray contents = Contents();
    const int fd = open(path_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? Attempt::Held : Attempt::Failed;
    // Another copy may be judging the new file for a moment (3).
    KernelLock kernelLock;
    while ((kernelLock = TryKernelLock(fd)) == KernelLock::Busy &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(1));
    if (kernelLock == KernelLock::Unsupported) {
        kernelLocks_ = false;
    } else if (kernelLock == KernelLock::Busy || !NameLeadsTo(path_, fd)) {
        close(fd);
        return Attempt::Held;
    }
    if (write(fd, contents.constData(), static_cast<size_t>(contents.size())) != contents.size()) {
        unlink(path_.constData());
        close(fd);
        return Attempt::Failed;
    }
    fd_ = fd;
    return Attempt::Owned;
}

void FileLock::TakeOverIfDead() {
    if (!kernelLocks_) return;
    const int fd = open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    switch (TryKernelLock(fd)) {
        case KernelLock::Unsupported:
            kernelLocks_ = false;
            break;
        case KernelLock::Busy:
            break;
        case KernelLock::Held:
            if (NameLeadsTo(path_, fd) && OwnerDied(fd)) {
                if (beforeTakeOver_) beforeTakeOver_();
                unlink(path_.constData());
            }
            break;
    }
    close(fd);
}
