// The web-store overview against the simulator on loopback, with the
// database in a real SQLite file: the state holder's two fetches (each with
// its own failure), the link rule, the page at its three shapes, the QR
// dialog read back by the decoder, a picked range, and every control by Tab
// and Enter. The in-app browser is a recording opener here (the browser
// engine's own tests are in tests/web/).

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/common/not_built_page.h"
#include "rodi/app/ui/estore/estore_page.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/app/ui/home/home_page.h"
#include "rodi/app/ui/estore/estore_qr_dialog.h"
#include "rodi/domain/estore/estore_cubit.h"
#include "rodi/domain/estore/estore_rules.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/range_calendar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/scanner/barcode_decoder.h"
#include "zt_widgets/widgets/qr_code_view.h"

using namespace rodi;

// ---- the state holder against the simulator ----

class EStoreTest : public UseCaseTest {
protected:
    // The opener and the share facility are static, so what one test sets would reach the next.
    // The recorder stores into this fixture's own list, which is why TearDown has to put the
    // earlier opener back before the fixture is destroyed.
    void SetUp() override {
        UseCaseTest::SetUp();
        EStorePage::webviewOpener() = [this](QWidget*, const QString& title, const QString& link) {
            opened.push_back({title, link});
        };
        // With no share facility set, "Print" answers "Unable to share"; a test that wants a share
        // sheet sets its own.
        EStoreQrDialog::shareFacility() = nullptr;
    }
    // The root is closed first, so pages and dialogs go while the test's opener is still in place;
    // the base class tears down last because closeRoot still needs its fixture.
    void TearDown() override {
        closeRoot();
        EStorePage::webviewOpener() = savedOpener;
        EStoreQrDialog::shareFacility() = nullptr;
        UseCaseTest::TearDown();
    }
    // Collects the parsed bodies of the POSTs to one call under any merchant. It counts all
    // requests since the last clearRequests(), so a test that wants only the newest ones clears
    // first.
    std::vector<zt_core::Json> bodies(const char* call) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/") + QString::fromLatin1(call))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    static zt_core::EStoreSettingRequest settingsOf(const char* store) {
        zt_core::EStoreSettingRequest request;
        request.storeID = QString::fromLatin1(store);
        return request;
    }
    // True when neither fetch is running. It says nothing of success, as a failed fetch ends its
    // loading too, so the tests look at the data or the error afterwards.
    static bool done(const EStoreCubit& cubit) {
        return !cubit.state().isStatsLoading && !cubit.state().isSettingsLoading;
    }
    // A failure of the call, answered at once, and a success of the other `lateMs` later.
    void failFirst(const char* failing, const char* late, int lateMs) {
        // The 500 carries a JSON body whose message the tests later expect word for word in the
        // state and on the cards.
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/") + failing, 500,
                                                       R"({"status":false,"message":"Figures are being rebuilt"})"));
        ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/%1=delay:%2").arg(late).arg(lateMs)));
    }

    // Opens the page from a host page of the given size, through the page's own navigate(). The
    // result is null when the page never appears. Its window is made active because the keyboard
    // tests read QApplication::focusWidget(), which needs an active window.
    EStorePage* openPage(int width, int height = 800) {
        QWidget* host = saleHostPage(width, height);
        zt_logging::runGuarded(EStorePage::navigate(host), QStringLiteral("EStoreTest"));
        auto* page = shown<EStorePage>("eStorePage");
        if (page) QApplication::setActiveWindow(page->window());
        return page;
    }
    static bool loaded(EStorePage* page) { return done(page->cubit()); }
    QLabel* text(QWidget* in, const char* name) { return child<QLabel>(in, QString::fromLatin1(name)); }
    // The key goes to whatever holds the focus after setFocus, not straight to the widget, so a
    // control that cannot take the focus does not pass by accident. A null widget records a
    // failure and returns before any key is sent.
    void pressEnterOn(QWidget* w) {
        ASSERT_NE(w, nullptr);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The names of the controls Tab visits from the page's menu button, once round.
    QStringList tabChain(EStorePage* page) {
        QWidget* first = child<QWidget>(page, QStringLiteral("eStoreMenu"));
        first->setFocus(Qt::TabFocusReason);
        QStringList names;
        // The limit of 30 steps ends the walk if Tab never comes back to the menu button, for
        // example when a control keeps the focus for itself.
        for (int i = 0; i < 30; ++i) {
            QWidget* now = QApplication::focusWidget();
            // The check for being back at the start skips step 0, where the focus is on the first
            // control by design; without that the chain would be empty.
            if (!now || (i > 0 && now == first)) break;
            // Controls outside the page are passed through but not named, so the chain holds the
            // page's own controls only.
            if (page->isAncestorOf(now) || now == page) names << now->objectName();
            QTest::keyClick(now, Qt::Key_Tab);
        }
        return names;
    }
    // Read while the fixture is constructed, which is before SetUp puts the recorder in place;
    // read any later it would save the recorder itself.
    EStorePage::WebviewOpener savedOpener = EStorePage::webviewOpener();
    std::vector<std::pair<QString, QString>> opened;  // title, link
};

