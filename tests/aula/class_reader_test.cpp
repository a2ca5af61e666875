/*
 * Builds lesson and exam records by hand and checks what the teacher's side makes of them: reading
 * the class back, one summary per learner, the marking of doubtful exams and the CSV export. Only
 * the first test needs a database: it sends records as two learners, reads them as a teacher and
 * passes the result on to SummarizeLearners. The other tests call the functions directly, and set
 * login themselves where the result depends on it, because Lesson does not fill it in.
 */
#include "class_reader.h"

#include <gtest/gtest.h>

#include <memory>

#include "class_database.h"
#include "class_server.h"

namespace {

// The last twelve digits of the id come from the caller and must differ between records sent to
// one database. The learnerId is the same for each record, so nothing here can tell learners apart
// by it.
ClassRecord Lesson(const std::string& id, const std::string& at, int lesson, int ppm) {
    ClassRecord r;
    r.id = "00000000-0000-4000-8000-" + id;
    r.learnerId = "aaaaaaaa-0000-4000-8000-000000000001";
    r.learnerName = "Ana";
    r.finishedAt = at;
    r.lesson = lesson;
    r.ppm = ppm;
    r.hits = 100;
    r.errors = 2;
    r.keys.Of('ñ').misses = 2;
    r.keys.Of('ñ').hits = 3;
    return r;
}

// Starts from Lesson, so an exam also carries the 2 misses and 3 hits on ñ. Lesson number 0 and
// 150 ppm differ from the lessons' values, which shows whether an exam leaks into the lesson
// figures of a summary.
ClassRecord Exam(int hits, int errors, int textChars, std::string markup) {
    ClassRecord r = Lesson("000000000100", "2026-12-21T10:00:00", 0, 150);
    r.exam = true;
    r.fileName = "Examen nº 1";
    r.hits = hits;
    r.errors = errors;
    r.textChars = textChars;
    r.originalText = "La extinción del contrato\r";
    r.typedMarkup = std::move(markup);
    return r;
}

TEST(ClassReader, ATeacherReadsEveryLearnersRecordsAndTheClassKeys) {
    ClassDatabase school;
    // Declared after the database, so both connections are gone before it is destroyed.
    ClassServer ana(QStringLiteral("clase_ana")), luis(QStringLiteral("clase_luis"));
    ASSERT_EQ(ana.Send({Lesson("000000000001", "2026-12-21T09:00:00", 1, 100),
                        Lesson("000000000002", "2026-12-21T09:10:00", 2, 110),
                        Exam(10, 0, 4730, "abc</>")}),
              std::nullopt);
    ClassRecord luisLesson = Lesson("000000000003", "2026-12-22T09:00:00", 5, 90);
    luisLesson.learnerName = "Luis";
    ASSERT_EQ(luis.Send({luisLesson}), std::nullopt);

    ClassServer profe(QStringLiteral("clase_profe"));
    ClassData data;
    ASSERT_EQ(ReadClass(profe, data), std::nullopt);
    // The exam comes third although its id ends in 100 and Luis's lesson in 003: the order is not
    // that of the ids.
    ASSERT_EQ(data.records.size(), 4u);
    EXPECT_EQ(data.records[2].typedMarkup, "abc</>");
    EXPECT_EQ(data.records[2].originalText, "La extinción del contrato\r");
    EXPECT_EQ(data.records[2].finishedAt, "2026-12-21T10:00:00");
    // Four records with 2 misses each, the exam included: 4 * 2 = 8.
    EXPECT_EQ(data.classKeys.Of('ñ').misses, 8);

    const std::vector<LearnerSummary> learners = SummarizeLearners(data.records);
    ASSERT_EQ(learners.size(), 2u);
    EXPECT_EQ(learners[0].login, "ana");
    EXPECT_EQ(learners[0].lessonsDone, 2);
    EXPECT_EQ(learners[0].examsDone, 1);
    // The exam has 10 + 0 keys for a text of 4730 characters, so it is one to look at.
    EXPECT_EQ(learners[0].examsToLookAt, 1);
    // The exam is Ana's latest record, yet lesson 2 and 110 ppm come from her last lesson; only
    // lastActivity takes the exam's time.
    EXPECT_EQ(learners[0].currentLesson, 2);
    EXPECT_EQ(learners[0].lastPpm, 110);
    EXPECT_EQ(learners[0].lastActivity, "2026-12-21T10:00:00");
    EXPECT_EQ(learners[1].name, "Luis");
    EXPECT_EQ(learners[1].currentLesson, 5);

    // A learner's own login reads only its own records back.
    ClassData own;
    ASSERT_EQ(ReadClass(ana, own), std::nullopt);
    EXPECT_EQ(own.records.size(), 3u);
}

TEST(ClassReader, ALearnerIsShownByTheLastNameGivenEvenAfterLessonsTypedWithNoUserOpen) {
    std::vector<ClassRecord> records = {Lesson("000000000001", "2026-12-21T09:00:00", 1, 100),
                                        Lesson("000000000002", "2026-12-21T09:10:00", 2, 110),
                                        Lesson("000000000003", "2026-12-21T09:20:00", 3, 120)};
    for (ClassRecord& r : records) r.login = "ana";
    records[1].learnerName = "Ana María";
    // An empty name must not replace a known one: the newest name that is not empty is the second
    // record's, while the current lesson still comes from the third.
    records[2].learnerName.clear();
    const std::vector<LearnerSummary> learners = SummarizeLearners(records);
    ASSERT_EQ(learners.size(), 1u);
    EXPECT_EQ(learners[0].name, "Ana María");
    EXPECT_EQ(learners[0].currentLesson, 3);
}

TEST(ClassReader, ExamsThatLookGamedAreMarkedWithTheReason) {
    struct Case {
        const char* name;
        ClassRecord exam;
        std::optional<std::string> reason;
    };
    // The first exam has 4500 + 230 = 4730 keys, the full text. The second has 100 + 20 = 120. The
    // third reaches 40 + 4690 = 4730, so its length passes and only the run of j gives it away;
    // the reason says 30 although 40 are typed, so that number is not the length of the whole run.
    const Case cases[] = {
        {"a full attempt", Exam(4500, 230, 4730, "La extinción del contrato</>"), std::nullopt},
        {"far fewer characters than the text", Exam(100, 20, 4730, "La ext</>"),
         "terminado con 120 de 4730 caracteres"},
        {"one key held down",
         Exam(40, 4690, 4730, "<C:red>" + std::string(40, 'j') + "<C:lime></>"),
         "una tecla mantenida pulsada (\"j\" 30 veces seguidas)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WhyExamLooksGamed(c.exam), c.reason) << c.name;
}

TEST(ClassReader, TheCsvNeitherRunsFormulasNorLosesCommas) {
    ClassRecord r = Lesson("000000000001", "2026-12-21T09:00:00", 1, 100);
    r.login = "ana";
    // A spreadsheet would run a cell that begins with "=", so an apostrophe goes in front. The
    // quotes inside are doubled and the cell is quoted.
    r.learnerName = "=HYPERLINK(\"x\")";
    // The comma makes this cell need quotes; without them the row would gain a column.
    r.fileName = "mi, lección.txt";
    // UTF-8 for the spreadsheet, where the record is Windows-1252.
    EXPECT_EQ(
        ClassCsv({r}),
        "alumno,nombre,fecha,pack,leccion,archivo,examen,segundos,ppm,aciertos,errores,"
        "nota,revisar\r\n"
        "ana,\"'=HYPERLINK(\"\"x\"\")\",2026-12-21T09:00:00,0,1,\"mi, lecci\xC3\xB3n.txt\",0,0,100,"
        "100,2,0,\r\n");
}

}  // namespace
