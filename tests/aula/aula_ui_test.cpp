/*
 * Types lessons and exams in the real main window and follows them into the local history, through
 * the outbox of unsent records and on to a PostgreSQL test server, where the teacher's side reads
 * them back. It also checks what the learner is told when the service name is refused, unknown or
 * out of reach. The tests share one server and run in the order they are declared: the first needs
 * a process without the database driver, and later ones need the server, the learners and the
 * records that earlier ones left behind.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "catalogue.h"
#include "class_commands.h"
#include "class_database.h"
#include "class_reader.h"
#include "class_server.h"
#include "class_service.h"
#include "cp1252.h"
#include "cue_player.h"
#include "fonts.h"
#include "history_outbox.h"
#include "history_store.h"
#include "key_typing.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "progress_chart.h"
#include "progress_store.h"
#include "tcoloredlabel.h"
#include "tfaula.h"
#include "tfaulaprofesor.h"
#include "tfmiserrores.h"
#include "tform1.h"
#include "tfresultados.h"
#include "tfresultadosexamen.h"

namespace {

// Every lesson of every pack has the same eight characters, so a test can type one to its end in a
// few keys; the ñ takes them through the cp1252 conversion. The last three strings are the exam
// texts: StartExam(1) gives "uno".
Catalogue OneLineCatalogue() {
    std::array<CoursePack, kPackCount> packs;
    for (CoursePack& pack : packs)
        for (int i = 0; i < kLessonsPerPack; ++i) {
            pack.PackBodies[i] = cp1252::FromQString(QStringLiteral("año niña"));
            pack.PackHeaders[i] = "Explica";
        }
    return Catalogue(packs, {"uno", "dos", "tres"});
}

bool PostgresDriverLoaded() {
    // Linux lists here each file mapped into the process, so a driver plugin that has been loaded
    // shows up by its library name even when no connection is open.
    QFile maps(QStringLiteral("/proc/self/maps"));
    maps.open(QIODevice::ReadOnly);
    return maps.readAll().contains("qsqlpsql");
}

bool AnyClassConnection() {
    // Qt keeps connection names for the whole process, so this sees a connection whichever object
    // opened it.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("aula-"))) return true;
    return false;
}

}  // namespace

// Not independent tests: badSettingsAreToldOnceAndTheLessonsGoOn creates the server the later ones
// use, and the record counts expected for the teacher include lessons sent by the test before.
// Moving, removing or running one alone can change what the others find.
class AulaUiTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>(catalogue_, *cues_);
        // The service name is read at this point, so a test that wants a window to start with a
        // service must have written Aula.conf before calling NewForm.
        form->Class().StartFromSettings();
        form->show();
        return form;
    }

    // Lesson 1 typed to its end; the results window is closed as soon as it opens.
    void TypeLesson(TForm1& form) {
        form.Menu().lessonItems[0]->trigger();
        // The text is "año niña"; the x is one wrong key, struck where the ñ is due, and the right
        // ñ follows it.
        TypeKeys(&form, QStringLiteral("axño niña"));
    }

    // Counts with the teacher's access. class_ is null until
    // badSettingsAreToldOnceAndTheLessonsGoOn has made it, so only the tests after that one may
    // call this.
    static int ServerCount(const QString& sql) { return class_->TeacherCount(sql); }

    // Removes the progress, the history and the user's own service name, but not the Aula.conf of
    // the system folder: the test that writes that one has to remove it itself.
    void Cleanup() {
        const QString progressFile = ProgramProgressStore().Path();
        QFile::remove(progressFile);
        QFile::remove(HistoryFilePath(progressFile));
        QFile::remove(config_.filePath(QStringLiteral("Tecleon/Aula.conf")));
    }

    Catalogue catalogue_ = OneLineCatalogue();
    std::unique_ptr<QtCuePlayer> cues_;
    // They stand in for the user's and the system's configuration folders, so the tests leave the
    // real settings of the PC alone.
    QTemporaryDir config_, systemConfig_;
    static inline std::unique_ptr<ClassDatabase> class_;

  private slots:
    void initTestCase() {
        // Has to come before the first window, which looks for its settings in these folders.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", systemConfig_.path().toLocal8Bit());
    }
    void init() {
        Cleanup();
        cues_ = std::make_unique<QtCuePlayer>();
        cues_->SetSoundOn(false);
    }
    void cleanup() {
        cues_.reset();
        Cleanup();
    }
    void cleanupTestCase() { class_.reset(); }

    // First, before any test has loaded the driver into this process.
    void withNoServiceNamedNothingOfTheClassServerIsLoaded() {
        auto form = NewForm();
        int results = 0;
        ModalWatcher watcher([&](QWidget* box) {
            if (qobject_cast<TFResultados*>(box)) {
                ++results;
                QVERIFY(static_cast<TFResultados*>(box)->Note().isHidden());
            }
            box->close();
        });
        TypeLesson(*form);
        QTRY_COMPARE(results, 1);
        {
            // Kept in the history, and not queued for a class server named some day.
            const QString path = HistoryFilePath(ProgramProgressStore().Path());
            HistoryStore store(path);
            // An error from Lessons counts as no lessons, so the QTRY_COMPARE below keeps asking
            // until the record has been written or its time runs out.
            const auto stored = [&store] {
                std::vector<LessonRecord> lessons;
                return !store.Lessons("", lessons) ? lessons.size() : 0;
            };
            QTRY_COMPARE(stored(), std::size_t{1});
            QCOMPARE(HistoryOutbox(path).UnsentCount(), 0);
        }
        form->Menu().mnuAula->trigger();
        QCOMPARE(
            form->Class().AulaWindow().StatusLabel().text(),
            QStringLiteral("Sin servidor del aula: las lecciones solo se guardan en este PC."));
        // Three separate signs: no syncing under way, no connection registered, and not even the
        // driver library mapped into the process.
        QVERIFY(!form->Class().Syncing());
        QVERIFY(!AnyClassConnection());
        QVERIFY(!PostgresDriverLoaded());
        QVERIFY(watcher.texts.isEmpty());
    }

    void aNameThatIsNoServiceNameIsRefusedAndNotKept() {
        auto form = NewForm();
        ModalWatcher watcher;
        // In a PostgreSQL connection string a blank starts another keyword, so this text would set
        // a host besides the service.
        QVERIFY(!form->Class().AulaWindow().SaveService(QStringLiteral("clase host=otro")));
        QCOMPARE(watcher.texts.size(), 1);
        QVERIFY(watcher.texts[0].startsWith(
            QStringLiteral("El nombre de servicio «clase host=otro» no es válido")));
        QVERIFY(ClassServiceName().isEmpty());
        QVERIFY(!form->Class().Syncing());
    }

    void badSettingsAreToldOnceAndTheLessonsGoOn() {
        // Made only now, after the test that needs a process without the driver, and kept for all
        // the tests that follow. The learner whose password is forgotten here is used again when
        // the connection is checked.
        class_ = std::make_unique<ClassDatabase>();
        class_->AddLearner(QStringLiteral("olvido"));
        class_->ForgetPassword(QStringLiteral("olvido"));
        struct Case {
            const char* name;
            QString service;
            QString reason;
            bool serverDown;
        };
        const Case cases[] = {
            {"unknown service", QStringLiteral("clase_nadie"),
             QStringLiteral("no se encuentra el servicio «clase_nadie» en pg_service.conf"), false},
            {"wrong password", QStringLiteral("clase_olvido"),
             QStringLiteral("el servidor no acepta la contraseña de este usuario"), false},
            {"server down", QStringLiteral("clase_ana"),
             QStringLiteral("no se puede conectar con el servidor"), true},
        };
        for (const Case& c : cases) {
            // init() runs once for the whole test, not once per case; without this the lessons
            // left unsent by one case would be added to the two expected in the next.
            Cleanup();
            if (c.serverDown) class_->server.Stop();
            {
                auto form = NewForm();
                int results = 0;
                ModalWatcher watcher([&](QWidget* box) {
                    if (qobject_cast<TFResultados*>(box)) ++results;
                    box->close();
                });
                QVERIFY2(form->Class().AulaWindow().SaveService(c.service), c.name);
                TypeLesson(*form);
                QTRY_COMPARE(results, 1);
                // Given twice the usual five seconds, since the message waits on a connection
                // attempt that has to fail first.
                QTRY_COMPARE_WITH_TIMEOUT(watcher.texts.size(), 1, 10000);
                // simplified() turns line breaks and runs of blanks into single blanks, so the
                // wrapping of the message does not matter.
                QVERIFY2(watcher.texts[0].simplified().contains(c.reason),
                         qPrintable(watcher.texts[0]));
                QVERIFY2(
                    watcher.texts[0].simplified().contains(QStringLiteral("se enviarán solas")),
                    c.name);
                TypeLesson(*form);
                QTRY_COMPARE(results, 2);
                // A retry and the new lesson's wake, still without a second message.
                QTest::qWait(2500);
                QCOMPARE(watcher.texts.size(), 1);
                // Silence does not mean the problem is forgotten: the status still gives the
                // reason, and both lessons of this case are waiting in the outbox.
                QVERIFY2(form->Class().StatusText().contains(c.reason), c.name);
                QCOMPARE(
                    HistoryOutbox(HistoryFilePath(ProgramProgressStore().Path())).UnsentCount(), 2);
            }
            // Started again once the window is gone, because the later tests send to this same
            // server.
            if (c.serverDown) class_->server.Start();
        }
    }

    void aProblemMetWhileALessonIsTypedIsToldOnlyOnceTheLessonHasEnded() {
        auto form = NewForm();
        int results = 0;
        ModalWatcher watcher([&](QWidget* box) {
            if (qobject_cast<TFResultados*>(box)) ++results;
            box->close();
        });
        // A lesson waiting to be sent, and the next one begun when the server is named.
        TypeLesson(*form);
        QTRY_COMPARE(results, 1);
        form->Menu().lessonItems[0]->trigger();
        TypeKeys(form.get(), QStringLiteral("a"));
        // Saving succeeds although no such service exists: only the form of the name is judged
        // here, and the failure appears later, when the service is used.
        QVERIFY(form->Class().AulaWindow().SaveService(QStringLiteral("clase_nadie")));
        QTRY_VERIFY(form->Class().StatusText().contains(QStringLiteral("clase_nadie")));
        // The status already shows the problem; this pause gives a message that came too early the
        // time to appear.
        QTest::qWait(200);
        QVERIFY(watcher.texts.isEmpty());
        TypeKeys(form.get(), QStringLiteral("xño niña"));
        QTRY_COMPARE(results, 2);
        QTRY_COMPARE(watcher.texts.size(), 1);
        QVERIFY(watcher.texts[0].simplified().contains(
            QStringLiteral("no se encuentra el servicio «clase_nadie»")));
    }

    void checkingTheConnectionSaysWhetherTheServiceWorksAndKeepsNothing() {
        struct Case {
            QString typed;
            QString message;
        };
        const Case cases[] = {
            {QStringLiteral("clase_ana"),
             QStringLiteral("El servidor del aula (clase_ana) responde: las lecciones se pueden "
                            "enviar.")},
            {QStringLiteral("clase_olvido"),
             QStringLiteral("No se puede usar el servidor del aula (clase_olvido): el servidor no "
                            "acepta la contraseña de este usuario (revise ~/.pgpass).")},
            {QStringLiteral("clase_nadie"),
             QStringLiteral("No se puede usar el servidor del aula (clase_nadie): no se encuentra "
                            "el servicio «clase_nadie» en pg_service.conf.")},
            {QStringLiteral("a;b"), QStringLiteral("El nombre de servicio «a;b» no es válido")},
            {QString(), QStringLiteral("Escriba primero el nombre del servicio del aula.")},
        };
        auto form = NewForm();
        for (const Case& c : cases) {
            ModalWatcher watcher;
            // The message is compared with no waiting, so it must have been shown by the time the
            // call returns.
            form->Class().AulaWindow().CheckConnection(c.typed);
            QCOMPARE(watcher.texts.size(), 1);
            QVERIFY2(watcher.texts[0].simplified().startsWith(c.message),
                     qPrintable(watcher.texts[0]));
        }
        QVERIFY(ClassServiceName().isEmpty());
        QVERIFY(!form->Class().Syncing());
    }

    void aLearnersLessonsReachTheServerAndTheResultsSayItIsUpToDate() {
        auto form = NewForm();
        TFResultados* results = nullptr;
        ModalWatcher watcher([&](QWidget* box) {
            // Keeps the window of the latest lesson. It is read after being closed, because its
            // note changes once the lessons have been sent; this needs the window to outlive its
            // closing.
            if (auto* window = qobject_cast<TFResultados*>(box)) results = window;
            box->close();
        });
        QVERIFY(form->Class().AulaWindow().SaveService(QStringLiteral("clase_ana")));
        TypeLesson(*form);
        TypeLesson(*form);
        QTRY_COMPARE(
            ServerCount(QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = 'ana'")),
            2);
        QTRY_COMPARE(form->Class().StatusText(), QStringLiteral("Aula: al día"));
        QVERIFY(results);
        QTRY_COMPARE(results->Note().text(), QStringLiteral("Aula: al día"));
        QVERIFY(watcher.texts.isEmpty());
    }

    void theTeachersWindowShowsTheClassItsExamsAndItsKeys() {
        ClassRecord exam;
        exam.id = "00000000-0000-4000-8000-00000000e001";
        exam.learnerId = "aaaaaaaa-0000-4000-8000-000000000001";
        exam.learnerName = "Ana";
        exam.finishedAt = "2026-12-21T10:00:00";
        exam.exam = true;
        exam.fileName = "Examen n\xBA 1";
        exam.hits = 100;
        exam.errors = 20;
        exam.textChars = 4730;
        exam.originalText = "La extinci\xF3n\r";
        exam.typedMarkup = "La ext<C:red>u<C:lime>nci\xF3n</>";
        // The cast matters where char is signed: 0xF1, the ñ in cp1252, would otherwise be a
        // negative number. Forty misses are enough to make its key, AC10 on a Spanish keyboard,
        // more red than green.
        exam.keys.Of(static_cast<unsigned char>('\xF1')).misses = 40;
        // Sent straight to the server as this learner, passing by the history and the outbox; a
        // false result means there was no error.
        QVERIFY(!ClassServer(QStringLiteral("clase_ana")).Send({exam}));

        auto form = NewForm();
        QVERIFY(SaveClassServiceName(QStringLiteral("clase_profe")));
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("clase.csv"));
        // -1 tells a teacher's window that never opened from one that opened with empty tables.
        int learners = -1, exams = -1, points = -1;
        QString mark, shownMarkup;
        QColor enie;
        ModalWatcher watcher([&](QWidget* box) {
            if (auto* window = qobject_cast<TFAulaProfesor*>(box)) {
                learners = window->Learners().rowCount();
                exams = window->Exams().rowCount();
                points = static_cast<int>(window->Chart().Points().size());
                mark = window->Exams().item(0, 5)->text();
                QVERIFY(!window->ExportCsv(csv));
                // OpenExam and ShowClassKeys open windows that come back to this same callback,
                // which reads and closes them. Queued, they run after the callback has returned
                // for the teacher's window, and that window closes only when both are done.
                QTimer::singleShot(0, window, [window] {
                    window->OpenExam(0);
                    window->ShowClassKeys();
                    window->close();
                });
                return;
            }
            if (auto* window = qobject_cast<TFResultadosExamen*>(box))
                shownMarkup = window->TypedLabel().text();
            if (auto* window = qobject_cast<TFMisErrores*>(box))
                enie = window->KeyColour(Key::AC10);
            box->close();
        });
        // The form read Aula.conf before it was written: the teacher's window opens for the
        // service the Aula window keeps.
        QVERIFY(form->Class().AulaWindow().SaveService(QStringLiteral("clase_profe")));
        form->Menu().mnuAula->trigger();
        QCOMPARE(learners, 1);
        QCOMPARE(exams, 1);
        // Two lessons sent by the test before and the exam sent above. The exam's mark counts hits
        // and errors together: 100 + 20 = 120 of 4730 characters.
        QCOMPARE(points, 3);
        QCOMPARE(mark, QStringLiteral("terminado con 120 de 4730 caracteres"));
        QCOMPARE(shownMarkup, QStringLiteral("La ext<C:red>u<C:lime>nción</>"));
        QVERIFY(enie.red() > enie.green());
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Counts the rows that begin with this login. The header is the first line, with no line
        // break before it, so it is not counted.
        QCOMPARE(file.readAll().count("\r\nana,"), 3);
        QVERIFY(watcher.texts.isEmpty());
    }

    void theServiceNamedForThePcIsUsedFromTheStartAndTheUsersOwnWins() {
        const auto write = [](const QString& folder, const QByteArray& service) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/Tecleon")));
            QFile file(folder + QStringLiteral("/Tecleon/Aula.conf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Aula]\nServicio=" + service + "\n");
        };
        const QString luis =
            QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = 'luis'");
        const QString ana =
            QStringLiteral("SELECT count(*) FROM tecleon.records WHERE login = 'ana'");
        // Earlier tests have already sent records for this login, so only the increase is checked;
        // the other login has none yet and can be compared with 1.
        const int anaBefore = ServerCount(ana);
        ModalWatcher watcher;
        write(systemConfig_.path(), "clase_luis");
        {
            auto form = NewForm();
            TypeLesson(*form);
            QTRY_COMPARE(ServerCount(luis), 1);
        }
        write(config_.path(), "clase_ana");
        {
            auto form = NewForm();
            TypeLesson(*form);
            QTRY_COMPARE(ServerCount(ana), anaBefore + 1);
            // Still 1: with both files present, the second lesson went only to the service in the
            // user's folder.
            QCOMPARE(ServerCount(luis), 1);
        }
        // Cleanup() leaves this file, and with it the windows of later tests would start with that
        // service.
        QFile::remove(systemConfig_.filePath(QStringLiteral("Tecleon/Aula.conf")));
        QVERIFY(watcher.texts.isEmpty());
    }

    // The whole way: typed in the program, kept in the history, sent, read back by the teacher.
    void anExamTypedReachesTheTeacherWithWhatItGaveToCopyAndItsComparison() {
        // A new login has no records yet, so the count below can wait for exactly one.
        class_->AddLearner(QStringLiteral("examinada"));
        auto form = NewForm();
        ModalWatcher watcher;
        QVERIFY(form->Class().AulaWindow().SaveService(QStringLiteral("clase_examinada")));
        form->Engine().StartExam(1);
        TypeKeys(form.get(), QStringLiteral("uxo"));
        QTRY_COMPARE(ServerCount(QStringLiteral(
                         "SELECT count(*) FROM tecleon.records WHERE login = 'examinada'")),
                     1);
        ClassServer teacher(QStringLiteral("clase_profe"));
        ClassData data;
        QVERIFY(!ReadClass(teacher, data));
        const auto exam = std::find_if(data.records.begin(), data.records.end(),
                                       [](const ClassRecord& r) { return r.login == "examinada"; });
        // Ends the test here if the record is absent, before the iterator is dereferenced.
        QVERIFY(exam != data.records.end());
        QVERIFY(exam->exam);
        QCOMPARE(exam->originalText, std::string("uno\r"));
        // "uxo" typed for "uno": the wrong x takes the place of the n and is wrapped in red, and
        // lime returns for the o. That makes 2 hits and 1 error over 3 characters, so the closing
        // \r of the text is not counted.
        QCOMPARE(exam->typedMarkup, std::string("u<C:red>x<C:lime>o</>"));
        QCOMPARE(exam->textChars, 3);
        QCOMPARE(exam->hits, 2);
        QCOMPARE(exam->errors, 1);
        QVERIFY(watcher.texts.isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    // Fonts can be registered only once the QApplication exists, and must be there before a window
    // is laid out.
    InstallDesignFonts();
    AulaUiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "aula_ui_test.moc"