TEST_F(EStoreTest, BothFetchesRunAtOnceAndEachKeepsItsOwnAnswer) {
    EStoreCubit cubit;
    std::vector<std::pair<bool, bool>> loading;
    // Each notification stores both flags as they are at that moment, so the list shows the steps
    // between and not just the end state.
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit, [&] {
        loading.emplace_back(cubit.state().isStatsLoading, cubit.state().isSettingsLoading);
    });
    cubit.loadEStore(settingsOf("11"), eStoreStatsRequest("11", std::nullopt));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return done(cubit); }));
    // The states are both flags set, then one flag cleared, then the other. Only the first pair is
    // compared below, because either answer may come first.
    ASSERT_EQ(loading.size(), 3u) << "both loading, then one state per answer";
    EXPECT_EQ(loading[0], std::make_pair(true, true));
    const EStoreState& s = cubit.state();
    ASSERT_TRUE(s.settings && s.stats);
    EXPECT_EQ(s.settings->id, 701);
    EXPECT_TRUE(s.settings->isActive);
    EXPECT_EQ(s.settings->url, "retail-demo.sellory.example");
    // These are the simulator's figures for a request without a range; the page test expects the
    // same 4, 3 and 1850 on its tiles.
    EXPECT_EQ(s.stats->totalOrder, 4);
    EXPECT_EQ(s.stats->totalInvoice, 3);
    EXPECT_EQ(s.stats->totalInvoiceAmount, 1850);
    EXPECT_FALSE(s.statsError || s.settingsError);
    ASSERT_EQ(bodies("getOnlineStoreSettingsApp").size(), 1u);
    // The body is compared as text, so the key order and the store ID being a string, "11" and not
    // 11, count as well.
    EXPECT_EQ(bodies("getOnlineStoreSettingsApp")[0].dump(), R"({"storeID":"11"})");
    ASSERT_EQ(bodies("estoreStatsApp").size(), 1u);
    EXPECT_EQ(bodies("estoreStatsApp")[0].dump(), R"({"storeID":"11","fromDate":null,"toDate":null})")
        << "the first load asks for no range";
}

// A failure that came first is not wiped by the other fetch's later success.
TEST_F(EStoreTest, AFailureStaysWhenTheOtherFetchSucceedsLater) {
    struct Case {
        const char* failing;
        const char* late;
        bool statsFail;
    } cases[] = {{"estoreStatsApp", "getOnlineStoreSettingsApp", true},
                 {"getOnlineStoreSettingsApp", "estoreStatsApp", false}};
    // Both directions are run, since a state holder that clears errors on any success could pass
    // one of them by the order of the answers alone. Faults are cleared each time, or the first
    // case's 500 would still answer in the second.
    for (const Case& c : cases) {
        office->clearFaults();
        failFirst(c.failing, c.late, 400);
        EStoreCubit cubit;
        cubit.loadEStore(settingsOf("11"), eStoreStatsRequest("11", std::nullopt));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return done(cubit); }, 10000)) << c.failing;
        const EStoreState& s = cubit.state();
        // In the first case this is statsError, and the checks below want settingsError empty and
        // settings filled; in the second case the roles are swapped.
        const std::optional<QString>& failed = c.statsFail ? s.statsError : s.settingsError;
        ASSERT_TRUE(failed.has_value()) << c.failing << ": the failure is still there";
        EXPECT_EQ(*failed, "Figures are being rebuilt") << "the back office's message";
        EXPECT_FALSE(c.statsFail ? s.settingsError.has_value() : s.statsError.has_value());
        EXPECT_EQ(c.statsFail ? s.settings.has_value() : s.stats.has_value(), true) << "the other's data came";
    }
}

