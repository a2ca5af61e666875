// A save killed at any moment: a child process saves two sets of values in turn until it is
// killed; every time, the file holds whole the one or the other, and every other line of it
// keeps its bytes. TECLEON_KILL_ROUNDS sets how many kills (1,000 unless told).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "progress_store.h"

namespace {

std::string Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

void Write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

const UserProgress oldValues{"Ana", 3, 212, 9, 184, 4, 17, 0};
const UserProgress newValues{"Ana", 12, 4000, 321, 9999, 28, 1, 3};

int Rounds() {
    const char* told = std::getenv("TECLEON_KILL_ROUNDS");
    return told ? std::atoi(told) : 1000;
}

TEST(SaveKilled, FileAlwaysHoldsTheOldOrTheNewValuesAndEveryOtherLineWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UsuariosTecleon.ini"));
    const std::string start =
        "; Progreso de la clase\r\n[Luis]\r\nNLeccion=7\r\nNCurso=2\r\n\r\n[Ana]\r\nNLeccion=1\r\n"
        "Nota=de otro programa\r\nNAciertos=10\r\n[Otro]\nclave = valor sin CR\n; fin sin salto";

    // The two files a whole save can leave.
    Write(path, start);
    ProgressStore store(path);
    ASSERT_FALSE(store.Save(oldValues));
    const std::string oldText = Bytes(path);
    ASSERT_FALSE(store.Save(newValues));
    const std::string newText = Bytes(path);
    ASSERT_FALSE(store.Save(oldValues));
    ASSERT_EQ(Bytes(path), oldText);
    ASSERT_NE(oldText.find("Nota=de otro programa\r\n"), std::string::npos);

    std::mt19937 chance(20240601);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int sawOld = 0, sawNew = 0;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A fresh process, as after a real crash: a forked copy would draw the same
            // temporary file names as the copies killed before it.
            close(ready[0]);
            setenv("TECLEON_SAVE_LOOP", path.toLocal8Bit().constData(), 1);
            setenv("TECLEON_SAVE_READY_FD", std::to_string(ready[1]).c_str(), 1);
            execl("/proc/self/exe", "users_tests", "--gtest_filter=SaveLoop.SavesUntilKilled",
                  static_cast<char*>(nullptr));
            _exit(4);
        }
        close(ready[1]);
        char byte;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(chance)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the saving child failed, status " << status;

        const std::string text = Bytes(path);
        ASSERT_TRUE(text == oldText || text == newText) << "round " << round << ":\n" << text;
        const UserProgress read = store.Load("Ana");
        ASSERT_TRUE(read == oldValues || read == newValues) << "round " << round;
        (text == oldText ? sawOld : sawNew)++;
    }
    // Kills landed on both sides of the renames, or the test proved nothing.
    if (rounds >= 100) {
        EXPECT_GT(sawOld, 0);
        EXPECT_GT(sawNew, 0);
    }
}

// The saving child of the test above; without it the test is skipped.
TEST(SaveLoop, SavesUntilKilled) {
    const char* path = std::getenv("TECLEON_SAVE_LOOP");
    const char* readyFd = std::getenv("TECLEON_SAVE_READY_FD");
    if (!path || !readyFd) GTEST_SKIP() << "only run by SaveKilled";
    ProgressStore saver(QString::fromLocal8Bit(path));
    bool told = false;
    for (;;)
        for (const UserProgress* values : {&newValues, &oldValues}) {
            if (auto error = saver.Save(*values)) {
                fprintf(stderr, "%s\n", qPrintable(*error));
                _exit(3);
            }
            if (!told) told = write(std::atoi(readyFd), "s", 1) == 1;
        }
}

}  // namespace
