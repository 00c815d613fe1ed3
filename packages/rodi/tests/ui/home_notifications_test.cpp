// New online orders on the dashboard: the simulator announces them on its
// realtime channel to the signed-in terminal, the banners come up with their
// alarm (a recording player), and the cashier's decisions go back to it.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QUrlQuery>
#include <QPushButton>
#include <QToolButton>

#include "home_page_fixture.h"
#include "rodi/app/startup/media_module.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "rodi/app/ui/home/home_online_orders.h"
#include "rodi/app/ui/home/order_notification_banner.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/home/online_order_notifications.h"
#include "rodi/domain/common/online_order_socket_bus.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "socket_engine_fixture.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "zt_testing/socket/recording_client.h"
#include "zt_core/socket_engine/realtime_update_listener.h"

namespace {

using zt_core::Json;

// What the banners' players were asked, shared with the test.
struct AlarmLog {
    // One record for each player the maker hook hands out, added in the order the banners ask.
    // With four orders announced, index 0 is the first order's alarm and index 1 the second's.
    struct Player {
        QString asset;
        // Starts outside the 0.0 and 1.0 the tests look for, so a volume nobody set can pass
        // neither for muted nor for full.
        double volume = -1;
        bool playing = false;
    };
    // Shared pointers keep a record readable after the banner that owned the player is gone; the
    // first test reads playing only once its banner has closed.
    std::vector<std::shared_ptr<Player>> players;
};

// Makes no sound: it writes each request into a record it shares with the log. The banner owns
// this object, while the test keeps the record.
class RecordingAlarm : public rodi::OrderAlarmPlayer {
public:
    explicit RecordingAlarm(std::shared_ptr<AlarmLog::Player> p) : p_(std::move(p)) {}
    void playLooping(const QString& asset) override {
        p_->asset = asset;
        p_->playing = true;
    }
    void setVolume(double volume) override { p_->volume = volume; }
    // Clears only the playing mark, so the asset and the last volume can still be checked after
    // the alarm has stopped.
    void stop() override { p_->playing = false; }

private:
    std::shared_ptr<AlarmLog::Player> p_;
};

// Builds the frame the simulator announces: a summary and a list of lines. Line i is named "Item
// i+1" with quantity i+1, so five lines carry quantities that add up to 15. That keeps a count of
// lines apart from a sum of quantities: the acceptance is expected to send a productCount of 5.
Json orderPayload(const char* id, const char* channel, int items, qint64 externalId = 77, double total = 420.0) {
    Json list = Json::array();
    for (int i = 0; i < items; ++i) list.push_back({{"name", QStringLiteral("Item %1").arg(i + 1)}, {"quantity", i + 1}});
    Json summary = {{"total", total}, {"channel", channel}, {"externalId", externalId}, {"time", "2026-12-14 10:30:00"}};
    // A null id leaves the key out of the summary altogether. Such an order still gets a banner,
    // under a key that starts with "banner-", but does not enter pendingOrderIds.
    if (id) summary["proformaInvoiceId"] = id;
    return {{"summary", summary}, {"items", list}};
}

// Puts the dashboard on recording hooks: alarms, ticks and kots are shared with process-wide
// options that SetUp fills and TearDown empties. A test calls listeningHome first, then announce,
// then waits for banners, since an order announced before the socket is up has no receiver.
class HomeNotificationsTest : public HomePageTest {
protected:
    // The aggregator's status calls go with the deployment's value, the
    // simulator's and the terminal's the same.
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        backoffice_sim::BackOfficeOptions options = HomePageTest::backOfficeOptions();
        options.aggregatorAuthorization = "aggregator-key";
        return options;
    }
    void SetUp() override {
        HomePageTest::SetUp();
        // Stored before a test shows the home, because the listening depends on it: without this
        // setting the first test expects no notifications object to work with.
        setFlag("isUrbanpiperIntegrationEnabled", 1);

        // The hook holds its own share of the log and not the fixture, since a static function
        // keeps the hook and could call it without knowing whether the fixture still exists.
        auto log = alarms;
        rodi::OrderNotificationBanner::alarmPlayerMaker() = [log] {
            auto player = std::make_shared<AlarmLog::Player>();
            // Recorded as soon as the player is made, so an empty list proves that none was asked
            // for, and not merely that none played.
            log->players.push_back(player);
            return std::make_unique<RecordingAlarm>(player);
        };
        auto& options = rodi::homeOnlineOrdersOptions();
        // The periodic look-up runs on these manual timers and moves only when a test advances
        // them. They are separate from the base fixture's timers, which drive the day and the
        // shift.
        options.timers = ticks;
        auto printed = kots;
        // The coroutine reads printed from the lambda's closure, and it does so without a co_await
        // before it. Adding one would make the closure's lifetime matter, as a capture is not
        // copied into the coroutine's frame.
        options.kotPrinter = [printed](zt_core::KotPrintData kot) -> QCoro::Task<rodi::GenericPrintResponse> {
            printed->push_back(kot);
            co_return rodi::GenericPrintResponse{true, std::nullopt, std::nullopt, false};
        };
    }
    void TearDown() override {
        // The page goes first, so nothing is listening while the banners are deleted. They are
        // found through static functions and not through the page, and one left over would be
        // counted by the next test. Deleting a null result is harmless.
        closeRoot();
        for (const QString& key : rodi::OrderNotificationBanner::arrivalOrder()) {
            delete rodi::OrderNotificationBanner::bannerOf(key);
        }
        // Empties both process-wide hooks, which drops their shares of the log, the timers and the
        // ticket list, so that a later test starts without this one's recorders.
        rodi::OrderNotificationBanner::alarmPlayerMaker() = {};
        rodi::homeOnlineOrdersOptions() = {};
        HomePageTest::TearDown();
    }

