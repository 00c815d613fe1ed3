// The product-picking page of the stock documents offscreen, tried as a new
// clerk would: real widgets driven through the event queue, the catalogue in
// a real SQLite file, the posting against the simulator on loopback.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/ui/billing/billing_scaffold_page.h"
#include "zt_widgets/textfields/search_field.h"
#include "rodi/app/ui/billing/pages/weigh_scale_page.h"
#include "rodi/app/ui/billing/widgets/billing_search_tiles.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/inventory/operation/inventory_cart_page.h"
#include "rodi/app/ui/inventory/operation/inventory_operation_page.h"
#include "zt_widgets/buttons/buttons.h"
#include <QApplication>
#include <QListWidget>
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/inventory/forms/request_stock_cubit.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/widgets/disabled_box.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/product_repository.h"

namespace {

// The one shop the tests work with, as destination when stock is added and as both hubs of a
// stock-out or a count. Its name is also what the cart's fourth option row, labelled "Source", has
// to show after it was set as the mode's destination.
const zt_core::InventoryHub kStore{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};

// Builds one catalogue row in the form ProductDTO::fromJson reads. One id serves as product and
// variant, so a cart line's product id can be compared with it directly. The selling price is
// fixed at 99 and the MRP at 120, away from the costs the tests pass, so a line priced from the
// wrong field shows at once. An empty barcode makes a product that can be found by its name only.
Json productRow(int id, const char* name, const char* cost, const char* stock, int category, const char* barcode) {
    return {{"productID", id},         {"variantID", id},        {"productName", name},    {"price", "99"},
            {"mrp", "120"},            {"costPrice", cost},      {"inventory", stock},     {"soldIn", "10"},
            {"soldInValue", "Kilogram"}, {"categoryID", category}, {"barcode", barcode},   {"isActive", 1},
            {"isSellableOnPOS", 1},    {"isInventoryManaged", 1}, {"priceIncludesTaxes", 1}};
}

// Each test starts with the same three products: 501 Rice without stock, 502 Abc as the plain one,
// 503 Lentils tracked by batch. open() waits for exactly these three tiles, so a test that needs a
// larger catalogue inserts its rows after open().
class InventoryOperationTest : public HomePageTest {
protected:
    void SetUp() override {
        HomePageTest::SetUp();
        // Keeps the titles of the snack bars in place of showing them. The lambda holds this
        // fixture's pointer, which is why TearDown has to take it out again.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
        storeSessionRecords();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncMeasurementUnit>();
        std::vector<zt_core::ProductDTO> products;
        // Stock 0 together with the low-stock alert makes the product that a stock-out refuses,
        // while a stock count still takes it.
        Json rice = productRow(501, "Rice", "52.50", "0", 1, "5550001");
        rice["enableLowStockAlertProduct"] = 1;
        products.push_back(zt_core::ProductDTO::fromJson(rice));
        products.push_back(zt_core::ProductDTO::fromJson(productRow(502, "Abc", "10", "20", 1, "5550002")));
        // The group flag is what makes adding stock answer "Product Group Not Allowed." for this
        // product.
        Json batch = productRow(503, "Lentils", "40", "5", 2, "5550003");
        batch["enableProductGroup"] = 1;
        products.push_back(zt_core::ProductDTO::fromJson(batch));
        // Waited for here, so that the rows are in the catalogue before a page reads it.
        zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(products));
        // A value left under this key by an earlier test would otherwise be there when the next
        // page starts. The stock request and the purchase order have keys of their own, which
        // their tests remove themselves.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::StockTransactionCubit::kPendingKey));
        // The scanner's key state is static and outlives a page, so keys left from one test could
        // otherwise run into the next test's code.
        zt_core::KeyEventScannerUtil::resetForTesting();
    }
    // The hook goes first: it outlives this object, and a snack bar raised while the base class
    // tears down would otherwise write into it.
    void TearDown() override {
        zt_core::snackBarAlertHook() = nullptr;
        HomePageTest::TearDown();
    }

    // Opens the page over a fresh home page 800 px high and returns it once its tiles are there.
    // The checks inside are EXPECT, because gtest's ASSERT can't be used in a function that
    // returns a value; callers therefore test the result for null themselves. Lines handed in
    // start the cart filled, as a receipt from a purchase order does.
    rodi::InventoryOperationPage* open(int width, rodi::InventoryOperationMode mode,
                                       std::vector<zt_core::CartItem> lines = {}) {
        rodi::HomePage* home = showHome(width, 800);
        rodi::InventoryOperationPage::navigate(home, std::move(mode), std::move(lines));
        EXPECT_TRUE(waitVisible("inventoryOperationPage"));
        auto* page = scope->findChild<rodi::InventoryOperationPage*>();
        // The catalogue arrives after the page is visible, so the tile count is polled. A null
        // page keeps the condition false and fails here, without being dereferenced.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page && page->productTiles().size() == 3; }));
        settle(80);
        return page;
    }
    // Clicks the middle of the widget and runs the events this leaves behind, so a reaction that
    // needs no further wait can be checked on the next line. The ASSERT for null ends only this
    // helper: the failure is recorded and the calling test goes on.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QCoreApplication::processEvents();
    }
    // Null when no tile has this id; tap() turns that into a recorded failure.
    QWidget* tile(rodi::InventoryOperationPage* page, qint64 id) {
        for (rodi::ProductTile* t : page->productTiles()) {
            if (t->productId() == id) return t;
        }
        return nullptr;
    }
    // The scanner as a keyboard: the code's characters, then Enter.
    void scan(QWidget* page, const QString& code) {
        // The keys go to the widget passed in, wherever the focus is. Each character is reduced to
        // Latin-1, which is enough for the digit codes scanned here.
        for (const QChar c : code) QTest::keyClick(page, c.toLatin1());
        QTest::keyClick(page, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The quantity page's entry (in grams when asked), then "Add Product".
    void addOnQuantityPage(const QString& qty, bool grams = false) {
        ASSERT_TRUE(waitVisible("weighScalePage"));
        auto* weighing = scope->findChild<rodi::WeighScalePage*>();
        // The quantity means nothing before a unit is chosen, and the page's own unit may come
        // after the page is visible, so the entry waits for it.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return weighing->selectedUnit().has_value(); }));
        // With the factor 0.001 an entry of 1500 has to reach the cart as 1500 x 0.001 = 1.5 in
        // the product's own unit.
        if (grams) weighing->selectUnit(zt_core::MeasurementUnit{"Gram", 11, 0.001, 10});
        weighing->qtyField()->setText(qty);
        tap(visibleNamed("addProductButton"));
        // Returns only when the quantity page is gone, so the caller's next tap or scan meets the
        // picking page.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("weighScalePage") == nullptr; }));
    }
    // Copies the lines out of the cart's state, so the result stays usable after a later event
    // replaces that state. A cart without an item state gives an empty list, the same as a cart
    // with no lines.
    std::vector<zt_core::CartItem> lines(rodi::InventoryOperationPage* page) {
        std::vector<zt_core::CartItem> out;
        if (const auto* state = page->holders().cart->itemState()) {
            for (const auto& line : state->cartItems()) out.push_back(*line);
        }
        return out;
    }
    // A line may stand in the cart before its price is worked out. Tests wait for this together
    // with the line count before they press Proceed or read an amount.
    bool priced(rodi::InventoryOperationPage* page) { return page->holders().priced->isCurrent(); }
    // Gives an empty string while no question is shown, so tests can poll it to learn that the
    // dialog has opened.
    QString confirmTitle() {
        auto* title = qobject_cast<QLabel*>(visibleNamed("confirmTitle"));
        return title ? title->text() : QString();
    }
    // Finds the confirming button by elimination: the first visible push button inside the dialog
    // that isn't "confirmCancel". Call it only while the dialog is visible, because the loop uses
    // the dialog without testing it for null.
    void pressConfirm() {
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->window() == visibleNamed("confirmDialog")->window() &&
                visibleNamed("confirmDialog")->isAncestorOf(b) && b->objectName() != QLatin1String("confirmCancel")) {
                QTest::mouseClick(b, Qt::LeftButton);
                QCoreApplication::processEvents();
                // Stops after one click: the click may close the dialog, and the remaining
                // pointers in the list could then belong to deleted buttons.
                return;
            }
        }
        FAIL() << "no confirm button";
    }
    // Counts what the simulator has booked, not what was sent; a refused request leaves the count
    // as it was. Requisitions and purchase orders are kept under other names and don't show here.
    std::size_t posted() { return office->state().documents[QStringLiteral("stockTransaction")].size(); }
    // Compares the width the text needs on one line with the width the label has, allowing one
    // pixel for rounding: a text of 120 px passes in a label of 119 and fails in one of 118.
    static void expectWhole(const QLabel* label) {
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << label->text().toStdString() << " is cut";
    }
    // Titles in the order they were raised. Tests clear it before a step whose message may have
    // been raised before.
    QStringList said;
};

