#include "progress_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <string>

#include "ini_file.h"

namespace {

class ProgressStoreTest : public ::testing::Test {
  protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }
    std::string Bytes(const QString& path) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
        return file.readAll().toStdString();
    }
    void Write(const QString& path, const std::string& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QStringList FilesInDir() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir dir;
    UserProgress ana{"Ana", 3, 212, 9, 184, 4, 17, 0};
};

TEST_F(ProgressStoreTest, FirstSaveCreatesTheFileInTheProgramsFormat) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    EXPECT_TRUE(store.UserNames().empty());
    EXPECT_EQ(store.Load("Ana"), (UserProgress{"Ana"}));

    EXPECT_EQ(store.Save(ana), std::nullopt);
    EXPECT_EQ(Bytes(store.Path()),
              "[Ana]\r\nNLeccion=3\r\nNAciertos=212\r\nNErrores=9\r\nNSegundos=184\r\nNLinea=4\r\n"
              "PosEnLinea=17\r\nNCurso=0\r\n");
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
    later.NAciertos = 0;
    ASSERT_EQ(store.Save(later), std::nullopt);

    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Ana", "Luis"}));
    EXPECT_EQ(store.Load("Ana").NLeccion, 4);
    EXPECT_EQ(store.Load("Ana").NAciertos, 0);
    EXPECT_EQ(store.Load("Luis"), luis);
}

TEST_F(ProgressStoreTest, OddNameNextToARealAnaRoundTrips) {
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    UserProgress odd{"x]\r\n[Ana", 7, 1, 1, 1, 1, 1, 2};
    ASSERT_EQ(store.Save(ana), std::nullopt);
    ASSERT_EQ(store.Save(odd), std::nullopt);
    ASSERT_EQ(store.Save(odd), std::nullopt);
    EXPECT_EQ(store.UserNames(), (std::vector<std::string>{"Ana", "x]\r\n[Ana"}));
    EXPECT_EQ(store.Load("Ana"), ana);
    EXPECT_EQ(store.Load(odd.Name), odd);
}

TEST_F(ProgressStoreTest, ListsEveryUserHoweverLongTheList) {
    IniFile ini;
    std::vector<std::string> names;
    for (int i = 0; i < 700; ++i) {
        names.push_back("Alumno número " + std::to_string(i));
        ini.SetValue(names.back(), "NLeccion", "1");
    }
    Write(PathOf("UsuariosTecleon.ini"), ini.Text());
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    EXPECT_EQ(store.UserNames(), names);  // well over 8192 bytes of names
}

TEST_F(ProgressStoreTest, WriteFailureNamesThePath) {
    ProgressStore store(PathOf("missing-folder/UsuariosTecleon.ini"));
    EXPECT_EQ(store.Save(ana), "Unable to write to " + store.Path());
}

TEST_F(ProgressStoreTest, NeverWritesOverAFileItCannotRead) {
    // A directory in the file's place exists and cannot be read as a file, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir("UsuariosTecleon.ini"));
    ProgressStore store(PathOf("UsuariosTecleon.ini"));
    std::optional<QString> error = store.Save(ana);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->endsWith(": " + store.Path())) << error->toStdString();
    EXPECT_FALSE(error->startsWith("Unable to write")) << error->toStdString();
    EXPECT_TRUE(QFileInfo(store.Path()).isDir());

    if (geteuid() == 0) return;
    const QString locked = PathOf("locked.ini");
    Write(locked, "[Luis]\r\nNLeccion=2\r\n");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    ProgressStore lockedStore(locked);
    EXPECT_TRUE(lockedStore.Save(ana).has_value());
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
    small.rlim_cur = old.size();
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<QString> error = store.Save(ana);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(error, "Unable to write to " + path);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(FilesInDir(), QStringList{"UsuariosTecleon.ini"});
}

TEST_F(ProgressStoreTest, FileLivesWithTheProgramWhenItsFolderIsWritable) {
    const QString program = PathOf("programa");
    const QString data = PathOf("datos/Tecleon");
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_EQ(ProgressFilePath(program, data), program + "/UsuariosTecleon.ini");
    EXPECT_FALSE(QFileInfo::exists(data));

    const QString notWritable = PathOf("no-such-folder");
    EXPECT_EQ(ProgressFilePath(notWritable, data), data + "/UsuariosTecleon.ini");
    EXPECT_TRUE(QFileInfo(data).isDir());
}

}  // namespace
