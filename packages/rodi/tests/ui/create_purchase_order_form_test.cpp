// The purchase order's header form offscreen, driven by keys and clicks
// through the event queue, against the simulator on loopback with the hubs
// in a real SQLite file: the refusals, the hub's vendors, the recipients as
// chips, what Next opens, and the form of an order being edited.

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/ui/inventory/forms/inventory_chooser_field.h"
#include "rodi/app/ui/inventory/forms/inventory_hub_selection.h"
#include "rodi/app/ui/inventory/forms/vendor_selection_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "rodi/app/ui/inventory/purchase_orders/create_purchase_order_form_page.h"
#include "rodi/app/ui/inventory/purchase_orders/po_requisition_selection_page.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/inventory/purchase_orders/kept_purchase_order_offer.h"
#include "rodi/app/ui/inventory/purchase_orders/purchase_orders_page.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "rodi/domain/inventory/purchase_orders/po_requisition_cubit.h"
#include "zt_data_source/repository/product_repository.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/textfields/multi_email_field.h"

namespace {

using zt_core::InventoryHub;

// Common ground for the form tests: the session belongs to store 11, a warehouse 21 stands in the
// local database, and the simulator knows one vendor for store 11. The helpers look widgets up
// afresh at each call, because pages come and go while the event queue runs.
class CreatePurchaseOrderFormTest : public HomePageTest {
protected:
    // The base set-up runs first, since the rest works on the session, the injected DAO and the
    // simulator.
    void SetUp() override {
        HomePageTest::SetUp();
        storeSessionRecords();
        auto& session = zt_auth::SessionManager::instance();
        session.setStoreID(11);
        session.setStoreName(QStringLiteral("Demo Retail"));
        auto warehouses = zt_core::CoreDependencyInjection::inject<zt_database::WarehouseDao>();
        zt_database::Warehouses north;
        north.warehouseID = 21;
        north.warehouseName = QStringLiteral("North Warehouse");
        // The insert is awaited, so the warehouse is in the database before a test opens a form.
        zt_testing::await(warehouses->insert(north));
        // Vendors are filed under the hub's type and id, the same pair the picker sends as
        // sourceType "STORE" and sourceID "11". With exactly one vendor here, the tests can wait
        // for a picker list of one row.
        office->state().sourceVendors[QStringLiteral("STORE:11")] =
            zt_core::Json::array({{{"vendorID", 5}, {"vendorName", "Hill Farms"}}});
    }
    // Shows the home page at the given width, opens the form over it and waits until it is
    // visible. Without an order the form starts a new one. A wait that runs out is recorded but
    // does not stop this helper, so the result can be null and callers assert on it first.
    rodi::CreatePurchaseOrderFormPage* openForm(int width, std::optional<rodi::CreatePurchaseOrderMode> order = {}) {
        rodi::HomePage* home = showHome(width, 800);
        rodi::CreatePurchaseOrderFormPage::navigate(home, std::move(order));
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            auto* form = scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
            return form && form->isVisible();
        }));
        settle(60);
        return scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
    }
    // Clicks the middle of the widget, so 100 by 40 pixels is hit at (50, 20). For a null widget
    // the assertion leaves this helper alone: the failure is recorded and the calling test goes
    // on.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    // Compares the width the text needs with the width the label has, with one pixel of tolerance.
    // A text of 120 pixels passes in a label of 119 and fails in one of 118. A label that was not
    // found fails here too.
    static void expectWhole(const QLabel* label) {
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << label->text().toStdString() << " is cut";
    }
    // The text must match exactly and hidden labels are passed over. Null means no visible label
    // carries the text, which expectWhole turns into a failure.
    QLabel* labelWithText(QWidget* root, const QString& text) const {
        for (auto* label : root->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) return label;
        }
        return nullptr;
    }
    // A page that exists but is hidden counts as not open, so null can stand for "Next opened
    // nothing".
    rodi::InventoryOperationPage* operationPage() const {
        auto* page = scope->findChild<rodi::InventoryOperationPage*>();
        return page && page->isVisible() ? page : nullptr;
    }
    // Finds the route by the identity of its content widget. It gives null when no route holds the
    // page, and the tests read kind() straight from the result, so they call it with a page that
    // is open.
    zt_core::Route* routeOf(QWidget* page) const {
        for (const auto& route : scope->findChild<zt_core::Navigator*>()->routes()) {
            if (route && route->content() == page) return route;
        }
        return nullptr;
    }
    QPushButton* nextOf(rodi::CreatePurchaseOrderFormPage* form) const {
        return form->findChild<QPushButton*>(QStringLiteral("purchaseOrderFormNext"));
    }
    // The content of the route in front, unless it is `under`.
    QWidget* topContentOtherThan(QWidget* under) const {
        // Null covers two cases, no route at all and `under` being the one in front. The loop that
        // walks back to the list ends on either.
        const zt_core::Route* top = scope->findChild<zt_core::Navigator*>()->topRoute();
        return top && top->content() != under ? top->content() : nullptr;
    }
    // Finds the label whether it is shown or not, so a caller waiting for the error to appear has
    // to test isVisible() itself.
    QLabel* vendorError(rodi::CreatePurchaseOrderFormPage* form) const {
        return form->findChild<QLabel*>(QStringLiteral("purchaseOrderVendorError"));
    }
};