// Walks the whole path at a width where the cart stands beside the grid: a refused product, a
// picked one, an unknown code, the question, the posting and the result screen. The later numbers
// all come from the one line of 3 kg at a cost of 10.
TEST_F(InventoryOperationTest, AddStockAtAWideWindowPicksAtCostBesideTheCartAndConfirmsAtOnce) {
    rodi::AddStockMode mode = rodi::AddStockMode::empty();
    mode.destination = kStore;
    rodi::InventoryOperationPage* page = open(1280, mode);
    ASSERT_NE(page, nullptr);
    // The "all" entry is marked while nothing is chosen; the cart is beside the grid.
    auto* all = qobject_cast<rodi::CategoryTile*>(visibleNamed("inventoryCategory_-1"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isSelected());
    ASSERT_NE(visibleNamed("inventoryCartPanel"), nullptr) << "the cart panel from 1200 px";
    EXPECT_GT(visibleNamed("inventoryCartPanel")->x(), visibleNamed("inventoryProductGrid")->x());
    EXPECT_NE(visibleNamed("inventoryCartEmpty"), nullptr);

    // A batch-tracked product is not received as new stock.
    tap(tile(page, 503));
    // Checked without a wait, so the refusal has to come within the tap itself.
    EXPECT_TRUE(said.contains(QStringLiteral("Product Group Not Allowed.")));
    EXPECT_TRUE(lines(page).empty());

    // Rice at stock 0 with its alert: receiving does not check stock.
    tap(tile(page, 502));
    addOnQuantityPage(QStringLiteral("3"));
    // Both conditions are needed: the amounts read below belong to the calculation that follows
    // the new line.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    EXPECT_DOUBLE_EQ(lines(page)[0].qty, 3);
    EXPECT_EQ(lines(page)[0].actualPrice, 10) << "the cost, never the selling price 99";
    EXPECT_EQ(page->cartQtyDisplay(), QStringLiteral("1 Items (3 Qty)"));
    // The tile repeats what the cart holds of its product, and a product not in the cart has no
    // such label at all rather than one that says zero.
    EXPECT_EQ(qobject_cast<rodi::ProductTile*>(tile(page, 502))->quantityLabel(), QStringLiteral("3 Kg"));
    EXPECT_EQ(qobject_cast<rodi::ProductTile*>(tile(page, 501))->quantityLabel(), std::nullopt);

    // A code nobody knows, typed by the scanner.
    said.clear();
    scan(page, QStringLiteral("0000000"));
    // The unknown code is looked up before it is refused, so this message is waited for, unlike
    // the refusal of the batch product above.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return said.contains(QStringLiteral("No Product Found")); }));

    const auto rows = page->inventoryCartOptions();
    // The rows are read by position below: 0 is the item count, 1 holds the amount and 3 the hub.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].second, QStringLiteral("1 Items (3 Qty)"));
    EXPECT_EQ(rows[3], std::pair(QStringLiteral("Source"), kStore.name));
    auto* summaryTitle = qobject_cast<QLabel*>(visibleNamed("inventorySummaryTitle"));
    ASSERT_NE(summaryTitle, nullptr);
    EXPECT_TRUE(summaryTitle->text().startsWith(QStringLiteral("Add Stock ("))) << summaryTitle->text().toStdString();
    // 3 kg at a cost of 10 cost 30, not the line's amount times 3 again.
    EXPECT_TRUE(summaryTitle->text().contains(QStringLiteral("30.00"))) << summaryTitle->text().toStdString();
    EXPECT_TRUE(rows[1].second.contains(QStringLiteral("30.00"))) << rows[1].second.toStdString();
    expectWhole(summaryTitle);
    settle(60);
    shoot(QStringLiteral("inventory_add_stock_1280.png"));

    // Proceed asks at once here; confirmed, the document goes out and the result shows.
    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    EXPECT_EQ(confirmTitle(), QStringLiteral("Confirm Add Stock?"));
    auto* message = qobject_cast<QLabel*>(visibleNamed("confirmMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Please confirm to Proceed Add Stock"));
    pressConfirm();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return posted() == 1; }));
    // A reference into the simulator's own state, good as long as no further document is booked.
    const Json& body = office->state().documents[QStringLiteral("stockTransaction")][0];
    ASSERT_EQ(body["transactionProducts"].size(), 1u);
    const Json& posted3kg = body["transactionProducts"][0];
    EXPECT_EQ(posted3kg["quantity"], 3.0);
    EXPECT_EQ(posted3kg["costPrice"], 10.0) << "the cost of one kilogram";
    // The line's amount, 3 x 10 = 30. As this is the only line, the document's total cost has to
    // be the same 30.
    EXPECT_EQ(posted3kg["itemSales"], 30.0);
    EXPECT_EQ(body["totalCost"], 30.0);
    // The simulator has the document before its answer is back at the page, so one booked document
    // doesn't yet mean that the holder has its result.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<rodi::AddStockTransactionResult>(page->holders().stock->state()); }));
    EXPECT_EQ(std::get<rodi::AddStockTransactionResult>(page->holders().stock->state()).status.totalQuantity, 3)
        << "the result screen counts what was booked";
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }))
        << "the result screen";
    settle(60);
    shoot(QStringLiteral("inventory_add_stock_result_1280.png"));
    // Checked last, so that what the simulator noted about any request of the test is included.
    backoffice_sim::testing::expectNoFindings(*office);
}

