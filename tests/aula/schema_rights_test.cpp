/*
 * Sends plain SQL as a learner, another learner, a teacher and a login of neither group, and
 * checks which statements the PostgreSQL server itself refuses. SetUpTestSuite stores one record
 * and one row of key figures as ana, and the tests measure against that pair. None of the later
 * statements may leave a row behind, so the expected counts hold whatever the order of the tests.
 */
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

#include "class_database.h"

// The rights a school's database gives are what keeps one learner's records from another: these
// tests send what a hand-written SQL client could send, as each kind of login, to a real server.

namespace {

// Fixed because several tests need it: as the record to hang foreign key figures on and as the one
// to send twice.
const QString kAnaRecord = QStringLiteral("11111111-1111-4111-8111-111111111111");

class SchemaRights : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        class_ = std::make_unique<ClassDatabase>();
        QSqlDatabase ana = As(QStringLiteral("ana"));
        QSqlQuery insert(ana);
        // The record goes in before its key figures, which refer to it by id. No login is named in
        // either statement, and the rows still count as ana's.
        ASSERT_TRUE(insert.exec(RecordInsert(kAnaRecord, QString())))
            << insert.lastError().text().toStdString();
        ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO tecleon.record_keys(record_id, ch, "
                                               "hits, misses, interval_ms, timed_keys) "
                                               "VALUES ('%1', 241, 3, 1, 900, 3)")
                                    .arg(kAnaRecord)))
            << insert.lastError().text().toStdString();
    }
    static void TearDownTestSuite() { class_.reset(); }

    // With an empty login the column is left out and the server fills it in, as for an ordinary
    // learner. With "ana" the statement gains "login," among the columns and "'ana'," in the same
    // place among the values, which is how a client would claim another's login. The three
    // arguments are put in by one call, so column and value stay in step.
    static QString RecordInsert(const QString& id, const QString& login) {
        return QStringLiteral(
                   "INSERT INTO tecleon.records(id, %1 learner_id, learner_name, finished_at, "
                   "pack, "
                   "lesson, file, exam, seconds, ppm, hits, errors, grade) VALUES ('%2', %3 "
                   "'22222222-2222-4222-8222-222222222222', 'Ana', now(), 0, 1, '', false, 60, "
                   "120, 100, 3, 0)")
            .arg(login.isEmpty() ? QString() : QStringLiteral("login,"), id,
                 login.isEmpty() ? QString() : QStringLiteral("'%1',").arg(login));
    }

    // A failed connection is reported here, because a refused statement and a closed connection
    // would otherwise look the same to the tests that expect exec to fail.
    static QSqlDatabase As(const QString& login) {
        QSqlDatabase db = class_->As(login);
        EXPECT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
        return db;
    }

    // Gives -1 when the query is refused or has no row. An expected 0 therefore means that the
    // login may read the table and sees nothing in it, not that it was turned away.
    static int Count(QSqlDatabase db, const QString& sql) {
        QSqlQuery query(db);
        if (!query.exec(sql) || !query.next()) return -1;
        return query.value(0).toInt();
    }

    static inline std::unique_ptr<ClassDatabase> class_;
};

TEST_F(SchemaRights, ALearnerSeesOnlyOwnRecordsAndTheTeacherSeesTheClass) {
    const QString records = QStringLiteral("SELECT count(*) FROM tecleon.records");
    const QString keys = QStringLiteral("SELECT count(*) FROM tecleon.record_keys");
    EXPECT_EQ(Count(As(QStringLiteral("ana")), records), 1);
    EXPECT_EQ(Count(As(QStringLiteral("ana")), keys), 1);
    // 0 and not -1: luis may query the table, but ana's row is hidden from him.
    EXPECT_EQ(Count(As(QStringLiteral("luis")), records), 0);
    EXPECT_EQ(Count(As(QStringLiteral("luis")), keys), 0);
    EXPECT_EQ(Count(As(QStringLiteral("profe")), records), 1);
    EXPECT_EQ(Count(As(QStringLiteral("profe")), keys), 1);
}

