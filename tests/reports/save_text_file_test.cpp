/*
 * Checks SaveTextToFile against real files in a temporary folder that each test gets fresh. A test
 * saves over a path and then reads the raw bytes back; two tests also list the folder to show that
 * no other file stays beside the target. The failure test lowers a limit of the whole process, so
 * it restores the old values before it checks anything.
 */
#include "save_text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    // The marker tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SaveTextToFileTest : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(SaveTextToFileTest, WritesRawBytesAndReplacesAnOldFile) {
    const QString path = Path("examen.htm");
    ASSERT_TRUE(SaveTextToFile(std::string_view("uno\r\n\xF1", 6), path, true));
    ASSERT_TRUE(SaveTextToFile("dos", path, true));
    EXPECT_EQ(Bytes(path), QByteArray("dos"));
    // Hidden files are listed too, so a leftover whose name starts with a dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"examen.htm"});
}

TEST_F(SaveTextToFileTest, ReadOnlyTargetIsReplacedAndStaysReadOnly) {
    const QString path = Path("solo-lectura.htm");
    Write(path, "antiguo");
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    ASSERT_TRUE(SaveTextToFile("nuevo", path, true));
    EXPECT_EQ(Bytes(path), QByteArray("nuevo"));
    // Qt also reports what the current user may do, which depends on who runs the test, so those
    // flags are masked out.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              readOnly);
}

TEST_F(SaveTextToFileTest, FailedWriteLeavesTheOldFileWholeAndSaysWhy) {
    const QString path = Path("lleno.htm");
    Write(path, "antiguo");
    // A file size limit makes the write fail part way, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit drops, so it can be raised again without privileges.
    small.rlim_cur = 16;
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool ok = SaveTextToFile(std::string(4096, 'x'), path, true, &reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(Bytes(path), QByteArray("antiguo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lleno.htm"});

    EXPECT_FALSE(SaveTextToFile("x", Path("no-such-folder/a.htm"), true, &reason));
}

}  // namespace
