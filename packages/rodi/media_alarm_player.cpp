#include "rodi/media_alarm_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace rodi {

namespace {

class MediaAlarmPlayer : public OrderAlarmPlayer {
public:
    MediaAlarmPlayer() : output_(std::make_unique<QAudioOutput>()), player_(std::make_unique<QMediaPlayer>()) {
        player_->setAudioOutput(output_.get());
    }
    ~MediaAlarmPlayer() override { player_->stop(); }
    void playLooping(const QString& asset) override {
        player_->setLoops(QMediaPlayer::Infinite);
        player_->setSource(QUrl(QStringLiteral("qrc:/assets/") + asset));
        player_->play();
    }
    void setVolume(double volume) override { output_->setVolume(static_cast<float>(volume)); }
    void stop() override { player_->stop(); }

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace

std::unique_ptr<OrderAlarmPlayer> makeMediaAlarmPlayer() { return std::make_unique<MediaAlarmPlayer>(); }

}  // namespace rodi
