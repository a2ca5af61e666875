#include "cue_player.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QMetaObject>
#include <QTimer>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

quint32 Le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 Le16(const char* p) { return qFromLittleEndian<quint16>(p); }

// Asked of the server for every new stream: room for a whole cue, so that a cue is written in
// one piece and the server starts playing it at once.
constexpr qsizetype kStreamBytes = 2 * QtCuePlayer::SampleRate() * 400 / 1000;

}  // namespace

QByteArray DecodeCue(const QByteArray& wave, int targetRate) {
    const char* data = wave.constData();
    const qsizetype size = wave.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return {};
    int rate = 0;
    bool formatOk = false;
    QByteArray samples;
    qsizetype at = 12;
    while (at + 8 <= size) {
        const quint32 length = Le32(data + at + 4);
        const char* body = data + at + 8;
        if (length > static_cast<quint64>(size - (at + 8))) break;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16) {
            formatOk = Le16(body) == 1 && Le16(body + 2) == 1 && Le16(body + 14) == 16;
            rate = static_cast<int>(Le32(body + 4));
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            samples = QByteArray(body, length & ~1u);
        }
        at += 8 + length + (length & 1);  // chunks are padded to even lengths
    }
    if (!formatOk || samples.isEmpty()) return {};
    if (rate == targetRate) return samples;
    if (rate * 2 != targetRate) return {};

    // Twice the rate: every sample is followed by the midpoint to its successor.
    const qsizetype count = samples.size() / 2;
    QByteArray doubled(count * 4, Qt::Uninitialized);
    const char* in = samples.constData();
    char* out = doubled.data();
    for (qsizetype i = 0; i < count; ++i) {
        const qint16 here = qFromLittleEndian<qint16>(in + 2 * i);
        const qint16 next = i + 1 < count ? qFromLittleEndian<qint16>(in + 2 * i + 2) : here;
        qToLittleEndian<qint16>(here, out + 4 * i);
        qToLittleEndian<qint16>(static_cast<qint16>((here + next) / 2), out + 4 * i + 2);
    }
    return doubled;
}

// The output stream; every member function runs on the player's audio thread.
class CueOutput : public QObject {
  public:
    CueOutput(const QAudioDevice& device, const QAudioFormat& format)
        : device_(device), format_(format), feed_(new QTimer(this)), release_(new QTimer(this)) {
        feed_->setInterval(10);
        QObject::connect(feed_, &QTimer::timeout, this, [this] { Feed(); });
        // Hands the stream back to the server once the last cue is long over.
        release_->setSingleShot(true);
        release_->setInterval(1500);
        QObject::connect(release_, &QTimer::timeout, this, [this] { Stop(); });
    }

    void Play(const QByteArray& samples) {
        if (closing_) return;
        if (!sink_) sink_ = std::make_unique<QAudioSink>(device_, format_);
        // Stopping closes the stream, which drops whatever of the last cue the server holds.
        Stop();
        sink_->setBufferSize(kStreamBytes);
        stream_ = sink_->start();
        if (!stream_) return;
        // The server waits for a full buffer before it starts, so the cue is padded with
        // silence up to the room the stream has.
        pending_ = samples;
        const qsizetype room = sink_->bytesFree();
        if (room > pending_.size()) pending_.append(room - pending_.size(), '\0');
        Feed();
        release_->start();
    }

    void Stop() {
        feed_->stop();
        pending_.clear();
        stream_ = nullptr;
        if (sink_) sink_->stop();
    }

    void Close() {
        closing_ = true;
        release_->stop();
        Stop();
        sink_.reset();
    }

  private:
    void Feed() {
        if (!stream_ || pending_.isEmpty()) return;
        const qsizetype room = qMin(sink_->bytesFree(), pending_.size());
        const qint64 written = room > 0 ? stream_->write(pending_.constData(), room) : 0;
        if (written > 0) pending_.remove(0, written);
        if (pending_.isEmpty())
            feed_->stop();
        else if (!feed_->isActive())
            feed_->start();
    }

    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* stream_ = nullptr;  // owned by sink_, valid until it stops
    QByteArray pending_;
    QTimer* feed_;
    QTimer* release_;
    bool closing_ = false;
};

QtCuePlayer::QtCuePlayer() {
    acierto_ = DecodeCue(ReadResource(QStringLiteral(":/sounds/acierto.wav")), SampleRate());
    fallo_ = DecodeCue(ReadResource(QStringLiteral(":/sounds/fallo.wav")), SampleRate());
    format_.setSampleRate(SampleRate());
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
    // Asked once: without a sound server the question costs a failed connection attempt,
    // which no key press should pay.
    device_ = QMediaDevices::defaultAudioOutput();
    latest_ = std::make_shared<std::atomic<int>>(0);
    thread_.setObjectName(QStringLiteral("cues"));
}

QtCuePlayer::~QtCuePlayer() {
    if (!output_) return;
    CueOutput* output = output_;
    QMetaObject::invokeMethod(
        output, [output] { output->Close(); }, Qt::BlockingQueuedConnection);
    QObject::connect(&thread_, &QThread::finished, output, &QObject::deleteLater);
    thread_.quit();
    thread_.wait();
}

void QtCuePlayer::SetSoundOn(bool on) {
    soundOn_ = on;
    if (!on && output_) {
        ++*latest_;  // cues still on their way are dropped
        CueOutput* output = output_;
        QMetaObject::invokeMethod(
            output, [output] { output->Stop(); }, Qt::QueuedConnection);
    }
}

const QByteArray& QtCuePlayer::Samples(Cue cue) const {
    return cue == Cue::Acierto ? acierto_ : fallo_;
}

void QtCuePlayer::PlayCue(Cue cue) {
    if (!soundOn_ || device_.isNull()) return;
    if (!output_) {
        output_ = new CueOutput(device_, format_);
        output_->moveToThread(&thread_);
        thread_.start();
    }
    CueOutput* output = output_;
    const int number = ++*latest_;
    QMetaObject::invokeMethod(
        output,
        [output, latest = latest_, number, samples = Samples(cue)] {
            if (latest->load() == number) output->Play(samples);
        },
        Qt::QueuedConnection);
    ++cuesSent_;
}