// Runs on one form from start to end: the refusals must leave it open and usable, because the same
// form is then filled and sent on by Next. Later request counts therefore also prove that the
// refused steps sent nothing.
TEST_F(CreatePurchaseOrderFormTest, RefusalsThenTheHubsVendorsChipsAndNextByKeyboard) {
    auto* form = openForm(1280);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(routeOf(form)->kind(), zt_core::RouteKind::sideSheet);
    // The form can be visible before its destination field is, so the field is waited for
    // separately before keys are sent.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->destination()->field()->isVisible(); }));
    for (const char* text : {"Add Details", "Purchase Order", "Vendor Name", "Invoice Date", "Expected Delivery Date",
                             "Shipment Mode", "Invoice Number", "Notes", "Terms and Conditions"}) {
        expectWhole(labelWithText(form, QString::fromUtf8(text)));
    }

    // The vendor before a hub: nothing is asked.
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return vendorError(form)->isVisible(); }));
    EXPECT_EQ(vendorError(form)->text(), QStringLiteral("Select Store First."));
    EXPECT_EQ(scope->findChild<rodi::VendorSelectionPage*>(), nullptr);
    // No picker on screen is not enough: the request list shows that the back office was not asked
    // either.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/getSourceVendorsListApp")).empty());

    // Next without a hub, then without a vendor.
    tap(nextOf(form));
    // An absence cannot be waited for. The short settle gives a wrongly opened page time to appear
    // before the check.
    settle(30);
    EXPECT_EQ(operationPage(), nullptr);
    EXPECT_EQ(form->destination()->errorText(), QStringLiteral("Destination is not selected"));
    shoot(QStringLiteral("purchase_order_form_refused_1280.png"));

    auto* hubField = form->destination()->field();
    hubField->setFocus(Qt::TabFocusReason);
    QTest::keyClick(hubField, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return form->destination()->sheetList() && form->destination()->sheetList()->isVisible();
    }));
    // This pointer holds while the sheet is open. Once a hub is chosen sheetList() becomes null,
    // so the list is not touched after that.
    QListWidget* hubs = form->destination()->sheetList();
    int own = -1;
    // Matches by the start of the text, as a row may carry more than the hub's name. The index
    // stays -1 when no row matches, and the assertion below stops the test before that is used as
    // a row.
    for (int i = 0; i < hubs->count(); ++i) {
        if (hubs->item(i)->text().startsWith(QStringLiteral("Demo Retail"))) own = i;
    }
    ASSERT_GE(own, 0) << "the own store is offered";
    hubs->setCurrentRow(own);
    QTest::keyClick(hubs, Qt::Key_Return);
    // The sheet being gone is the sign that the choice went through; only then is the selected hub
    // read.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->destination()->sheetList() == nullptr; }));
    EXPECT_EQ(form->destination()->selectedHub()->id, 11) << "the own store is accepted";

    tap(nextOf(form));
    settle(30);
    EXPECT_EQ(operationPage(), nullptr);
    // With a hub chosen the same label must change from "Select Store First." to this text, so the
    // two refusals are told apart.
    EXPECT_EQ(vendorError(form)->text(), QStringLiteral("A Vendor is required for this order."));

    // With a hub the picker asks that hub's vendors.
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Return);
    // The page shows before its vendors have arrived, so the wait covers the row count as well as
    // visibility.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::VendorSelectionPage*>();
        return page && page->isVisible() && page->list()->count() == 1;
    }));
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/getSourceVendorsListApp"));
    // One request in all, counted from the start of the test, which also covers the earlier key
    // press without a hub. The assertion guards the asked[0] below.
    ASSERT_EQ(asked.size(), 1u);
    const auto body = zt_core::Json::parse(asked[0].body.toStdString());
    EXPECT_EQ(body["sourceID"], "11") << "the id as text";
    EXPECT_EQ(body["sourceType"], "STORE");
    // Return in the search box takes the single vendor listed. The form receives it through the
    // event queue, hence the wait on vendor().
    QTest::keyClick(scope->findChild<rodi::VendorSelectionPage*>()->search(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); }));
    EXPECT_EQ(form->vendorField()->text(), QStringLiteral("Hill Farms"));

    QTest::keyClicks(form->shipmentMode(), "Road");
    QTest::keyClicks(form->invoiceNumber(), "INV-9");
    QLineEdit* box = form->emails()->inputBox();
    // Return must both commit the address and empty the box. If the first text stayed, the second
    // address would be typed onto its end and the list would not hold two clean entries.
    for (const char* address : {"buyer@shop.in", "stores@shop.in"}) {
        QTest::keyClicks(box, address);
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_EQ(form->emails()->emails(), (QStringList{"buyer@shop.in", "stores@shop.in"})) << "Enter commits a chip";
    form->notes()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->notes(), "Deliver before noon");
    // A QPlainTextEdit by default takes Tab as a character. Here it must move the focus instead,
    // and the notes compared further down must hold no trailing tab.
    QTest::keyClick(form->notes(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->terms()) << "Tab leaves the notes";
    QTest::keyClicks(form->terms(), "Net 30");
    shoot(QStringLiteral("purchase_order_form_filled_1280.png"));

    tap(nextOf(form));
    tap(nextOf(form));  // a double tap opens one page
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
    // The wait above ends at the first page. The settle gives a second one time to turn up before
    // the count, which takes in hidden pages as well.
    settle(60);
    EXPECT_EQ(scope->findChildren<rodi::InventoryOperationPage*>().size(), 1);
    const rodi::CreatePurchaseOrderMode& mode = *form->builtMode();
    EXPECT_EQ(mode.destination.id, 11);
    EXPECT_EQ(mode.vendor->vendorID, 5);
    // An unset optional becomes an empty string, so a field that was dropped shows as a mismatch
    // instead of a read through an empty optional.
    EXPECT_EQ(mode.shipmentMode.value_or(QString()), QStringLiteral("Road"));
    EXPECT_EQ(mode.invoiceNumber.value_or(QString()), QStringLiteral("INV-9"));
    EXPECT_EQ(mode.emails.value_or(QString()), QStringLiteral("buyer@shop.in,stores@shop.in")) << "no spaces";
    EXPECT_EQ(mode.notes, QStringLiteral("Deliver before noon"));
    EXPECT_EQ(mode.termsAndConditions.value_or(QString()), QStringLiteral("Net 30"));
    EXPECT_FALSE(mode.isUpdate);
    backoffice_sim::testing::expectNoFindings(*office);
}

