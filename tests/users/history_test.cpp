/*
 * Tests the lesson history on real SQLite files, each in its own temporary directory. HistoryStore
 * reads and writes the file directly and returns a problem if there is one, while LessonHistory
 * stands in front of it, takes lessons without making the caller wait and tells problems through a
 * callback. The cases cover damaged, newer and older files, two processes writing at once and a
 * file locked by another program. The last ones cover the summary rows and the CSV text, which
 * need no file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "exclusive_holder.h"
#include "history_store.h"
#include "lesson_history.h"

namespace {

// A complete, valid lesson of pack 2. Seconds, hits, errors, grade and key tallies are the same
// for each call, so the cases tell lessons apart by user, lesson, ppm and date, and sums are
// multiples of the tallies below.
LessonRecord Lesson(std::string user, int lesson, int ppm,
                    std::string date = "2026-12-01T10:00:00") {
    LessonRecord r;
    r.user = std::move(user);
    r.date = std::move(date);
    r.pack = 2;
    r.lesson = lesson;
    r.fileName = "Lección " + std::to_string(lesson) + " (2º Método)";
    r.seconds = 61;
    r.ppm = ppm;
    r.hits = 120;
    r.errors = 4;
    r.grade = 80;
    auto keys = std::make_shared<KeyStats>();
    keys->Of(static_cast<unsigned char>('ñ')) = {16, 4, 4000, 19};
    keys->Of('a') = {30, 0, 6000, 30};
    r.keys = std::move(keys);
    return r;
}

// GoogleTest builds a new fixture for each case, so each has an empty directory, removed with it.
// Path names the file without creating it.
class HistoryTest : public ::testing::Test {
  protected:
    QString Path() const { return dir.filePath(QStringLiteral("HistorialTecleon.sqlite")); }
    QTemporaryDir dir;
};

TEST_F(HistoryTest, LessonsAndTheirKeySumsComeBackForTheUserWhateverTheCaseOfHisName) {
    {
        HistoryStore store(Path());
        // Open, Add and the readers return an optional problem, so ASSERT_FALSE means that the
        // call succeeded.
        ASSERT_FALSE(store.Open());
        ASSERT_FALSE(store.Add(Lesson("Ana", 3, 150)));
        ASSERT_FALSE(store.Add(Lesson("Luis", 1, 90)));
        ASSERT_FALSE(store.Add(Lesson("ANA", 4, 170, "2026-12-02T11:00:00")));
    }
    // The first store is gone by now, so what is read comes from the file and not from its memory.
    HistoryStore store(Path());
    ASSERT_FALSE(store.Open());
    std::vector<LessonRecord> lessons;
    ASSERT_FALSE(store.Lessons("ana", lessons));
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].fileName, "Lección 3 (2º Método)");
    EXPECT_EQ(lessons[0].user, "Ana");
    EXPECT_EQ(lessons[1].date, "2026-12-02T11:00:00");
    EXPECT_EQ(lessons[1].ppm, 170);
    EXPECT_EQ(lessons[1].pack, 2);
    EXPECT_EQ(lessons[1].lesson, 4);
    EXPECT_EQ(lessons[1].seconds, 61);
    EXPECT_EQ(lessons[1].grade, 80);
    EXPECT_FALSE(lessons[1].keys) << "the key sums are read only where they are shown";
    // Two of the user's lessons lie within the last 10, so the tally of ñ doubles: 16 + 16 hits, 4
    // + 4 misses, 4000 + 4000 and 19 + 19. With a count of 1 just the latest lesson is summed, and
    // 'a' has 30 hits, not 60.
    KeyStats recent, last;
    ASSERT_FALSE(store.RecentKeys("Ana", 10, recent));
    EXPECT_EQ(recent.Of(static_cast<unsigned char>('ñ')), (KeyTally{32, 8, 8000, 38}));
    ASSERT_FALSE(store.RecentKeys("Ana", 1, last));
    EXPECT_EQ(last.Of('a').hits, 30);
}

TEST_F(HistoryTest, AFileThatIsNoHistoryIsToldOnceAndLessonsGoOn) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An SQLite file begins with a fixed text, so these 4096 equal bytes cannot be taken for a
    // database.
    file.write(QByteArray(4096, '\x07'));
    file.close();
    std::vector<std::string> told;
    LessonHistory history(Path(), [&](const std::string& m) { told.push_back(m); });
    history.Record(Lesson("Ana", 1, 100));
    history.Record(Lesson("Ana", 2, 100));
    EXPECT_TRUE(history.Lessons("Ana").empty());
    // Two records and one read all met the bad file, yet it is told once.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("sin historial"), std::string::npos);
    EXPECT_TRUE(history.HasLastLesson())
        << "the last lesson's keys are kept for the error keyboard";
    QFile again(Path());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(4096, '\x07')) << "a damaged history is never written";
}

TEST_F(HistoryTest, AHistoryOfANewerVersionIsRefused) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(Path());
        ASSERT_TRUE(db.open());
        // user_version is a number SQLite keeps in the file's header for the program's own use. 7
        // stands for a layout later than the one this program knows, so Open must refuse it and
        // not touch tables it may misread.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7"));
        db.close();
    }
    // The block above ends first because Qt wants no handle left on a connection when it is
    // removed.
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    HistoryStore store(Path());
    const auto problem = store.Open();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->message.find("más nueva"), std::string::npos);
}

// What the history tells, from whichever thread it tells it.
class Told {
  public:
    LessonHistory::Tell Tell() {
        return [this](const std::string& message) {
            std::lock_guard lock(mutex_);
            messages_.push_back(message);
            changed_.notify_all();
        };
    }
    // Returns after 10 seconds even if fewer messages came, so the caller has to check the size.
    // The messages are copied under the lock.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10),
                          [&] { return messages_.size() >= count; });
        return messages_;
    }
    // A count of 0 is met at once, so this does not wait.
    std::vector<std::string> Now() { return WaitFor(0); }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> messages_;
};

// Runs statements on the history file as another program would.
void Execute(const QString& path, const std::vector<QString>& statements) {
    const QString name = QStringLiteral("editor");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

// A hostile or damaged file: lessons and key rows with numbers no lesson reaches, text or
// fractions where numbers belong. Summing them overflowed; now they are left out, the file is
// named, and the sound lesson beside them is read and the history goes on being written.
TEST_F(HistoryTest, OutOfRangeNumbersInTheFileAreLeftOutAndTheFileIsNamed) {
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Open());
        ASSERT_FALSE(store.Add(Lesson("Ana", 1, 100)));
    }
    const QString sound =
        QStringLiteral("'Ana', 'ana', '2026-12-01T10:00:00', 2, 1, 'f', 0, 61, 100, 120, 4, 80");
    // The number is the place in the list above, counted from 0: user, its key, date, pack,
    // lesson, file, exam, seconds, ppm, hits, errors, grade. One value is replaced in each row, so
    // each check is tried alone.
    const std::vector<std::pair<int, QString>> damagedLessons = {
        {8, QStringLiteral("2147483647")},           // ppm: its chart scale overflowed
        {9, QStringLiteral("2147483647")},           // hits: hits + errors overflowed
        {10, QStringLiteral("-1")},                  // errors
        {7, QStringLiteral("9223372036854775807")},  // seconds
        {11, QStringLiteral("101")},                 // grade
        {3, QStringLiteral("4")},                    // pack
        {4, QStringLiteral("21")},                   // lesson
        {6, QStringLiteral("2")},                    // exam
        {9, QStringLiteral("'muchos'")},
        {9, QStringLiteral("1.5")},
        {2, QStringLiteral("'mañana'")},
        {5, QStringLiteral("x'00ff'")},
    };
    std::vector<QString> statements;
    for (const auto& [column, value] : damagedLessons) {
        // Splitting at a comma and a space works because none of the values contains both
        // together.
        QStringList values = sound.split(QStringLiteral(", "));
        values[column] = value;
        statements.push_back(
            QStringLiteral("INSERT INTO lessons(user, user_key, date, pack, lesson, file, exam, "
                           "seconds, ppm, hits, errors, grade) VALUES(%1)")
                .arg(values.join(QStringLiteral(", "))));
    }
    // Key rows of the sound lesson (id 1) beside its own: each damaged in one value.
    for (const char* keyRow : {"98, 2147483647, 0, 0, 0", "99, 1, 0, 9223372036854775807, 1",
                               "100, 1, 0, 9223372036854775807, 1", "300, 1, 1, 0, 0",
                               "101, 1, -5, 0, 0", "102, 1, 0, 6000, 1"})
        statements.push_back(QStringLiteral("INSERT INTO lesson_keys VALUES(1, %1)").arg(keyRow));
    Execute(Path(), statements);

    // The store is read without a call to Open before it.
    HistoryStore store(Path());
    std::vector<LessonRecord> lessons;
    const std::optional<HistoryProblem> lessonsProblem = store.Lessons("Ana", lessons);
    ASSERT_TRUE(lessonsProblem);
    EXPECT_EQ(lessonsProblem->kind, HistoryProblem::Kind::DamagedLessons);
    EXPECT_EQ(lessonsProblem->message,
              "Se han dejado de lado 12 lecciones dañadas del historial "
              "de lecciones (" +
                  Path().toStdString() + ").");
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].ppm, 100);

    // The limit of 20 exceeds the 13 stored lessons, so the oldest, sound one is reached.
    KeyStats sums;  // over the damaged lessons too, back to the sound one
    const std::optional<HistoryProblem> keysProblem = store.RecentKeys("Ana", 20, sums);
    ASSERT_TRUE(keysProblem);
    // The message counts lessons, not rows: the bad key rows belong to lesson 1, so it says 1.
    EXPECT_NE(keysProblem->message.find("Se ha dejado de lado 1 lección dañada del historial"),
              std::string::npos);
    EXPECT_EQ(sums.Of('a'), (KeyTally{30, 0, 6000, 30}));
    // A character whose row is damaged keeps an empty tally; its valid values are not used on
    // their own.
    for (unsigned char c : {'b', 'c', 'd', 'e'}) EXPECT_EQ(sums.Of(c), KeyTally{}) << c;

    Told told;
    {
        // The inner block ends the history, which writes the recorded lesson before the count
        // below. 1 sound, 12 damaged and 1 new lesson make 14: damaged rows are skipped in reading
        // but stay in the file.
        LessonHistory history(Path(), told.Tell());
        EXPECT_EQ(history.Lessons("Ana").size(), 1u);
        EXPECT_EQ(history.RecentKeys("Ana", 20).Of('a').hits, 30);
        history.Record(Lesson("Ana", 2, 110));
    }
    EXPECT_EQ(told.Now().size(), 1u) << "told once";
    EXPECT_EQ(StoredLessons(Path()), 14) << "the history is still written";
}

// "ña" typed after "ñ" twice, once missed; the pairs of a file's damaged rows are left out.
TEST_F(HistoryTest, LetterPairsComeBackSummedOverTheLastLessons) {
    LessonRecord first = Lesson("Ana", 1, 100), second = Lesson("Ana", 2, 100);
    auto withPair = [](const LessonRecord& lesson, KeyTally tally) {
        // The tallies are shared through a pointer, so they are copied before the pair is added.
        auto keys = std::make_shared<KeyStats>(*lesson.keys);
        keys->PairOf(static_cast<unsigned char>('\xF1'), 'a') = tally;
        return keys;
    };
    first.keys = withPair(first, {1, 1, 900, 2});
    second.keys = withPair(second, {1, 0, 300, 1});
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Add(first));
        ASSERT_FALSE(store.Add(second));
    }
    const unsigned short na = KeyStats::PairKey(0xF1, 'a');
    // Three bad pairs for the second lesson. The second has a negative count, and 70000 is above
    // 65535, the largest value an unsigned short pair key can hold.
    Execute(Path(), {QStringLiteral("INSERT INTO lesson_pairs VALUES(2, 97, 5, 0, 0, 0)"),
                     QStringLiteral("INSERT INTO lesson_pairs VALUES(2, 300, -1, 0, 0, 0)"),
                     QStringLiteral("INSERT INTO lesson_pairs VALUES(2, 70000, 1, 0, 0, 0)")});
    HistoryStore store(Path());
    KeyStats both, last;
    // The sums are filled even though a problem is returned: 1 + 1 hits, 1 + 0 misses, 900 + 300
    // milliseconds and 2 + 1 timed keys. A count of 1 leaves just the second lesson's figures.
    const std::optional<HistoryProblem> problem = store.RecentKeys("ana", 2, both);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, HistoryProblem::Kind::DamagedLessons);
    EXPECT_EQ(both.Pairs().size(), 1u);
    EXPECT_EQ(both.Pairs().at(na), (KeyTally{2, 1, 1200, 3}));
    store.RecentKeys("Ana", 1, last);
    EXPECT_EQ(last.Pairs().at(na), (KeyTally{1, 0, 300, 1}));
}

// A file of an earlier run, without the practice's table, gets it; names are bound values.
TEST_F(HistoryTest, EachLearnersPracticeIsKeptWhateverTheCaseOfHisName) {
    Execute(Path(), {QStringLiteral("CREATE TABLE lessons(id INTEGER PRIMARY KEY, user TEXT NOT "
                                    "NULL, user_key TEXT NOT NULL, date TEXT NOT NULL, pack "
                                    "INTEGER NOT NULL, lesson INTEGER NOT NULL, file TEXT NOT "
                                    "NULL, exam INTEGER NOT NULL, seconds INTEGER NOT NULL, ppm "
                                    "INTEGER NOT NULL, hits INTEGER NOT NULL, errors INTEGER NOT "
                                    "NULL, grade INTEGER NOT NULL)"),
                     QStringLiteral("CREATE TABLE lesson_keys(lesson_id INTEGER, ch INTEGER, "
                                    "hits INTEGER, misses INTEGER, interval_ms INTEGER, "
                                    "timed_keys INTEGER, PRIMARY KEY(lesson_id, ch))"),
                     QStringLiteral("PRAGMA user_version = 1")});
    LearnerPractice ana;
    ana.adaptiveProgress = "1;as;2;40,0,40000,40;0,0,0,0";
    ana.targets = {42, 97};
    ana.capitalsAndSigns = true;
    ana.dailyMinutes = 25;
    LearnerPractice quote;
    quote.dailyMinutes = 5;
    const std::string hostile = "O'Brien\"; DROP TABLE learner_practice; --";
    Told told;
    {
        LessonHistory history(Path(), told.Tell());
        // An empty optional means that nothing is kept for this learner, which differs from a
        // practice with default values.
        EXPECT_FALSE(history.Practice("Ana")) << "nothing kept yet";
        history.SavePractice("Ana", ana);
        // Put straight into the statement, the apostrophe in this name would end the SQL string.
        // As a bound value it is plain text and comes back whole.
        history.SavePractice(hostile, quote);
        ana.dailyMinutes = 30;
        // Replaces what was saved as "Ana", since both spellings are the same learner, so the read
        // below must find 30 minutes and not 25.
        history.SavePractice("ANA", ana);
        EXPECT_EQ(history.Practice("ana"), ana) << "read after the saves before it";
    }
    // A second history on the same file shows that the practice reached the disk and was not just
    // remembered. No message at the end means that the older file was extended without trouble.
    LessonHistory again(Path(), told.Tell());
    EXPECT_EQ(again.Practice("ana"), ana);
    EXPECT_EQ(again.Practice(hostile), quote);
    EXPECT_FALSE(again.Practice("\xC1na")) << "only A to Z are folded, as in the progress file";
    EXPECT_TRUE(told.Now().empty());
}

TEST_F(HistoryTest, TwoCopiesWritingAtOnceLoseNothing) {
    constexpr int kEach = 60;
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Open());
    }
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            HistoryStore store(Path());
            int failures = 0;
            for (int i = 0; i < kEach; ++i)
                failures += store.Add(Lesson(c == 0 ? "Ana" : "Luis", i % 20 + 1, i)).has_value();
            // _exit leaves the child at once, without running the rest of the test program or the
            // parent's destructors a second time.
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HistoryStore store(Path());
    std::vector<LessonRecord> ana, luis;
    ASSERT_FALSE(store.Lessons("Ana", ana));
    ASSERT_FALSE(store.Lessons("Luis", luis));
    EXPECT_EQ(ana.size(), std::size_t{kEach});
    EXPECT_EQ(luis.size(), std::size_t{kEach});
}

TEST_F(HistoryTest, AHistoryHeldByAnotherProgramIsToldInUseAndWrittenOnceLetGo) {
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Open());
    }
    ExclusiveHolder holder(Path());
    ASSERT_TRUE(holder.Held());
    Told told;
    LessonHistory history(Path(), told.Tell());
    const auto before = std::chrono::steady_clock::now();
    // Record has to return within 200 ms although the file is locked, so the write cannot happen
    // on the caller's thread.
    history.Record(Lesson("Ana", 1, 100));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200))
        << "the lesson end waits for the file";
    const std::vector<std::string> messages = told.WaitFor(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("(" + Path().toStdString() +
                               "): el archivo está en uso por otro programa."),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(messages[0].find("dañado"), std::string::npos) << messages[0];
    holder.LetGo();
    // Nothing is recorded between the release and this wait, so the history must try the held
    // lesson again by itself.
    EXPECT_TRUE(WaitForStoredLessons(Path(), 1));
    history.Record(Lesson("Ana", 2, 110));
    EXPECT_TRUE(WaitForStoredLessons(Path(), 2));
    EXPECT_EQ(told.Now().size(), 1u) << "told once while the file was held";
}

// Mi progreso must not read "no lessons yet" as if the history had none.
TEST_F(HistoryTest, AReadingTheHistoryDoesNotAnswerInTimeIsTold) {
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Open());
        ASSERT_FALSE(store.Add(Lesson("Ana", 1, 100)));
    }
    ExclusiveHolder holder(Path());
    ASSERT_TRUE(holder.Held());
    Told told;
    // The last argument is how long a read may wait for the history, lowered here so that the
    // locked file runs past it quickly.
    LessonHistory history(Path(), told.Tell(), {}, std::chrono::milliseconds(200));
    history.Record(Lesson("Ana", 2, 100));
    EXPECT_TRUE(history.Lessons("Ana").empty());
    const std::string late =
        "El historial de lecciones (" + Path().toStdString() + ") no ha respondido a tiempo.";
    // Two messages are expected, one that the file is in use and one that the read was late. Their
    // order is not fixed, so the late one is searched for.
    const std::vector<std::string> messages = told.WaitFor(2);
    EXPECT_NE(std::find(messages.begin(), messages.end(), late), messages.end())
        << ::testing::PrintToString(messages);
    holder.LetGo();
    // The late read loses nothing: the lesson stored before and the one that waited make 2.
    EXPECT_TRUE(WaitForStoredLessons(Path(), 2));
}

TEST_F(HistoryTest, AQuitWritesEveryLessonThatWaitsForTheFile) {
    ExclusiveHolder holder(Path());
    ASSERT_TRUE(holder.Held());
    Told told;
    LessonHistory history(Path(), told.Tell());
    for (int lesson = 1; lesson <= 3; ++lesson) history.Record(Lesson("Ana", lesson, 100));
    ASSERT_EQ(told.WaitFor(1).size(), 1u);
    EXPECT_EQ(history.Lessons("Ana").size(), 3u) << "the waiting lessons are shown";
    holder.LetGo();
    // Close waits until the lessons are written, and an empty result means that none was lost. The
    // count after it needs no waiting.
    EXPECT_FALSE(history.Close());
    EXPECT_EQ(StoredLessons(Path()), 3);
}

TEST_F(HistoryTest, AQuitWhileTheFileIsStillHeldSaysHowManyLessonsAreLost) {
    {
        HistoryStore store(Path());
        ASSERT_FALSE(store.Open());
    }
    ExclusiveHolder holder(Path());
    ASSERT_TRUE(holder.Held());
    // An empty callback is allowed. The loss is reported by what Close returns, so it does not
    // depend on the callback.
    LessonHistory history(Path(), {});
    history.Record(Lesson("Ana", 1, 100));
    history.Record(Lesson("Ana", 2, 100));
    const auto before = std::chrono::steady_clock::now();
    const std::optional<std::string> lost = history.Close();
    // Close tries for a while but may not keep the program from ending: it has to give up within 8
    // seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(8));
    ASSERT_TRUE(lost);
    EXPECT_EQ(*lost, "No se han podido guardar 2 lecciones en el historial de lecciones (" +
                         Path().toStdString() + "): el archivo está en uso por otro programa.");
}

TEST_F(HistoryTest, LessonsBeforeAnyUserGoToTheFirstUserChosen) {
    LessonHistory history(Path(), {});
    // Lessons done before a user is chosen are kept under the empty name and can be read there.
    // The first UserChosen moves them to that user, in their order, so the second finds none left.
    history.Record(Lesson("", 1, 100));
    history.Record(Lesson("", 2, 120));
    EXPECT_EQ(history.Lessons("").size(), 2u);
    EXPECT_EQ(history.RecentKeys("", 1).Of('a').hits, 30);
    history.UserChosen("Marta");
    history.UserChosen("Pedro");
    EXPECT_TRUE(history.Lessons("").empty());
    ASSERT_EQ(history.Lessons("Marta").size(), 2u);
    EXPECT_EQ(history.Lessons("Marta")[1].ppm, 120);
    EXPECT_TRUE(history.Lessons("Pedro").empty());
}

// A file with no line to type (empty, blank, binary) ends at once; nothing was practised.
TEST_F(HistoryTest, ALessonEndedWithoutAnyKeyIsNotALessonDone) {
    LessonHistory history(Path(), {});
    LessonRecord untyped = Lesson("", 0, 0);
    // The lesson is recorded once without a user and once as Ana, with no hits, errors, seconds or
    // tallies. Neither is kept, and the tallies of the last real lesson stay in place.
    untyped.hits = untyped.errors = untyped.seconds = 0;
    untyped.keys = nullptr;
    history.Record(Lesson("Ana", 1, 100));
    history.Record(untyped);
    untyped.user = "Ana";
    history.Record(untyped);
    EXPECT_TRUE(history.Lessons("").empty());
    ASSERT_EQ(history.Lessons("Ana").size(), 1u);
    EXPECT_EQ(history.LastLessonKeys().Of('a').hits, 30);
}

TEST(LessonSummaryTest, RepeatsOfALessonMakeOneRowWithItsBestFigures) {
    std::vector<LessonRecord> lessons = {Lesson("A", 3, 150, "2026-12-01T10:00:00"),
                                         Lesson("A", 4, 90),
                                         Lesson("A", 3, 170, "2026-12-03T09:00:00")};
    lessons[2].grade = 95;
    LessonRecord exam = Lesson("A", 0, 200);
    exam.exam = true;
    exam.fileName = "Examen nº 1";
    lessons.push_back(exam);
    // Four lessons make three rows, in the order in which each first appears. The repeated lesson
    // 3 takes the greater ppm, 170 over 150, the greater grade, 95 over 80, and the later date.
    // The exam has a row of its own.
    const std::vector<LessonSummary> rows = SummarizeLessons(lessons);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].timesDone, 2);
    EXPECT_EQ(rows[0].bestPpm, 170);
    EXPECT_EQ(rows[0].bestGrade, 95);
    EXPECT_EQ(rows[0].lastDate, "2026-12-03T09:00:00");
    EXPECT_TRUE(rows[2].exam);
}

// Years of own texts, each read once: a row each, summed in one pass.
TEST(LessonSummaryTest, AHundredThousandOwnFilesAreSummedAtOnce) {
    std::vector<LessonRecord> lessons(100000);
    // i / 2 gives neighbours the same name, so 100000 lessons make 50000 rows. The last two share
    // "texto 49999.txt", which explains the 2 and the 300 below.
    for (std::size_t i = 0; i < lessons.size(); ++i)
        lessons[i].fileName = "texto " + std::to_string(i / 2) + ".txt";
    lessons.back().ppm = 300;
    const auto before = std::chrono::steady_clock::now();
    const std::vector<LessonSummary> rows = SummarizeLessons(lessons);
    // Searching the rows made so far for each lesson could take some 2.5 billion comparisons of
    // names, far beyond this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    ASSERT_EQ(rows.size(), 50000u);
    EXPECT_EQ(rows.back().timesDone, 2);
    EXPECT_EQ(rows.back().bestPpm, 300);
}

TEST(HistoryCsvTest, ACsvParserReadsBackBothLessonsWithTheirAccentsAndCommas) {
    LessonRecord own = Lesson("A", 0, 88, "2026-12-04T18:30:00");
    own.fileName = "mi texto, \"largo\" señor.txt";
    const std::string csv = HistoryCsv({Lesson("A", 3, 150), own});
    QProcess python;
    // An independent parser reads the text back, so a mistake in the quoting cannot cancel itself
    // out. The case needs python3 on the path.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys,json\n"
                                 "rows=list(csv.reader(sys.stdin.buffer.read().decode('utf-8')"
                                 ".splitlines()))\nprint(json.dumps(rows))")});
    ASSERT_TRUE(python.waitForStarted());
    python.write(QByteArray::fromStdString(csv));
    // The script reads its input to the end, so it would never finish if the channel stayed open.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished());
    const QString rows = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    EXPECT_EQ(
        rows.toStdString(),
        "[[\"fecha\", \"pack\", \"leccion\", \"archivo\", \"examen\", \"segundos\", "
        "\"ppm\", \"aciertos\", \"errores\", \"nota\"], "
        "[\"2026-12-01T10:00:00\", \"2\", \"3\", \"Lecci\\u00f3n 3 (2\\u00ba M\\u00e9todo)\", "
        "\"0\", \"61\", \"150\", \"120\", \"4\", \"80\"], "
        "[\"2026-12-04T18:30:00\", \"2\", \"0\", \"mi texto, \\\"largo\\\" se\\u00f1or.txt\", "
        "\"0\", \"61\", \"88\", \"120\", \"4\", \"80\"]]");
}

// Each own file's name is the archivo cell of its row; a name that a spreadsheet would run as a
// formula is written as text.
TEST(HistoryCsvTest, ANameThatStartsLikeAFormulaIsWrittenAsText) {
    // A name starting with =, +, -, @, a tab or a carriage return gets an apostrophe in front.
    // Quoting comes after that: a cell with quotes or a carriage return is enclosed and its quotes
    // doubled, while a tab needs none. In the last name the signs are not at the start, so it
    // stays as it is.
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"=HIPERVINCULO(\"http://x\")", "\"'=HIPERVINCULO(\"\"http://x\"\")\""},
        {"+34 600 000.txt", "'+34 600 000.txt"},
        {"-2+3.txt", "'-2+3.txt"},
        {"@SUMA(A1).txt", "'@SUMA(A1).txt"},
        {"\tfrase.txt", "'\tfrase.txt"},
        {"\rfrase.txt", "\"'\rfrase.txt\""},
        {"mi-texto=bueno.txt", "mi-texto=bueno.txt"},
    };
    for (const auto& c : cases) {
        LessonRecord own = Lesson("A", 0, 88, "2026-12-04T18:30:00");
        own.fileName = c.name;
        const std::string csv = HistoryCsv({own});
        // The columns on both sides are part of the searched text, so the whole cell has to match
        // and not just a piece of it.
        EXPECT_NE(csv.find(std::string("\r\n2026-12-04T18:30:00,2,0,") + c.cell + ",0,61,"),
                  std::string::npos)
            << csv;
    }
}

}  // namespace
