/*
 * Checks that PracticeStore keeps each learner's settings in an SQLite file and shares that file
 * with HistoryStore. One test saves through one store, reads through a second, then lets
 * HistoryStore add a lesson at the same path. The other puts plain bytes at the path and expects a
 * message from Save and an unchanged file. An empty result from Save, Open, Add or Lessons counts
 * as success.
 */
#include "practice_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "history_store.h"

namespace {

class PracticeStoreTest : public ::testing::Test {
  protected:
    QString Path() const { return dir.filePath(QStringLiteral("HistorialTecleon.sqlite")); }
    QTemporaryDir dir;
};

TEST_F(PracticeStoreTest, EachLearnersPracticeComesBackWhateverTheCaseOfHisName) {
    LearnerPractice ana;
    ana.adaptiveProgress = "1;asdfjkl\xF1;8;40,0,40000,40;0,0,0,0;0,0,0,0;0,0,0,0;0,0,0,0;0,0,0,"
                           "0;0,0,0,0;0,0,0,0";
    ana.targets = {42, 97};
    ana.capitalsAndSigns = true;
    ana.dailyMinutes = 25;
    LearnerPractice quote;
    quote.dailyMinutes = 5;
    {
        // This scope ends before the next store opens, so what is read back has to come from the
        // file.
        PracticeStore store(Path());
        EXPECT_FALSE(store.Load("Ana")) << "nothing kept yet";
        EXPECT_FALSE(store.Save("Ana", ana));
        // The name holds SQL; the later save and loads still need the table, so the text has to be
        // kept as plain data.
        EXPECT_FALSE(store.Save("O'Brien\"; DROP TABLE learner_practice; --", quote));
        ana.dailyMinutes = 30;
        EXPECT_FALSE(store.Save("ANA", ana)) << "a second save replaces the first";
    }
    PracticeStore again(Path());
    EXPECT_EQ(again.Load("ana"), ana);
    EXPECT_EQ(again.Load("O'Brien\"; DROP TABLE learner_practice; --"), quote);
    EXPECT_FALSE(again.Load("\xC1na")) << "only A to Z are folded, as in the progress file";

    // The lessons' own tables are still made in a file the practice was kept in first.
    HistoryStore history(Path());
    EXPECT_FALSE(history.Open());
    LessonRecord lesson;
    lesson.user = "Ana";
    lesson.date = "2027-01-01T10:00:00";
    lesson.lesson = 1;
    lesson.fileName = "Lecci\xF3n 1";
    lesson.seconds = 60;
    lesson.hits = 100;
    EXPECT_FALSE(history.Add(lesson));
    std::vector<LessonRecord> lessons;
    EXPECT_FALSE(history.Lessons("Ana", lessons));
    EXPECT_EQ(lessons.size(), 1u);
}

TEST_F(PracticeStoreTest, AFileThatIsNoDatabaseIsToldAndLosesNothing) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    PracticeStore store(Path());
    // Load gives the same empty answer as for an unknown learner; it is Save that tells of the
    // trouble.
    EXPECT_FALSE(store.Load("Ana"));
    const std::optional<std::string> problem = store.Save("Ana", LearnerPractice());
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("No se"), std::string::npos) << *problem;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(4096, 'x'));
}

}  // namespace