TEST_F(EStoreTest, AnEmptyDataListFailsItsFetchAndALaterRangeTakesOnlyTheLatestAnswer) {
    // Removed before the load, so both calls find no record for store 11. Nothing is set to fail
    // here: the replies are only empty.
    office->state().webStores.erase(11);
    EStoreCubit cubit;
    cubit.loadEStore(settingsOf("11"), eStoreStatsRequest("11", std::nullopt));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return done(cubit); }));
    EXPECT_FALSE(cubit.state().settings.has_value());
    EXPECT_FALSE(cubit.state().stats.has_value());
    EXPECT_TRUE(cubit.state().settingsError.has_value()) << "no first item: the fetch failed";
    EXPECT_TRUE(cubit.state().statsError.has_value());
    EXPECT_FALSE(cubit.state().settingsError.value_or("").isEmpty()) << "with a message";

    // Two ranges one after the other, the first answered late: the second's figures stay.
    office->state().webStores[11] = {701, true, QStringLiteral("retail-demo.sellory.example")};
    // The load above already sent one statistics request; without clearing it the wait for exactly
    // one request below would be met too early.
    office->clearRequests();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/estoreStatsApp=delay:600")));
    const QDateTime june1(QDate(2024, 6, 1), QTime(0, 0));
    // June 1 plus 9 days is June 10, a range of ten days with both ends counted.
    cubit.loadStats(eStoreStatsRequest("11", EStoreDateRange{june1, june1.addDays(9)}));
    // Waits until the simulator has the first request, and so its delay, before the fault is
    // removed. Clearing it earlier could let the first range be answered at once, and nothing
    // would arrive late.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->requests("POST", "v1/merchant/*/estoreStatsApp").size() == 1; }));
    office->clearFaults();
    // June 1 to June 5, five days. It is sent while the first range is still waiting for its
    // answer, and with the fault gone it is answered first.
    cubit.loadStats(eStoreStatsRequest("11", EStoreDateRange{june1, june1.addDays(4)}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !cubit.state().isStatsLoading; }));
    // The wait of 800 is longer than the delay of 600, so the old answer has had its chance to
    // overwrite the newer figures. Without it the checks would run before the case under test had
    // happened.
    zt_testing::spinFor(800);  // past the late answer of the first range
    ASSERT_TRUE(cubit.state().stats.has_value());
    // 20 is five times the 4 orders of a load without a range, so figures from the ten-day range
    // would show as another number.
    EXPECT_EQ(cubit.state().stats->totalOrder, 20) << "five days, not the ten of the earlier range";
    EXPECT_FALSE(cubit.state().statsError.has_value()) << "its own success cleared the earlier failure";
}

// ---- the page ----