// The narrow way through: below 1200 px the cart is a page of its own, and Proceed leads there
// before anything is asked. Going out, unlike coming in, the stock is checked, so Rice is refused
// here.
TEST_F(InventoryOperationTest, StockOutBelowLargeChecksStockAndConfirmsThroughTheCartPage) {
    rodi::InventoryOperationPage* page = open(800, rodi::StockOutMode{kStore, kStore, {}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(visibleNamed("inventoryCartPanel"), nullptr) << "no panel below 1200 px";

    tap(tile(page, 501));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return said.contains(QStringLiteral("Rice is out of stock")); }));
    // The refusal has to come before the quantity is asked, not after.
    EXPECT_EQ(visibleNamed("weighScalePage"), nullptr);

    // By scanner: the plain product opens its quantity page; 1500 g make 1.5 kg.
    scan(page, QStringLiteral("5550002"));
    addOnQuantityPage(QStringLiteral("1500"), true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    // The line is kept in the product's own unit: grams serve the entry alone, and the line's unit
    // is still the kilogram.
    EXPECT_DOUBLE_EQ(lines(page)[0].qty, 1.5);
    ASSERT_TRUE(lines(page)[0].unit);
    EXPECT_EQ(lines(page)[0].unit->displayText, QStringLiteral("Kilogram"));

    // On this width Proceed opens the cart page. The question comes only from the button on that
    // page.
    page->handleProceedTap();
    ASSERT_TRUE(waitVisible("inventoryCartPage"));
    auto* cartPage = qobject_cast<rodi::InventoryCartPage*>(visibleNamed("inventoryCartPage"));
    ASSERT_NE(cartPage, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("inventoryCartTile_0") != nullptr; }));
    expectWhole(qobject_cast<QLabel*>(visibleNamed("inventoryCartTitle")));

    // The breakdown opens from "View Detail" and closes with a new calculation.
    cartPage->togglePriceSheet();
    ASSERT_NE(cartPage->priceSheet(), nullptr);
    settle(60);
    shoot(QStringLiteral("inventory_stock_out_cart_800.png"));
    // Sends a change straight to the cart, which starts a new calculation. The open breakdown
    // would show the old amounts, so its pointer has to become null.
    page->holders().cart->add(rodi::cart::AddItemEvent(rodi::cart::lineOf(lines(page)[0]), 4, true));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cartPage->priceSheet() == nullptr; }));

    // Search "ab" keeps Abc.
    cartPage->setSearchText(QStringLiteral("zz"));
    // "zz" is in no product's name, so the tile has to go. It shows that the filter works before
    // "ab" is expected to bring the tile back.
    settle(30);
    EXPECT_EQ(visibleNamed("inventoryCartTile_0"), nullptr);
    // Lower case on purpose: "ab" has to match "Abc", so the filter must ignore case.
    cartPage->setSearchText(QStringLiteral("ab"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("inventoryCartTile_0") != nullptr; }));

    // The change of quantity above made the earlier price out of date, so the price is waited for
    // again before confirming.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced(page); }));
    zt_core::PrimaryButton* main = nullptr;
    // Hidden primary buttons may exist in the page too, so only a visible one is taken.
    for (auto* b : cartPage->findChildren<zt_core::PrimaryButton*>()) {
        if (b->isVisible()) main = b;
    }
    ASSERT_NE(main, nullptr);
    // The button gets the focus and is pressed with Space, which covers confirming by keyboard.
    main->setFocus();
    QTest::keyClick(main, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    EXPECT_EQ(confirmTitle(), QStringLiteral("Confirm Stock Out?"));
    pressConfirm();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return posted() == 1; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
    backoffice_sim::testing::expectNoFindings(*office);
}

// A receipt for an existing order starts with its line already in the cart and allows no change to
// it. The test tries each way in (tile, scanner, delete button) and then checks that the receipt
// can still be booked.
TEST_F(InventoryOperationTest, AReceiptFromAPurchaseOrderIsReadOnlyAndStillConfirmed) {
    rodi::AddStockMode mode = rodi::AddStockMode::empty();
    mode.purchaseOrderId = QStringLiteral("PO-12");
    zt_core::Product abc;
    abc.id = 502;
    abc.name = QStringLiteral("Abc");
    abc.costPrice = 10;
    // Made by the page's own helper, so the line has the form of one that was picked by hand. The
    // quantity is set afterwards.
    zt_core::CartItem line = rodi::inventory_operation::inventoryLineOf(abc);
    line.qty = 2;
    rodi::InventoryOperationPage* page = open(1280, mode, {line});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    EXPECT_TRUE(page->disableUserInteraction());

    zt_core::DisabledBox* box = nullptr;
    // The page may hold several of these boxes. The one wanted is switched to disabled and
    // encloses the product's tile.
    for (auto* b : page->findChildren<zt_core::DisabledBox*>()) {
        if (b->isDisabledState() && b->isAncestorOf(tile(page, 502))) box = b;
    }
    ASSERT_NE(box, nullptr) << "the catalogue is blocked";
    QWidget* t = tile(page, 502);
    const QPoint at = t->mapTo(box, QPoint(t->width() / 2, t->height() / 2));
    // Asks for the widget a real mouse would meet at the tile's centre. A test click goes straight
    // to the widget it is given, so clicking the tile itself would pass by whatever lies over it.
    QWidget* shield = box->childAt(at);
    ASSERT_NE(shield, nullptr);
    // The point is in the box's coordinates and has to be translated into those of the widget that
    // is clicked.
    QTest::mouseClick(shield, Qt::LeftButton, {}, shield->mapFrom(box, at));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return said.contains(QStringLiteral("Cannot Add Products.")); }));

    said.clear();
    scan(page, QStringLiteral("5550002"));
    EXPECT_TRUE(said.contains(QStringLiteral("Cannot Add Products."))) << "a scan is refused too";
    EXPECT_EQ(visibleNamed("weighScalePage"), nullptr);

    // The line can be neither opened nor removed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("inventoryCartTile_0") != nullptr; }));
    QWidget* cartTile = visibleNamed("inventoryCartTile_0");
    // The attribute makes Qt's hit testing pass over the tile and what is in it. A test click
    // doesn't go through hit testing, so the delete button is also pressed directly below and the
    // line has to survive that too.
    EXPECT_TRUE(cartTile->testAttribute(Qt::WA_TransparentForMouseEvents));
    tap(cartTile->findChild<QWidget*>("inventoryTileDelete"));
    settle(30);
    EXPECT_EQ(lines(page).size(), 1u);
    settle(60);
    shoot(QStringLiteral("inventory_receipt_read_only_1280.png"));

    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    pressConfirm();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return posted() == 1; }));
}

