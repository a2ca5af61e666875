/*
 * Runs the update window against servers on the loopback address and checks what it shows, how
 * soon it lets go and what it leaves running. VersionServer lives on the test's own thread, so it
 * accepts and answers while a QTRY macro or a wait runs the event loop, whereas HostileServer has
 * a thread of its own. Most cases build the server first, hand its address to TFActualizar and
 * show the window, which starts the check. They then wait for the strip's panel to be hidden and
 * read the labels and buttons. A function ending in _data supplies the rows for the case of the
 * same name.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <ctime>
#include <future>
#include <memory>

#include "fonts.h"
#include "hostile_server.h"
#include "http_get_text.h"
#include "settings.h"
#include "tconectar.h"
#include "tfactualizar.h"
#include "url_recorder.h"
#include "version_check.h"

namespace {

// Silence accepts the connection and reads the request but sends nothing, so just a time limit or
// an abort can end the check; ClosedPort refuses the connection at once.
enum class Serving { Answer, Silence, EndlessBody, ClosedPort };

// An HTTP server on 127.0.0.1 that answers every request the same way.
class VersionServer : public QObject {
  public:
    VersionServer(Serving serving, QByteArray answer = {})
        : serving_(serving), answer_(std::move(answer)) {
        connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
        server_.listen(QHostAddress::LocalHost);
        // The port is read before the close below, because serverPort gives 0 once the server has
        // stopped listening. ClosedPort thus keeps an address where nobody answers.
        port_ = server_.serverPort();
        if (serving_ == Serving::ClosedPort) server_.close();
    }

    // Where the window looks for the version file.
    std::string Address() const {
        return VersionFileAddress("http://127.0.0.1:" + std::to_string(port_) + "/");
    }

    // What the clients have sent so far, added up over the server's life and never cleared.
    QByteArray request;
    bool connected = false;
    // Set whichever side closes. In Answer mode the server itself disconnects, so the flag tells
    // of a client that gave up just for Silence and EndlessBody.
    bool clientHungUp = false;
    qint64 bodyBytesSent = 0;

  private:
    void Accept() {
        QTcpSocket* socket = server_.nextPendingConnection();
        connected = true;
        connect(socket, &QTcpSocket::disconnected, this, [this] { clientHungUp = true; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            request += socket->readAll();
            // A request may arrive in several pieces, so nothing is served until the blank line
            // that ends its headers is in.
            if (request.contains("\r\n\r\n")) Serve(socket);
        });
    }

    void Serve(QTcpSocket* socket) {
        if (serving_ == Serving::Answer) {
            socket->write(answer_);
            // disconnectFromHost lets the bytes already written go out before it closes, so the
            // answer is not cut short.
            socket->disconnectFromHost();
        } else if (serving_ == Serving::EndlessBody) {
            // There is no Content-Length: with "Connection: close" the body lasts until the
            // connection ends, which this server never does by itself.
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            // The timer is a child of the socket, so the feeding stops when the socket is deleted.
            auto* feed = new QTimer(socket);
            connect(feed, &QTimer::timeout, socket, [this, socket] {
                if (socket->state() != QAbstractSocket::ConnectedState) return;
                // A client that stops reading would otherwise make the socket's buffer grow at
                // each tick. Feeding pauses above 256 KiB, so with 64 KiB a tick at most 320 KiB
                // wait.
                if (socket->bytesToWrite() > 256 * 1024) return;
                bodyBytesSent += socket->write(QByteArray(64 * 1024, 'x'));
            });
            feed->start(1);
        }
    }

    Serving serving_;
    QByteArray answer_;
    QTcpServer server_;
    quint16 port_ = 0;
};

// Content-Length counts bytes, a zero byte among them: the body "6.10\0garbage" of 12 bytes is
// announced as 12.
QByteArray HttpAnswer(const QByteArray& status, const QByteArray& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The label must exist under that object name: findChild gives null for an unknown one, and the
// result is used at once.
QString Text(QWidget& window, const char* label) {
    return window.findChild<QLabel*>(QLatin1String(label))->text();
}

QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(QLatin1String(name));
}

// The panel counts as visible just while its window is, so this is also false once the window has
// been closed.
bool Checking(TFActualizar& window) {
    return window.findChild<QWidget*>(QStringLiteral("PanelBarrita"))->isVisible();
}

// The upper label reads kNoUpdates both when the program is up to date and when the check failed;
// the central label tells the two ends apart.
const QString kNoUpdates = QStringLiteral("No se encontraron nuevas actualizaciones");
const QString kNoConnection =
    QStringLiteral("No se ha podido conectar con el servidor de actualizaciones.");
const QString kUpToDate = QStringLiteral("No hay nuevas actualizaciones disponibles");
const QString kNewer = QStringLiteral("Hay disponible una NUEVA VERSIÓN");

QString NewerMessage(const QString& version) {
    return QStringLiteral("Tiene disponible la versión ") + version +
           QStringLiteral(
               " para descargar desde la Web del programa.\n\nPulse el botón \"Descargar\" para "
               "visitar la página de Tecleon desde donde podrá realizar la descarga.");
}

// Seconds of processor time the whole process has used.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sets an environment variable while it lives.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) {
        // An empty value leaves the environment as it is. The destructor removes the variable in
        // both cases and does not put an earlier value back.
        if (!value.isEmpty()) qputenv(name_, value);
    }
    ~ScopedVariable() { qunsetenv(name_); }
    // A copy would unset the variable when it died, while the first object still counted on it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Just the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
};

}  // namespace

// QtTest stores the column in its table by metatype. The macro specialises a global template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Serving)

class UpdateWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void endStates_data();
    void endStates();
    void silentServerEndsAtTheTimeLimit();
    void closingWhileCheckingAbortsAndReopeningStartsAfresh_data();
    void closingWhileCheckingAbortsAndReopeningStartsAfresh();
    void destroyingTheWindowWaitsBrieflyForARunningCheck();
    void stripSlidesBetweenTheEndsOfItsTrack();
    void endlessBodyIsReadOnlyToItsLimit();
    void endlessAnswerEndsWithinTheTimeLimit_data();
    void endlessAnswerEndsWithinTheTimeLimit();
};

// QtTest calls this once before the first case, so the fonts are installed before a window is
// built.
void UpdateWindowTest::initTestCase() { InstallDesignFonts(); }

void UpdateWindowTest::endStates_data() {
    QTest::addColumn<Serving>("serving");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("superior");
    QTest::addColumn<QString>("central");
    QTest::addColumn<QString>("button");

    const QString finalizar = QStringLiteral("Finalizar");
    QTest::newRow("newer version offers the download")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.4") << kNewer
        << NewerMessage(QStringLiteral("6.6.4")) << QStringLiteral("Descargar");
    // The length 12 is given because a QByteArray made from a plain literal would stop at the zero
    // byte.
    QTest::newRow("a zero byte ends the version text")
        << Serving::Answer << HttpAnswer("200 OK", QByteArray("6.10\0garbage", 12)) << kNewer
        << NewerMessage(QStringLiteral("6.10")) << QStringLiteral("Descargar");
    QTest::newRow("version with a line break offers the download")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.4\r\n") << kNewer
        << NewerMessage(QStringLiteral("6.6.4")) << QStringLiteral("Descargar");
    QTest::newRow("a body with markup is no connection")
        << Serving::Answer << HttpAnswer("200 OK", "7.<b>x</b>") << kNoUpdates << kNoConnection
        << finalizar;
    QTest::newRow("captive portal page with status 200 is no connection")
        << Serving::Answer
        << HttpAnswer("200 OK", "<html><body><form>Acepte las condiciones</form></body></html>")
        << kNoUpdates << kNoConnection << finalizar;
    // 5 characters and 1019 spaces make 1024 bytes, just the limit, so the body is whole and its
    // padding is dropped. The next row has 1105 bytes: it is cut and no longer believed, although
    // its first bytes are the same.
    QTest::newRow("version padded to the limit offers the download")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.4" + QByteArray(1019, ' ')) << kNewer
        << NewerMessage(QStringLiteral("6.6.4")) << QStringLiteral("Descargar");
    QTest::newRow("version padded past the limit is no connection")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.4" + QByteArray(1100, ' ')) << kNoUpdates
        << kNoConnection << finalizar;
    QTest::newRow("same version is up to date")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.3.1") << kNoUpdates << kUpToDate
        << finalizar;
    QTest::newRow("same version with a line break is up to date")
        << Serving::Answer << HttpAnswer("200 OK", "6.6.3.1\n") << kNoUpdates << kUpToDate
        << finalizar;
    QTest::newRow("error page with status 404 is no connection")
        << Serving::Answer << HttpAnswer("404 Not Found", "<html><body>Not Found</body></html>")
        << kNoUpdates << kNoConnection << finalizar;
    // "7" would count as newer with status 200, so this row shows that the status is looked at
    // before the body.
    QTest::newRow("server error whose body reads as newer is no connection")
        << Serving::Answer << HttpAnswer("500 Internal Server Error", "7") << kNoUpdates
        << kNoConnection << finalizar;
    QTest::newRow("empty body is no connection")
        << Serving::Answer << HttpAnswer("200 OK", "") << kNoUpdates << kNoConnection << finalizar;
    QTest::newRow("closed port is no connection")
        << Serving::ClosedPort << QByteArray() << kNoUpdates << kNoConnection << finalizar;
    QTest::newRow("endless body is no connection after its first kilobyte")
        << Serving::EndlessBody << QByteArray() << kNoUpdates << kNoConnection << finalizar;
}

void UpdateWindowTest::endStates() {
    QFETCH(Serving, serving);
    QFETCH(QByteArray, answer);
    QFETCH(QString, superior);
    QFETCH(QString, central);
    QFETCH(QString, button);
    // Stands in for the desktop's browser before the window exists, so that no real page is
    // opened.
    UrlRecorder browser;
    VersionServer server(serving, answer);
    TFActualizar window(server.Address(), HttpLimits{});
    // An answering server needs this thread's event loop, which does not run again until the QTRY
    // below. The checks in between therefore see the window still searching.
    window.show();
    QCOMPARE(Text(window, "LabelSuperior"), QStringLiteral("Buscando actualizaciones de SoftWare"));
    QCOMPARE(Text(window, "LabelCentral"),
             QStringLiteral("Tecleon está buscando ahora actualizaciones..."));
    QVERIFY(Checking(window));
    QVERIFY(Button(window, "BtnCancelar")->isEnabled());
    QVERIFY(!Button(window, "BtnFinalizar")->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(!Checking(window), 5000);
    QCOMPARE(Text(window, "LabelSuperior"), superior);
    QCOMPARE(Text(window, "LabelCentral"), central);
    QCOMPARE(Button(window, "BtnFinalizar")->text(), button);
    QVERIFY(Button(window, "BtnFinalizar")->isEnabled());
    QVERIFY(!Button(window, "BtnCancelar")->isEnabled());
    QVERIFY(!window.Timer1()->isActive());
    // By the time the end state is shown the worker must already be gone, not merely finished.
    QCOMPARE(window.Worker(), nullptr);
    // With a closed port no request can have arrived, so there is none to look at.
    if (serving != Serving::ClosedPort)
        QVERIFY2(server.request.startsWith("GET /nversion/Tecleon.txt HTTP/1.1\r\n"),
                 server.request.constData());
    // The hang-up reaches the server as an event, perhaps after the window has shown its end
    // state, so it is waited for.
    if (serving == Serving::EndlessBody) QTRY_VERIFY(server.clientHungUp);

    // Return closes the window at either end, but opens the home page just when the button reads
    // "Descargar". Comparing the whole list also catches a page opened twice or without being
    // asked for.
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(!window.isVisible());
    const QStringList expected = button == QStringLiteral("Descargar")
                                     ? QStringList{QString::fromUtf8(HomePageAddress)}
                                     : QStringList{};
    QCOMPARE(browser.opened, expected);
}

// The limit is lowered to 300 ms. The clock starts before the window is shown, so at least 300 ms
// must pass; a shorter time would mean the check gave up early. The connected flag rules out a
// refused connection as the cause of the message.
void UpdateWindowTest::silentServerEndsAtTheTimeLimit() {
    VersionServer server(Serving::Silence);
    TFActualizar window(server.Address(), HttpLimits{std::chrono::milliseconds(300), 1024});
    QElapsedTimer clock;
    clock.start();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!Checking(window), 5000);
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(server.connected);
    QCOMPARE(Text(window, "LabelCentral"), kNoConnection);
}

void UpdateWindowTest::closingWhileCheckingAbortsAndReopeningStartsAfresh_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar") << QStringLiteral("Cancelar");
    QTest::newRow("Esc") << QStringLiteral("Esc");
    QTest::newRow("close box") << QStringLiteral("close");
}

void UpdateWindowTest::closingWhileCheckingAbortsAndReopeningStartsAfresh() {
    QFETCH(QString, how);
    UrlRecorder browser;
    VersionServer server(Serving::Silence);
    TFActualizar window(server.Address(), HttpLimits{});  // the server outlasts the test
    window.show();
    // Closing has to meet a request already under way, so the case waits until the server has seen
    // the connection.
    QTRY_VERIFY(server.connected);
    // QPointer turns null when the worker object is deleted, so it can be watched without keeping
    // it alive.
    QPointer<TConectar> first = window.Worker();
    QVERIFY(first);

    QElapsedTimer clock;
    clock.start();
    if (how == QStringLiteral("Cancelar"))
        Button(window, "BtnCancelar")->click();
    else if (how == QStringLiteral("Esc"))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.close();
    QVERIFY(!window.isVisible());
    // Closing may not wait for the worker: the window goes at once and the abort finishes behind
    // it.
    QVERIFY(clock.elapsed() < 100);
    QVERIFY(!window.Timer1()->isActive());
    // The request is aborted, so the worker ends and goes long before the server's silence would.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
    QVERIFY(server.clientHungUp);

    // The same window is shown again. It must have a new worker, and its texts, buttons and timer
    // must be back at the start instead of keeping what the cancelled check left.
    window.show();
    QVERIFY(window.Worker());
    QCOMPARE(Text(window, "LabelSuperior"), QStringLiteral("Buscando actualizaciones de SoftWare"));
    QVERIFY(Checking(window));
    QVERIFY(Button(window, "BtnCancelar")->isEnabled());
    QVERIFY(!Button(window, "BtnFinalizar")->isEnabled());
    QCOMPARE(Button(window, "BtnFinalizar")->text(), QStringLiteral("Finalizar"));
    QVERIFY(window.Timer1()->isActive());
    Button(window, "BtnCancelar")->click();
    QVERIFY(browser.opened.isEmpty());
}

void UpdateWindowTest::destroyingTheWindowWaitsBrieflyForARunningCheck() {
    VersionServer server(Serving::Silence);
    auto window = std::make_unique<TFActualizar>(server.Address(), HttpLimits{});
    window->show();
    QTRY_VERIFY(server.connected);
    QPointer<TConectar> worker = window->Worker();
    QElapsedTimer clock;
    clock.start();
    // The destructor runs on this thread and may hold it a little over a second at most. No events
    // are processed before the next checks, so the worker has to be deleted by the time the
    // destructor returns.
    window.reset();
    QVERIFY(clock.elapsed() < 1100);
    QVERIFY(worker.isNull());
}

void UpdateWindowTest::stripSlidesBetweenTheEndsOfItsTrack() {
    VersionServer server(Serving::Silence);
    TFActualizar window(server.Address(), HttpLimits{});
    window.show();
    // With the timer stopped the strip moves just when the loop calls Timer1Timer, so the
    // positions do not depend on time.
    window.Timer1()->stop();
    QWidget* strip = window.ImgBarrita();
    QCOMPARE(strip->x(), 0);
    // previousStep starts at 2, the first step to the right, so setting off is not counted as a
    // turn.
    int lowest = 0, highest = 0, turns = 0, previousStep = 2;
    int x = strip->x();
    for (int tick = 0; tick < 400; ++tick) {
        window.Timer1Timer();
        const int step = strip->x() - x;
        QCOMPARE(qAbs(step), 2);
        if (step != previousStep) ++turns;
        previousStep = step;
        x = strip->x();
        lowest = qMin(lowest, x);
        highest = qMax(highest, x);
    }
    // 353 pixels of track, 70 of strip: it turns where its right edge reaches the track's end.
    QCOMPARE(highest, 284);
    QCOMPARE(lowest, 0);
    QCOMPARE(turns, 2);
    Button(window, "BtnCancelar")->click();
}

void UpdateWindowTest::endlessBodyIsReadOnlyToItsLimit() {
    VersionServer server(Serving::EndlessBody);
    // HttpGetText blocks its caller, while the server needs this thread's event loop to answer.
    // The request therefore runs on another thread, and the QTRY keeps the server going while it
    // polls the future.
    std::future<HttpText> answer = std::async(
        std::launch::async, [address = server.Address()] { return HttpGetText(address); });
    QTRY_VERIFY_WITH_TIMEOUT(answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready,
                             5000);
    const HttpText text = answer.get();
    QCOMPARE(text.body, std::string(1024, 'x'));
    QVERIFY(text.cut);
    QTRY_VERIFY(server.clientHungUp);
    // What the server managed to send before the hang-up stays far below what it offered.
    QVERIFY(server.bodyBytesSent < 64 * 1024 * 1024);
}

// Each row never finishes one piece of the answer: a header line, the header list, a chunk's size
// or its extension, or a proxy's reply. Limiting the body alone would stop none of them.
void UpdateWindowTest::endlessAnswerEndsWithinTheTimeLimit_data() {
    QTest::addColumn<QByteArray>("beginning");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("throughProxy");

    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray letters(64 * 1024, 'a');
    QTest::newRow("endless header line") << ok + "X-Filler: " << letters << 0 << false;
    QTest::newRow("endless header list")
        << ok << QByteArray("X-Filler: a\r\n").repeated(4096) << 0 << false;
    QTest::newRow("endless chunk-size digits")
        << chunked << QByteArray(64 * 1024, '1') << 0 << false;
    QTest::newRow("endless chunk-size extension") << chunked + "5;x=" << letters << 0 << false;
    QTest::newRow("proxy answers the tunnel request with an endless header line")
        << QByteArray("HTTP/1.1 200 Connection established\r\nX-Filler: ") << letters << 0 << true;
    // A byte each 1000 ms keeps the connection from ever falling idle for long, so just a limit on
    // the whole time ends this row.
    QTest::newRow("a byte a second") << ok + "X-Filler: " << QByteArray("a") << 1000 << false;
}

// However the server draws its answer out, the check ends within its 10 seconds having read a
// bounded amount, and nothing of it goes on once the window says it could not connect.
void UpdateWindowTest::endlessAnswerEndsWithinTheTimeLimit() {
    QFETCH(QByteArray, beginning);
    QFETCH(QByteArray, filler);
    QFETCH(int, pauseMs);
    QFETCH(bool, throughProxy);
    HostileServer server(beginning.toStdString(), filler.toStdString(),
                         std::chrono::milliseconds(pauseMs));
    // The proxy is asked for a tunnel to a port where nobody listens; were it ignored, the check
    // would fail at once without asking it.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The server listens for a moment to be given a port, then closes, which leaves the port
    // without a listener.
    const std::string unreachable = "https://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    ScopedVariable proxy("https_proxy",
                         throughProxy ? QByteArray::fromStdString(server.Address()) : QByteArray());
    TFActualizar window(VersionFileAddress(throughProxy ? unreachable : server.Address()),
                        HttpLimits{});
    QElapsedTimer clock;
    clock.start();
    window.show();
    // The wait is longer than the 11 s allowed below, so a check that ends late fails with its
    // measured time instead of a bare timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!Checking(window), 20000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 11000, qPrintable(QString::number(elapsed) + " ms"));
    QCOMPARE(Text(window, "LabelCentral"), kNoConnection);
    // rfind with position 0 asks whether the request starts with the text. CONNECT proves that the
    // proxy was used.
    QVERIFY(server.Request().rfind(throughProxy ? "CONNECT 127.0.0.1:" : "GET /nversion/", 0) == 0);
    QCOMPARE(window.Worker(), nullptr);

    // The slowest row pauses 1000 ms between sends, so 1500 ms covers a whole pause before the
    // server notices the hang-up.
    QTRY_VERIFY_WITH_TIMEOUT(server.HungUp(), 1500);
    // Measured after the hang-up, when the server's thread has stopped sending. A thread still
    // busy would use up to 0.5 s in the 500 ms wait; 0.1 s leaves room for the event loop.
    const double before = ProcessorSeconds();
    QTest::qWait(500);
    const double busy = ProcessorSeconds() - before;
    QVERIFY2(busy < 0.1, qPrintable(QString::number(busy) + " s of processor time"));
    // What the server got into the connection, the system's buffers included, before the hang-up.
    QVERIFY2(server.BytesSent() < 16 * 1024 * 1024,
             qPrintable(QString::number(server.BytesSent())));
}

// Makes the main with a QApplication, which the widgets need. The moc file is included because the
// class with Q_OBJECT is defined in this source file.
QTEST_MAIN(UpdateWindowTest)
#include "update_ui_test.moc"