// The same order is opened at two widths. openForm takes its argument by value and moves from that
// copy, so the second pass starts from the unchanged order.
TEST_F(CreatePurchaseOrderFormTest, AnOrderBeingEditedFillsTheFormAndNextKeepsItsId) {
    rodi::CreatePurchaseOrderMode order;
    order.destination = InventoryHub{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};
    // The optional gets an empty vendor first, because writing its fields through an unset
    // optional would be undefined.
    order.vendor = zt_core::Vendor{};
    order.vendor->vendorID = 5;
    order.vendor->vendorName = QStringLiteral("Hill Farms");
    order.shipmentMode = QStringLiteral("Sea");
    order.invoiceNumber = QStringLiteral("INV-3");
    order.notes = QStringLiteral("Fragile");
    order.termsAndConditions = QStringLiteral("Net 15");
    order.purchaseOrderId = QStringLiteral("PO-77");
    order.isUpdate = true;
    for (const int width : {800, 1280}) {
        SCOPED_TRACE(width);
        auto* form = openForm(width, order);
        ASSERT_NE(form, nullptr);
        // The width decides how the form is presented: 800 gives a full page and 1280 a side
        // sheet. The fields and Next must behave the same in both.
        EXPECT_EQ(routeOf(form)->kind(), width >= 1280 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
        EXPECT_EQ(form->vendorField()->text(), QStringLiteral("Hill Farms"));
        EXPECT_EQ(form->shipmentMode()->text(), QStringLiteral("Sea"));
        EXPECT_EQ(form->invoiceNumber()->text(), QStringLiteral("INV-3"));
        EXPECT_EQ(form->notes()->toPlainText(), QStringLiteral("Fragile"));
        EXPECT_EQ(form->terms()->toPlainText(), QStringLiteral("Net 15"));
        EXPECT_TRUE(form->emails()->emails().isEmpty()) << "the e-mails are not prefilled";
        for (const char* text : {"Vendor Name", "Expected Delivery Date", "Terms and Conditions"}) {
            expectWhole(labelWithText(form, QString::fromUtf8(text)));
        }
        shoot(QStringLiteral("purchase_order_form_edit_%1.png").arg(width));
        // Space presses the button by keyboard; the other tests click it.
        QTest::keyClick(nextOf(form), Qt::Key_Space);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
        EXPECT_TRUE(form->builtMode()->isUpdate);
        // The id has no field checked on the form, so it must be carried through from the order
        // that opened it. Losing it would leave an update that names no order.
        EXPECT_EQ(form->builtMode()->purchaseOrderId.value_or(QString()), QStringLiteral("PO-77"));
        EXPECT_EQ(form->builtMode()->destination.id, 21);
    }
}

// Goes through the requisition dialog twice on one page: number 73 has no store and leaves the
// dialog open with a message, then number 72 has one and leads on to the form.
TEST_F(CreatePurchaseOrderFormTest, ARequisitionWithoutAStoreStaysAndOneWithAStoreOpensTheFilledForm) {
    rodi::HomePage* home = showHome(1280, 800);
    // The navigation is a task handed to runGuarded. The test does not await it and watches for
    // the dialog and its rows instead.
    zt_logging::runGuarded(rodi::PoRequisitionSelectionPage::navigateDialog(home), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::PoRequisitionSelectionPage*>();
        return page && page->isVisible() && page->list()->count() >= 3;
    }));
    auto* page = scope->findChild<rodi::PoRequisitionSelectionPage*>();
    expectWhole(labelWithText(page, QStringLiteral("Select Requisition ID")));
    shoot(QStringLiteral("purchase_order_requisitions_1280.png"));
    // Uses the position in the cubit's list as the row in the widget, which holds as long as the
    // widget shows the entries in that order. With 71, 72 and 73 in front, "73" gives row 2. An
    // unknown value gives -1.
    const auto rowOf = [&](const QString& value) {
        const auto& all = page->cubit()->requisitions();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].value == value) return static_cast<int>(i);
        }
        return -1;
    };
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget. The check on the row keeps item(-1), a null item, out of it.
    const auto tapRow = [&](int row) {
        ASSERT_GE(row, 0);
        QWidget* viewport = page->list()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, page->list()->visualItemRect(page->list()->item(row)).center());
    };

    // No store to deliver to: said, and no form.
    tapRow(rowOf(QStringLiteral("73")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->message()->text() == rodi::kRequisitionWithoutStore; }));
    // As plain text the message is shown literally, so markup in it would not be rendered.
    EXPECT_EQ(page->message()->textFormat(), Qt::PlainText);
    EXPECT_EQ(scope->findChild<rodi::CreatePurchaseOrderFormPage*>(), nullptr);

    // A double tap asks the detail once and opens one form.
    office->clearRequests();
    // The requests were cleared just before, so the count below belongs to these two taps and not
    // to the earlier pick of 73.
    tapRow(rowOf(QStringLiteral("72")));
    tapRow(rowOf(QStringLiteral("72")));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* form = scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
        return form && form->isVisible();
    }));
    settle(60);
    // Counted after the settle, so a second request caused by the second tap would have had time
    // to arrive.
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/getRequisitionInfo"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(asked[0].body.toStdString())["requisitionID"], "72");
    EXPECT_EQ(scope->findChildren<rodi::CreatePurchaseOrderFormPage*>().size(), 1);
    auto* form = scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
    // The hub comes from the requisition itself, without the destination sheet having been opened.
    EXPECT_EQ(form->destination()->selectedHub()->id, 12);
    EXPECT_EQ(form->notes()->toPlainText(), QStringLiteral("Weekend restock"));
    EXPECT_EQ(form->emails()->emails(), QStringList{QStringLiteral("kitchen@demo-restaurant.com")}) << "kept as a chip";
    shoot(QStringLiteral("purchase_order_form_from_requisition_1280.png"));

    // No vendor yet: pick the hub's, then Next carries the requisition's lines.
    office->state().sourceVendors[QStringLiteral("STORE:12")] =
        zt_core::Json::array({{{"vendorID", 6}, {"vendorName", "Lake Foods"}}});
    // Store 12 was given its vendor just above, before the picker opens and asks. The picker must
    // ask for the requisition's hub, as the vendor of store 11 has another name and id.
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* vendors = scope->findChild<rodi::VendorSelectionPage*>();
        return vendors && vendors->isVisible() && vendors->list()->count() == 1;
    }));
    QTest::keyClick(scope->findChild<rodi::VendorSelectionPage*>()->search(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); }));
    tap(nextOf(form));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
    const rodi::CreatePurchaseOrderMode& mode = *form->builtMode();
    // An order begun from a requisition is a new one, although its form opens filled in.
    EXPECT_FALSE(mode.isUpdate);
    EXPECT_EQ(mode.emails.value_or(QString()), QStringLiteral("kitchen@demo-restaurant.com"));
    // The lines have no place on the form, so they must travel from the requisition into the built
    // mode unseen.
    ASSERT_TRUE(mode.cartItems.has_value());
    EXPECT_EQ(mode.cartItems->size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// The whole road a buyer takes, by clicks and keys on the real pages over
// the simulator: the list, "Create Purchase Order", the form (the own store,
// its vendor, an invoice date on the picker within its bounds, a recipient
// as a chip by Enter), Next, a product on the operation page, the preview,
// its confirmation, one post under one key, the success page, and back on
// the list the order is in it.
TEST_F(CreatePurchaseOrderFormTest, TheWholeRoadFromTheListThroughThePreviewToTheOrderInTheList) {
    // An order kept by an earlier run would be taken up from this preference, so it is removed
    // before a page opens.
    use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::CreatePurchaseOrderCubit::kPendingKey));
    download<zt_sync::SyncCategory>();
    download<zt_sync::SyncTaxesAndCharges>();
    download<zt_sync::SyncMeasurementUnit>();
    // A single product is stored, so the operation page can be waited for until it has exactly one
    // tile. Its category 1 and its unit belong to the data downloaded just before.
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts({zt_core::ProductDTO::fromJson(
        {{"productID", 502}, {"variantID", 502}, {"productName", "Abc"}, {"price", "99"}, {"mrp", "120"},
         {"costPrice", "10"}, {"inventory", "20"}, {"soldIn", "10"}, {"soldInValue", "Kilogram"}, {"categoryID", 1},
         {"barcode", "5550002"}, {"isActive", 1}, {"isSellableOnPOS", 1}, {"isInventoryManaged", 1},
         {"priceIncludesTaxes", 1}})}));
    rodi::HomePage* home = showHome(1280, 800);
    zt_logging::runGuarded(rodi::PurchaseOrdersPage::navigate(home), QStringLiteral("test"));
    rodi::PurchaseOrdersPage* list = nullptr;
    // Waits for three things: the page is visible, its rows have arrived, and the check for a kept
    // order is over. The pointer is looked up anew on each turn, as the page may not exist on the
    // first.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        list = scope->findChild<rodi::PurchaseOrdersPage*>();
        return list && list->isVisible() && list->listModel()->rowCount() > 0 && !list->keptOffer()->checking();
    }));
    settle(60);
    // Reads the ids from the model at the moment of the call, so the same helper serves before the
    // order and after it.
    const auto listed = [&] {
        QStringList ids;
        for (int row = 0; row < list->listModel()->rowCount(); ++row) {
            ids << list->listModel()->index(row).data(rodi::PurchaseOrderListModel::IdRole).toString();
        }
        return ids;
    };
    // The simulator numbers its first saved order 1. Its absence now is what gives its presence at
    // the end a meaning.
    EXPECT_FALSE(listed().contains(QStringLiteral("1")));
    tap(visibleNamed("purchaseOrdersCreate"));
    rodi::CreatePurchaseOrderFormPage* form = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        form = scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
        return form && form->isVisible() && form->destination()->field()->isVisible();
    }));
    settle(60);

    // The own store by keys, then its vendor.
    form->destination()->field()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->destination()->field(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return form->destination()->sheetList() && form->destination()->sheetList()->isVisible();
    }));
    QListWidget* hubs = form->destination()->sheetList();
    for (int i = 0; i < hubs->count(); ++i) {
        if (hubs->item(i)->text().startsWith(QStringLiteral("Demo Retail"))) hubs->setCurrentRow(i);
    }
    QTest::keyClick(hubs, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->destination()->sheetList() == nullptr; }));
    form->vendorField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->vendorField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* page = scope->findChild<rodi::VendorSelectionPage*>();
        return page && page->isVisible() && page->list()->count() == 1;
    }));
    QTest::keyClick(scope->findChild<rodi::VendorSelectionPage*>()->search(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return form->vendor().has_value(); }));

    // The invoice date on the picker on screen: offered only within its bounds.
    auto* invoiceDate = form->findChild<QWidget*>(QStringLiteral("purchaseOrderInvoiceDate"));
    ASSERT_NE(invoiceDate, nullptr);
    tap(invoiceDate);
    ASSERT_TRUE(waitVisible("datePickerCalendar"));
    auto* calendar = qobject_cast<QCalendarWidget*>(visibleNamed("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    // The limits come from the rule function and today's date, so the test holds on whatever day
    // it runs.
    const rodi::PurchaseOrderDateBounds bounds = rodi::purchaseOrderDateBounds(QDate::currentDate());
    EXPECT_EQ(calendar->minimumDate(), bounds.first);
    EXPECT_EQ(calendar->maximumDate(), bounds.last);
    // Takes yesterday, unless that falls before the first allowed day. If the first day is 10
    // March and today is 10 March, yesterday is the 9th and today is used; on 11 March the 10th is
    // used.
    const QDate picked = QDate::currentDate().addDays(-1) < bounds.first ? QDate::currentDate()
                                                                          : QDate::currentDate().addDays(-1);
    calendar->setSelectedDate(picked);
    tap(visibleNamed("pickerOk"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("datePickerCalendar") == nullptr; }));

    QLineEdit* box = form->emails()->inputBox();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "buyer@shop.in");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form->emails()->emails(), QStringList{QStringLiteral("buyer@shop.in")});
    shoot(QStringLiteral("purchase_order_road_form_1280.png"));
    tap(nextOf(form));

    // The operation page: a product, then the preview and its confirmation.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operationPage() != nullptr; }));
    rodi::InventoryOperationPage* operation = operationPage();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operation->productTiles().size() == 1; }));
    settle(80);
    tap(operation->productTiles().front());
    ASSERT_TRUE(waitVisible("weighScalePage"));
    auto* weighing = scope->findChild<rodi::WeighScalePage*>();
    // The unit is set some time after the page shows, so the quantity waits for it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); }));
    weighing->qtyField()->setText(QStringLiteral("2"));
    tap(visibleNamed("addProductButton"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("weighScalePage") == nullptr; }));
    // The amounts are worked out after the line is added. Charging waits until they belong to the
    // present cart, because an order with a line still being priced is refused with "Please
    // wait...".
    ASSERT_TRUE(zt_testing::spinUntil([&] { return operation->holders().priced->isCurrent(); }));
    settle(80);
    tap(visibleNamed("chargeButton"));
    ASSERT_TRUE(waitVisible("createPoPreviewDialog"));
    settle(60);
    shoot(QStringLiteral("purchase_order_road_preview_1280.png"));
    tap(visibleNamed("createPoConfirm"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
    settle(60);
    shoot(QStringLiteral("purchase_order_road_success_1280.png"));
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    ASSERT_EQ(posts.size(), 1u) << "one post";
    EXPECT_FALSE(posts[0].header("Idempotency-Key").isEmpty());
    const zt_core::Json body = zt_core::Json::parse(posts[0].body.toStdString());
    EXPECT_EQ(body["destinationID"], 11);
    EXPECT_EQ(body["vendorID"], 5);
    EXPECT_EQ(body["emails"], "buyer@shop.in");
    // The date goes out as year, month and day without a time: 10 March 2027 is sent as
    // "2027-03-10".
    EXPECT_EQ(body["invoiceDate"], picked.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    EXPECT_EQ(body["productsList"].size(), 1u);

    // Back to the list (the pages' own back action): the new order is in it.
    while (!list->isVisible() && topContentOtherThan(list)) {
        // The page in front is remembered before the pop, and the next turn waits until another
        // content has taken its place. Without that wait a second pop could hit a page that is
        // still closing. The assertion ends the test if the front never changes.
        QWidget* top = topContentOtherThan(list);
        zt_core::AppNavigator::pop(top);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return topContentOtherThan(list) != top; }));
    }
    // The test asks for no reload, so the list has to take in the new order on its own once the
    // buyer is back.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->isVisible() && listed().contains(QStringLiteral("1")); }))
        << listed().join(',').toStdString();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")).size(), 1u) << "sent once";
    backoffice_sim::testing::expectNoFindings(*office);
}

