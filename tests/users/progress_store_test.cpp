/*
 * Tests ProgressStore against real INI files in a temporary directory, mostly by comparing the
 * exact bytes a save leaves. Tests of a single store check format, names, memory use and failed
 * writes. Tests of locking start a helper program as further processes, which signal each other
 * through small marker files: "go" releases waiting savers, "ready" tells that a lock is held.
 * Each started helper has to be waited for, both for its result and so that its process id
 * disappears. The last tests cover the choice between the program's folder and the data folder.
 */
#include "progress_store.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "file_lock.h"
#include "ini_file.h"

// POSIX leaves this declaration to the program; StartHelper passes it on so that the helper runs
// in the same environment.
extern char** environ;

namespace {

// A second copy of the program (tests/users/progress_save_helper.cpp), started with args.
pid_t StartHelper(const std::vector<QString>& args) {
    // The helper's path becomes argv[0], so the words of args start at argv[1], where its main
    // looks for the mode.
    std::vector<std::string> words = {PROGRESS_SAVE_HELPER};
    for (const QString& arg : args) words.push_back(arg.toStdString());
    // These pointers lead into the strings of words, so words must be complete before this loop
    // and must outlive the spawn. posix_spawn finds the end of the list by the closing null.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A pid does not prove that the helper ran: a failed exec may show up only as exit status 127,
    // which ExitCodeOf then returns.
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// A copy that takes the lock of path and holds it until killed; -1 if it never got it.
pid_t StartLockHolder(const QString& path, const QString& ready) {
    const pid_t holder = StartHelper({"hold", path, ready});
    if (holder <= 0) return -1;
    // The helper creates ready only after it has the lock, so the file's existence proves the lock
    // is held. 5000 polls of 1 ms give it at least five seconds.
    for (int i = 0; i < 5000 && !QFile::exists(ready); ++i) usleep(1000);
    if (QFile::exists(ready)) return holder;
    // On a timeout the child is killed and reaped here, because the caller gets only -1 and could
    // not do it.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    return -1;
}

// Blocks until the child ends and reaps it. A child ended by a signal has no exit code and gives
// -1, so after a SIGKILL the tests call this only for the reaping.
int ExitCodeOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets a fresh fixture, and so an empty directory of its own that is removed afterwards.
class ProgressStoreTest : public ::testing::Test {
  protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    std::string Bytes(const QString& path) const {
        QFile file(path);
        // A marker instead of an empty string, so that a missing file cannot pass for an empty one
        // in a comparison.
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll().toStdString();
    }
    void Write(const QString& path, const std::string& bytes) const {
        QFile file(path);
        // A failed ASSERT leaves only this function, not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QStringList FilesInDir() const {
        // Hidden files are listed too, so a leftover whose name starts with a dot would also be
        // noticed.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    // The numbers follow the order of the keys in the file, from NLeccion to NCurso. The keyboard
    // is left at its default, which is written as "sistema".
    UserProgress ana{"Ana", 3, 212, 9, 184, 4, 17, 0};
};

TEST_F(ProgressStoreTest, FirstSaveCreatesTheFileInTheProgramsFormat) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    EXPECT_TRUE(store.UserNames().empty());
    // A name that is not in the file gives default progress under that name, not an error.
    EXPECT_EQ(store.Load("Ana"), (UserProgress{"Ana"}));

    EXPECT_EQ(store.Save(ana), std::nullopt);
    EXPECT_EQ(Bytes(store.Path()),
              "[Ana]\r\nNLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\nNSegundos=184\r\nNLinea=4\r\n"
              "PosEnLinea=17\r\nNCurso=0\r\nTeclado=sistema\r\n");
    // The section is found whatever the case, but the result carries the name as it was asked for,
    // not as the file spells it.
    EXPECT_EQ(store.Load("aNA"), (UserProgress{"aNA", 3, 212, 9, 184, 4, 17, 0}));
    EXPECT_EQ(FilesInDir(), QStringList{"UsuariosTecleon.ini"});  // no temporary file left behind
}

TEST_F(ProgressStoreTest, ResavingReplacesValuesAndKeepsOtherUsers) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    UserProgress luis{"Luis", 20, 1, 2, 3, 0, 0, 3};
    ASSERT_EQ(store.Save(ana), std::nullopt);
    ASSERT_EQ(store.Save(luis), std::nullopt);
    UserProgress later = ana;
    later.Name = "ANA";  // the section keeps the name it was created with
    later.NLeccion = 4;
    // A zero must replace the 212 in the file; a save that left out zero values would keep the old
    // count.
    later.NAciertos = 0;
    ASSERT_EQ(store.Save(later), std::nullopt);

    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Ana", "Luis"}));
    EXPECT_EQ(store.Load("Ana").NLeccion, 4);
    EXPECT_EQ(store.Load("Ana").NAciertos, 0);
    EXPECT_EQ(store.Load("Luis"), luis);
}

// A file of an earlier version: foreign lines, LF line ends in one section, a key in lower case.
const std::string kFileOfEarlierVersion =
    "; mis usuarios\r\n"
    "[Ana]\r\nNLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\nNSegundos=184\r\nNLinea=4\r\n"
    "PosEnLinea=17\r\nnCurso=0\r\nNota=buena\r\n"
    "\r\n"
    "[Luis]\nNLeccion=20\nNAciertos=1\nNErrores=2\nNSegundos=3\nNLinea=0\nPosEnLinea=0\n"
    "NCurso=3\n";

TEST_F(ProgressStoreTest, FileOfAnEarlierVersionGainsOnlyTheKeyboardKey) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    Write(store.Path(), kFileOfEarlierVersion);
    const UserProgress read = store.Load("Ana");
    EXPECT_EQ(read, ana);  // no keyboard key reads as "El del sistema"

