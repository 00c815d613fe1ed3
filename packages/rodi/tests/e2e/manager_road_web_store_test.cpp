// The manager's online side at the till, walked from the real sign-in: the
// web store's overview from the home's drawer with its QR code read back by
// the decoder to the store's link, and two items switched off on the food
// aggregator's channel and on again, each switch checked in the simulator's
// records and the product rows of the database file. Pictures
// "retail_road_mgr6w<step>.png".

#include <gtest/gtest.h>

#include <QListView>

#include "retail_road_fixture.h"
#include "rodi/app/ui/estore/estore_page.h"
#include "rodi/app/ui/estore/estore_qr_dialog.h"
#include "rodi/app/ui/estore/urbanpiper_items/manage_urbanpiper_items_page.h"
#include "rodi/app/ui/estore/urbanpiper_items/urbanpiper_item_card.h"
#include "rodi/domain/estore/estore_cubit.h"
#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "zt_core/json/json_parse.h"
#include "zt_widgets/scanner/barcode_decoder.h"
#include "zt_widgets/widgets/qr_code_view.h"

using namespace rodi;

class ManagerRoadWebStoreTest : public RetailRoadTest {
protected:
    // From the home: the drawer's entry of that section and title.
    void openFromHomeDrawer(const char* section, const QString& title) {
        ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"))) << roadTrace();
        roadDrawerEntry("homeMenuButton", section, title);
    }
    static qint64 sellOnStoreOf(qint64 id) {
        return roadCount("SELECT sell_on_store FROM product_entity WHERE product_i_d = '" + std::to_string(id) + "'");
    }
    std::vector<backoffice_sim::RecordedRequest> switches() const {
        return office->requests("POST", QStringLiteral("v1/urbanpiper/*/changeItemStatus"));
    }
    // Ticks the card of that row as a finger does.
    static void tapRow(ManageUrbanpiperItemsPage* page, int row) {
        QListView* list = page->list();
        const QModelIndex index = page->model()->index(row);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QCoreApplication::processEvents();
    }
    static const UrbanpiperItemsLoaded* loaded(ManageUrbanpiperItemsPage* page) {
        return std::get_if<UrbanpiperItemsLoaded>(&page->cubit().state());
    }
    static bool idle(ManageUrbanpiperItemsPage* page) { return loaded(page) && !loaded(page)->updating; }
    QPushButton* pageButton(QWidget* in, const char* name) const {
        return in->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(ManagerRoadWebStoreTest, TheWebStoresQrCodeReadsBackAsItsLinkAndTwoChannelItemsGoOffAndOnAgain) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());

    // 1. The web store's overview: the store's link as the back office has it.
    ASSERT_NO_FATAL_FAILURE(openFromHomeDrawer("eStore", QStringLiteral("eStore Settings")));
    auto* estore = roadWaitFor<EStorePage>();
    ASSERT_NE(estore, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !estore->cubit().state().isStatsLoading && !estore->cubit().state().isSettingsLoading;
    }, 15000)) << roadTrace();
    auto* link = estore->findChild<QLabel*>(QStringLiteral("eStoreLink"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), "retail-demo.sellory.example");
    EXPECT_EQ(estore->findChild<QLabel*>(QStringLiteral("eStoreName"))->text(), "Demo Retail");
    if (auto* card = estore->findChild<QWidget*>(QStringLiteral("eStoreStoreCard"))) expectLabelsWhole(card, "the store card");
    roadShot("mgr6wa_estore_overview");

    // 2. Its QR code by the keyboard, decoded back to the link.
    QWidget* viewQr = estore->findChild<QWidget*>(QStringLiteral("eStoreViewQr"));
    ASSERT_NE(viewQr, nullptr);
    viewQr->setFocus(Qt::TabFocusReason);
    QTest::keyClick(viewQr, Qt::Key_Return);
    auto* dialog = roadWaitFor<EStoreQrDialog>();
    ASSERT_NE(dialog, nullptr) << roadTrace();
    settle(100);
    auto* code = dialog->findChild<zt_widgets::QrCodeView*>(QStringLiteral("eStoreQrCode"));
    ASSERT_NE(code, nullptr);
    const zt_widgets::BarcodeDetection read = zt_widgets::decodeBarcodes(code->grab().toImage());
    ASSERT_EQ(read.barcodes.size(), 1u);
    EXPECT_EQ(read.barcodes[0].rawValue.value_or(QString()), "https://retail-demo.sellory.example")
        << "the code a customer scans opens the store";
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("eStoreQrLink"))->text(), "https://retail-demo.sellory.example");
    expectLabelsWhole(dialog, "the QR dialog");
    roadShot("mgr6wb_estore_qr");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<EStoreQrDialog>() == nullptr; })) << roadTrace();

    // 3. The channel's items: two ticked and switched off in one request.
    // The page's own menu button opens the same drawer.
    ASSERT_NO_FATAL_FAILURE(roadDrawerEntry("eStoreMenu", "UrbanPiper", QStringLiteral("Manage UrbanPiper Items")));
    auto* items = roadWaitFor<ManageUrbanpiperItemsPage>();
    ASSERT_NE(items, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(items) && items->model()->rowCount() >= 2; }, 15000))
        << roadTrace();
    const qint64 enabledBefore = loaded(items)->enabledCount();
    const qint64 first = items->model()->productAt(0)->id;
    const qint64 second = items->model()->productAt(1)->id;
    ASSERT_EQ(sellOnStoreOf(first), 1);
    ASSERT_EQ(sellOnStoreOf(second), 1);
    office->clearRequests();
    tapRow(items, 0);
    tapRow(items, 1);
    EXPECT_EQ(items->actionText(), "Disable (2)");
    roadShot("mgr6wc_items_ticked");
    QTest::mouseClick(pageButton(items, "urbanpiperItemsAction"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("2 items disabled on UrbanPiper."); }))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(items); }));
    ASSERT_EQ(switches().size(), 1u);
    const zt_core::Json off = zt_core::Json::parse(switches().front().body.toStdString());
    EXPECT_EQ(off["action"], "disable");
    EXPECT_EQ(off["items"], (zt_core::Json{first, second}));
    EXPECT_EQ(sellOnStoreOf(first), 0);
    EXPECT_EQ(sellOnStoreOf(second), 0);
    EXPECT_EQ(loaded(items)->enabledCount(), enabledBefore - 2);

    // 4. From the disabled group, both on again in one request.
    QTest::mouseClick(pageButton(items, "urbanpiperDisabledChip"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return items->model()->rowCount() >= 2; })) << roadTrace();
    std::vector<int> rows;
    for (int row = 0; row < items->model()->rowCount(); ++row) {
        const qint64 id = items->model()->productAt(row)->id;
        if (id == first || id == second) rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2u) << "both listed as disabled";
    for (int row : rows) tapRow(items, row);
    EXPECT_EQ(items->actionText(), "Enable (2)");
    roadShot("mgr6wd_items_disabled");
    QTest::mouseClick(pageButton(items, "urbanpiperItemsAction"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("2 items enabled on UrbanPiper."); }))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(items) && loaded(items)->enabledCount() == enabledBefore; }));
    ASSERT_EQ(switches().size(), 2u);
    EXPECT_EQ(zt_core::Json::parse(switches().back().body.toStdString())["action"], "enable");
    EXPECT_EQ(sellOnStoreOf(first), 1);
    EXPECT_EQ(sellOnStoreOf(second), 1);
    roadShot("mgr6we_items_enabled");
}