// Escape closes the form (a side sheet at 1280 px, a page at 800 px) and the
// requisition dialog, and nothing is sent or opened; the dialog closed while
// its detail is being asked: the late answer opens no form and breaks nothing.
TEST_F(CreatePurchaseOrderFormTest, EscapeClosesTheFormAndTheRequisitionDialogAndALateAnswerOpensNothing) {
    const auto formShown = [&] {
        auto* form = scope->findChild<rodi::CreatePurchaseOrderFormPage*>();
        return form && form->isVisible();
    };
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        auto* form = openForm(width);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(routeOf(form)->kind(), width == 1280 ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
        form->shipmentMode()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form->shipmentMode(), "Road");
        // The key goes to a text field that has the focus and already holds text. It must still
        // reach the route and close the form, and the typed text must not hold it open.
        QTest::keyClick(form->shipmentMode(), Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !formShown(); }));
        EXPECT_EQ(operationPage(), nullptr);
    }

    // Gives the page itself or null, so it serves both as a condition and as the way to the list.
    // A hidden page counts as closed.
    const auto dialogShown = [&] {
        auto* page = scope->findChild<rodi::PoRequisitionSelectionPage*>();
        return page && page->isVisible() ? page : nullptr;
    };
    rodi::HomePage* home = showHome(1280, 800);
    zt_logging::runGuarded(rodi::PoRequisitionSelectionPage::navigateDialog(home), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogShown() && dialogShown()->list()->count() >= 3; }));
    settle(60);
    // The next key is sent to the focused widget, so there must be one, and it must lie inside the
    // dialog for Escape to act there.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(dialogShown()->isAncestorOf(QApplication::focusWidget())) << "the dialog takes the keys";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogShown() == nullptr; }));

    // Closed while its detail is asked.
    QStringList answered;
    // The log writes into a local list through a reference, so it has to be taken off again before
    // this test ends. It is how the test learns that the delayed answer was dealt with.
    office->setRequestLog([&answered](const QString& line) { answered << line; });
    // The delay leaves a gap between question and answer in which Escape can close the dialog.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/getRequisitionInfo=delay:300")));
    zt_logging::runGuarded(rodi::PoRequisitionSelectionPage::navigateDialog(home), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogShown() && dialogShown()->list()->count() >= 3; }));
    settle(60);
    rodi::PoRequisitionSelectionPage* page = dialogShown();
    int row = -1;
    // This reference belongs to the page's cubit. It is used to find the row and left alone once
    // the dialog closes.
    const auto& all = page->cubit()->requisitions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].value == QLatin1String("72")) row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0);
    QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                      page->list()->visualItemRect(page->list()->item(row)).center());
    // Escape must wait until the request has reached the simulator. Closing earlier could mean the
    // detail was not asked at all, and no late answer would be tested.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !office->requests("POST", QStringLiteral("v1/merchant/*/getRequisitionInfo")).empty();
    }));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogShown() == nullptr; }));
    // The order matters: the dialog is gone first, then the answer is seen in the log, and the
    // settle after it lets the application receive that answer before the absence of a form is
    // checked.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answered.join('|').contains(QStringLiteral("getRequisitionInfo")); }));
    settle(60);
    EXPECT_FALSE(formShown()) << "the late answer opens no form";
    // Goes further than the check above: not even a hidden form may have been created.
    EXPECT_EQ(scope->findChild<rodi::CreatePurchaseOrderFormPage*>(), nullptr);
    office->setRequestLog(nullptr);
    office->clearFaults();
    backoffice_sim::testing::expectNoFindings(*office);
}

}  // namespace