    ASSERT_EQ(store.Save(read), std::nullopt);
    std::string want = kFileOfEarlierVersion;
    // The search finds the line end after "Nota=buena"; 2 steps past it, so the new key goes last
    // in the section but ahead of the blank line. The lower-case nCurso and the foreign line stay
    // as they were.
    want.insert(want.find("\r\n\r\n[Luis]") + 2, "Teclado=sistema\r\n");
    EXPECT_EQ(Bytes(store.Path()), want);

    UserProgress luis = store.Load("Luis");
    luis.Teclado = KeyboardChoice::LatinAmerica;
    ASSERT_EQ(store.Save(luis), std::nullopt);
    // Luis is the last section, so his key lands at the end of the file. It ends in CRLF although
    // the lines around it end in LF.
    want += "Teclado=latam\r\n";
    EXPECT_EQ(Bytes(store.Path()), want);
    EXPECT_EQ(store.Load("Luis"), luis);
}

TEST_F(ProgressStoreTest, KeyboardChoiceAloneChangesOneLineOfAUserInTheFile) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    Write(store.Path(), kFileOfEarlierVersion);
    ASSERT_EQ(store.SaveKeyboardChoice("ana", KeyboardChoice::Spain), std::nullopt);
    std::string want = kFileOfEarlierVersion;
    want.insert(want.find("\r\n\r\n[Luis]") + 2, "Teclado=es\r\n");
    EXPECT_EQ(Bytes(store.Path()), want);
    ASSERT_EQ(store.SaveKeyboardChoice("Ana", KeyboardChoice::LatinAmerica), std::nullopt);
    EXPECT_EQ(store.Load("Ana").Teclado, KeyboardChoice::LatinAmerica);

    // Somebody never saved gets no section of a single key, which would read as a broken user.
    const std::string before = Bytes(store.Path());
    // Success is reported although nothing is written, so a caller cannot tell from the result
    // whether the choice was kept.
    ASSERT_EQ(store.SaveKeyboardChoice("Eva", KeyboardChoice::Spain), std::nullopt);
    EXPECT_EQ(Bytes(store.Path()), before);
}

TEST_F(ProgressStoreTest, UnknownKeyboardValueReadsAsTheSystemsAndIsKeptUntilTheNextSave) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    Write(store.Path(), "[Ana]\r\nNLeccion=3\r\nTeclado=dvorak\r\n");
    EXPECT_EQ(store.Load("Ana").Teclado, KeyboardChoice::System);
    EXPECT_EQ(Bytes(store.Path()), "[Ana]\r\nNLeccion=3\r\nTeclado=dvorak\r\n");
}

