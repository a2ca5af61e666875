/*
 * Runs one GET to its end on the calling thread by spinning a local event loop over Qt's
 * asynchronous reply. The loop stops when the reply finishes, the body is full, a status other
 * than 2xx shows up, the deadline passes or the cancel flag is seen. The handlers gather bytes and
 * note failure; the code after the loop chooses between the text and ''.
 */
#include "http_get_text.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

class SystemProxyFactory : public QNetworkProxyFactory {
  public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};

constexpr int kCancelPollMs = 20;

bool IsSuccess(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // 204 / 100 is 2 and passes, 304 gives 3 and fails; without an HTTP answer the attribute is
    // invalid.
    return status.isValid() && status.toInt() / 100 == 2;
}

}  // namespace

std::string HttpGetText(const std::string& url, const std::atomic<bool>* cancelled,
                        const HttpLimits& limits) {
    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Tecleon"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // This timeout starts afresh as bytes move, so a slow trickle could outlast it; the deadline
    // timer below bounds the whole request.
    request.setTransferTimeout(static_cast<int>(limits.timeout.count()));

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Keeps what waits for us bounded, however long the body.
    reply->setReadBufferSize(limits.maxBodyBytes);
    QByteArray body;
    bool failed = false;
    QEventLoop loop;
    const auto fail = [&] {
        failed = true;
        loop.quit();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!IsSuccess(*reply)) return fail();
        // With 1000 of 1024 bytes held, at most 24 more are taken.
        body += reply->read(limits.maxBodyBytes - body.size());
        if (body.size() >= limits.maxBodyBytes) loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, fail);
    deadline.start(limits.timeout);
    QTimer cancelPoll;
    if (cancelled) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
            if (cancelled->load()) fail();
        });
        cancelPoll.start(kCancelPollMs);
    }
    loop.exec();

    if (reply->isFinished()) {
        if (reply->error() != QNetworkReply::NoError || !IsSuccess(*reply)) failed = true;
        // The reply can finish with bytes still unread; when the body is already full this reads
        // 0.
        body += reply->read(limits.maxBodyBytes - body.size());
    } else {
        reply->abort();  // failed, or the body reached its limit
    }
    if (failed) return {};
    const qsizetype zero = body.indexOf('\0');
    if (zero >= 0) body.truncate(zero);
    return body.toStdString();
}
