#pragma once

#include <QByteArray>
#include <memory>

#include "lesson_ports.h"

class CueStream;

// Plays the two key cues through one stream at the desktop's sound server, whose client library
// runs on a thread of its own, so that the server's round trips never hold up a key press. A
// new cue cuts the one still sounding; without a sound server every call returns at once and
// nothing is heard.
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
    bool HasOutput() const { return stream_ != nullptr; }
    // How many cues have been handed to the output stream.
    int CuesSent() const { return cuesSent_; }

  private:
    bool soundOn_ = true;
    int cuesSent_ = 0;
    QByteArray acierto_, fallo_;
    std::unique_ptr<CueStream> stream_;  // none without a sound server
};

// Decodes a 16-bit mono PCM WAVE image and brings it to targetRate, which must be the
// file's rate or twice it. Returns an empty array for anything else.
QByteArray DecodeCue(const QByteArray& wave, int targetRate);
