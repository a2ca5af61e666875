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

// Asked of the server for the one stream: a short queue, so that a new cue is heard soon after
// the one it cuts. Cues are longer than this, so each starts the server playing in one write.
constexpr qsizetype kStreamBytes = 2 * QtCuePlayer::SampleRate() * 60 / 1000;
constexpr int kFeedMs = 20;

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

// The output stream, opened with the first cue and kept for the program's life, so that a cue
// costs a write into it rather than a new stream at the sound server. Every member function runs
// on the player's audio thread.
class CueOutput : public QObject {
  public:
    CueOutput(const QAudioDevice& device, const QAudioFormat& format)
        : device_(device), format_(format), feed_(new QTimer(this)), rest_(new QTimer(this)) {
        feed_->setInterval(kFeedMs);
        feed_->setTimerType(Qt::PreciseTimer);
        QObject::connect(feed_, &QTimer::timeout, this, [this] { Feed(); });
        // A stream kept running with nothing to play would keep the sound device awake.
        rest_->setSingleShot(true);
        rest_->setInterval(1500);
        QObject::connect(rest_, &QTimer::timeout, this, [this] {
            if (sink_ && sink_->state() != QAudio::SuspendedState) sink_->suspend();
        });
    }

    void Play(const QByteArray& samples) {
        if (closing_ || !Open()) return;
        if (sink_->state() == QAudio::SuspendedState) sink_->resume();
        // What is still queued here is dropped for the new cue; the server holds at most a
        // short queue of the old one.
        pending_ = samples;
        sent_ = 0;
        Feed();
        rest_->start();
    }

    void Stop() {
        feed_->stop();
        pending_.clear();
        sent_ = 0;
    }

    void Close() {
        closing_ = true;
        rest_->stop();
        Stop();
        stream_ = nullptr;
        if (sink_) sink_->stop();
        sink_.reset();
    }

  private:
    bool Open() {
        if (stream_) return true;
        if (failed_) return false;
        sink_ = std::make_unique<QAudioSink>(device_, format_);
        sink_->setBufferSize(kStreamBytes);
        stream_ = sink_->start();
        // A server that refused the stream is not asked again on every key.
        if (!stream_) {
            failed_ = true;
            sink_.reset();
        }
        return stream_ != nullptr;
    }

    void Feed() {
        const qsizetype left = pending_.size() - sent_;
        if (!stream_ || left <= 0) {
            feed_->stop();
            return;
        }
        const qsizetype room = qMin(sink_->bytesFree(), left) & ~qsizetype(1);
        const qint64 written = room > 0 ? stream_->write(pending_.constData() + sent_, room) : 0;
        if (written > 0) sent_ += written;
        if (sent_ >= pending_.size()) {
            Stop();
        } else if (!feed_->isActive()) {
            feed_->start();
        }
    }

    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* stream_ = nullptr;  // owned by sink_
    QByteArray pending_;           // shares the cue's samples; nothing is copied per cue
    qsizetype sent_ = 0;
    QTimer* feed_;
    QTimer* rest_;
    bool failed_ = false;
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