// Tries the ways in which one cart could be asked about or booked twice. After each step it counts
// both the open questions and the booked documents.
TEST_F(InventoryOperationTest, OneDocumentForEscapeTwoProceedsAScanAndTwoConfirmations) {
    rodi::AddStockMode mode = rodi::AddStockMode::empty();
    mode.destination = kStore;
    rodi::InventoryOperationPage* page = open(1280, mode);
    ASSERT_NE(page, nullptr);
    tap(tile(page, 502));
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    // Counts every visible question. A lookup by name that returns a single widget couldn't tell
    // one dialog from two lying over each other.
    const auto openDialogs = [&] {
        int n = 0;
        for (QWidget* w : scope->findChildren<QWidget*>(QStringLiteral("confirmDialog"))) n += w->isVisible() ? 1 : 0;
        return n;
    };

    // Escape leaves the question and posts nothing.
    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return openDialogs() == 1; }));
    QTest::keyClick(visibleNamed("confirmDialog"), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return openDialogs() == 0; }));
    // There is no event to wait for when nothing should happen, so a fixed time is given in which
    // a wrong posting could arrive.
    settle(60);
    EXPECT_EQ(posted(), 0u);

    // A double tap (or Enter twice) on Proceed in one turn of the event loop.
    page->handleProceedTap();
    // Called again with no event processing between the two calls, so the second one comes before
    // the first dialog has handled any event.
    page->handleProceedTap();
    settle(60);
    EXPECT_EQ(openDialogs(), 1) << "one question for one document";
    // A scan while the question is open reaches nothing behind it.
    scan(visibleNamed("confirmDialog"), QStringLiteral("5550002"));
    settle(60);
    // Had the scan reached the page behind, the plain product 502 would have opened its quantity
    // page.
    EXPECT_EQ(visibleNamed("weighScalePage"), nullptr);
    EXPECT_EQ(openDialogs(), 1);
    pressConfirm();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return posted() == 1; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
    // If a second question is still there after the result, it is confirmed as well, so that a
    // second booking would really take place and be counted.
    if (openDialogs() > 0) pressConfirm();
    settle(200);
    EXPECT_EQ(posted(), 1u) << "the document is booked once";
}

// The lines are taken away while the question is open. Confirming has to look at the cart as it is
// then, not as it was when the question was asked.
TEST_F(InventoryOperationTest, ConfirmingAfterTheCartWasEmptiedPostsNothing) {
    rodi::InventoryOperationPage* page = open(1280, rodi::StockValidationMode{kStore, kStore, {}});
    ASSERT_NE(page, nullptr);
    tap(tile(page, 501));  // a count takes the product at stock 0 too
    addOnQuantityPage(QStringLiteral("1"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    EXPECT_EQ(confirmTitle(), QStringLiteral("Confirm Stock Validation?"));
    // Goes straight to the cart, since the open dialog stands between the user and the page. The
    // event is handled later, so the empty cart is waited for before confirming.
    page->holders().cart->add(rodi::cart::ClearCartEvent{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).empty(); }));
    EXPECT_EQ(page->cartQtyDisplay(), QStringLiteral("No items"));
    pressConfirm();
    settle(200);
    EXPECT_EQ(posted(), 0u);
    // The holder is still in its first state, which shows that no posting was begun, rather than
    // one begun and failed.
    EXPECT_TRUE(std::holds_alternative<rodi::StockTransactionInitial>(page->holders().stock->state()));
}

TEST_F(InventoryOperationTest, ARefusedDocumentKeepsItsCartForAnotherTry) {
    // Makes the simulator answer this POST with status 500. The star stands in the place of the
    // merchant's id in the path.
    office->addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=status:500"));
    rodi::AddStockMode mode = rodi::AddStockMode::empty();
    mode.destination = kStore;
    rodi::InventoryOperationPage* page = open(1280, mode);
    ASSERT_NE(page, nullptr);
    tap(tile(page, 502));
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    pressConfirm();
    // The booked count is 0 before and after a refusal, so only the holder's error state tells
    // that the attempt is over.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<rodi::StockTransactionError>(page->holders().stock->state()); }));
    settle(60);
    EXPECT_EQ(posted(), 0u);
    EXPECT_EQ(visibleNamed("orderSuccessRoute"), nullptr);
    ASSERT_EQ(lines(page).size(), 1u) << "nothing was booked: the lines stay for another try";
    EXPECT_DOUBLE_EQ(lines(page)[0].qty, 2);
}

// Back from the result screen, the booked lines can never be posted a second
// time: the picking page is gone, or its cart is empty. Escape leaves as the
// main button does; the navigator's own back closes only the result screen.
TEST_F(InventoryOperationTest, GoingBackFromTheResultScreenCannotBookTheDocumentAgain) {
    // The two ways back behave differently, so each gets a full round of its own: the same
    // document is made, booked and then left.
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> backs = {
        {"Escape", [](QWidget* result) { QTest::keyClick(result, Qt::Key_Escape); }},
        {"the navigator's back", [](QWidget* result) { zt_core::AppNavigator::pop(result); }},
    };
    for (const auto& [how, goBack] : backs) {
        SCOPED_TRACE(how);
        // Clears what the round before booked, so that a count of 1 means one document in this
        // round.
        office->state().documents.clear();
        rodi::AddStockMode mode = rodi::AddStockMode::empty();
        mode.destination = kStore;
        // Going back may destroy the page. The QPointer then becomes null, where a plain pointer
        // would be left pointing at a deleted widget.
        QPointer<rodi::InventoryOperationPage> page = open(1280, mode);
        ASSERT_NE(page, nullptr);
        tap(tile(page, 502));
        addOnQuantityPage(QStringLiteral("2"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
        page->handleProceedTap();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
        pressConfirm();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return posted() == 1; }));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
        settle(60);

        goBack(visibleNamed("orderSuccessRoute"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") == nullptr; }));
        settle(100);
        // Two endings are accepted. If the page is gone, nothing is left to book; if it is still
        // shown, its cart has to be empty, and the second booking is then attempted in earnest.
        if (page && page->isVisible()) {
            EXPECT_TRUE(lines(page).empty()) << "the booked lines are still on the page";
            EXPECT_EQ(page->cartQtyDisplay(), QStringLiteral("No items"));
            page->handleProceedTap();
            settle(60);
            // Proceed on an empty cart may or may not ask. If it does ask, the question is
            // confirmed, and the count still has to stay at 1.
            if (!confirmTitle().isEmpty()) pressConfirm();
            settle(200);
        }
        EXPECT_EQ(posted(), 1u) << "the document is booked once";
        // Closes a page that is still there, so it doesn't lie under the page of the next round.
        if (page) zt_core::AppNavigator::pop(page);
        settle(60);
    }
}

}  // namespace