    // The dashboard listening on the realtime channel.
    rodi::HomeOnlineOrders* listeningHome(int width = 1280) {
        rodi::HomePage* home = showHome(width, 800);
        EXPECT_NE(home, nullptr);
        // A null return instead of an ASSERT, which GoogleTest allows only in functions returning
        // void. Callers that use the pointer check it themselves.
        if (!home) return nullptr;
        // Waits until the simulator has recorded a handshake on "/ws" that carried a bearer. A
        // connection that is not signed in does not count, because announce expects its order to
        // reach exactly one terminal.
        const bool connected = zt_testing::spinUntil([&] {
            for (const auto& handshake : office->socketHandshakes()) {
                if (handshake.channel == u"/ws" && handshake.bearer) return true;
            }
            return false;
        });
        EXPECT_TRUE(connected);
        // The handshake is recorded on the simulator's side; the pause gives the terminal's side
        // time to finish connecting.
        settle(100);
        return home->onlineOrders();
    }
    // A fresh snapshot in order of arrival, so front() is the oldest banner. Keys without a banner
    // are skipped. The pointers are not owned and go stale once a banner closes, which is why the
    // waits call this again on every turn.
    std::vector<rodi::OrderNotificationBanner*> banners() const {
        std::vector<rodi::OrderNotificationBanner*> shown;
        for (const QString& key : rodi::OrderNotificationBanner::arrivalOrder()) {
            if (auto* banner = rodi::OrderNotificationBanner::bannerOf(key)) shown.push_back(banner);
        }
        return shown;
    }
    // Returns the first time the count matches, so it proves that the banners came but not that no
    // more will follow. Where a surplus matters, the test lets time pass and counts again.
    bool waitBanners(std::size_t count) {
        return zt_testing::spinUntil([&] { return banners().size() == count; });
    }
    static QString textOf(QWidget* banner, const char* name) {
        auto* label = banner->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The lookup matches type and name together, so the caller has to give the real button class:
    // accept is a QPushButton, while reject and mute are QToolButtons. A wrong type fails like a
    // wrong name. The ASSERT leaves only this helper; the calling test goes on.
    template <typename B>
    static void press(QWidget* banner, const char* name) {
        auto* button = banner->findChild<B*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
        QCoreApplication::processEvents();
    }
    // Parses with exceptions turned off: a body that is not JSON becomes a discarded value and
    // still counts, so the size remains the number of requests sent.
    std::vector<Json> statusBodies(const char* pattern) const {
        std::vector<Json> bodies;
        for (const auto& request : office->requests("POST", QString::fromLatin1(pattern))) {
            bodies.push_back(Json::parse(request.body.toStdString(), nullptr, false));
        }
        return bodies;
    }
    // The expected 1 is the number of receivers: the signed-in terminal and nobody else. The 3
    // matches the number in the request paths, and the 11 is the session's store id.
    void announce(const Json& payload) { EXPECT_EQ(office->announceOnlineOrder(3, 11, payload), 1); }

    std::shared_ptr<AlarmLog> alarms = std::make_shared<AlarmLog>();
    std::shared_ptr<zt_testing::ManualTimers> ticks = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<std::vector<zt_core::KotPrintData>> kots = std::make_shared<std::vector<zt_core::KotPrintData>>();
};

// Follows one order all the way: announcement, banner, a repeated announcement, acceptance, status
// call, detail, ticket. The order of the last three is read from the simulator's request list at
// the end.
TEST_F(HomeNotificationsTest, AnAggregatorOrderShowsOneBannerAndItsAcceptanceIsSentBeforeItsTicketPrints) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(orders->notifications(), nullptr) << "the integration setting starts the listening";
    announce(orderPayload("OPI-1", "swiggy", 5));
    ASSERT_TRUE(waitBanners(1));
    rodi::OrderNotificationBanner* banner = banners().front();
    EXPECT_EQ(textOf(banner, "orderBannerTitle"), "New Order #77");
    EXPECT_EQ(textOf(banner, "orderBannerAmount"), "₹ 420");
    EXPECT_EQ(banner->findChildren<QLabel*>("orderBannerTag").size(), 2);
    // The label counts the lines beyond the first two: 5 - 2 = 3. Three lines give 3 - 2 = 1 and
    // the singular "+1 Item" in a later test.
    EXPECT_EQ(textOf(banner, "orderBannerMore"), "+3 Items");
    EXPECT_EQ(banner->findChild<QWidget*>("orderBannerLogo")->property("logo").toString(), "swiggy");
    ASSERT_EQ(alarms->players.size(), 1u);
    EXPECT_EQ(alarms->players[0]->asset, "sounds/notification.mp3");
    // The asset is packaged: an MPEG audio file the player can open.
    QFile sound(QStringLiteral(":/assets/") + alarms->players[0]->asset);
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    // An MPEG frame opens with eleven set bits: a first byte of 0xFF and the top three bits of the
    // second, so 0xFB passes because 0xFB & 0xE0 is 0xE0. The casts matter where char is signed,
    // as 0xFF would then compare as -1. A file that began with an ID3 tag would fail here.
    const QByteArray head = sound.read(2);
    EXPECT_GT(sound.size(), 1000);
    EXPECT_TRUE(head.size() == 2 && static_cast<uchar>(head[0]) == 0xFF && (static_cast<uchar>(head[1]) & 0xE0) == 0xE0)
        << "an MPEG frame first";
    EXPECT_TRUE(alarms->players[0]->playing);
    EXPECT_EQ(orders->notifications()->pendingOrderIds(), std::set<QString>{"OPI-1"});

