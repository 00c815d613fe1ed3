/*
 * Plays the looping order alarm through a media player that is made late and kept for later
 * alarms. playLooping makes the output and the player on the first call that finds a device, and a
 * volume set before that waits in volume_. A player error sets failed_, which is not reset, so
 * later starts return without a sound.
 */
#include "rodi/media_alarm_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {
const QString kAlarmTag = QStringLiteral("OrderAlarm");
}  // namespace

MediaAlarmPlayer::MediaAlarmPlayer() = default;

MediaAlarmPlayer::~MediaAlarmPlayer() {
    if (player_) player_->stop();
}

void MediaAlarmPlayer::playLooping(const QString& asset) {
    if (!player_) {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            zt_logging::LogEngine::instance().info(QStringLiteral("No audio output: the order alarm is silent"), kAlarmTag);
            return;
        }
        output_ = std::make_unique<QAudioOutput>(device);
        output_->setVolume(static_cast<float>(volume_));
        player_ = std::make_unique<QMediaPlayer>();
        // The player does not own the output. output_ is declared before player_, so the player is
        // destroyed first and does not outlive its output.
        player_->setAudioOutput(output_.get());
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [this](QMediaPlayer::Error, const QString& why) {
                             zt_logging::LogEngine::instance().warning(
                                 QStringLiteral("The order alarm is silent: ") + why, kAlarmTag);
                             failed_ = true;
                             player_->stop();
                         });
    }
    if (failed_) return;
    player_->setLoops(QMediaPlayer::Infinite);
    player_->setSource(QUrl(QStringLiteral("qrc:/assets/") + asset));
    player_->play();
}

void MediaAlarmPlayer::setVolume(double volume) {
    volume_ = volume;
    if (output_) output_->setVolume(static_cast<float>(volume));
}

void MediaAlarmPlayer::stop() {
    if (player_) player_->stop();
}

std::unique_ptr<OrderAlarmPlayer> makeMediaAlarmPlayer() { return std::make_unique<MediaAlarmPlayer>(); }

}  // namespace rodi