namespace {

// A stock request from the picking page: its own holder raises the
// requisition, and the result screen names the requisition's id.
TEST_F(InventoryOperationTest, AStockRequestIsRaisedOnceAndTheResultShowsItsId) {
    // SetUp removes only the key of the stock transactions; the request keeps its pending state
    // under its own.
    use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::RequestStockCubit::kPendingKey));
    const zt_core::InventoryHub warehouse{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};
    // The warehouse is the hub asked to deliver, so its id 21 has to come back as the
    // requisition's fulfillmentSourceID.
    rodi::InventoryOperationPage* page = open(1280, rodi::RequestStockMode{warehouse, QString(), std::nullopt});
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->holders().request, nullptr);
    tap(tile(page, 502));
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
    page->handleProceedTap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !confirmTitle().isEmpty(); }));
    EXPECT_EQ(confirmTitle(), QStringLiteral("Confirm Stocks?"));
    pressConfirm();
    // The requisitions are read only after the holder has its result, so the document is already
    // in the simulator's state.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<rodi::RequestStockResult>(page->holders().request->state()); }));
    const auto& raised = office->state().documents[QStringLiteral("requisition")];
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0]["fulfillmentSourceID"], 21);
    EXPECT_EQ(raised[0]["requisitionProducts"].size(), 1u);
    EXPECT_EQ(posted(), 0u) << "a request is no stock transaction";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
    settle(60);
    QStringList texts;
    for (auto* label : visibleNamed("orderSuccessRoute")->findChildren<QLabel*>()) texts << label->text();
    // A string list compares whole entries, so one label has to hold exactly this text; an id of
    // 11 would not pass.
    EXPECT_TRUE(texts.contains(QStringLiteral("Requisition ID : 1"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(lines(page).empty()) << "raised: the cart cannot raise it again";
    // The two-line title and the "View Invoice" action are whole inside the card.
    QWidget* card = visibleNamed("orderSuccessRoute")->findChild<QWidget*>(QStringLiteral("successCard"));
    ASSERT_NE(card, nullptr);
    for (auto* label : card->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would be shown along with the card. Empty and hidden
        // labels have no text to cut and are passed over.
        if (!label->isVisibleTo(card) || label->text().isEmpty()) continue;
        // A wrapped label needs more height the narrower it is, so its need is worked out for the
        // width it really has. A label without wrapping is measured by its size hint.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << label->text().toStdString();
        // Labels may be nested at different depths, so each is moved into the card's coordinates
        // before its rectangle is compared with the card's.
        const QRect inCard(label->mapTo(card, QPoint(0, 0)), label->size());
        EXPECT_TRUE(card->rect().contains(inCard)) << label->text().toStdString();
    }
    shoot(QStringLiteral("inventory_request_result_1280.png"));
    backoffice_sim::testing::expectNoFindings(*office);
}

// The purchase-order branch: Proceed opens the preview with the header and
// the lines; Escape and Cancel send nothing; the confirm button closes it and
// sends the order once, and the result shows its number.
TEST_F(InventoryOperationTest, APurchaseOrderIsPreviewedThenSentOnceAndTheResultShowsIt) {
    // Removes the purchase order's own pending value, which SetUp doesn't touch.
    use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::CreatePurchaseOrderCubit::kPendingKey));
    rodi::CreatePurchaseOrderMode mode;
    mode.destination = zt_core::InventoryHub{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};
    zt_core::Vendor vendor;
    vendor.vendorID = 5;
    // The tags are there on purpose: a QLabel left to guess its format would draw the name in bold
    // and drop the tags. They have to be shown as typed and sent as typed.
    vendor.vendorName = QStringLiteral("Fresh Farms <b>Wholesale</b>");
    mode.vendor = vendor;
    mode.emails = QStringLiteral("a@b.com,c@d.com");
    mode.invoiceNumber = QStringLiteral("INV-9");
    rodi::InventoryOperationPage* page = open(1280, mode);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->holders().purchase, nullptr);
    tap(tile(page, 502));
    addOnQuantityPage(QStringLiteral("1.5"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));

    // Opens the preview anew for each of the three ways of leaving it: Escape, Cancel and the
    // confirm button.
    const auto preview = [&] {
        settle(60);  // the last box's closing ends first
        page->handleProceedTap();
        return waitVisible("createPoPreviewDialog");
    };
    const auto text = [&](const char* name) {
        auto* label = qobject_cast<QLabel*>(visibleNamed(QString::fromLatin1(name)));
        return label ? label->text() : QStringLiteral("<none>");
    };
    ASSERT_TRUE(preview());
    QWidget* dialog = visibleNamed("createPoPreviewDialog");
    EXPECT_EQ(dialog->size(), QSize(720, 600));
    EXPECT_EQ(visibleNamed("createPoRowId"), nullptr) << "a new order has no id row";
    // What each row of the preview has to show, looked up by object name. Fields left unset in the
    // mode appear as "-", so an empty value can't be taken for a row that failed to load.
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"createPoPreviewTitle", "Purchase Order Preview"},
        {"createPoRowDestinationValue", "North Warehouse"},
        {"createPoRowVendorValue", "Fresh Farms <b>Wholesale</b>"},
        {"createPoRowInvoiceDateValue", "-"},
        {"createPoRowDeliveryDateValue", "-"},
        {"createPoRowShipmentModeValue", "-"},
        {"createPoRowInvoiceNumberValue", "INV-9"},
        {"createPoRowEmailsValue", "a@b.com, c@d.com"},  // read with a space; the request keeps "a@b.com,c@d.com"
        {"createPoRowNotesValue", "-"},
        {"createPoItem0Qty", "1.5"},
    };
    for (const auto& row : rows) EXPECT_EQ(text(row.name), QString::fromUtf8(row.shown)) << row.name;
    auto* vendorLabel = qobject_cast<QLabel*>(visibleNamed("createPoRowVendorValue"));
    ASSERT_NE(vendorLabel, nullptr);
    EXPECT_EQ(vendorLabel->textFormat(), Qt::PlainText) << "the vendor's name is shown as it is";
    // The button draws its text in a label of its own, so both the wording and the width are
    // checked on that label.
    auto* confirm = qobject_cast<zt_widgets::ZtTextButton*>(visibleNamed("createPoConfirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->content()->label()->text(), QStringLiteral("Create Purchase Order"));
    expectWhole(confirm->content()->label());
    for (const char* name : {"createPoPreviewTitle", "createPoRowVendorLabel", "createPoRowDeliveryDateLabel"}) {
        expectWhole(qobject_cast<QLabel*>(visibleNamed(QString::fromLatin1(name))));
    }
    shoot(QStringLiteral("purchase_order_preview_1280.png"));
    const auto saved = [&] { return office->state().documents[QStringLiteral("purchaseOrder")].size(); };

    // Escape closes it, and so does Cancel: nothing is sent.
    settle(60);
    // The keys below go to the widget in focus. This makes sure that it lies inside the preview;
    // otherwise Escape would be tested on the page behind.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << "the preview takes the keys";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("createPoPreviewDialog") == nullptr; }));
    ASSERT_TRUE(preview());
    settle(60);
    tap(visibleNamed("createPoCancel"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("createPoPreviewDialog") == nullptr; }));
    // Looks at the requests, not at the saved orders: one that was sent and refused would leave no
    // order but would be found here.
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")).empty());

    // Enter on the focused confirm button sends it.
    ASSERT_TRUE(preview());
    settle(60);
    // The key goes to whatever has the focus when the preview opens, so this also checks that the
    // confirm button is the one that starts with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<rodi::CreatePurchaseOrderSuccess>(page->holders().purchase->state()); }));
    EXPECT_EQ(visibleNamed("createPoPreviewDialog"), nullptr) << "closed before the order went";
    ASSERT_EQ(saved(), 1u);
    const auto& order = office->state().documents[QStringLiteral("purchaseOrder")][0];
    EXPECT_EQ(order["destinationID"], 21);
    EXPECT_EQ(order["vendorName"], "Fresh Farms <b>Wholesale</b>");
    EXPECT_EQ(order["productsList"].size(), 1u);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("orderSuccessRoute") != nullptr; }));
    settle(60);
    QStringList texts;
    for (auto* label : visibleNamed("orderSuccessRoute")->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("1"))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(lines(page).empty()) << "saved: the cart cannot save it again";
    shoot(QStringLiteral("purchase_order_result_1280.png"));
    // Counted after the result is shown and by request, so a repeated sending is noticed even if
    // the simulator had kept only one order.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder")).size(), 1u) << "sent once";
    backoffice_sim::testing::expectNoFindings(*office);
}

}  // namespace

