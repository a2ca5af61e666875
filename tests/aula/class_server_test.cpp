/*
 * Drives ClassServer against a real test server and checks what reaches the tables, what is
 * answered when the settings or the server fail, and how SyncStatusText words the state. Send
 * answers nullopt on success and a Spanish sentence on failure, so the tests compare that answer
 * and then count rows through a teacher's connection. One database serves the whole suite and rows
 * stay from test to test, so each count is limited to a login, a name or a record that no other
 * test stores.
 */
#include "class_server.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QVariant>
#include <memory>

#include "class_database.h"
#include "sync_status.h"

namespace {

// The number gives each record its own id, padded to twelve digits: 2 becomes 000000000002. The
// same n therefore stands for the same record sent again. Two characters have figures, so each
// record brings two rows of record_keys.
ClassRecord Record(int n) {
    ClassRecord r;
    r.id =
        QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')).toStdString();
    r.learnerId = "aaaaaaaa-0000-4000-8000-000000000001";
    r.learnerName = "Ñandú";
    r.finishedAt = "2026-12-21T09:30:00";
    r.pack = 0;
    r.lesson = n % 20 + 1;
    r.seconds = 60;
    r.ppm = 100 + n;
    r.hits = 90;
    r.errors = 3;
    r.keys.Of('ñ').hits = 4;
    r.keys.Of('ñ').misses = 1;
    r.keys.Of('a').hits = 20;
    return r;
}

// The database is made once for the suite, not once per test, because starting a server is slow.
class ClassServerTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { class_ = std::make_unique<ClassDatabase>(); }
    static void TearDownTestSuite() { class_.reset(); }

    static int Count(const QString& sql) { return class_->TeacherCount(sql); }

    static inline std::unique_ptr<ClassDatabase> class_;
};

TEST_F(ClassServerTest, ABatchSentAgainAddsOnlyWhatIsNew) {
    ClassServer ana(QStringLiteral("clase_ana"));
    ASSERT_EQ(ana.Send({Record(1), Record(2), Record(3)}), std::nullopt);
    // Three records the server already has travel with a new one. They must neither make the batch
    // fail nor keep record 4 out.
    ASSERT_EQ(ana.Send({Record(1), Record(2), Record(3), Record(4)}), std::nullopt);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = 'ana'")), 4);
    // 4 records with two characters each, ñ and a, give 8 rows; a second set for the repeated
    // records would give 14.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tecleon.record_keys WHERE login = 'ana'")),
              8);
    // Character 241 is ñ. Record 2 was sent twice, and its misses stay 1 rather than adding up to
    // 2.
    EXPECT_EQ(Count(QStringLiteral("SELECT misses FROM tecleon.record_keys WHERE ch = 241 AND "
                                   "record_id = '00000000-0000-4000-8000-000000000002'")),
              1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT count(*) FROM tecleon.records WHERE learner_name = 'Ñandú'")),
        4);
}

TEST_F(ClassServerTest, OnlyATeachersLoginReadsTheClass) {
    EXPECT_TRUE(ClassServer(QStringLiteral("clase_profe")).IsTeacher());
    EXPECT_FALSE(ClassServer(QStringLiteral("clase_ana")).IsTeacher());
}

TEST_F(ClassServerTest, BadSettingsAreToldInOneSpanishSentence) {
    struct Case {
        const char* name;
        QString service;
        std::string message;
    };
    // This login exists on the server but its password is taken away, which sets the wrong
    // password case apart from an unknown user.
    class_->AddLearner(QStringLiteral("olvido"));
    class_->ForgetPassword(QStringLiteral("olvido"));
    const Case cases[] = {
        {"unknown service", QStringLiteral("clase_nadie"),
         "no se encuentra el servicio «clase_nadie» en pg_service.conf"},
        {"a name that would add connection options", QStringLiteral("clase_ana host=otro"),
         "el nombre de servicio «clase_ana host=otro» no es válido"},
        {"wrong password", QStringLiteral("clase_olvido"),
         "el servidor no acepta la contraseña de este usuario (revise ~/.pgpass)"},
        {"a login of neither group", QStringLiteral("clase_intruso"),
         "este usuario no tiene permiso en la base de datos del aula"},
    };
    for (const Case& c : cases) {
        ClassServer server(c.service);
        EXPECT_EQ(server.Send({Record(90)}), c.message) << c.name;
    }
}

TEST_F(ClassServerTest, AServerThatIsDownIsToldAndTheNextTrySucceeds) {
    ClassServer luis(QStringLiteral("clase_luis"));
    ASSERT_EQ(luis.Send({Record(10)}), std::nullopt);
    // An immediate stop cuts open sessions without a clean shutdown, so luis is left holding a
    // dead connection. The same object has to report that and then connect anew after Start.
    class_->server.Stop(QStringLiteral("immediate"));
    EXPECT_EQ(luis.Send({Record(11)}), "no se puede conectar con el servidor");
    class_->server.Start();
    EXPECT_EQ(luis.Send({Record(11)}), std::nullopt);
    // Records 10 and 11: the failed try with 11 left nothing behind that blocks or doubles the
    // next one.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = 'luis'")),
              2);
}

// Needs no server, so it stays outside the fixture. One pending lesson takes the singular, and a
// problem comes first with the pending count in brackets after it.
TEST(SyncStatusText, SaysWhereTheClassServerStands) {
    EXPECT_EQ(SyncStatusText({0, {}}), "Aula: al día");
    EXPECT_EQ(SyncStatusText({1, {}}), "Aula: 1 lección pendiente");
    EXPECT_EQ(SyncStatusText({12, {}}), "Aula: 12 lecciones pendientes");
    EXPECT_EQ(SyncStatusText({3, "no se puede conectar con el servidor"}),
              "Aula: no se puede conectar con el servidor (3 lecciones pendientes)");
}

}  // namespace
