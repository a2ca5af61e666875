#pragma once

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVariant>
#include <memory>

#include "postgres_server.h"

// A school's database as the read-me sets it up, on a server of the test's own: the schema
// applied twice (as each new version is), learners ana and luis, the teacher profe and a login
// of neither group; for each a libpq service "clase_LOGIN" and a password in a ~/.pgpass of the
// test's, which PGSERVICEFILE and PGPASSFILE point at.
class ClassDatabase {
  public:
    static inline const QString kDatabase = QStringLiteral("clase");

    ClassDatabase() {
        server.Psql(QStringLiteral("postgres"),
                    {QStringLiteral("-c"), QStringLiteral("CREATE DATABASE clase")});
        for (int i = 0; i < 2; ++i)
            server.Psql(kDatabase, {QStringLiteral("-f"), QStringLiteral(AULA_SQL)});
        QString roles;
        for (const char* learner : {"ana", "luis"})
            roles +=
                QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1-clave' IN ROLE tecleon_alumno;")
                    .arg(QString::fromLatin1(learner));
        roles += QStringLiteral(
            "CREATE ROLE profe LOGIN PASSWORD 'profe-clave' IN ROLE tecleon_profesor;"
            "CREATE ROLE intruso LOGIN PASSWORD 'intruso-clave';");
        server.Psql(kDatabase, {QStringLiteral("-c"), roles});
        for (const char* login : {"ana", "luis", "profe", "intruso"})
            AddService(QString::fromLatin1(login));
    }

    // A learner of the class, with its service and password.
    void AddLearner(const QString& login) {
        server.Psql(
            kDatabase,
            {QStringLiteral("-c"),
             QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1-clave' IN ROLE tecleon_alumno")
                 .arg(login)});
        AddService(login);
    }

    // Rewrites the password file so that LOGIN's password is wrong.
    void ForgetPassword(const QString& login) {
        passwords_.replace(QStringLiteral(":%1:%1-clave\n").arg(login),
                           QStringLiteral(":%1:equivocada\n").arg(login));
        WriteFiles();
    }

    QSqlDatabase As(const QString& login) {
        return server.Connect(kDatabase, login, login + QStringLiteral("-clave"));
    }

    // The first column of SQL's first row as the teacher reads it, VALUES bound in turn; -1 when
    // it cannot be read. The connection is closed again, so tests may poll with it.
    int TeacherCount(const QString& sql, const QVariantList& values = {}) {
        int count = -1;
        QString name;
        {
            QSqlDatabase db = As(QStringLiteral("profe"));
            name = db.connectionName();
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& value : values) query.addBindValue(value);
            if (query.exec() && query.next()) count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(name);
        return count;
    }

    PostgresServer server;

  private:
    void AddService(const QString& login) {
        services_ += QStringLiteral("[clase_%1]\nhost=%2\ndbname=clase\nuser=%1\n\n")
                         .arg(login, server.Folder());
        passwords_ += QStringLiteral("%1:5432:clase:%2:%2-clave\n").arg(server.Folder(), login);
        WriteFiles();
    }

    void WriteFiles() {
        const QString services = files_.filePath(QStringLiteral("pg_service.conf"));
        const QString passwords = files_.filePath(QStringLiteral("pgpass"));
        QFile s(services), p(passwords);
        s.open(QIODevice::WriteOnly | QIODevice::Truncate);
        s.write(services_.toUtf8());
        p.open(QIODevice::WriteOnly | QIODevice::Truncate);
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        p.write(passwords_.toUtf8());
        qputenv("PGSERVICEFILE", services.toLocal8Bit());
        qputenv("PGPASSFILE", passwords.toLocal8Bit());
    }

    QTemporaryDir files_;
    QString services_;
    QString passwords_;
};