namespace {

// The purchase order's bottom button carries the longest label of the
// operation page beside the amount: whole at both widths, the amount beside it.
TEST_F(InventoryOperationTest, APurchaseOrdersBottomButtonShowsItsLabelWholeAt1280And800) {
    use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::CreatePurchaseOrderCubit::kPendingKey));
    // At 1280 the cart stands beside the grid and at 800 it doesn't, so the button is laid out
    // under both arrangements.
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        rodi::CreatePurchaseOrderMode mode;
        mode.destination = zt_core::InventoryHub{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};
        zt_core::Vendor vendor;
        vendor.vendorID = 5;
        vendor.vendorName = QStringLiteral("Fresh Farms");
        mode.vendor = vendor;
        rodi::InventoryOperationPage* page = open(width, mode);
        ASSERT_NE(page, nullptr);
        tap(tile(page, 502));
        addOnQuantityPage(QStringLiteral("1.5"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1 && priced(page); }));
        settle(80);
        QLabel* label = nullptr;
        for (auto* shown : page->findChildren<QLabel*>()) {
            // Compared by its beginning, because the text may carry something after the words; the
            // trailing spaces are trimmed when it is measured below.
            if (shown->isVisible() && shown->text().startsWith(QStringLiteral("Create Purchase Order"))) label = shown;
        }
        ASSERT_NE(label, nullptr) << "the button's label is shown";
        expectWhole(label);
        // Nothing drawn over it: the next text of its row starts after it.
        if (QWidget* amount = label->parentWidget()->findChild<QWidget*>(QStringLiteral("chargeAmount"))) {
            // Measured from the text and not from the label's right edge, as a label can be wider
            // than what it draws.
            EXPECT_GE(amount->geometry().left(), label->geometry().left() + label->fontMetrics().horizontalAdvance(
                                                                                   label->text().trimmed()));
        }
        // The header is expected at 800 and may be missing at 1280 only. Its amount is 1.5 x 10 =
        // 15.00, so a bar still showing the empty cart's total fails here.
        if (auto* header = qobject_cast<QLabel*>(visibleNamed("cartFooterHeader"))) {
            EXPECT_TRUE(header->text().contains(QStringLiteral("15.00"))) << "the priced total, not the empty cart's: "
                                                                          << header->text().toStdString();
            expectWhole(header);
        } else {
            EXPECT_EQ(width, 1280) << "below large widths the bar has its header";
        }
        shoot(QStringLiteral("purchase_order_operation_%1.png").arg(width));
        // The page is closed and waited out before the next width; otherwise the next wait for a
        // page of this name could be met by the old one.
        zt_core::AppNavigator::pop(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("inventoryOperationPage") == nullptr; }));
    }
}

}  // namespace

// A word that most of a large catalogue matches: the stock page's search
// suggests a page of products, as billing's does, never every match (the
// whole catalogue read and listed froze the page for minutes).
TEST_F(InventoryOperationTest, ASearchThatMatchesManyProductsSuggestsOnePageOfThem) {
    rodi::InventoryOperationPage* page = open(1280, rodi::AddStockMode::empty());
    ASSERT_NE(page, nullptr);
    std::vector<zt_core::ProductDTO> teas;
    // 120 matches are well over the page of 50, and the ids 600 to 719 stay clear of the three
    // products from SetUp.
    for (int i = 0; i < 120; ++i) {
        // The name's bytes are a temporary that lives until the end of this whole statement, so
        // the pointer is still good while the row is built and read.
        teas.push_back(zt_core::ProductDTO::fromJson(
            productRow(600 + i, QStringLiteral("Tea %1").arg(i).toUtf8().constData(), "5", "3", 1, "")));
    }
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(teas));
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    field->insert(QStringLiteral("tea"));
    // Sent by hand, so that the text put in from code is taken as text that was typed.
    emit field->textEdited(field->text());
    QListWidget* shown = nullptr;
    // The list is looked for among all widgets of the application, as a suggestion popup need not
    // be a child of the page. It counts only when it is visible and has rows, so an empty list
    // shown early doesn't end the wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* list = qobject_cast<QListWidget*>(w);
            if (list && list->objectName() == QLatin1String("searchSuggestions") && list->isVisible() && list->count() > 0) {
                shown = list;
            }
        }
        return shown != nullptr;
    }, 20000));
    settle(100);
    EXPECT_EQ(shown->count(), 50) << "one page of the 120 that match";
}

