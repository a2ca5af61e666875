#include <QApplication>
#include <csignal>

#include "catalogue.h"
#include "cue_player.h"
#include "fonts.h"
#include "smoke_test.h"
#include "tform1.h"
#include "tfsplash.h"

int main(int argc, char* argv[]) {
    // Under a file-size limit a write then fails and is reported instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();

    const Catalogue catalogue;
    QtCuePlayer cues;
    TForm1 form(catalogue, cues);
    TFSplash splash(cues);
    splash.exec();
    if (SmokeTestRequested(QApplication::arguments())) StartSmokeTest(form);
    form.show();
    return app.exec();
}