TEST_F(EStoreTest, TheOverviewAtItsThreeShapes) {
    // The layout does not simply shrink with the width: 1280 puts the cards side by side, 900 has
    // no sales card at all, and 800 has it again, below the store card.
    struct Shape {
        int width;
        bool storeCard, salesCard;
        const char* shot;
    } shapes[] = {{1280, true, true, "estore_overview_1280.png"},
                  {900, true, false, "estore_overview_900.png"},
                  {800, true, true, "estore_overview_800.png"}};
    for (const Shape& shape : shapes) {
        EStorePage* page = openPage(shape.width);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
        // Gives the layout time to finish, as positions and label sizes are measured below.
        settle(100);
        QWidget* store = child<QWidget>(page, QStringLiteral("eStoreStoreCard"));
        QWidget* sales = child<QWidget>(page, QStringLiteral("eStoreSalesCard"));
        EXPECT_EQ(store != nullptr, shape.storeCard) << shape.width;
        EXPECT_EQ(sales != nullptr, shape.salesCard) << shape.width;
        // The store card is used without a check from here on, so its absence ends the test; the
        // sales card may rightly be missing and is guarded by an if.
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(text(store, "eStoreDetailsHeading")->text(), "Store Details");
        EXPECT_EQ(text(store, "eStoreOnlineWord")->text(), "Online");
        QLabel* dot = text(store, "eStoreStatusDot");
        EXPECT_EQ(dot->toolTip(), "Online");
        EXPECT_TRUE(dot->property("online").toBool());
        EXPECT_EQ(text(store, "eStoreName")->text(), "Demo Retail");
        EXPECT_EQ(text(store, "eStoreLink")->text(), "retail-demo.sellory.example") << "the link as sent";
        EXPECT_EQ(text(store, "eStorePendingCaption")->text(), "Incoming/Pending Orders");
        EXPECT_EQ(text(store, "eStorePendingCount")->text(), "0");
        expectLabelsWhole(store, "store card at " + std::to_string(shape.width));
        if (sales) {
            // Both positions are mapped to the page, so they compare even if the cards have
            // different parents. For one column, the sales card's top must be past the last pixel
            // row of the store card, y + height - 1.
            if (shape.width == 800) {
                // One column: the sales card below the store card.
                EXPECT_GT(sales->mapTo(page, QPoint(0, 0)).y(), store->mapTo(page, QPoint(0, 0)).y() + store->height() - 1);
            } else {
                EXPECT_GT(sales->mapTo(page, QPoint(0, 0)).x(), store->mapTo(page, QPoint(0, 0)).x());
            }
            EXPECT_EQ(text(sales, "eStoreSalesHeading")->text(), "Sales Overview & Reports");
            EXPECT_EQ(text(sales, "eStoreDateChipLabel")->text(), "Today");
            EXPECT_EQ(text(sales, "eStoreTileOrdersValue")->text(), "4");
            EXPECT_EQ(text(sales, "eStoreTileOrdersCaption")->text(), "Total eStore Orders");
            EXPECT_EQ(text(sales, "eStoreTileInvoicesValue")->text(), "3");
            EXPECT_EQ(text(sales, "eStoreTileInvoicesCaption")->text(), "Total Invoices");
            // The amount is shown as plain digits, with no currency sign and no grouping.
            EXPECT_EQ(text(sales, "eStoreTileSalesValue")->text(), "1850");
            EXPECT_EQ(text(sales, "eStoreTileSalesCaption")->text(), "Total Sales");
            EXPECT_EQ(text(sales, "eStoreCreditsCaption")->text(), "Available Credits");
            EXPECT_EQ(text(sales, "eStoreCreditsCount")->text(), "0");
            expectLabelsWhole(sales, "sales card at " + std::to_string(shape.width));
        }
        EXPECT_EQ(text(page, "eStoreTitle")->text(), "eStore");
        EXPECT_EQ(page->menuSelection().state().selected.value_or(QString()), "eStore") << "the drawer's entry";
        shoot(shape.shot);
        // Closed at the end of each round so that the next width starts with a new root and a new
        // page.
        closeRoot();
    }
}

