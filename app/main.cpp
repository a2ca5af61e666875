#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <csignal>

#include "catalogue.h"
#include "class_commands.h"
#include "cue_player.h"
#include "fonts.h"
#include "settings.h"
#include "smoke_test.h"
#include "tform1.h"
#include "tfsplash.h"
#include "translations.h"

int main(int argc, char* argv[]) {
    // Under a file-size limit a write then fails and is reported instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    // Wayland desktops find the menu entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(ApplicationId));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/logo.svg")));
    // The program speaks Spanish whatever the desktop's language, Qt's own dialogs too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qt"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    InstallDesignFonts();
    InstallSpanishTranslations();

    const Catalogue catalogue;
    QtCuePlayer cues;
    TForm1 form(catalogue, cues);
    // With no class server named this loads nothing; with one, lessons are sent from now on.
    form.Class().StartFromSettings();
    {
        // Gone once it has closed, with its window's backing store and its picture, rather than
        // kept for the whole session.
        TFSplash splash(cues);
        splash.exec();
    }
    if (SmokeTestRequested(QApplication::arguments())) StartSmokeTest(form);
    form.show();
    return app.exec();
}