// The page of fifty suggestions shows a few at a time: the tiles in view are
// made and whole, the rest are made as the keys reach them, and Enter on a
// row made late takes that row's product (its quantity asked next).
TEST_F(InventoryOperationTest, TheSearchsTilesAreMadeAsTheKeysReachThemAndEnterTakesTheRowReached) {
    rodi::InventoryOperationPage* page = open(1280, rodi::AddStockMode::empty());
    ASSERT_NE(page, nullptr);
    std::vector<zt_core::ProductDTO> teas;
    for (int i = 0; i < 120; ++i) {
        teas.push_back(zt_core::ProductDTO::fromJson(
            productRow(600 + i, QStringLiteral("Tea %1").arg(i).toUtf8().constData(), "5", "3", 1, "")));
    }
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(teas));
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    field->insert(QStringLiteral("tea"));
    emit field->textEdited(field->text());
    QListWidget* shown = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Asked for again on each turn, with null taken as "not there yet". The wait ends only at
        // the full 50 rows, which the row numbers below depend on.
        shown = page->scaffold()->searchField()->suggestionBox();
        return shown && shown->isVisible() && shown->count() == 50;
    }, 20000));
    settle(100);
    // QListWidget gives null for a row that has no widget set, so a null title means the row's
    // tile has not been made.
    const auto titleAt = [&](int row) -> QLabel* {
        QWidget* made = shown->itemWidget(shown->item(row));
        return made ? made->findChild<QLabel*>() : nullptr;
    };
    int inView = 0;
    for (int row = 0; row < shown->count(); ++row) {
        // A row counts as in view if any part of it shows, so the half-hidden row at the lower
        // edge needs its tile too.
        if (!shown->visualItemRect(shown->item(row)).intersects(shown->viewport()->rect())) continue;
        ++inView;
        QLabel* title = titleAt(row);
        ASSERT_NE(title, nullptr) << "row " << row << " in view has its tile";
        EXPECT_EQ(title->text(), QStringLiteral("Tea %1").arg(row));
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width() + 1) << "the name is cut";
    }
    EXPECT_GT(inView, 0);
    // Together with the loop above this fixes both sides: the rows in view have tiles, and not all
    // 50 were made at once.
    EXPECT_LT(static_cast<int>(shown->findChildren<rodi::SearchProductTile*>().size()), 50)
        << "the rows out of view are not made yet";
    ASSERT_TRUE(page->window()->grab().save(screenshotPath(QStringLiteral("inventory_search_rows_in_view_1280.png"))));

    // The first Down moves from the field to row 0 of the list, and the 30 that follow reach row
    // 30, far below the rows made at first.
    QTest::keyClick(field, Qt::Key_Down);
    for (int i = 0; i < 30; ++i) QTest::keyClick(shown, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(shown->currentRow(), 30);
    ASSERT_NE(titleAt(30), nullptr) << "the row the keys reached is made";
    EXPECT_EQ(titleAt(30)->text(), QStringLiteral("Tea 30"));
    ASSERT_TRUE(page->window()->grab().save(screenshotPath(QStringLiteral("inventory_search_row_30_1280.png"))));
    QTest::keyClick(shown, Qt::Key_Return);
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1; }));
    // Ids run along with the rows, so row 30 has to give 600 + 30 = 630. Any other id means that
    // Enter took a different row from the one marked.
    EXPECT_EQ(lines(page)[0].productId, 630) << "the product of the row reached";
    EXPECT_DOUBLE_EQ(lines(page)[0].qty, 2);
}

// A barcode typed into the stock page's search, where more than a page of
// products hold its digits in their names ahead of it: the one page of
// suggestions still holds the product whose barcode it is, first.
TEST_F(InventoryOperationTest, ABarcodeTypedIntoTheSearchIsSuggestedAheadOfAPageOfNamesHoldingItsDigits) {
    rodi::InventoryOperationPage* page = open(1280, rodi::AddStockMode::empty());
    ASSERT_NE(page, nullptr);
    std::vector<zt_core::ProductDTO> rows;
    // Sixty names hold the digits, more than the 50 rows of a page, and they are stored before the
    // wanted product. In the order of storing alone, it would never get onto the page.
    for (int i = 0; i < 60; ++i) {
        rows.push_back(zt_core::ProductDTO::fromJson(
            productRow(600 + i, QStringLiteral("Lot 4477 %1").arg(i).toUtf8().constData(), "5", "3", 1, "")));
    }
    // Its name holds none of the digits, so only the barcode can bring this product into the list.
    rows.push_back(zt_core::ProductDTO::fromJson(productRow(700, "Diffuser", "5", "3", 1, "4477")));
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(rows));
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    field->insert(QStringLiteral("4477"));
    emit field->textEdited(field->text());
    QListWidget* shown = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* list = qobject_cast<QListWidget*>(w);
            if (list && list->objectName() == QLatin1String("searchSuggestions") && list->isVisible() && list->count() > 0) {
                shown = list;
            }
        }
        return shown != nullptr;
    }, 20000));
    settle(100);
    EXPECT_LE(shown->count(), 50);
    // Each row carries its product in the item's user data. With no rows the name stays empty, and
    // the comparison below fails without touching a null item.
    const QString first = shown->count() > 0 ? shown->item(0)->data(Qt::UserRole).value<zt_core::Product>().name : QString();
    bool found = false;
    for (int i = 0; i < shown->count(); ++i) {
        if (shown->item(i)->data(Qt::UserRole).value<zt_core::Product>().id == 700) found = true;
    }
    EXPECT_TRUE(found) << "the product whose barcode was typed is among the suggestions";
    EXPECT_EQ(first, QStringLiteral("Diffuser")) << "and first";
}

namespace {

// A key as the X server types it: an editing key carries its control
// character (Ctrl+A "\x01", Backspace "\b", Delete "\x7f").
struct TypedKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Queues a press and a release for each key before any of them is handled, so they arrive as one
// fast burst. They go to the given widget whatever has the focus, and each keeps exactly the text
// in its TypedKey.
void typeAsX(QWidget* into, const std::vector<TypedKey>& keys) {
    for (const TypedKey& k : keys) {
        // The event has to be made with new: postEvent takes ownership, and Qt deletes it after
        // delivery.
        QCoreApplication::postEvent(into, new QKeyEvent(QEvent::KeyPress, k.key, k.modifiers, k.text));
        QCoreApplication::postEvent(into, new QKeyEvent(QEvent::KeyRelease, k.key, k.modifiers, k.text));
    }
    QCoreApplication::processEvents();
}

}  // namespace

