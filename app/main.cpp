#include "catalogue.h"
#include "cue_player.h"
#include "tform1.h"
#include "tfsplash.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));

    const Catalogue catalogue;
    QtCuePlayer cues;
    TForm1 form(catalogue, cues);
    TFSplash splash(cues);
    splash.exec();
    form.show();
    return app.exec();
}