TEST_F(EStoreTest, AnOfflineStoreIsGreyWhileTheWordOnlineStays) {
    // Set before the page opens, because the page fetches the settings as it loads.
    office->state().webStores[11].active = false;
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    QLabel* dot = text(page, "eStoreStatusDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->toolTip(), "Offline");
    EXPECT_FALSE(dot->property("online").toBool());
    EXPECT_TRUE(dot->styleSheet().contains("#9CA3AF")) << "grey";
    // The word is a fixed caption; the store's real state shows only in the dot's colour, tooltip
    // and "online" property.
    EXPECT_EQ(text(page, "eStoreOnlineWord")->text(), "Online");
    shoot("estore_offline_1280.png");
}

TEST_F(EStoreTest, EachCardShowsItsOwnFailure) {
    // The statistics fail at once and the settings come 400 ms later, so the error must outlive a
    // redraw caused by the other card's data.
    failFirst("estoreStatsApp", "getOnlineStoreSettingsApp", 400);
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }, 10000));
    settle(50);
    ASSERT_NE(text(page, "eStoreSalesError"), nullptr) << "the statistics error, not \"No sales data available\"";
    EXPECT_EQ(text(page, "eStoreSalesError")->text(), "Figures are being rebuilt");
    // The error takes the place of the notice for empty data; the two must not appear together.
    EXPECT_EQ(text(page, "eStoreSalesEmpty"), nullptr);
    EXPECT_NE(text(page, "eStoreDetailsHeading"), nullptr) << "the settings that came later";
    shoot("estore_stats_failed_1280.png");
    closeRoot();

    office->clearFaults();
    // The same with the roles swapped: the store card has the error, and the sales tiles must
    // still be filled by the later answer.
    failFirst("getOnlineStoreSettingsApp", "estoreStatsApp", 400);
    page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }, 10000));
    settle(50);
    ASSERT_NE(text(page, "eStoreStoreError"), nullptr) << "the store card shows the settings error";
    EXPECT_EQ(text(page, "eStoreStoreError")->text(), "Figures are being rebuilt");
    EXPECT_NE(text(page, "eStoreTileOrdersValue"), nullptr);
}

// A figure the back office left out (or sent as null, or below zero) is read
// as -1 by the record; a tile never shows a negative count.
TEST_F(EStoreTest, AFigureLeftOutOfTheReplyCountsNothing) {
    // One reply covers both gaps: totalInvoice is null and totalInvoiceAmount has no key at all.
    // totalOrder is there to show that a gap in one figure does not spoil the others.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/estoreStatsApp"), 200,
        R"({"status":true,"data":[{"storeID":11,"totalOrder":4,"totalInvoice":null}]})"));
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    settle(50);
    ASSERT_NE(text(page, "eStoreTileOrdersValue"), nullptr);
    EXPECT_EQ(text(page, "eStoreTileOrdersValue")->text(), "4");
    EXPECT_EQ(text(page, "eStoreTileInvoicesValue")->text(), "0") << "null counts nothing";
    EXPECT_EQ(text(page, "eStoreTileSalesValue")->text(), "0") << "a key left out counts nothing";
}

TEST_F(EStoreTest, TheLinkOpensWithItsSchemeAndABlankOneIsNotAvailable) {
    struct Case {
        const char* url;
        const char* opened;  // nullptr: refused
    } cases[] = {{"shop.example", "https://shop.example"},
                 {"http://shop.example", "http://shop.example"},
                 {"   ", nullptr},
                 {"ftp://shop.example", nullptr}};
    for (const Case& c : cases) {
        office->state().webStores[11].url = QString::fromLatin1(c.url);
        opened.clear();
        EStorePage* page = openPage(1280);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
        // Visit and Share both end in the same opener, so the same checks serve for the two
        // buttons.
        for (const char* button : {"eStoreVisit", "eStoreShare"}) {
            click(page, QString::fromLatin1(button));
            if (c.opened) {
                ASSERT_EQ(opened.size(), 1u) << c.url << " " << button;
                EXPECT_EQ(opened.back().first, "Demo Retail") << "the store's name as title";
                EXPECT_EQ(opened.back().second, c.opened) << c.url;
                // Emptied after each button, so that the size of 1 expected next is the second
                // button's own call and not the first one's.
                opened.clear();
            } else {
                EXPECT_TRUE(opened.empty()) << c.url;
                EXPECT_TRUE(snackBars().contains("Store URL not available")) << c.url << " " << button;
            }
        }
        click(page, QStringLiteral("eStoreViewQr"));
        // A dialog that should appear gets up to 5000 to do so. One that should not can only be
        // shown missing by waiting the time out, so the refused cases wait just 300.
        auto* dialog = shown<EStoreQrDialog>("eStoreQrDialog", c.opened ? 5000 : 300);
        if (c.opened) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->link(), c.opened) << "the QR code encodes the same link";
        } else {
            EXPECT_EQ(dialog, nullptr) << "no dialog for " << c.url;
            EXPECT_TRUE(snackBars().contains("Store URL not available"));
        }
        closeRoot();
    }
    // Without the session's store name the title is "Store".
    office->state().webStores[11].url = QStringLiteral("shop.example");
    // Done after the loop, whose cases expect "Demo Retail" as the title.
    zt_auth::SessionManager::instance().setStoreName(QString());
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    click(page, QStringLiteral("eStoreVisit"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, "Store");
}