    // The same order again: still one banner.
    announce(orderPayload("OPI-1", "swiggy", 5));
    // Waiting for a count of one would return at once, since one banner is already up. Only
    // letting time pass gives a second banner the chance to appear.
    settle(300);
    EXPECT_EQ(banners().size(), 1u);
    settle(400);
    shoot("home_order_banner_large.png");

    press<QPushButton>(banner, "orderBannerAccept");
    // The banner pointer must not be used after this wait; the later checks read the recorded
    // player and the simulator instead.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 5000));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("The order was updated successfully."); }));
    const auto sent = statusBodies("v1/urbanpiper/3/onlineOrderStatusUpdate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["proformaInvoiceID"], "OPI-1");
    EXPECT_EQ(sent[0]["orderStatus"], "Acknowledged");
    EXPECT_EQ(sent[0]["productCount"], 5);
    // Compared as text because JSON numbers compare by value: 420 and 420.0 would be equal, and
    // this pins the decimal form that is sent.
    EXPECT_EQ(sent[0]["amount"].dump(), "420.0");
    // Accepted: its detail is loaded and its kitchen ticket printed once.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !kots->empty(); }, 5000));
    EXPECT_EQ(kots->size(), 1u);
    EXPECT_FALSE(alarms->players[0]->playing) << "a removed banner stops its alarm";
    const auto all = office->requests("POST");
    // Both start at the list's end, meaning not found, and min keeps the first match. With the
    // status call at 4 and the detail at 5 the check holds. With no status call, statusAt stays at
    // the end, where detailAt cannot be greater, and the check fails.
    std::size_t statusAt = all.size(), detailAt = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].path.contains("onlineOrderStatusUpdate")) statusAt = std::min(statusAt, i);
        if (all[i].path.contains("onlineSinglePIDetail")) detailAt = std::min(detailAt, i);
    }
    EXPECT_LT(statusAt, detailAt) << "the detail is asked for only after the acceptance";
}