// The search field emptied by hand, then a scan into it: the keys that
// emptied it are no part of the code, so the scanned product opens its
// quantity page and the field is left empty (they once made "No Product
// Found" and left the code in the field).
TEST_F(InventoryOperationTest, AScanIntoTheSearchFieldAfterItWasEmptiedByHandFindsTheProduct) {
    const TypedKey ctrlA{Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01))};
    const TypedKey backspace{Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08))};
    const TypedKey del{Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f))};
    // The same shortcut with a plain "a" as its text. A reader that looks only at the text would
    // take it for a typed letter, so the Ctrl modifier has to count as well.
    const TypedKey ctrlAByTest{Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")};
    // Every case ends with an empty field, but by different keys. None of those keys may end up in
    // front of the code scanned afterwards.
    const struct {
        const char* name;
        QString typed;
        std::vector<TypedKey> edits;
    } cases[] = {
        {"an empty field selected and erased", QString(), {ctrlA, backspace}},
        {"a name selected and erased", QStringLiteral("ab"), {ctrlA, backspace}},
        {"a name erased key by key", QStringLiteral("ab"), {backspace, backspace}},
        {"a name selected and deleted", QStringLiteral("ab"), {ctrlA, del}},
        {"a shortcut whose text is its letter", QStringLiteral("ab"), {ctrlAByTest, backspace}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        rodi::InventoryOperationPage* page = open(1280, rodi::AddStockMode::empty());
        ASSERT_NE(page, nullptr);
        QLineEdit* field = page->scaffold()->searchField()->lineEdit();
        tap(field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Works out the key from the letter, which holds for lower-case a to z only: "b" gives
        // Key_A + 1, which is Key_B.
        for (const QChar ch : c.typed) typeAsX(field, {{Qt::Key_A + (ch.toLatin1() - 'a'), Qt::NoModifier, QString(ch)}});
        typeAsX(field, c.edits);
        ASSERT_TRUE(field->text().isEmpty()) << field->text().toStdString();
        std::vector<TypedKey> burst;
        for (const QChar ch : QStringLiteral("5550002")) burst.push_back({Qt::Key_0 + ch.digitValue(), Qt::NoModifier, QString(ch)});
        burst.push_back({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
        // Digits and the closing Return are queued together, the way a scanner sends them, with no
        // pause as a typing hand would leave.
        typeAsX(field, burst);
        // If the product isn't found, the failure prints the snack bars raised so far, which tell
        // whether the code was refused.
        ASSERT_TRUE(waitVisible("weighScalePage")) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("No Product Found")));
        EXPECT_TRUE(field->text().isEmpty()) << "the scan's keys were taken back: " << field->text().toStdString();
        addOnQuantityPage(QStringLiteral("2"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1; }));
        EXPECT_EQ(lines(page)[0].productId, 502);
    }
}

// At the narrow window, by the keys alone: End reaches the page's last
// suggestion, made late, which looks as the first one made does (as tall,
// its name and price whole); a scanner's burst and its Enter, read while the
// keys stand in the list, take the scanned product, not the row the keys are on.
TEST_F(InventoryOperationTest, AtTheNarrowWindowTheLastSuggestionMadeLateLooksAsTheFirstAndAScanTakesItsOwnProduct) {
    rodi::InventoryOperationPage* page = open(800, rodi::AddStockMode::empty());
    ASSERT_NE(page, nullptr);
    std::vector<zt_core::ProductDTO> teas;
    for (int i = 0; i < 60; ++i) {
        // Row 49 is the last of a page of 50, so the longest name lands on the tile that is made
        // last, at the narrow width where a cut is most likely.
        const QString name = i == 49 ? QStringLiteral("Tea %1 Darjeeling First Flush Loose Leaf").arg(i) : QStringLiteral("Tea %1").arg(i);
        teas.push_back(zt_core::ProductDTO::fromJson(productRow(600 + i, name.toUtf8().constData(), "5", "3", 1, "")));
    }
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(teas));
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("tea"));
    QListWidget* shown = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        shown = page->scaffold()->searchField()->suggestionBox();
        return shown && shown->isVisible() && shown->count() == 50;
    }, 20000));
    settle(100);
    const auto tileAt = [&](int row) { return qobject_cast<rodi::SearchProductTile*>(shown->itemWidget(shown->item(row))); };
    ASSERT_NE(tileAt(0), nullptr);
    // Taken before the keys move, as the measure for the tile made later.
    const int firstHeight = tileAt(0)->height();
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(shown, Qt::Key_End);
    QApplication::processEvents();
    settle(60);
    ASSERT_EQ(shown->currentRow(), 49);
    rodi::SearchProductTile* last = tileAt(49);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(last->height(), firstHeight) << "the row made late is as tall as the first";
    EXPECT_GE(last->height(), last->sizeHint().height()) << "nothing of it cut";
    // QRect::right() is the last pixel inside the rectangle, so a list that just fits ends at the
    // parent's width minus 1.
    EXPECT_LE(shown->geometry().right(), shown->parentWidget()->width() - 1) << "the list inside the window";
    for (QLabel* label : last->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) expectWhole(label);
    }
    ASSERT_TRUE(page->window()->grab().save(screenshotPath(QStringLiteral("inventory_search_last_row_800.png"))));

    // As the keyboard delivers them: each key to the widget in focus.
    for (const QChar c : QStringLiteral("5550002")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // The widget in focus is asked for again with each key, since the scan may move the focus
    // while it is being read.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle(300);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("weighScalePage") != nullptr; }, 3000));
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1; }));
    // The keys stood on row 49, product 649. Getting that id would mean that the scanner's Enter
    // was taken as a choice in the list.
    EXPECT_EQ(lines(page)[0].productId, 502) << "the scanned product, not the row the keys stood on";
}

// The keys as a keyboard sends them, each to the widget in focus: Down from
// the search field into its list and on past the rows made at first, then
// Enter, takes the product of the row reached.
TEST_F(InventoryOperationTest, TheKeysSentToTheFocusWalkTheSuggestionsAndEnterTakesTheRowReached) {
    rodi::InventoryOperationPage* page = open(1280, rodi::AddStockMode::empty());
    ASSERT_NE(page, nullptr);
    std::vector<zt_core::ProductDTO> teas;
    for (int i = 0; i < 60; ++i) {
        teas.push_back(zt_core::ProductDTO::fromJson(
            productRow(600 + i, QStringLiteral("Tea %1").arg(i).toUtf8().constData(), "5", "3", 1, "")));
    }
    zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(teas));
    QLineEdit* field = page->scaffold()->searchField()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("tea"));
    QListWidget* shown = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        shown = page->scaffold()->searchField()->suggestionBox();
        return shown && shown->isVisible() && shown->count() == 50;
    }, 20000));
    settle(100);
    // Looks up the focus for each key, because the first Down moves it from the search field into
    // the list. Nothing here names the list as the receiver, so a focus that stayed behind would
    // show as a wrong row.
    const auto press = [](Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        QApplication::processEvents();
    };
    // The first of the eight presses enters the list at row 0 and the other seven go down to row
    // 7, whose product is 600 + 7 = 607.
    for (int i = 0; i < 8; ++i) press(Qt::Key_Down);
    EXPECT_EQ(shown->currentRow(), 7);
    // Noted before Enter, because the focus moves on when a row is taken; it is used only in the
    // failure message.
    const QString focused = QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
    press(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("weighScalePage") != nullptr; }, 5000))
        << "Enter with the focus on " << focused.toStdString() << " took no row";
    addOnQuantityPage(QStringLiteral("2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(page).size() == 1; }));
    EXPECT_EQ(lines(page)[0].productId, 607) << "the product of the row reached";
}