TEST_F(EStoreTest, TheQrDialogReadsBackAsTheLinkAndItsButtonsWork) {
    office->state().webStores[11].url = QStringLiteral("shop.example");
    for (int width : {1280, 800}) {
        EStorePage* page = openPage(width);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
        click(page, QStringLiteral("eStoreViewQr"));
        auto* dialog = shown<EStoreQrDialog>("eStoreQrDialog");
        ASSERT_NE(dialog, nullptr);
        settle(100);
        auto* code = child<zt_widgets::QrCodeView>(dialog, QStringLiteral("eStoreQrCode"));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->size(), QSize(260, 260)) << "at " << width;
        EXPECT_LE(dialog->width(), 480);
        // Decodes the pixels as drawn, not the string handed to the widget, so a code too small,
        // clipped or without enough contrast would fail here.
        const zt_widgets::BarcodeDetection read = zt_widgets::decodeBarcodes(code->grab().toImage());
        ASSERT_EQ(read.barcodes.size(), 1u);
        EXPECT_EQ(read.barcodes[0].rawValue.value_or(QString()), "https://shop.example") << "decoded back to the link";
        EXPECT_EQ(text(dialog, "eStoreQrProduct")->text(), "Sellory");
        EXPECT_FALSE(text(dialog, "eStoreQrTagline")->text().isEmpty());
        EXPECT_EQ(text(dialog, "eStoreQrStoreName")->text(), "Demo Retail");
        QLabel* link = text(dialog, "eStoreQrLink");
        EXPECT_EQ(link->text(), "https://shop.example");
        EXPECT_TRUE(link->textInteractionFlags() & Qt::TextSelectableByMouse);
        for (const char* caption : {"eStoreQrStepSearchCaption", "eStoreQrStepCartCaption", "eStoreQrStepOrderCaption"}) {
            EXPECT_NE(text(dialog, caption), nullptr) << caption;
        }
        expectLabelsWhole(dialog, "QR dialog at " + std::to_string(width));
        shoot(width == 1280 ? "estore_qr_1280.png" : "estore_qr_800.png");
        // The Tab steps below count from this button: one Tab reaches Download, a second reaches
        // Print.
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(dialog, QStringLiteral("eStoreQrClose")))
            << "the dialog opens with the focus on its first button";

        // "Download" by Tab and Enter copies the link; "Print" without a share facility says so.
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "eStoreQrDownload");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::clipboard()->text(), "https://shop.example");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "eStoreQrPrint");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The facility is still null from SetUp, so Enter on "Print" must end in a message instead
        // of a call.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Unable to share"); }));
        QStringList shared;
        // Set while the dialog is open: the next Enter must use it, so the dialog has to look the
        // facility up at the press and not when it is built.
        EStoreQrDialog::shareFacility() = [&shared](QWidget*, const QString& t) {
            shared << t;
            return true;
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(shared, QStringList{"https://shop.example"});
        // The lambda refers to a list that lives only for this round of the loop, so it is removed
        // before that list is gone.
        EStoreQrDialog::shareFacility() = nullptr;
        // Close by Shift+Tab back to it and Enter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        // The second step back: from Print the first Shift+Tab went to Download, this one goes to
        // Close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "eStoreQrClose");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Asks with no waiting time of its own, so spinUntil does the polling until the dialog is
        // gone.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !shown<EStoreQrDialog>("eStoreQrDialog", 0); }));
        closeRoot();
    }
}