// The alarm's player comes from the media module: a module file there that
// does not load leaves the till silent, never without the order. The banner
// shows, mute does nothing harmful, and the acceptance is sent and printed.
TEST_F(HomeNotificationsTest, AnOrderArrivingWhenTheAlarmsModuleDoesNotLoadIsStillShownAndAccepted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString broken = folder.filePath(QStringLiteral("libzt_media_module.so"));
    {
        // The inner block closes the file, and so writes it out, before the module loader is
        // pointed at it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library");
    }
    // The camera hook is process-wide too, and this fixture's TearDown resets only the alarm hook.
    // The old value is therefore kept here and put back as the last step.
    const rodi::CameraBarcodeScanner camera = rodi::cameraBarcodeScanner();
    // Comes after SetUp, whose recording hook it displaces, and before the page and its first
    // banner exist. That is why the alarm log has to stay empty further down.
    rodi::useMediaModule(broken);
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(orders->notifications(), nullptr);
    announce(orderPayload("OPI-1", "swiggy", 5));
    ASSERT_TRUE(waitBanners(1));
    rodi::OrderNotificationBanner* banner = banners().front();
    EXPECT_EQ(textOf(banner, "orderBannerTitle"), "New Order #77");
    EXPECT_EQ(textOf(banner, "orderBannerAmount"), "₹ 420");
    EXPECT_TRUE(static_cast<bool>(rodi::OrderNotificationBanner::alarmPlayerMaker())) << "the module's hook was asked";
    EXPECT_TRUE(alarms->players.empty()) << "no player was made";
    EXPECT_EQ(orders->notifications()->pendingOrderIds(), std::set<QString>{"OPI-1"});
    // Pressed twice so that the button is tried in both of its positions with no player behind it.
    press<QToolButton>(banner, "orderBannerMute");
    press<QToolButton>(banner, "orderBannerMute");

    press<QPushButton>(banner, "orderBannerAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 5000));
    const auto sent = statusBodies("v1/urbanpiper/3/onlineOrderStatusUpdate");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["proformaInvoiceID"], "OPI-1");
    EXPECT_EQ(sent[0]["orderStatus"], "Acknowledged");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !kots->empty(); }, 5000));
    EXPECT_EQ(kots->size(), 1u);
    rodi::cameraBarcodeScanner() = camera;
}

