#include "cue_player.h"

#include <pulse/pulseaudio.h>

#include <QFile>
#include <QtEndian>
#include <cstring>

#include "settings.h"

namespace {

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

quint32 Le32(const char* p) { return qFromLittleEndian<quint32>(p); }
quint16 Le16(const char* p) { return qFromLittleEndian<quint16>(p); }

// Asked of the server for the one stream: a short queue, so that a new cue is heard soon after
// the one it cuts.
constexpr std::uint32_t kStreamBytes = 2 * QtCuePlayer::SampleRate() * 60 / 1000;
// A stream left running with nothing to play would keep the sound device awake.
constexpr pa_usec_t kRestUsec = 1500 * PA_USEC_PER_MSEC;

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

// One playback stream at the desktop's sound server for the program's life, so that a cue costs
// a write into it rather than a new stream. The server's client library runs its own thread;
// every call here takes its lock, and its callbacks run on that thread with the lock held.
class CueStream {
  public:
    static std::unique_ptr<CueStream> Connect(int rate) {
        auto stream = std::unique_ptr<CueStream>(new CueStream);
        return stream->Open(rate) ? std::move(stream) : nullptr;
    }

    ~CueStream() {
        if (!loop_) return;
        pa_threaded_mainloop_stop(loop_);
        if (rest_) pa_threaded_mainloop_get_api(loop_)->time_free(rest_);
        if (stream_) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        pa_threaded_mainloop_free(loop_);
    }

    // What is still queued of the cue before is dropped: the new cue cuts it off.
    void Play(const QByteArray& samples) {
        pa_threaded_mainloop_lock(loop_);
        if (pa_stream_get_state(stream_) == PA_STREAM_READY) {
            if (pa_stream_is_corked(stream_) > 0)
                Release(pa_stream_cork(stream_, 0, nullptr, nullptr));
            Release(pa_stream_flush(stream_, nullptr, nullptr));
            pending_ = samples;
            sent_ = 0;
            Feed();
            timeval rest;
            pa_threaded_mainloop_get_api(loop_)->time_restart(rest_, RestTime(&rest));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    void Stop() {
        pa_threaded_mainloop_lock(loop_);
        pending_.clear();
        sent_ = 0;
        if (pa_stream_get_state(stream_) == PA_STREAM_READY)
            Release(pa_stream_flush(stream_, nullptr, nullptr));
        pa_threaded_mainloop_unlock(loop_);
    }

  private:
    CueStream() = default;

    bool Open(int rate) {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) return false;
        pa_proplist* names = pa_proplist_new();
        pa_proplist_sets(names, PA_PROP_APPLICATION_NAME, "Tecleon");
        pa_proplist_sets(names, PA_PROP_APPLICATION_ID, ApplicationId);
        pa_proplist_sets(names, PA_PROP_APPLICATION_ICON_NAME, ApplicationId);
        context_ =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Tecleon", names);
        pa_proplist_free(names);
        if (!context_) return false;
        pa_context_set_state_callback(context_, &CueStream::Signal, loop_);
        pa_threaded_mainloop_lock(loop_);
        bool ready = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
                     pa_threaded_mainloop_start(loop_) >= 0 && WaitForContext() && OpenStream(rate);
        pa_threaded_mainloop_unlock(loop_);
        return ready;
    }

    bool WaitForContext() {
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context_);
            if (state == PA_CONTEXT_READY) return true;
            if (!PA_CONTEXT_IS_GOOD(state)) return false;
            pa_threaded_mainloop_wait(loop_);
        }
    }

    bool OpenStream(int rate) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), 1};
        stream_ = pa_stream_new(context_, "cues", &format, nullptr);
        if (!stream_) return false;
        pa_stream_set_state_callback(stream_, &CueStream::Signal, loop_);
        pa_stream_set_write_callback(
            stream_,
            [](pa_stream*, std::size_t, void* self) { static_cast<CueStream*>(self)->Feed(); },
            this);
        // Playback starts with the first frame written and stops when the cue runs out.
        const pa_buffer_attr buffer{static_cast<std::uint32_t>(-1), kStreamBytes, 2,
                                    static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1)};
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0)
            return false;
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream_);
            if (state == PA_STREAM_READY) break;
            if (!PA_STREAM_IS_GOOD(state)) return false;
            pa_threaded_mainloop_wait(loop_);
        }
        timeval rest;
        rest_ = pa_threaded_mainloop_get_api(loop_)->time_new(
            pa_threaded_mainloop_get_api(loop_), RestTime(&rest),
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                static_cast<CueStream*>(self)->Rest();
            },
            this);
        return rest_ != nullptr;
    }

    // The cue's samples outlive the stream, so the server's library takes them without a copy.
    void Feed() {
        const qsizetype left = pending_.size() - sent_;
        if (left <= 0) return;
        const std::size_t room = pa_stream_writable_size(stream_);
        if (room == static_cast<std::size_t>(-1) || room == 0) return;
        const std::size_t bytes = std::min(room, static_cast<std::size_t>(left)) & ~std::size_t(1);
        if (pa_stream_write(
                stream_, pending_.constData() + sent_, bytes, [](void*) {}, 0, PA_SEEK_RELATIVE) ==
            0)
            sent_ += static_cast<qsizetype>(bytes);
    }

    void Rest() {
        if (pa_stream_get_state(stream_) == PA_STREAM_READY && pa_stream_is_corked(stream_) == 0)
            Release(pa_stream_cork(stream_, 1, nullptr, nullptr));
    }

    // When the stream rests if no cue comes before; written into at.
    static const timeval* RestTime(timeval* at) {
        return pa_timeval_add(pa_gettimeofday(at), kRestUsec);
    }

    static void Release(pa_operation* operation) {
        if (operation) pa_operation_unref(operation);
    }

    template <typename Object>
    static void Signal(Object*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* rest_ = nullptr;
    QByteArray pending_;  // shares the cue's samples
    qsizetype sent_ = 0;
};

QtCuePlayer::QtCuePlayer() {
    acierto_ = DecodeCue(ReadResource(QStringLiteral(":/sounds/acierto.wav")), SampleRate());
    fallo_ = DecodeCue(ReadResource(QStringLiteral(":/sounds/fallo.wav")), SampleRate());
    // Connected once: without a sound server that costs a failed connection attempt, which no
    // key press should pay.
    stream_ = CueStream::Connect(SampleRate());
}

QtCuePlayer::~QtCuePlayer() = default;

void QtCuePlayer::SetSoundOn(bool on) {
    soundOn_ = on;
    if (!on && stream_) stream_->Stop();
}

const QByteArray& QtCuePlayer::Samples(Cue cue) const {
    return cue == Cue::Acierto ? acierto_ : fallo_;
}

void QtCuePlayer::PlayCue(Cue cue) {
    if (!soundOn_ || !stream_) return;
    stream_->Play(Samples(cue));
    ++cuesSent_;
}
