// The manager's purchase order, end to end from the home's "Inventory" on
// the simulator's demo data: raised from the list's "Create" for one of the
// retail store's vendors with two recipients, found in the list, then
// received through "Add Stock" -> "Purchase Order" by its number with its
// lines locked; the local stock raised once. Checked by what the simulator
// kept and booked and what the database holds. Pictures
// "retail_road_manager_3p<step>_<width>.png" at 1280 and 800 px.

#include "manager_road_stock_fixture.h"

#include <QListView>

#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "zt_widgets/textfields/multi_email_field.h"

namespace {

const QStringList kRecipients{QStringLiteral("buyer@demo-retail.in"), QStringLiteral("accounts@demo-retail.in")};
const char* const kVendorName = "Hill Farms Supplies";
constexpr qint64 kVendorId = 41;

}  // namespace

class ManagerRoadPurchaseOrderTest : public ManagerRoadStockTest {
protected:
    // The window as it is at 1280 px, then at 800 px, then back.
    void shootBoth(const QString& name) {
        const QSize wide = scope->size();
        roadShot(name + QStringLiteral("_1280"));
        scope->resize(800, wide.height());
        settle(150);
        roadShot(name + QStringLiteral("_800"));
        scope->resize(wide);
        settle(150);
    }
    std::vector<zt_core::Json> keptOrders() {
        return office->state().documents[QStringLiteral("purchaseOrder")];
    }
    static QStringList listedIds(const PurchaseOrdersPage* page) {
        QStringList ids;
        for (int row = 0; row < page->listModel()->rowCount(); ++row) {
            ids << page->listModel()->index(row).data(PurchaseOrderListModel::IdRole).toString();
        }
        return ids;
    }
    // The hub's "Purchase Order" tile: the list of the device's orders of
    // today once it is answered (its rows, or its empty view: this terminal
    // has raised none before the road).
    PurchaseOrdersPage* openList(InventoryPage* hub) {
        InventoryMenuCard* tile = hub->tiles()[5];
        EXPECT_EQ(tile->title(), QStringLiteral("Purchase Order"));
        QTest::mouseClick(tile, Qt::LeftButton);
        PurchaseOrdersPage* list = nullptr;
        authorisedUntil([&] {
            return (list = roadShown<PurchaseOrdersPage>()) &&
                   (list->listModel()->rowCount() > 0 || roadShownNamed<QWidget>(QStringLiteral("purchaseOrdersEmpty")));
        });
        return list;
    }
    // The order's header: the own store to deliver to, the first of its
    // vendors, two recipients; Next to its products.
    void fillOrderForm(CreatePurchaseOrderFormPage* form) {
        InventoryHubSelection* destination = form->destination();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->field()->isVisible(); }, 15000)) << roadTrace();
        destination->field()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(destination->field(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->sheetList() && destination->sheetList()->isVisible(); }));
        QListWidget* hubs = destination->sheetList();
        int own = -1;
        for (int i = 0; i < hubs->count(); ++i) {
            if (hubs->item(i)->text().startsWith(QStringLiteral("Demo Retail"))) own = i;
        }
        ASSERT_GE(own, 0) << "the own store is offered";
        hubs->setFocus();
        if (hubs->currentRow() < 0) QTest::keyClick(hubs, Qt::Key_Down);
        while (hubs->currentRow() < own) QTest::keyClick(hubs, Qt::Key_Down);
        while (hubs->currentRow() > own) QTest::keyClick(hubs, Qt::Key_Up);
        QTest::keyClick(hubs, Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return destination->sheetList() == nullptr; }));
        ASSERT_EQ(destination->selectedHub()->id, 11);

        form->vendorField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->vendorField(), Qt::Key_Return);
        VendorSelectionPage* vendors = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (vendors = roadShown<VendorSelectionPage>()) && vendors->list()->count() == 2;
        }, 15000)) << "the retail store's two vendors " << roadTrace();
        shootBoth(QStringLiteral("manager_3p_vendors"));
        QTest::keyClicks(vendors->search(), QStringLiteral("hill"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return vendors->list()->count() == 1; }));
        QTest::keyClick(vendors->search(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); })) << roadTrace();
        EXPECT_EQ(form->vendorField()->text(), QString::fromLatin1(kVendorName));

        QLineEdit* box = form->emails()->inputBox();
        box->setFocus();
        for (const QString& address : kRecipients) {
            QTest::keyClicks(box, address);
            QTest::keyClick(box, Qt::Key_Return);
        }
        ASSERT_EQ(form->emails()->emails(), kRecipients) << "Enter commits each as a chip";
        shootBoth(QStringLiteral("manager_3p_order_form"));
        auto* next = form->findChild<QPushButton*>(QStringLiteral("purchaseOrderFormNext"));
        ASSERT_NE(next, nullptr);
        QTest::mouseClick(next, Qt::LeftButton);
    }
};