TEST_F(ProgressStoreTest, OddNameNextToARealAnaRoundTrips) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    // Written as it stands, this name would close its own header and open a second [Ana] section,
    // mixing the two users' values.
    UserProgress odd{"x]\r\n[Ana", 7, 1, 1, 1, 1, 1, 2};
    ASSERT_EQ(store.Save(ana), std::nullopt);
    ASSERT_EQ(store.Save(odd), std::nullopt);
    // The second save has to find the section the first one made; if the stored form of the name
    // did not match, the list below would show a third user.
    ASSERT_EQ(store.Save(odd), std::nullopt);
    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Ana", "x]\r\n[Ana"}));
    EXPECT_EQ(store.Load("Ana"), ana);
    EXPECT_EQ(store.Load(odd.Name), odd);
}

TEST_F(ProgressStoreTest, ListsEveryUserHoweverLongTheList) {
    IniFile ini;
    std::vector<std::string> names;
    // Even without their numbers, 700 names of 14 characters make 9800, more than a buffer of 8192
    // would hold.
    for (int i = 0; i < 700; ++i) {
        names.push_back("Alumno número " + std::to_string(i));
        ini.SetValue(names.back(), "NLeccion", "1");
    }
    Write(PathOf("UsuariosTecleon.ini"), ini.Text());
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    EXPECT_EQ(store.UserNames(), names);  // well over 8192 bytes of names
}

// The highest resident size since the last reset, and the size now, in bytes.
struct Resident {
    long long peak = 0, now = 0;
};

// Linux only: writing 5 here sets VmHWM back to the present resident size, so a later peak belongs
// to what ran in between.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

Resident ResidentSize() {
    Resident resident;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The six characters skipped are the tag; atoll passes over the blanks and stops before
        // "kB". A line of "VmHWM: 2048 kB" gives 2048 * 1024 = 2097152 bytes. If the line is
        // absent the field stays 0.
        if (line.starts_with("VmHWM:")) resident.peak = std::atoll(line.c_str() + 6) * 1024;
        if (line.starts_with("VmRSS:")) resident.now = std::atoll(line.c_str() + 6) * 1024;
    }
    return resident;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;  // its quarantine keeps freed memory resident
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_F(ProgressStoreTest, AFileOfMillionsOfLineBreaksIsReadWithinAFewTimesItsSize) {
    const QString path = PathOf("UsuariosTecleon.ini");
    // 16 << 20 is 16777216 breaks of one byte each. The limit below is five times that, 80 MiB, so
    // keeping even 8 bytes for each line, 128 MiB in all, would fail.
    const std::string breaks(16 << 20, '\n');
    Write(path, "[Luis]\r\nNLeccion=2\r\n" + breaks + "[Ana]\r\nNLeccion=1\r\n");
    ProgressStore store(path);

    ResetPeakResident();
    // Taken once the text is built and written, so the test's own copy of the breaks is part of
    // the baseline and not of the growth.
    const long long before = ResidentSize().now;
    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Luis", "Ana"}));
    EXPECT_EQ(store.Load("Ana").NLeccion, 1);
    ASSERT_EQ(store.Save(ana), std::nullopt);
    // Has to be read before Bytes, which loads the whole file again and would raise the peak
    // itself.
    const long long grown = ResidentSize().peak - before;

    EXPECT_EQ(Bytes(path), "[Luis]\r\nNLeccion=2\r\n" + breaks +
                               "[Ana]\r\nNLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\n"
                               "NSegundos=184\r\nNLinea=4\r\nPosEnLinea=17\r\nNCurso=0\r\n"
                               "Teclado=sistema\r\n");
    if (kAddressSanitizer) GTEST_SKIP() << "memory not measured under AddressSanitizer";
    EXPECT_LT(grown, 5 * static_cast<long long>(breaks.size())) << grown / (1 << 20) << " MiB";
}

TEST_F(ProgressStoreTest, WriteFailureNamesThePath) {
    ProgressStore store(PathOf("missing-folder/UsuariosTecleon.ini"));
    // The folder is not created on the way: a missing one is reported as a failed write.
    EXPECT_EQ(store.Save(ana), "Unable to write to " + store.Path());
}

