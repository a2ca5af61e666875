#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QThread>
#include <atomic>
#include <memory>

#include "lesson_ports.h"

class CueOutput;

// Plays the two key cues through one audio output stream, which lives on a thread of its own
// so that the sound server's round trips never hold up a key press. A new cue cuts the one
// still sounding; without an audio output every call returns at once and nothing is heard.
class QtCuePlayer : public CuePlayer {
  public:
    QtCuePlayer();
    ~QtCuePlayer() override;
    QtCuePlayer(const QtCuePlayer&) = delete;
    QtCuePlayer& operator=(const QtCuePlayer&) = delete;

    // Mirrors the sound option; on at start.
    void SetSoundOn(bool on);
    bool SoundOn() const { return soundOn_; }

    void PlayCue(Cue cue) override;

    // The samples a cue is played from: 16-bit mono at SampleRate().
    const QByteArray& Samples(Cue cue) const;
    static constexpr int SampleRate() { return 22050; }
    bool HasOutput() const { return !device_.isNull(); }
    // How many cues have been handed to the output stream.
    int CuesSent() const { return cuesSent_; }

  private:
    bool soundOn_ = true;
    int cuesSent_ = 0;
    QByteArray acierto_, fallo_;
    QAudioDevice device_;
    QAudioFormat format_;
    // The number of the latest cue: one the output reaches after a newer was asked for is
    // skipped, as it would be cut at once anyway.
    std::shared_ptr<std::atomic<int>> latest_;
    QThread thread_;
    CueOutput* output_ = nullptr;  // lives on thread_, made with the first cue
};

// Decodes a 16-bit mono PCM WAVE image and brings it to targetRate, which must be the
// file's rate or twice it. Returns an empty array for anything else.
QByteArray DecodeCue(const QByteArray& wave, int targetRate);
