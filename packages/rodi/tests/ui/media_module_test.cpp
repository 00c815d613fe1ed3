// The order alarm's player and the camera scanner come from the media module
// beside the program (this test binary's folder holds the build's module, as
// pos_app's does): the program links neither.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "rodi/app/startup/media_module.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "zt_widgets/widgets/program_module.h"

namespace {

TEST(MediaModuleTest, TheAlarmAndTheCameraHooksReachTheModuleBesideTheProgram) {
    ASSERT_TRUE(QFileInfo::exists(zt_widgets::besideProgram(rodi::kMediaModuleName)));
    auto& alarm = rodi::OrderNotificationBanner::alarmPlayerMaker();
    auto& camera = rodi::cameraBarcodeScanner();
    const auto savedAlarm = alarm;
    const auto savedCamera = camera;
    alarm = nullptr;
    camera = nullptr;
    rodi::useMediaModule();
    ASSERT_TRUE(alarm) << "the alarm's hook is set";
    EXPECT_TRUE(camera) << "the camera's hook is set";
    // The first alarm loads the module and makes its real player, silent
    // until it plays.
    std::unique_ptr<rodi::OrderAlarmPlayer> player = alarm();
    ASSERT_NE(player, nullptr) << "the module gave a player";
    player->setVolume(0.0);
    player->stop();
    player.reset();
    EXPECT_NE(alarm(), nullptr) << "and again, from the module already loaded";
    alarm = savedAlarm;
    camera = savedCamera;
}

}  // namespace