TEST_F(ProgressStoreTest, NeverWritesOverAFileItCannotRead) {
    // A directory in the file's place exists and cannot be read as a file, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir("UsuariosTecleon.ini"));
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    std::optional<QString> error = store.Save(ana);
    ASSERT_TRUE(error.has_value());
    // The message must name the path but speak of something other than writing, since the save has
    // to stop at reading. Had it gone on with an empty list, the users in the file would be lost.
    EXPECT_TRUE(error->endsWith(": " + store.Path())) << error->toStdString();
    EXPECT_FALSE(error->startsWith("Unable to write")) << error->toStdString();
    EXPECT_TRUE(QFileInfo(store.Path()).isDir());

    // Root reads files whatever their permissions, so the rest holds only for ordinary users.
    if (geteuid() == 0) return;
    const QString locked = PathOf("locked.ini");
    Write(locked, "[Luis]\r\nNLeccion=2\r\n");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    ProgressStore lockedStore(locked);
    EXPECT_TRUE(lockedStore.Save(ana).has_value());
    // The rights are given back first, or Bytes could not open the file to compare it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Bytes(locked), "[Luis]\r\nNLeccion=2\r\n");
}

TEST_F(ProgressStoreTest, FailedWriteLeavesTheOldFileWhole) {
    // A file size limit makes the write fail part way, as a full disk would.
    const QString path = PathOf("UsuariosTecleon.ini");
    IniFile ini;
    for (int i = 0; i < 100; ++i) ini.SetValue("Usuario " + std::to_string(i), "NLeccion", "1");
    const std::string old = ini.Text();
    Write(path, old);

    ProgressStore store(path);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The limit equals the old size, and the new text is the old one plus Ana's section, so the
    // write has to run into it. Only the soft limit is lowered, which lets it be raised again
    // without privileges.
    small.rlim_cur = old.size();
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // the store can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<QString> error = store.Save(ana);
    // Limit and signal are restored before the checks, so that a failed check cannot leave them in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(error, "Unable to write to " + path);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(FilesInDir(), QStringList{"UsuariosTecleon.ini"});
}

// The users PREFIX0 .. PREFIX<each-1> that the helper's "save" did not leave whole in the file.
std::vector<std::string> LostUsers(const QString& path, const std::vector<std::string>& prefixes,
                                   int each) {
    ProgressStore store(path);
    std::vector<std::string> lost;
    for (const std::string& prefix : prefixes) {
        for (int i = 0; i < each; ++i) {
            const std::string name = prefix + std::to_string(i);
            // This record must match the one the helper's Save builds, field by field: user Ana7
            // has lesson 1 and 7 hits. A user who is present with other values counts as lost too.
            if (store.Load(name) != UserProgress{name, 1, i, 0, 0, 1, 1, 0}) lost.push_back(name);
        }
    }
    return lost;
}

TEST_F(ProgressStoreTest, TwoCopiesSavingAtOnceLoseNobody) {
    const QString path = PathOf("UsuariosTecleon.ini");
    const QString go = PathOf("go");
    constexpr int kEach = 150;
    const pid_t first = StartHelper({"save", path, "Ana", QString::number(kEach), go});
    const pid_t second = StartHelper({"save", path, "Luis", QString::number(kEach), go});
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // Created only after both helpers have started, so that they leave their wait close together
    // and their saves overlap.
    Write(go, "");
    EXPECT_EQ(ExitCodeOf(first), 0);
    EXPECT_EQ(ExitCodeOf(second), 0);

    EXPECT_EQ(ProgressStore(path).UserNames().size(), 2u * kEach);
    EXPECT_EQ(LostUsers(path, {"Ana", "Luis"}, kEach), std::vector<std::string>());
    // The test's own marker lies in the same directory and would otherwise show up in the list of
    // files.
    QFile::remove(go);
    EXPECT_EQ(FilesInDir(), QStringList{"UsuariosTecleon.ini"});
}

