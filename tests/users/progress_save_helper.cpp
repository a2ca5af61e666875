// Another copy of the program, as far as the progress file is concerned.
//   progress_save_helper save FILE PREFIX COUNT GO [PAUSE_MS]: waits until GO exists, then saves
//       the users PREFIX0 .. PREFIX<COUNT-1> one by one; exits 1 when a save failed. PAUSE_MS
//       stretches the moment between judging a dead copy's lock and taking it over.
//   progress_save_helper hold FILE READY: takes the file's lock, creates READY and waits to be
//       killed.
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QString>
#include <csignal>
#include <cstdio>
#include <string>

#include "progress_store.h"

namespace {

void WaitFor(const QString& path) {
    while (!QFile::exists(path)) usleep(200);
}

int Save(const QString& file, const std::string& prefix, int count, const QString& go,
         int pauseMs) {
    ProgressStore store(file);
    if (pauseMs > 0) store.SetBeforeLockTakeOver([pauseMs] { usleep(pauseMs * 1000); });
    WaitFor(go);
    for (int i = 0; i < count; ++i) {
        UserProgress progress{prefix + std::to_string(i), 1, i, 0, 0, 1, 1, 0};
        if (std::optional<QString> error = store.Save(progress)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 1;
        }
    }
    return 0;
}

int Hold(const QString& file, const QString& ready) {
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(0)) return 1;
    QFile(ready).open(QIODevice::WriteOnly);
    for (;;) pause();
}

}  // namespace

int main(int argc, char* argv[]) {
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && (argc == 6 || argc == 7))
        return Save(QString::fromLocal8Bit(argv[2]), argv[3], std::stoi(argv[4]),
                    QString::fromLocal8Bit(argv[5]), argc == 7 ? std::stoi(argv[6]) : 0);
    if (mode == "hold" && argc == 4)
        return Hold(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: %s save FILE PREFIX COUNT GO [PAUSE_MS] | hold FILE READY\n",
                 argv[0]);
    return 2;
}
