/*
 * Gives a test a throwaway PostgreSQL cluster by driving the server's own command line programs.
 * The constructor prepares the folder, finds the programs, runs initdb and starts the server, and
 * a failure there throws, so a finished object has a server to talk to. Psql does administrative
 * work and Connect opens Qt connections, both through the socket in the temporary folder. Start
 * and Stop may be called in between to restart on the same data. Programs that act on the cluster
 * pass through RunAsServer, which changes user when needed, and end in Run.
 */
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>
#include <string>

// A real PostgreSQL server of the test's own: a cluster made by initdb in a temporary folder,
// listening on a Unix socket in that folder only (no TCP), run by an unprivileged user when the
// test runs as root, and stopped when the object goes.
class PostgresServer {
  public:
    static constexpr const char* kAdmin = "tecleon_admin";
    static constexpr const char* kAdminPassword = "admin-secreto";

    PostgresServer() {
        if (!folder_.isValid()) throw std::runtime_error("no temporary folder for the server");
        bin_ = FindBinaries();
        // initdb and the server refuse to run as root, so root hands the folder to nobody, who
        // could not otherwise write in it.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) throw std::runtime_error("no user nobody to run the server as");
            if (chown(Folder().toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("cannot hand the server's folder to nobody");
            runAs_ = QStringLiteral("nobody");
        }
        QFile password(Folder() + QStringLiteral("/password"));
        password.open(QIODevice::WriteOnly);
        password.write(kAdminPassword);
        // Closed before initdb starts, so that the password has reached the file and is not still
        // in the buffer.
        password.close();
        // The file was made by root after the folder changed hands, so it needs an owner of its
        // own for initdb to read it.
        if (!runAs_.isEmpty()) Run(QStringLiteral("chown"), {runAs_, password.fileName()}, false);
        RunAsServer(
            bin_ + QStringLiteral("/initdb"),
            {QStringLiteral("-D"), DataDir(), QStringLiteral("-U"), QString::fromLatin1(kAdmin),
             QStringLiteral("--pwfile=") + password.fileName(),
             QStringLiteral("--auth-local=scram-sha-256"), QStringLiteral("--auth-host=reject"),
             QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8")});
        Start();
    }

    ~PostgresServer() {
        // Connections made by Connect are known by their name prefix, and are dropped while the
        // server still runs.
        for (const QString& name : QSqlDatabase::connectionNames())
            if (name.startsWith(QStringLiteral("pg-test-"))) QSqlDatabase::removeDatabase(name);
        // The data is about to be deleted, so there is no point in waiting for clients or a tidy
        // shutdown.
        if (running_) Stop(QStringLiteral("immediate"));
    }

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    void Start() {
        // With -w pg_ctl returns once the server accepts connections, so Psql can follow at once.
        // The -l log takes the server's output away from the pipes that Run reads. Going without
        // fsync is faster, and a cluster thrown away after the test need not survive a power cut.
        RunAsServer(
            bin_ + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), DataDir(), QStringLiteral("-w"), QStringLiteral("-s"),
             QStringLiteral("-l"), Folder() + QStringLiteral("/server.log"), QStringLiteral("-o"),
             QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' "
                            "-c max_connections=100 -c fsync=off")
                 .arg(Folder()),
             QStringLiteral("start")});
        // Reached only if pg_ctl succeeded; after a throw the flag stays false and the destructor
        // does not try to stop anything.
        running_ = true;
    }

    // "fast" lets connections end cleanly; "immediate" is a crash as far as clients can tell.
    void Stop(const QString& mode = QStringLiteral("fast")) {
        RunAsServer(bin_ + QStringLiteral("/pg_ctl"),
                    {QStringLiteral("-D"), DataDir(), QStringLiteral("-w"), QStringLiteral("-s"),
                     QStringLiteral("-m"), mode, QStringLiteral("stop")});
        running_ = false;
    }

    // The socket folder, which is what libpq takes as the host.
    QString Folder() const { return folder_.path(); }

    // Runs psql as the administrator against DATABASE with ARGS; throws on failure.
    QString Psql(const QString& database, const QStringList& args) {
        // -X ignores a personal psqlrc. ON_ERROR_STOP makes a script end at its first failing
        // statement with a non-zero exit code, which Run turns into an exception; without it psql
        // -f would carry on and report success.
        QStringList all = {QStringLiteral("-X"), QStringLiteral("-q"),
                           QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                           QStringLiteral("-h"), Folder(),
                           QStringLiteral("-U"), QString::fromLatin1(kAdmin),
                           QStringLiteral("-d"), database};
        all += args;
        return Run(bin_ + QStringLiteral("/psql"), all, true,
                   {QStringLiteral("PGPASSWORD=") + QString::fromLatin1(kAdminPassword)});
    }

    // A Qt SQL connection to DATABASE as LOGIN; the caller checks open().
    QSqlDatabase Connect(const QString& database, const QString& login, const QString& password) {
        // A fresh name each time, because addDatabase with a name in use replaces that connection.
        const QString name = QStringLiteral("pg-test-") + QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(Folder());
        db.setDatabaseName(database);
        db.setUserName(login);
        db.setPassword(password);
        db.open();
        return db;
    }

  private:
    QString DataDir() const { return Folder() + QStringLiteral("/data"); }

    static QString FindBinaries() {
        const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                         .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The list is sorted by name and walked backwards, so with folders 15 and 16 the 16 is
        // tried first. A folder without initdb, such as one with client programs only, is passed
        // over.
        for (auto v = versions.rbegin(); v != versions.rend(); ++v) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*v);
            if (QFile::exists(bin + QStringLiteral("/initdb"))) return bin;
        }
        throw std::runtime_error(
            "PostgreSQL's server is not installed (tools/install-deps installs it)");
    }

    QString RunAsServer(const QString& program, const QStringList& args) {
        if (runAs_.isEmpty()) return Run(program, args, true);
        // Builds, for example, "runuser -u nobody -- /usr/lib/postgresql/16/bin/initdb -D ...";
        // the "--" keeps runuser from taking the program's options as its own.
        QStringList all = {QStringLiteral("-u"), runAs_, QStringLiteral("--"), program};
        all += args;
        return Run(QStringLiteral("runuser"), all, true);
    }

    // Runs a program to its end and returns its standard output. With mustSucceed, a crash or a
    // non-zero exit code throws with what the program wrote to standard error.
    static QString Run(const QString& program, const QStringList& args, bool mustSucceed,
                       const QStringList& extraEnvironment = {}) {
        QProcess process;
        QStringList environment = QProcess::systemEnvironment();
        environment += QStringLiteral("LC_ALL=C.UTF-8");
        environment += extraEnvironment;
        process.setEnvironment(environment);
        // The user nobody may have no right to enter the folder the test was started in.
        process.setWorkingDirectory(QDir::tempPath());
        process.start(program, args);
        process.waitForFinished(120000);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        if (mustSucceed &&
            (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
            throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                      QString::fromUtf8(process.readAllStandardError()))
                                         .toStdString());
        return output;
    }

    // Removed with its contents when the members are destroyed, which is after the destructor's
    // body has stopped the server.
    QTemporaryDir folder_;
    QString bin_;
    QString runAs_;
    bool running_ = false;
};