TEST_F(HomeNotificationsTest, ARefusedAcceptancePrintsNoTicketAndClosesTheBanner) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    // The star stands for the number in the path. Every acceptance now gets a 500, so the steps
    // after it, the detail and the ticket, must not run.
    office->addFault(QStringLiteral("POST v1/urbanpiper/*/onlineOrderStatusUpdate=status:500"));
    announce(orderPayload("OPI-1", "zomato", 1));
    ASSERT_TRUE(waitBanners(1));
    press<QPushButton>(banners().front(), "orderBannerAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 5000));
    // Nothing can be waited for when the point is that nothing happens. The pause gives a wrong
    // ticket or detail request time to show up before the checks.
    settle(300);
    EXPECT_TRUE(kots->empty());
    EXPECT_TRUE(office->requests("POST", "v1/merchant/3/onlineSinglePIDetail").empty());
    EXPECT_FALSE(snackBars().isEmpty()) << "the server's message is shown";
}

// The aggregator delivers its reply and refuses inside it: the banner's
// accept is the failure it is, shown with the aggregator's own words.
TEST_F(HomeNotificationsTest, AnAcceptanceRefusedInsideADeliveredReplyShowsTheRefusalAndPrintsNoTicket) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    // The HTTP code is 200 and the outer status is true; only the inner response.status says
    // "error". Code that stopped at either outer sign would report success and print a ticket.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/urbanpiper/*/onlineOrderStatusUpdate"), 200,
        R"({"status":true,"response":{"status":"error","message":"Status change not allowed"}})"));
    announce(orderPayload("OPI-1", "zomato", 1));
    ASSERT_TRUE(waitBanners(1));
    press<QPushButton>(banners().front(), "orderBannerAccept");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Status change not allowed"); }, 5000))
        << snackBars().join(" | ").toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 5000));
    settle(300);
    EXPECT_FALSE(snackBars().contains("The order was updated successfully."));
    EXPECT_TRUE(kots->empty());
    EXPECT_TRUE(office->requests("POST", "v1/merchant/3/onlineSinglePIDetail").empty());
}

TEST_F(HomeNotificationsTest, AWebShopRejectionAsksForAnOrderCancelRemarkAndSendsNothingWithoutOne) {
    // Has to be in the database before the sheet reads its remarks. The checks expect it as the
    // first row, remarkRow_0, and its text as the message sent with the cancellation.
    sql("INSERT INTO global_remark_entity (id, remarkType, remarkTypeVal, remark, refundSecurity, isActive) "
        "VALUES (5, 'ORDER_CANCEL', 'ORDER_CANCEL', 'Out of stock', 0, 1)");
    listeningHome();
    announce(orderPayload("OPI-2", "", 1, 12, 150.0));
    ASSERT_TRUE(waitBanners(1));
    EXPECT_EQ(banners().front()->findChild<QWidget*>("orderBannerLogo")->property("logo").toString(),
              "store_default_icon");
    press<QToolButton>(banners().front(), "orderBannerReject");
    auto* sheet = shown<rodi::RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("remarkTitle") != nullptr, true);
    // The sheet opens before its rows are there, so the row needs a wait of its own.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QWidget*>("remarkRow_0") != nullptr; }, 5000));
    // Closed without a choice: nothing sent, the banner stays.
    qobject_cast<QPushButton*>(sheet->findChild<QWidget*>("remarkCancel"))->click();
    settle(300);
    EXPECT_TRUE(office->requests("POST", "v1/merchant/3/updateOnlineOrderStatusZT").empty());
    EXPECT_EQ(banners().size(), 1u);

    press<QToolButton>(banners().front(), "orderBannerReject");
    // Looked up again, because the sheet from the first round was closed and its pointer is no
    // longer good.
    sheet = shown<rodi::RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QWidget*>("remarkRow_0") != nullptr; }, 5000));
    sheet->select(0);
    qobject_cast<QPushButton*>(sheet->findChild<QWidget*>("remarkConfirm"))->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().empty(); }, 5000));
    // This order's decision goes to the merchant path; the aggregator's path is checked to have
    // stayed unused.
    const auto sent = statusBodies("v1/merchant/3/updateOnlineOrderStatusZT");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["orderStatus"], "Cancelled");
    EXPECT_EQ(sent[0]["message"], "Out of stock");
    EXPECT_TRUE(statusBodies("v1/urbanpiper/3/onlineOrderStatusUpdate").empty());
    settle(200);
    EXPECT_TRUE(kots->empty()) << "a rejection prints nothing";
}