// A save killed as it creates its lock leaves it empty, and every copy waiting then judges it
// dead at the same moment. However long each dwells between that judgement and the take-over
// (here from 2 to 32 ms, so that the late ones meet the locks of the copies that came first),
// one copy at a time writes.
TEST_F(ProgressStoreTest, CopiesTakingOverADeadLockTogetherLoseNobody) {
    constexpr int kCopies = 16;
    constexpr int kEach = 5;
    // Before the take-over was made safe, a round lost users one time in ten.
    for (int round = 0; round < 30; ++round) {
        // Each round has its own folder, so no users, lock or go file of an earlier round can
        // affect it.
        const QString folder = PathOf(QString::number(round));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/UsuariosTecleon.ini";
        const QString go = folder + "/go";
        QFile lock(path + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // An empty lock names no owner. Dating it ten seconds back makes it look left behind
        // rather than just created.
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                     QFileDevice::FileModificationTime));
        lock.close();

        std::vector<std::string> prefixes;
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            // Names such as Copia12-3 tell which copy saved the user and in which turn, so a loss
            // can be traced to its copy.
            prefixes.push_back("Copia" + std::to_string(copy) + "-");
            // The last argument is the pause in milliseconds: copy 0 waits 2, copy 15 waits 2 + 2
            // * 15 = 32.
            copies.push_back(
                StartHelper({"save", path, QString::fromStdString(prefixes.back()),
                             QString::number(kEach), go, QString::number(2 + 2 * copy)}));
            ASSERT_GT(copies.back(), 0);
        }
        Write(go, "");
        for (pid_t copy : copies) EXPECT_EQ(ExitCodeOf(copy), 0) << "round " << round;
        EXPECT_EQ(LostUsers(path, prefixes, kEach), std::vector<std::string>())
            << "round " << round;
        EXPECT_FALSE(QFile::exists(path + ".lock")) << "round " << round;
    }
}

