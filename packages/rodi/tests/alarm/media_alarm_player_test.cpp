// The order alarm's real media player, on whatever sound this machine has.
// A till without a sound device must stay up and silent when an order
// arrives; one with a device must make its player and sound.

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "rodi/media_alarm_player.h"
#include "zt_core/models/order/answers/realtime_update_dto.h"
#include "zt_testing/test_support.h"

namespace {

const QString kAsset = QString::fromLatin1(rodi::OrderNotificationBanner::kAlarmAsset);

// The expected silence is worked out from the machine, so the same test holds with and without a
// sound device.
bool machineHasSound() { return !QMediaDevices::defaultAudioOutput().isNull(); }

TEST(MediaAlarmPlayerTest, PlaysWhereThereIsSoundAndStaysSilentWithoutItThroughVolumeAndStop) {
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/assets/") + kAsset)) << "the packaged alarm sound";
    rodi::MediaAlarmPlayer player;
    EXPECT_TRUE(player.silent()) << "nothing sounds before the alarm starts";
    // There is no output yet, so the volume is kept and applied when the output is made; the alarm
    // starts muted.
    player.setVolume(0.0);
    player.playLooping(kAsset);
    EXPECT_EQ(player.silent(), !machineHasSound());
    player.setVolume(1.0);
    player.stop();
    // A second order's start on the same alarm after a stop.
    player.playLooping(kAsset);
    // With a device this start reuses the first player; without one the device is looked up again.
    EXPECT_EQ(player.silent(), !machineHasSound());
    player.stop();
}

TEST(MediaAlarmPlayerTest, AnOrderBannerWithTheRealAlarmShowsAndCanBeMutedAndDismissed) {
    // The maker is a reference to shared state, so the guard below puts the old one back even when
    // an ASSERT leaves the test early; otherwise later tests would get the real player.
    auto& maker = rodi::OrderNotificationBanner::alarmPlayerMaker();
    const rodi::OrderAlarmPlayerMaker before = maker;
    maker = &rodi::makeMediaAlarmPlayer;
    const auto restore = qScopeGuard([&] { maker = before; });
    QWidget window;
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const zt_core::Json message = {
        {"event", "SYNC"},
        {"data",
         {{"payload",
           {{"summary", {{"total", 420.0}, {"channel", "swiggy"}, {"proformaInvoiceId", "OPI-A1"}, {"externalId", 77}}},
            {"items", zt_core::Json::array({{{"name", "Item 1"}, {"quantity", 1}}})}}}}}};
    // The proformaInvoiceId of the summary is the key by which the banner is listed, dismissed and
    // looked up below.
    auto* banner = rodi::OrderNotificationBanner::show(&window, zt_core::RealtimeUpdateDto::fromJson(message), {}, {});
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(rodi::OrderNotificationBanner::arrivalOrder(), QStringList{QStringLiteral("OPI-A1")});
    auto* mute = banner->findChild<QToolButton*>(QStringLiteral("orderBannerMute"));
    ASSERT_NE(mute, nullptr);
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_TRUE(banner->muted());
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(banner->muted());
    // The dismissal is awaited, so the lookup after it sees its end and not a banner that is still
    // closing.
    zt_testing::await(rodi::OrderNotificationBanner::dismiss(QStringLiteral("OPI-A1")));
    EXPECT_EQ(rodi::OrderNotificationBanner::bannerOf(QStringLiteral("OPI-A1")), nullptr);
}

}  // namespace