TEST_F(EStoreTest, APickedRangeFetchesItsFiguresAndTheChipSaysIt) {
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));

    // Through the picker by keyboard: the chip by Enter, the 3rd to the 7th of this month.
    office->clearRequests();
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreDateChip")));
    auto* calendar = shown<QCalendarWidget>("rangeCalendar");
    ASSERT_NE(calendar, nullptr);
    const QDate today = QDate::currentDate();
    auto* range = qobject_cast<zt_core::RangeCalendar*>(calendar);
    ASSERT_NE(range, nullptr);
    // The first pick sets one end and the second the other; the 3rd and the 7th exist in every
    // month, so the test does not depend on the day it runs.
    range->pick(QDate(today.year(), today.month(), 3));
    range->pick(QDate(today.year(), today.month(), 7));
    auto* save = shown<QPushButton>("pickerOk");
    ASSERT_TRUE(save && save->isEnabled()) << shown<QLabel>("rangePickerChosen")->text().toStdString();
    QTest::mouseClick(save, Qt::LeftButton);
    // Waits for the request as well as for the end of loading, since right after the click the
    // page may still count as loaded from its first fetch.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("estoreStatsApp").size() == 1 && loaded(page); }));
    // The chip is looked up again instead of kept from before, as its label can be missing while
    // the card is rebuilt with the new figures.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return text(page, "eStoreDateChipLabel") != nullptr; }));
    const QDate third(today.year(), today.month(), 3);
    EXPECT_EQ(bodies("estoreStatsApp")[0]["fromDate"], third.toString("yyyy-MM-dd").toStdString());
    // The 3rd plus 4 days is the 7th. The request writes dates as yyyy-MM-dd, while the chip
    // writes them as dd-MM-yyyy.
    EXPECT_EQ(bodies("estoreStatsApp")[0]["toDate"], third.addDays(4).toString("yyyy-MM-dd").toStdString());
    EXPECT_EQ(text(page, "eStoreDateChipLabel")->text(),
              third.toString("dd-MM-yyyy") + " to " + third.addDays(4).toString("dd-MM-yyyy"));
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "eStoreDateChip";
    })) << "the focus back on the chip";

    // The range of the issue: the figures of the 1st to the 5th of June 2024.
    office->clearRequests();
    // Goes past the picker straight to the page, so that fixed dates give a fixed body, label and
    // figure to compare with.
    page->applyRange(EStoreDateRange{QDateTime(QDate(2024, 6, 1), QTime(0, 0)), QDateTime(QDate(2024, 6, 5), QTime(0, 0))});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page) && text(page, "eStoreDateChipLabel"); }));
    ASSERT_EQ(bodies("estoreStatsApp").size(), 1u) << "one statistics request";
    EXPECT_EQ(bodies("estoreStatsApp")[0].dump(), R"({"storeID":"11","fromDate":"2024-06-01","toDate":"2024-06-05"})");
    EXPECT_TRUE(bodies("getOnlineStoreSettingsApp").empty()) << "the settings are not fetched again";
    EXPECT_EQ(text(page, "eStoreDateChipLabel")->text(), "01-06-2024 to 05-06-2024");
    EXPECT_EQ(text(page, "eStoreTileOrdersValue")->text(), "20");
    expectLabelsWhole(child<QWidget>(page, QStringLiteral("eStoreSalesCard")), "sales card with a range");
    shoot("estore_range_1280.png");

    // Dismissed, the picker changes nothing.
    office->clearRequests();
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreDateChip")));
    ASSERT_NE(shown<QCalendarWidget>("rangeCalendar"), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<QCalendarWidget>("rangeCalendar", 0); }));
    // Leaves time for an unwanted request to reach the simulator; checked at once, the empty list
    // would prove little.
    settle(100);
    EXPECT_TRUE(bodies("estoreStatsApp").empty());
}

