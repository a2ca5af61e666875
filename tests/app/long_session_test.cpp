// A long session through the real main window with both guides open: a hundred thousand keys,
// one in forty of them wrong, every key painted. Resident memory after the first thousand keys
// must stay flat: whatever a key allocates, it gives back.
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>

#include "catalogue.h"
#include "cp1252.h"
#include "cue_player.h"
#include "fonts.h"
#include "main_menu.h"
#include "modal_watcher.h"
#include "tform1.h"

namespace {

// The second field of statm is the number of resident pages. With pages of 4096 bytes, 5000 of
// them give 5000 * 4 = 20000 kB. The result is 0 if the file cannot be opened or parsed.
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Words of the course's own kind, in lines long enough to be cut into several chunks.
std::string LongLesson(std::size_t characters) {
    const char* words[] = {"asdf",  "ñlkj", "canción", "árbol",  "Pingüino", "fresa",  "¿qué?",
                           "jugar", "dedo", "teclado", "ÁGUILA", "mano",     "cuñado", "sí,"};
    std::string text;
    std::size_t line = 0;
    // A fixed generator picks the words, so every run types the same text; the unsigned product
    // wraps by definition. The low bits of such a generator repeat quickly, hence the shift. The
    // values 0 and 12345 both shift to 0, so the text begins "asdf asdf".
    for (unsigned n = 0; text.size() < characters; n = n * 1103515245u + 12345u) {
        const std::string word = cp1252::FromUtf8(words[(n >> 16) % std::size(words)]);
        text += word;
        // In cp1252 a character is one byte, so size counts characters, and the 1 is for the
        // separator. A line ends with the word that takes the count past 70.
        line += word.size() + 1;
        text += line > 70 ? "\r\n" : " ";
        if (line > 70) line = 0;
    }
    return text;
}

void SendKey(QWidget* form, unsigned char code) {
    const QString text(QChar(static_cast<char16_t>(cp1252::Decode(code))));
    // Qt numbers Latin-1 keys by their upper-case character: ñ (0xF1) is sent as Ñ (0xD1), which
    // is Qt::Key_Ntilde.
    const int key = code == ' ' ? int(Qt::Key_Space) : int(text.toUpper().at(0).unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(form, &press);
    QCoreApplication::sendEvent(form, &release);
}

}  // namespace

class LongSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void residentMemoryStaysFlatOverAHundredThousandKeys() {
        const Catalogue catalogue;
        QtCuePlayer cues;
        TForm1 form(catalogue, cues);
        ModalWatcher watcher;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Menu().mnuTeclado->isChecked() && form.Menu().mnuManos->isChecked());
        // Wrong keys do not advance, so 100,000 keys use up 97,500 characters, well within this
        // length.
        form.Engine().LoadOwnText(LongLesson(120000), "larga", "");

        constexpr int kKeys = 100000;
        long afterFirstThousand = 0, highest = 0;
        for (int i = 1; i <= kKeys; ++i) {
            const unsigned char next = form.Engine().NextCharacter();
            QVERIFY2(next != 0, "the lesson ran out before the keys did");
            SendKey(&form, i % 40 == 0 ? 'x' : next);  // no word holds an x
            // Serves the repaints that the key has queued.
            QCoreApplication::processEvents();
            if (i == 1000) afterFirstThousand = ResidentKb();
            if (i > 1000) highest = std::max(highest, ResidentKb());
        }
        QCOMPARE(form.Engine().State().NErrores, kKeys / 40);
        const long growthKb = highest - afterFirstThousand;
        qInfo("resident after 1,000 keys %ld kB, highest after %ld kB (+%ld kB)",
              afterFirstThousand, highest, growthKb);
        // Spread over the 99,000 keys after the baseline, the limit allows about 21 bytes a key.
        QVERIFY2(growthKb < 2048, qPrintable(QStringLiteral("grew by %1 kB").arg(growthKb)));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt derives its standard data paths from this name, so it is set before a form exists.
    QApplication::setApplicationName(QStringLiteral("Tecleon"));
    InstallDesignFonts();
    LongSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "long_session_test.moc"