TEST_F(HomeNotificationsTest, OrdersHandledElsewhereCloseAtTheNextTickAndOrdersWithoutAnIdStay) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    announce(orderPayload("OPI-31", "swiggy", 3));
    announce(orderPayload("OPI-32", "zomato", 1));
    // Two orders without an id do not count as repeats of each other: each gets its own banner,
    // which makes 2 + 2 = 4 below, while pendingOrderIds holds only the two real ids.
    announce(orderPayload(nullptr, "swiggy", 2, 5));
    announce(orderPayload(nullptr, "swiggy", 2, 6));
    ASSERT_TRUE(waitBanners(4)) << banners().size();
    EXPECT_EQ(textOf(rodi::OrderNotificationBanner::bannerOf("OPI-31"), "orderBannerMore"), "+1 Item");
    EXPECT_EQ(orders->notifications()->pendingOrderIds(), (std::set<QString>{"OPI-31", "OPI-32"}));

    // Muting one leaves the others sounding.
    press<QToolButton>(rodi::OrderNotificationBanner::bannerOf("OPI-32"), "orderBannerMute");
    // Players follow the order of announcement: 0 is OPI-31, 1 is OPI-32, and 2 and 3 are the
    // orders without an id.
    ASSERT_EQ(alarms->players.size(), 4u);
    EXPECT_EQ(alarms->players[1]->volume, 0.0);
    EXPECT_EQ(alarms->players[0]->volume, 1.0);
    EXPECT_EQ(alarms->players[2]->volume, 1.0);

    // Another terminal accepts OPI-31; "placed" in any case still waits.
    office->state().documents[QStringLiteral("onlineOrderStatus")].push_back(
        {{"proformaInvoiceID", "OPI-31"}, {"orderStatus", "Acknowledged"}});
    office->state().documents[QStringLiteral("onlineOrderStatus")].push_back(
        {{"proformaInvoiceID", "OPI-32"}, {"orderStatus", "placed"}});
    // One whole period on the manual timers sets off the look-up. Of the four banners only
    // OPI-31's closes, which leaves three.
    ticks->advance(rodi::NotificationCubit::kRefreshPeriod);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().size() == 3; }, 5000)) << banners().size();
    EXPECT_EQ(rodi::OrderNotificationBanner::bannerOf("OPI-31"), nullptr);
    EXPECT_NE(rodi::OrderNotificationBanner::bannerOf("OPI-32"), nullptr);
    EXPECT_EQ(orders->notifications()->pendingOrderIds(), std::set<QString>{"OPI-32"});
    const auto listed = statusBodies("v1/merchant/3/fetchOnlineOrdersApp");
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.back()["PIType"], "ONLINE_ORDER");
    EXPECT_EQ(listed.back()["deviceID"], "ALL");
    EXPECT_EQ(listed.back()["fromDate"], listed.back()["toDate"]);

    // An order without an id: accepting sends nothing and its banner stays.
    const auto sentBefore = office->requests("POST", "v1/urbanpiper/3/onlineOrderStatusUpdate").size();
    // Stops after the first match: press runs the event loop, which may close banners and leave
    // stale pointers in the list being walked.
    for (rodi::OrderNotificationBanner* banner : banners()) {
        if (banner->key().startsWith("banner-")) {
            press<QPushButton>(banner, "orderBannerAccept");
            break;
        }
    }
    settle(300);
    EXPECT_EQ(office->requests("POST", "v1/urbanpiper/3/onlineOrderStatusUpdate").size(), sentBefore);
    EXPECT_EQ(banners().size(), 3u);
}

