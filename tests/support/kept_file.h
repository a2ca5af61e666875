#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

// A file of the user's that a test overwrites (the program keeps its users beside itself): it is
// removed while the test runs and what was there comes back afterwards.
class KeptFile {
  public:
    explicit KeptFile(QString path) : path_(std::move(path)) {
        QFile file(path_);
        hadFile_ = file.open(QIODevice::ReadOnly);
        if (hadFile_) kept_ = file.readAll();
    }
    ~KeptFile() {
        QFile::remove(path_);
        if (!hadFile_) return;
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly)) file.write(kept_);
    }
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    const QString& Path() const { return path_; }

  private:
    QString path_;
    QByteArray kept_;
    bool hadFile_ = false;
};
