// The order alarm's player and the camera scanner come from the media module
// beside the program (this test binary's folder holds the build's module, as
// pos_app's does): the program links neither.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include "rodi/app/startup/media_module.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/widgets/program_module.h"

namespace {

// The program's two hooks, put back as they were after each test.
class MediaModuleTest : public ::testing::Test {
protected:
    void TearDown() override {
        rodi::OrderNotificationBanner::alarmPlayerMaker() = savedAlarm;
        rodi::cameraBarcodeScanner() = savedCamera;
    }
    rodi::OrderAlarmPlayerMaker savedAlarm = rodi::OrderNotificationBanner::alarmPlayerMaker();
    rodi::CameraBarcodeScanner savedCamera = rodi::cameraBarcodeScanner();
};

TEST_F(MediaModuleTest, TheAlarmAndTheCameraHooksReachTheModuleBesideTheProgram) {
    ASSERT_TRUE(QFileInfo::exists(zt_widgets::besideProgram(rodi::kMediaModuleName)));
    auto& alarm = rodi::OrderNotificationBanner::alarmPlayerMaker();
    auto& camera = rodi::cameraBarcodeScanner();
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
}

// A module file that is there but does not load (not a library, a library
// without the entry) or no file at all: no alarm player, and a tap on the
// camera scan tells the cashier the camera is not available, each time,
// rather than doing nothing.
TEST_F(MediaModuleTest, AModuleThatDoesNotLoadLeavesTheAlarmSilentAndSaysTheCameraIsNotAvailable) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garbage = folder.filePath(QStringLiteral("libzt_media_module.so"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library");
    }
    const struct {
        const char* name;
        QString path;
        bool hooked;  // the hooks are pointed at the file
    } rows[] = {
        {"a file that is no library", garbage, true},
        {"a library without the entry", zt_widgets::besideProgram("librodi_ui.so"), true},
        {"no file there", folder.filePath(QStringLiteral("missing.so")), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.hooked) ASSERT_TRUE(QFileInfo::exists(row.path));
        auto& alarm = rodi::OrderNotificationBanner::alarmPlayerMaker();
        auto& camera = rodi::cameraBarcodeScanner();
        alarm = nullptr;
        camera = nullptr;
        rodi::useMediaModule(row.path);
        EXPECT_EQ(static_cast<bool>(alarm), row.hooked);
        EXPECT_EQ(static_cast<bool>(camera), row.hooked);
        if (alarm) {
            EXPECT_EQ(alarm(), nullptr) << "no player, and no crash";
            EXPECT_EQ(alarm(), nullptr) << "the second alarm too";
        }
        QWidget window;
        window.resize(800, 480);
        window.show();
        for (int tap = 1; tap <= 2; ++tap) {
            SCOPED_TRACE(tap);
            bool ended = false;
            std::optional<QString> code = QStringLiteral("unset");
            zt_logging::runGuarded(
                [](QWidget* context, bool& ended, std::optional<QString>& code) -> QCoro::Task<> {
                    code = co_await rodi::scanWithCamera(context);
                    ended = true;
                }(&window, ended, code),
                QStringLiteral("test"));
            ASSERT_TRUE(zt_testing::spinUntil([&] { return ended; }));
            EXPECT_EQ(code, std::nullopt) << "no code read";
            const auto bars = window.findChildren<QLabel*>(QStringLiteral("snackBar"));
            ASSERT_EQ(bars.size(), tap) << "the cashier is told at each tap";
            EXPECT_EQ(bars.back()->text(), QStringLiteral("The camera scanner is not available on this device."));
        }
    }
}

}  // namespace