// An integration's sync notice (the fine-dining socket posts it on the
// online-order bus) looks the waiting orders up at once: one handled
// elsewhere closes before the next tick.
TEST_F(HomeNotificationsTest, AnIntegrationNoticeOnTheBusClosesAnOrderHandledElsewhereBeforeTheTick) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    announce(orderPayload("OPI-41", "swiggy", 1));
    announce(orderPayload("OPI-42", "zomato", 1));
    ASSERT_TRUE(waitBanners(2)) << banners().size();
    // "Food Ready" closes the banner just as "Acknowledged" does in the test of the tick, so an
    // order further along counts as handled too.
    office->state().documents[QStringLiteral("onlineOrderStatus")].push_back(
        {{"proformaInvoiceID", "OPI-41"}, {"orderStatus", "Food Ready"}});
    // Look-ups may already have been made while the dashboard started, so only the increase is
    // checked.
    const auto listedBefore = statusBodies("v1/merchant/3/fetchOnlineOrdersApp").size();
    // The notice carries no order, so the notifications have to ask the back office which of the
    // waiting ones were handled. The ticks are never advanced in this test, which leaves the
    // notice as the cause of the extra request.
    rodi::OnlineOrderSocketBus::notify();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().size() == 1; }, 5000)) << banners().size();
    EXPECT_EQ(rodi::OrderNotificationBanner::bannerOf("OPI-41"), nullptr);
    EXPECT_NE(rodi::OrderNotificationBanner::bannerOf("OPI-42"), nullptr);
    EXPECT_EQ(statusBodies("v1/merchant/3/fetchOnlineOrdersApp").size(), listedBefore + 1) << "one look-up, no tick";

    // Closed with the dashboard: a notice then asks nothing.
    orders->notifications()->close();
    rodi::OnlineOrderSocketBus::notify();
    settle(200);
    EXPECT_EQ(statusBodies("v1/merchant/3/fetchOnlineOrdersApp").size(), listedBefore + 1);
}

// With the captain app on, the dashboard's start joins the store's
// fine-dining socket through the app-wide holder; an integration's
// "SYNC_EVENT" there reaches the online-order notifications, which close an
// order handled elsewhere at once. Off, the socket stays shut.
TEST_F(HomeNotificationsTest, WithTheCaptainAppTheDashboardJoinsTheDiningSocketAndHearsAnIntegrationNotice) {
    // Counts over the whole test and not per dashboard: it must still be 0 after the first one and
    // become exactly 1 with the second.
    const auto diningHandshakes = [this] {
        int count = 0;
        for (const auto& handshake : office->socketHandshakes()) {
            if (handshake.channel == u"/fine-dining" && handshake.bearer) ++count;
        }
        return count;
    };
    // Registered before either dashboard is shown, because the socket's holder takes its listener
    // from the locator when the page is built.
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
        rodi_testing::instantDiningAdapter(*office));
    // Both dashboards get the socket's holder. In the first round it is therefore the setting
    // alone that keeps the socket shut.
    withDiningSocket = true;
    setFlag("enableCaptainApp", 0);
    ASSERT_NE(showHome(), nullptr);
    settle(300);
    EXPECT_EQ(diningHandshakes(), 0) << "no captain app, no socket";
    closeRoot();

    setFlag("enableCaptainApp", 1);
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return diningHandshakes() == 1; }));
    const QUrlQuery query(office->socketHandshakes().back().query);
    EXPECT_EQ(query.queryItemValue("deviceID"), "7");
    EXPECT_EQ(query.queryItemValue("storeID"), "11");
    announce(orderPayload("OPI-51", "swiggy", 1));
    announce(orderPayload("OPI-52", "zomato", 1));
    ASSERT_TRUE(waitBanners(2)) << banners().size();
    office->state().documents[QStringLiteral("onlineOrderStatus")].push_back(
        {{"proformaInvoiceID", "OPI-51"}, {"orderStatus", "Acknowledged"}});

    // A second client with the same store number, 11, as the terminal's handshake, so the notice
    // comes in from outside the dashboard.
    zt_testing::RecordingClient integration(*office, {QStringLiteral("1199"), QStringLiteral("11")});
    ASSERT_TRUE(integration.connectNow());
    integration.send(QStringLiteral(
        R"({"eventName":"SYNC_EVENT","eventIdempotencyKey":"sync_OPI-51","payload":{"data":{"payload":{"summary":{"proformaInvoiceId":"OPI-51","channel":"swiggy"}}}}})"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banners().size() == 1; }, 5000)) << banners().size();
    EXPECT_EQ(rodi::OrderNotificationBanner::bannerOf("OPI-51"), nullptr);
    EXPECT_NE(rodi::OrderNotificationBanner::bannerOf("OPI-52"), nullptr);
    closeRoot();
    // The listener comes from the locator and not from the page, so it is stopped by hand, after
    // the holder over it is gone, and awaited before the test ends.
    zt_testing::await(zt_core::CoreDependencyInjection::inject<rodi::DedoDodiSocketListener>()->stop());
}