TEST_F(ManagerRoadPurchaseOrderTest, AnOrderRaisedForAVendorWithTwoRecipientsIsListedAndReceivedWithItsLinesLocked) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    InventoryPage* hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    const double before = localStock(kScanned);
    ASSERT_GE(before, 0);

    // 1. Raised from the list's "Create".
    PurchaseOrdersPage* list = openList(hub);
    ASSERT_NE(list, nullptr) << roadTrace();
    shootBoth(QStringLiteral("manager_3p_orders"));
    roadClick("purchaseOrdersCreate");
    CreatePurchaseOrderFormPage* form = nullptr;
    ASSERT_TRUE(authorisedUntil([&] { return (form = roadShown<CreatePurchaseOrderFormPage>()) != nullptr; })) << roadTrace();
    ASSERT_NO_FATAL_FAILURE(fillOrderForm(form));
    InventoryOperationPage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (page = operationPage()) && !page->productTiles().empty(); }, 20000))
        << roadTrace();
    ASSERT_NO_FATAL_FAILURE(scanInto(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().priced->isCurrent(); })) << roadTrace();
    const double ordered = qtyOf(page, kScanned);
    ASSERT_GT(ordered, 0);
    shootBoth(QStringLiteral("manager_3p_order_lines"));
    page->handleProceedTap();
    QWidget* preview = roadWaitNamed("createPoPreviewDialog");
    ASSERT_NE(preview, nullptr) << roadTrace();
    shootBoth(QStringLiteral("manager_3p_order_preview"));
    auto* confirm = preview->findChild<QPushButton*>(QStringLiteral("createPoConfirm"));
    ASSERT_NE(confirm, nullptr);
    confirm->setFocus();
    QTest::keyClick(confirm, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return keptOrders().size() == 1u; }, 15000)) << roadTrace();
    settle(300);
    shootBoth(QStringLiteral("manager_3p_order_saved"));
    const auto creates = office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    ASSERT_EQ(creates.size(), 1u) << "sent once";
    const zt_core::Json body = zt_core::Json::parse(creates[0].body.toStdString());
    EXPECT_EQ(body["emails"], kRecipients.join(u',').toStdString()) << "one order to both recipients";
    EXPECT_EQ(body["vendorID"], kVendorId);
    EXPECT_EQ(body["vendorName"], kVendorName);
    EXPECT_EQ(body["destinationID"], 11);
    ASSERT_EQ(body["productsList"].size(), 1u);
    EXPECT_EQ(localStock(kScanned), before) << "an order moves no stock";
    const QString number = QString::number(keptOrders().front().value("ID", qint64{0}));

    // 2. Found in the list: the home's Inventory again, its Purchase Order.
    roadClick("orderSuccessMainButton");
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    list = openList(hub);
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listedIds(list).contains(number); }, 15000))
        << number.toStdString() << " among " << listedIds(list).join(u',').toStdString();
    shootBoth(QStringLiteral("manager_3q_order_listed"));

    // 3. Received through "Add Stock" -> "Purchase Order" by its number.
    rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
    hub = openHub();
    ASSERT_NE(hub, nullptr) << roadTrace();
    QTest::mouseClick(hub->tiles()[1], Qt::LeftButton);
    AddStockFormTabPage* sheet = nullptr;
    ASSERT_TRUE(authorisedUntil([&] { return (sheet = roadShown<AddStockFormTabPage>()) && sheet->reasonPage()->ready(); }))
        << roadTrace();
    AddStockReasonPage* reason = sheet->reasonPage();
    QRadioButton* viaOrder = reason->radioOf(QString::fromLatin1(add_stock::kPurchaseOrder));
    ASSERT_NE(viaOrder, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return viaOrder->isVisible(); })) << roadTrace();
    viaOrder->setFocus(Qt::TabFocusReason);
    QTest::keyClick(viaOrder, Qt::Key_Space);
    if (!zt_testing::spinUntil([&] { return reason->idField() && reason->idField()->isVisible(); })) {
        roadShot(QStringLiteral("manager_3r_no_order_field"));
        FAIL() << "via " << reason->stockVia().toStdString() << " " << roadTrace();
    }
    reason->idField()->setFocus();
    QTest::keyClicks(reason->idField(), number);
    shootBoth(QStringLiteral("manager_3r_receive_by_order"));
    QTest::keyClick(reason->idField(), Qt::Key_Return);
    page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (page = operationPage()) && qtyOf(page, kScanned) == ordered && page->holders().priced->isCurrent();
    }, 20000)) << roadTrace();
    EXPECT_TRUE(page->disableUserInteraction()) << "the order's lines are locked";
    shootBoth(QStringLiteral("manager_3r_received_lines"));
    // A tap on a product adds nothing to a locked document.
    const std::size_t lineCount = lines(page).size();
    if (!page->productTiles().empty()) QTest::mouseClick(page->productTiles().front(), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(lines(page).size(), lineCount);
    EXPECT_EQ(qtyOf(page, kScanned), ordered);
    ASSERT_NO_FATAL_FAILURE(proceedAndConfirm(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return booked() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<QWidget>(QStringLiteral("orderSuccessRoute")); }))
        << roadTrace();
    shootBoth(QStringLiteral("manager_3s_received"));
    const zt_core::Json received = postedDocuments().front();
    EXPECT_EQ(received["transactionType"], "STOCK_IN");
    EXPECT_EQ(received.value("purchaseOrderID", zt_core::Json()), number.toStdString()) << received.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localStock(kScanned) == before + ordered; })) << localStock(kScanned);
    settle(200);
    EXPECT_EQ(localStock(kScanned), before + ordered) << "raised once";
    EXPECT_EQ(postedDocuments().size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")).size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}