TEST_F(EStoreTest, EveryControlByTabAndEnter) {
    office->state().webStores[11].url = QStringLiteral("shop.example");
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    settle(50);
    const QStringList chain = tabChain(page);
    // The order matters as well as the names: menu first, then the store card's three buttons,
    // then the two controls of the sales card.
    const QStringList wanted{"eStoreMenu", "eStoreVisit", "eStoreShare", "eStoreViewQr", "eStoreDateChip", "eStoreBuyMore"};
    EXPECT_EQ(chain, wanted) << chain.join(", ").toStdString();

    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreVisit")));
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreShare")));
    // The recording opener puts no page on top, so the second control can be pressed right after
    // the first.
    ASSERT_EQ(opened.size(), 2u) << "Visit Store and Share open the store";
    EXPECT_EQ(opened[0].second, "https://shop.example");
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreViewQr")));
    ASSERT_NE(shown<EStoreQrDialog>("eStoreQrDialog"), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<EStoreQrDialog>("eStoreQrDialog", 0); }));
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreBuyMore")));
    EXPECT_EQ(shown<QWidget>("dateRangePicker", 200), nullptr) << "Buy more does nothing";
    // Kept for last, since the drawer it opens stays over the page.
    pressEnterOn(child<QWidget>(page, QStringLiteral("eStoreMenu")));
    EXPECT_NE(shown<QWidget>("navigationDrawer"), nullptr) << "the menu button opens the app drawer";
}

TEST_F(EStoreTest, TheHomeEntryOpensThePageOnItsRoute) {
    signIn(true);
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/dashboard"));
    auto* home = shown<HomePage>("homePage");
    ASSERT_NE(home, nullptr);
    // Goes through the home page's own navigation for this destination instead of
    // EStorePage::navigate, which the other tests use, so the entry's wiring is tested too.
    zt_logging::runGuarded(navigateHomeDestination(home, HomePageNavigation::eStoreSettings, std::nullopt, false),
                           QStringLiteral("EStoreTest"));
    auto* page = shown<EStorePage>("eStorePage");
    ASSERT_NE(page, nullptr) << "the home entry opens the page, no longer the not-built one";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    // Searches everything under the scope, so a not-built page hidden beneath the new one would be
    // found as well.
    EXPECT_TRUE(scope->findChildren<NotBuiltPage*>().empty());
}

// A double tap opens one browser page, one QR dialog and one share sheet.
TEST_F(EStoreTest, ADoubleTapOpensOnce) {
    office->state().webStores[11].url = QStringLiteral("shop.example");
    int pushed = 0;
    // Unlike the fixture's recorder, this opener really pushes a page, so the second press meets
    // the state a real browser page would leave. TearDown puts the saved opener back.
    EStorePage::webviewOpener() = [&pushed](QWidget* context, const QString&, const QString&) {
        ++pushed;
        auto* stand = new QWidget;
        stand->setObjectName(QStringLiteral("browserStandIn"));
        zt_core::AppNavigator::openPush(context, stand);
    };
    EStorePage* page = openPage(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page); }));
    // Two presses in one turn of the event loop, as a double tap gives them.
    QWidget* visit = child<QWidget>(page, QStringLiteral("eStoreVisit"));
    QTest::mouseClick(visit, Qt::LeftButton);
    QTest::mouseClick(visit, Qt::LeftButton);
    settle(50);
    EXPECT_EQ(pushed, 1);
    ASSERT_NE(shown<QWidget>("browserStandIn"), nullptr);
    zt_core::AppNavigator::pop(shown<QWidget>("browserStandIn"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isVisible(); }));

    QWidget* viewQr = child<QWidget>(page, QStringLiteral("eStoreViewQr"));
    QTest::mouseClick(viewQr, Qt::LeftButton);
    QTest::mouseClick(viewQr, Qt::LeftButton);
    settle(50);
    // Counts every dialog under the scope, because looking one up by name would not reveal a
    // second.
    ASSERT_EQ(scope->findChildren<EStoreQrDialog*>().size(), 1);

    // "Print" twice in a row: one share sheet.
    int sheets = 0;
    // Counts the call and returns true, as the count is above 0 from the first call on, so "Print"
    // is told that sharing worked. TearDown removes the lambda, which refers to this test's local
    // counter.
    EStoreQrDialog::shareFacility() = [&sheets](QWidget*, const QString&) { return ++sheets > 0; };
    QWidget* print = child<QWidget>(scope->findChildren<EStoreQrDialog*>().value(0), QStringLiteral("eStoreQrPrint"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(print, Qt::LeftButton);
    QTest::mouseClick(print, Qt::LeftButton);
    settle(50);
    EXPECT_EQ(sheets, 1);
}