TEST_F(SchemaRights, TheServerRefusesWhatALearnerMayNotDo) {
    struct Attempt {
        const char* name;
        QString login;
        QString sql;
    };
    // An id not yet in the table, so that an insert cannot fail merely as a duplicate.
    const QString otherRecord = QStringLiteral("33333333-3333-4333-8333-333333333333");
    const Attempt attempts[] = {
        {"a record under another learner's login", QStringLiteral("luis"),
         RecordInsert(otherRecord, QStringLiteral("ana"))},
        {"key sums hung from another learner's record", QStringLiteral("luis"),
         QStringLiteral("INSERT INTO tecleon.record_keys(record_id, ch, hits, misses, interval_ms, "
                        "timed_keys) VALUES ('%1', 97, 1, 0, 100, 1)")
             .arg(kAnaRecord)},
        {"changing another learner's record", QStringLiteral("luis"),
         QStringLiteral("UPDATE tecleon.records SET ppm = 1")},
        {"changing one's own record", QStringLiteral("ana"),
         QStringLiteral("UPDATE tecleon.records SET ppm = 999")},
        {"deleting records", QStringLiteral("ana"), QStringLiteral("DELETE FROM tecleon.records")},
        {"a teacher adding records", QStringLiteral("profe"), RecordInsert(otherRecord, QString())},
        {"a login of neither group reading", QStringLiteral("intruso"),
         QStringLiteral("SELECT count(*) FROM tecleon.records")},
        {"a learner changing the rules", QStringLiteral("luis"),
         QStringLiteral("ALTER TABLE tecleon.records DISABLE ROW LEVEL SECURITY")},
    };
    // Each statement must end in an error. Row level security alone would let an UPDATE of hidden
    // rows succeed with none changed, and that would fail here: the right to update has to be
    // missing altogether.
    for (const Attempt& attempt : attempts) {
        QSqlQuery query(As(attempt.login));
        EXPECT_FALSE(query.exec(attempt.sql)) << attempt.name;
    }
    // One count covers several attempts: ppm 1 or 999 or a deletion would give 0, and an added
    // record, which also has ppm 120, would give 2.
    EXPECT_EQ(Count(As(QStringLiteral("profe")),
                    QStringLiteral("SELECT count(*) FROM tecleon.records WHERE ppm = 120")),
              1);
}

// SET ROLE changes current_user but not the login the rows are keyed on.
TEST_F(SchemaRights, TakingOnTheGroupRoleGivesNoWayIntoAnothersRecords) {
    // SET ROLE lasts for the session, so the role change and the statements after it must go
    // through this one connection.
    QSqlDatabase luis = As(QStringLiteral("luis"));
    QSqlQuery query(luis);
    ASSERT_TRUE(query.exec(QStringLiteral("SET ROLE tecleon_alumno")));
    EXPECT_EQ(Count(luis, QStringLiteral("SELECT count(*) FROM tecleon.records")), 0);
    // The login claimed is the name current_user now has. A rule that compared login with
    // current_user would accept this row.
    EXPECT_FALSE(query.exec(RecordInsert(QStringLiteral("44444444-4444-4444-8444-444444444444"),
                                         QStringLiteral("tecleon_alumno"))));
}

TEST_F(SchemaRights, ARecordSentTwiceIsKeptOnce) {
    QSqlDatabase ana = As(QStringLiteral("ana"));
    QSqlQuery query(ana);
    // The clause turns a duplicate id into a success that adds nothing, so a repeated record does
    // not break off the sending.
    EXPECT_TRUE(query.exec(RecordInsert(kAnaRecord, QString()) +
                           QStringLiteral(" ON CONFLICT (id) DO NOTHING")))
        << query.lastError().text().toStdString();
    // exec succeeds either way; the zero rows show that the record was skipped and not stored
    // again.
    EXPECT_EQ(query.numRowsAffected(), 0);
    EXPECT_EQ(Count(ana, QStringLiteral("SELECT count(*) FROM tecleon.records")), 1);
}

}  // namespace