TEST_F(ProgressStoreTest, LockOfACopyThatDiedIsTakenOver) {
    const QString path = PathOf("UsuariosTecleon.ini");
    const QString ready = PathOf("ready");
    const pid_t holder = StartLockHolder(path, ready);
    ASSERT_GT(holder, 0);
    kill(holder, SIGKILL);
    // Needed before the save: a killed child that nobody has waited for still occupies its process
    // id and could pass for a living owner.
    ExitCodeOf(holder);
    // SIGKILL gives the holder no chance to clean up; without this check the test could pass with
    // no lock to take over.
    ASSERT_TRUE(QFile::exists(path + ".lock"));

    // The lock is younger than any age limit: only its dead owner makes it stale.
    ProgressStore store(path);
    EXPECT_EQ(store.Save(ana), std::nullopt);
    EXPECT_EQ(store.Load("Ana"), ana);
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

// Earlier versions of the program lock with QLockFile: each honours the other's live lock.
TEST_F(ProgressStoreTest, LocksOfEarlierVersionsAreHonouredBothWays) {
    const QString path = PathOf("UsuariosTecleon.ini");
    const QString ready = PathOf("ready");
    const pid_t holder = StartLockHolder(path, ready);
    ASSERT_GT(holder, 0);

    FileLock ours(path + ".lock");
    // The holder took this lock through QLockFile and is alive, so the attempt has to give up when
    // its 100 ms are over.
    EXPECT_FALSE(ours.Take(std::chrono::milliseconds(100)));
    kill(holder, SIGKILL);
    ExitCodeOf(holder);
    ASSERT_TRUE(ours.Take(std::chrono::milliseconds(100)));

    QLockFile theirs(path + ".lock");
    EXPECT_FALSE(theirs.tryLock(0));
    qint64 pid = 0;
    QString host, application;
    // QLockFile can read the owner only if FileLock writes the file in the layout it expects, so
    // this checks the contents and not just the name.
    ASSERT_TRUE(theirs.getLockInfo(&pid, &host, &application));
    EXPECT_EQ(pid, getpid());
    EXPECT_EQ(host, QSysInfo::machineHostName());
}

TEST_F(ProgressStoreTest, SaveRemovesWholeCopiesThatKilledSavesLeft) {
    const QStringList leftovers = {"UsuariosTecleon.ini.QxWvZr", "UsuariosTecleon.ini.aBcDeF"};
    // Copies a person made, and files of other programs.
    const QStringList kept = {"UsuariosTecleon.ini.backup",  "UsuariosTecleon.ini.Backup",
                              "UsuariosTecleon.ini.BACKUP",  "UsuariosTecleon.ini.bak",
                              "UsuariosTecleon.ini.QxWvZr1", "Otros.ini.QxWvZr"};
    const QString path = PathOf("UsuariosTecleon.ini");
    Write(path, "[Luis]\r\nNLeccion=2\r\n");
    for (const QString& name : leftovers + kept) Write(PathOf(name), "[Luis]\r\nNLeccion=1\r\n");
    // A directory whose name fits the pattern has to stay; only files are removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir("UsuariosTecleon.ini.XyZwVu"));

    ProgressStore store(path);
    ASSERT_EQ(store.Save(ana), std::nullopt);
    QStringList expected = kept;
    expected << "UsuariosTecleon.ini";
    expected.sort();
    QStringList files = FilesInDir();
    files.sort();
    EXPECT_EQ(files.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_TRUE(QFileInfo(PathOf("UsuariosTecleon.ini.XyZwVu")).isDir());
    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Luis", "Ana"}));
}

TEST_F(ProgressStoreTest, FileLivesWithTheProgramWhenItsFolderIsWritable) {
    const QString program = PathOf("programa");
    const QString data = PathOf("datos/Tecleon");
    ASSERT_TRUE(QDir().mkpath(program));
    // The last argument tells whether the program's folder can keep the file. If so, the data
    // folder is not even created; if not, the call itself creates it.
    EXPECT_EQ(ProgramProgressStore(program, data, true).Path(), program + "/UsuariosTecleon.ini");
    EXPECT_FALSE(QFileInfo::exists(data));

    EXPECT_EQ(ProgramProgressStore(program, data, false).Path(), data + "/UsuariosTecleon.ini");
    EXPECT_TRUE(QFileInfo(data).isDir());
}

TEST_F(ProgressStoreTest, ReadOnlyProgramFolderIsCopiedToTheDataFolderOnTheFirstSave) {
    const QString program = PathOf("programa");
    const QString data = PathOf("datos/Tecleon");
    ASSERT_TRUE(QDir().mkpath(program));
    const std::string onTheStick =
        "; clase de la tarde\r\n[Luis]\r\nNLeccion=2\r\nNCurso=1\r\n[Eva]\r\nNLeccion=5\r\n";
    Write(program + "/UsuariosTecleon.ini", onTheStick);

    ProgressStore store = ProgramProgressStore(program, data, false);
    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Luis", "Eva"}));
    // Luis has only two keys in this file; the missing ones read as zero.
    EXPECT_EQ(store.Load("Luis"), (UserProgress{"Luis", 2, 0, 0, 0, 0, 0, 1}));
    ASSERT_EQ(store.Save(ana), std::nullopt);
    // The first save carries over the whole text, foreign comment line included, before adding the
    // new user. The file in the program's folder is left alone.
    EXPECT_EQ(Bytes(store.Path()),
              onTheStick +
                  "[Ana]\r\nNLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\nNSegundos=184\r\n"
                  "NLinea=4\r\nPosEnLinea=17\r\nNCurso=0\r\nTeclado=sistema\r\n");
    EXPECT_EQ(Bytes(program + "/UsuariosTecleon.ini"), onTheStick);

    // A later run reads and writes the copy, whatever the stick's file says.
    Write(program + "/UsuariosTecleon.ini", "[Otro]\r\n");
    ProgressStore later = ProgramProgressStore(program, data, false);
    EXPECT_EQ(later.UserNames(), (std::vector<std::string>{"Luis", "Eva", "Ana"}));
    UserProgress luis{"Luis", 3, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(later.Save(luis), std::nullopt);
    EXPECT_EQ(later.Load("Luis"), luis);
    EXPECT_EQ(Bytes(program + "/UsuariosTecleon.ini"), "[Otro]\r\n");
}

TEST_F(ProgressStoreTest, ProgressStaysInAFolderThatCanBeWrittenOutsideTheSystemsPrograms) {
    EXPECT_TRUE(FolderKeepsProgress(dir.path()));
    EXPECT_FALSE(FolderKeepsProgress(PathOf("no-such-folder")));
    Write(PathOf("a-file"), "");
    EXPECT_FALSE(FolderKeepsProgress(PathOf("a-file")));
    // Installed from the package: even an administrator's run keeps its users elsewhere.
    EXPECT_FALSE(FolderKeepsProgress(QStringLiteral("/usr/bin")));
    EXPECT_FALSE(FolderKeepsProgress(QStringLiteral("/usr/local/bin")));
    if (geteuid() == 0) return;  // root writes into any folder of a writable disk
    const QString locked = PathOf("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    // Without the owner's write right no file can be created inside, although the folder can still
    // be listed and entered.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(FolderKeepsProgress(locked));
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
