#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <chrono>
#include <thread>

// Another program's connection that holds the history file with an exclusive lock until let go.
class ExclusiveHolder {
  public:
    explicit ExclusiveHolder(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(path);
        held_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveHolder() {
        LetGo();
        QSqlDatabase::removeDatabase(kName);
    }
    bool Held() const { return held_; }
    void LetGo() {
        if (!QSqlDatabase::contains(kName)) return;
        QSqlDatabase db = QSqlDatabase::database(kName, false);
        if (held_) QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        held_ = false;
        db.close();
    }

  private:
    static inline const QString kName = QStringLiteral("otro-programa");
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
    QSqlDatabase::removeDatabase(name);
    return count;
}

inline bool WaitForStoredLessons(const QString& path, int count) {
    for (int tries = 0; tries < 100; ++tries) {
        if (StoredLessons(path) == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
