#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

// The lock file that copies of the program take before they rewrite a file they share
// ("UsuariosTecleon.ini.lock"). It holds what QLockFile writes, so that earlier versions of the
// program, which lock with QLockFile, honour it, and its lock is honoured in turn. The lock of a
// copy that died is taken over.
class FileLock {
  public:
    // beforeTakeOver runs between judging that a lock's owner died and removing its lock.
    explicit FileLock(const QString& path, std::function<void()> beforeTakeOver = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries for up to wait; false when another copy kept the lock or it cannot be created.
    bool Take(std::chrono::milliseconds wait);

  private:
    enum class Attempt { Owned, Held, Failed };

    Attempt TryCreate(std::chrono::steady_clock::time_point deadline);
    void TakeOverIfDead();

    QByteArray path_;
    std::function<void()> beforeTakeOver_;
    int fd_ = -1;
    bool kernelLocks_ = true;  // false on a file system that keeps no flock locks
};
