/*
 * Lets a test see how the history file behaves while another process has it locked, and counts
 * what is stored in it. The holder talks to its helper through pipes: a line "held" on its output
 * confirms the lock, and closing its input tells it to end.
 */
#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <chrono>
#include <thread>

// Another program (history_lock_helper) that holds the history file with an exclusive lock until
// let go.
class ExclusiveHolder {
  public:
    explicit ExclusiveHolder(const QString& path) {
        holder_.start(QStringLiteral(HISTORY_LOCK_HELPER), {path});
        if (!holder_.waitForStarted(5000)) return;
        // Loops because output may arrive in pieces; a 5 second silence or the helper's end leaves
        // held_ false.
        while (!holder_.canReadLine() && holder_.waitForReadyRead(5000)) {
        }
        held_ = holder_.readLine().trimmed() == "held";
    }
    ~ExclusiveHolder() { LetGo(); }
    ExclusiveHolder(const ExclusiveHolder&) = delete;
    ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

    bool Held() const { return held_; }
    void LetGo() {
        held_ = false;
        if (holder_.state() == QProcess::NotRunning) return;
        holder_.closeWriteChannel();
        // Waits for the exit, so the lock is gone on return.
        if (!holder_.waitForFinished(5000)) holder_.kill();
        holder_.waitForFinished(1000);
    }

  private:
    QProcess holder_;
    bool held_ = false;
};

// The lessons in the history file, read through a connection of its own; -1 when unreadable.
inline int StoredLessons(const QString& path) {
    const QString name = QStringLiteral("contar");
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT COUNT(*) FROM lessons")) && query.next())
            count = query.value(0).toInt();
    }
    // The inner block has ended by now, because Qt wants no connection or query object alive when
    // the name is removed.
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Polls 100 times, 100 ms apart, so it gives up after some 10 seconds plus the time of the reads.
inline bool WaitForStoredLessons(const QString& path, int count) {
    for (int tries = 0; tries < 100; ++tries) {
        if (StoredLessons(path) == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