TEST_F(HomeNotificationsTest, AnUnreadableFrameIsAnErrorAndTheNextOrderStillArrives) {
    rodi::HomeOnlineOrders* orders = listeningHome();
    ASSERT_NE(orders, nullptr);
    bool sawError = false;
    QObject::connect(orders->notifications(), &rodi::NotificationCubit::stateChanged, [&] {
        // Latched, because the state can move on from the error before the wait looks at it again.
        sawError = sawError || std::holds_alternative<rodi::NotificationError>(orders->notifications()->state());
    });
    // A summary that is no object fails the read.
    announce({{"summary", "broken"}});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sawError; }));
    EXPECT_TRUE(banners().empty());
    announce(orderPayload("OPI-41", "swiggy", 1));
    ASSERT_TRUE(waitBanners(1));
    EXPECT_TRUE(orders->notifications()->listening());
}

TEST_F(HomeNotificationsTest, TheBannerAtThreeWidths) {
    for (const auto& [width, name] : {std::pair{1280, "home_order_banner_wide.png"},
                                      std::pair{900, "home_order_banner_medium.png"},
                                      std::pair{420, "home_order_banner_mobile.png"}}) {
        SCOPED_TRACE(name);
        listeningHome(width);
        announce(orderPayload("OPI-1", "zomato", 3));
        ASSERT_TRUE(waitBanners(1));
        rodi::OrderNotificationBanner* banner = banners().front();
        // The slide-in starts from the resting place's row, overshoots and
        // settles; on a busy machine it can outlast any fixed wait, so wait
        // until the banner has stayed at its resting place for a while.
        QElapsedTimer resting;
        resting.start();
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            // Any position other than 12 restarts the clock, so the wait ends only after more than
            // 400 ms at rest without a break. Passing through 12 during the overshoot is not
            // enough.
            if (banner->y() != 12) resting.restart();
            return banner->y() == 12 && resting.elapsed() > 400;
        }, 20000)) << "y " << banner->y();
        // From 1200 up the banner is 500 wide and centred: at 1280, x is (1280 - 500) / 2 = 390.
        // Below that it leaves 12 on each side: 900 gives 876 and 420 gives 396, both with x at
        // 12.
        const int expected = width >= 1200 ? 500 : width - 24;
        EXPECT_EQ(banner->width(), expected);
        EXPECT_EQ(banner->y(), 12);
        EXPECT_EQ(banner->x(), (width - expected) / 2);
        shoot(QString::fromLatin1(name));
        // The next width announces the same id, which would count as a repeat and bring up no new
        // banner while this one is open.
        zt_testing::await(rodi::OrderNotificationBanner::dismiss(QStringLiteral("OPI-1")));
        QCoreApplication::processEvents();
        EXPECT_TRUE(banners().empty());
    }
}

}  // namespace
