// Another program holding the history file: history_lock_helper FILE takes an exclusive lock
// on it, writes "held" (or "refused") on its output and lets go when its input ends.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    bool held = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        QSqlQuery query(db);
        held = db.open() && query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        std::puts(held ? "held" : "refused");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        if (held) query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return held ? 0 : 1;
}
