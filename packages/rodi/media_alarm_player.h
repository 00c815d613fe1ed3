#pragma once

#include <memory>

#include "rodi/app/ui/home/order_notification_banner.h"

class QAudioOutput;
class QMediaPlayer;

namespace rodi {

// The online-order alarm on the default audio output: the packaged sound,
// repeated until stopped. Only the media module and the alarm's own tests link
// the audio library.
//
// A till without a sound device stays silent instead of making the media
// player: the player of the media backend can die while it is made there
// (its audio pipeline lacks parts), and an order must never end the program.
// The player is made when the alarm starts, so a device plugged in later
// sounds the next order's alarm; a player that reports an error falls silent.
class MediaAlarmPlayer : public OrderAlarmPlayer {
public:
    MediaAlarmPlayer();
    ~MediaAlarmPlayer() override;
    void playLooping(const QString& asset) override;
    void setVolume(double volume) override;
    void stop() override;
    // No device at the start, or the player failed: nothing is heard.
    bool silent() const { return !player_ || failed_; }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    double volume_ = 1.0;
    bool failed_ = false;
};

std::unique_ptr<OrderAlarmPlayer> makeMediaAlarmPlayer();

}  // namespace rodi
