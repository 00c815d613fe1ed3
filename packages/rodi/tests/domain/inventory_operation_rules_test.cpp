/*
 * Follows a product through the inventory operations: the tap that picks a page, the cart line
 * built from the product, the texts around the cart, the confirmation, and the document that is
 * posted. Lines come from inventoryLineOf, are wrapped into a cart state by stateOf, priced by
 * CalculateCartCubit, turned into a decision by postingOf and finally into a request body. Posting
 * depends on order, as the priced view must have finished calculating the same cart first. Two
 * further tests cover the scan gate, which holds codes while an add page is open, and the product
 * detail cache, which reads a loaded product only once.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/inventory/operation/inventory_operation_rules.h"
#include "rodi/domain/inventory/operation/inventory_scan_gate.h"
#include "rodi/domain/inventory/operation/product_details_list_cubit.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_l10n/app_localizations.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

namespace rodi::inventory_operation {
namespace {

const zt_core::InventoryHub kStore{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
const zt_core::InventoryHub kWarehouse{4, QStringLiteral("Central"), QStringLiteral("WAREHOUSE")};

// The static pointer keeps the looked-up texts alive for the whole run, so the returned reference
// stays valid after the call.
const zt_l10n::AppLocalizations& english() {
    static const auto texts = zt_l10n::lookupAppLocalizations(QLocale(QStringLiteral("en")));
    return *texts;
}

// Selling price 80 and cost 52.5 differ so that a test can tell which one a line used. A tax and a
// charge are both set, so a dropped charge shows up next to a kept tax.
zt_core::Product rice(bool batchTracked = false) {
    zt_core::Product p;
    p.id = 7;
    p.name = QStringLiteral("Rice");
    p.price = 80;
    p.costPrice = 52.5;
    p.isProductGroupEnabled = batchTracked;
    p.enableLowStockAlert = true;
    p.inventory = 0;
    p.taxIds = QStringList{QStringLiteral("1")};
    p.chargeIds = QStringList{QStringLiteral("2")};
    return p;
}

// Starts from the empty mode, which leaves the purchase order id as the only mark of a source
// document.
AddStockMode fromPurchaseOrder() {
    AddStockMode m = AddStockMode::empty();
    m.purchaseOrderId = QStringLiteral("PO-12");
    return m;
}

TEST(InventoryOperationTaps, EachKindOpensItsPageWithItsStockCheck) {
    struct Case {
        const char* why;
        InventoryOperationMode mode;
        bool batchTracked;
        TapDecision expected;
    };
    // Batch tracking changes the page for stock out, transfer and count, and makes receiving
    // refuse the tap. Requests and purchase orders open the quantity page even for a batch-tracked
    // product. The flag in the page is the stock check: set for stock out and transfer, clear for
    // the others.
    const std::vector<Case> cases{
        {"batches are not received as new stock", AddStockMode::empty(), true,
         RefuseTap{QStringLiteral("Product Group Not Allowed.")}},
        {"stock out checks the batch stock", StockOutMode{kStore, kStore, {}}, true, OpenBatchPage{true}},
        {"a transfer too", TransferStockMode{kStore, kWarehouse, {}, {}, {}, {}}, true, OpenBatchPage{true}},
        {"a count takes every batch", StockValidationMode{kStore, kStore, {}}, true, OpenBatchPage{false}},
        {"a request names the product only", RequestStockMode{kWarehouse, {}, {}}, true, OpenQuantityPage{false}},
        {"a purchase order too", CreatePurchaseOrderMode{kWarehouse}, true, OpenQuantityPage{false}},
        {"receiving never checks stock", AddStockMode::empty(), false, OpenQuantityPage{false}},
        {"stock out checks a plain product", StockOutMode{kStore, kStore, {}}, false, OpenQuantityPage{true}},
        {"a transfer too", TransferStockMode{kStore, kWarehouse, {}, {}, {}, {}}, false, OpenQuantityPage{true}},
        {"a count does not", StockValidationMode{kStore, kStore, {}}, false, OpenQuantityPage{false}},
        {"a request does not", RequestStockMode{kWarehouse, {}, {}}, false, OpenQuantityPage{false}},
    };
    for (const Case& c : cases) {
        const TapDecision got = decideProductTap(c.mode, rice(c.batchTracked));
        // Must come before the std::get calls below, which throw when the expected decision holds
        // another alternative.
        ASSERT_EQ(got.index(), c.expected.index()) << c.why;
        // get_if gives null for the alternatives not held, so just one of these three blocks runs
        // per case.
        if (const auto* r = std::get_if<RefuseTap>(&got))
            EXPECT_EQ(r->message, std::get<RefuseTap>(c.expected).message);
        if (const auto* b = std::get_if<OpenBatchPage>(&got)) {
            EXPECT_EQ(b->checkStock, std::get<OpenBatchPage>(c.expected).checkStock) << c.why;
        }
        if (const auto* q = std::get_if<OpenQuantityPage>(&got)) {
            EXPECT_EQ(q->checkStock, std::get<OpenQuantityPage>(c.expected).checkStock) << c.why;
        }
    }
}

// Each of the three source ids is set alone, so every one of them has to lock the catalogue by
// itself. A mode that creates a purchase order, as opposed to receiving against one, leaves it
// open.
TEST(InventoryOperationTaps, OnlyStockReceivedAgainstASourceDocumentLocksTheCatalogue) {
    AddStockMode requisition = AddStockMode::empty();
    requisition.requisitionId = QStringLiteral("RQ-3");
    AddStockMode transfer = AddStockMode::empty();
    transfer.stockTransferId = 812;
    EXPECT_TRUE(catalogueLocked(fromPurchaseOrder()));
    EXPECT_TRUE(catalogueLocked(requisition));
    EXPECT_TRUE(catalogueLocked(transfer));
    EXPECT_FALSE(catalogueLocked(AddStockMode::empty()));
    EXPECT_FALSE(catalogueLocked(CreatePurchaseOrderMode{kWarehouse}));
}

TEST(InventoryOperationLines, LinesArePricedAtCostWithoutCharges) {
    const zt_core::CartItem plain = inventoryLineOf(rice());
    EXPECT_EQ(plain.productId, 7);
    // The cost of 52.5 and not the selling price of 80.
    EXPECT_DOUBLE_EQ(plain.price, 52.5);
    EXPECT_EQ(plain.actualPrice, 52.5);
    EXPECT_DOUBLE_EQ(plain.qty, 1);
    EXPECT_EQ(plain.taxIds, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(plain.chargeIds.isEmpty()) << "a stock document takes no charge";

    // The batch costs 40, sells at 90 and belongs to a product costing 52.5, so the 40 expected
    // below can only be the batch's own cost.
    zt_core::BatchVariant ab;
    ab.id = 91;
    ab.productId = 7;
    ab.name = QStringLiteral("Ab Batch");
    ab.productName = QStringLiteral("Rice");
    ab.sellingPrice = 90;
    ab.costPrice = 40;
    // Returned twice: 2 in the cart and 3 more makes a line of 5 at the batch's cost.
    const zt_core::CartItem batch = inventoryLineOf(rice(true), batchLine(ab, 2, 3));
    EXPECT_DOUBLE_EQ(batch.qty, 5);
    EXPECT_EQ(batch.actualPrice, 40);
    EXPECT_DOUBLE_EQ(batch.price, 40) << "one unit's cost: the cart multiplies it by the quantity";
    EXPECT_EQ(batch.batchVariantId, 91);
    // A scanned batch comes back as 1 on a line of none.
    EXPECT_DOUBLE_EQ(batchLine(ab, 0, 1).unitQty, 1);
}

TEST(InventoryOperationLines, AWeighResultMakesAtLeastOneBaseUnitOrStaysInItsUnit) {
    zt_core::MeasurementUnit gram;
    gram.displayText = QStringLiteral("Gram");
    gram.unitId = 3;
    gram.baseUnitId = 2;
    // One gram is 0.001 of the base unit. 1500 g makes 1500 x 0.001 = 1.5, at least one kilogram,
    // so the line switches to kilograms. 500 g makes 0.5, below one, so the line stays at 500
    // grams.
    gram.conversionFactor = 0.001;
    zt_core::MeasurementUnit kilo;
    kilo.displayText = QStringLiteral("Kilogram");
    kilo.unitId = 2;
    kilo.baseUnitId = 2;
    kilo.conversionFactor = 1;
    struct Case {
        double qty;
        double lineQty;
        QString unit;
    };
    for (const Case& c : {Case{1500, 1.5, QStringLiteral("Kilogram")}, Case{500, 500, QStringLiteral("Gram")}}) {
        const InventoryLineChoice choice = weighedLine(add_flow::WeighResult{gram, kilo, 60, c.qty});
        EXPECT_DOUBLE_EQ(choice.unitQty, c.lineQty) << c.qty;
        // Guards the dereference on the next line, as the unit is optional.
        ASSERT_TRUE(choice.measurementUnit);
        EXPECT_EQ(choice.measurementUnit->displayText, c.unit);
        // The price stays 60 per base unit in both cases, even when the line stays in grams;
        // turning it into a price per gram is left to the step that builds the cart line.
        EXPECT_EQ(choice.perUnitPrice, 60);
    }
}

// Takes the lines by value, so moving them out in the loop leaves the caller's items intact for
// later checks.
cart::CartItemState stateOf(std::vector<zt_core::CartItem> lines) {
    cart::CartItemState state;
    for (auto& line : lines) state.items->push_back(cart::lineOf(std::move(line)));
    return state;
}

// Sets no price, unit or batch; the text tests add just the parts they need.
zt_core::CartItem line(qint64 id, const char* name, double qty) {
    zt_core::CartItem item;
    item.productId = id;
    item.name = QString::fromLatin1(name);
    item.qty = qty;
    return item;
}

TEST(InventoryOperationTexts, TheCountTileLabelsAndSearch) {
    zt_core::CartItem kilos = line(1, "Abc", 2);
    kilos.unit = zt_core::MeasurementUnit{};
    kilos.unit->displayText = QStringLiteral("Kilogram");
    kilos.unit->conversionFactor = 1;
    zt_core::CartItem batch = line(2, "Rice", 4);
    batch.batchVariant = zt_core::BatchVariant{};
    batch.batchVariant->name = QStringLiteral("Ab Batch");
    batch.batchVariantId = 5;
    // Two lines share the name Rice but have different product ids, so labels have to be found by
    // id and not by name.
    const cart::CartItemState state = stateOf({kilos, batch, line(3, "Rice", 1)});

    // Items counts the lines and Qty adds up their quantities whatever the unit: 2 + 4 + 1 = 7.
    EXPECT_EQ(cartSizeText(state, english()), QStringLiteral("3 Items (7 Qty)"));
    EXPECT_EQ(cartSizeText(cart::CartEmptyState{}, english()), QStringLiteral("No items"));
    // This variant takes a bare count and writes "items" in lower case, without a quantity.
    EXPECT_EQ(startCartSizeText(3), QStringLiteral("3 items"));

    // The label shortens Kilogram to Kg and prints a whole quantity without decimals; a line
    // without a unit shows the number alone.
    EXPECT_EQ(tileLabel(&state, 1), QStringLiteral("2 Kg"));
    EXPECT_EQ(tileLabel(&state, 3), QStringLiteral("1"));
    EXPECT_EQ(tileLabel(&state, 99), QString()) << "a product not in the cart has no label";
    const auto labels = tileLabels(&state);
    EXPECT_EQ(labels.at(1), QStringLiteral("2 Kg"));
    // The map leaves out products that are not in the cart, so a caller must test for the key
    // before using at(), which throws on a missing one.
    EXPECT_EQ(labels.count(99), 0u);

    // The search ignores case: "ab" finds "Abc".
    EXPECT_TRUE(lineMatches(kilos, QStringLiteral("ab")));
    EXPECT_TRUE(lineMatches(batch, QStringLiteral("ab"))) << "the batch name is searched too";
    EXPECT_FALSE(lineMatches(line(3, "Rice", 1), QStringLiteral("ab")));
    // An empty search lets the line through, so clearing the field shows it again.
    EXPECT_TRUE(lineMatches(line(3, "Rice", 1), QString()));
    EXPECT_EQ(lineDisplayText(batch), QStringLiteral("Rice (Ab Batch)"));
    EXPECT_EQ(notImplementedText("ShowBundlePage"), QStringLiteral("ShowBundlePage Not implemented"));
}

TEST(InventoryOperationTexts, TheSummaryRowsNameTheOtherHub) {
    AddStockMode requisition = AddStockMode::empty();
    requisition.requisitionId = QStringLiteral("RQ-3");
    AddStockMode received = AddStockMode::empty();
    received.destination = kStore;
    struct Case {
        const char* why;
        InventoryOperationMode mode;
        // The label and value of the optional last row; without a value the list must end after
        // three rows.
        std::optional<std::pair<QString, QString>> fourth;
    };
    const std::vector<Case> cases{
        {"received against a requisition: three rows", requisition, std::nullopt},
        {"received: the receiving store", received, std::pair{QStringLiteral("Source"), kStore.name}},
        {"a transfer to a warehouse", TransferStockMode{kStore, kWarehouse, {}, {}, {}, {}},
         std::pair{QStringLiteral("Destination"), kWarehouse.name}},
        {"a request: the hub that supplies", RequestStockMode{kWarehouse, {}, {}},
         std::pair{QStringLiteral("Source"), kWarehouse.name}},
    };
    for (const Case& c : cases) {
        const auto rows = inventoryCartOptions(c.mode, QStringLiteral("3 Items (7 Qty)"), zt_core::AmountDetail::zero(),
                                               QStringLiteral("INR"), english());
        // Checks the length before rows[3] is read, since indexing past the end is undefined.
        ASSERT_EQ(rows.size(), c.fourth ? 4u : 3u) << c.why;
        EXPECT_EQ(rows[0], std::pair(QStringLiteral("Total Items"), QStringLiteral("3 Items (7 Qty)")));
        // For cost and tax only the labels are compared, so the format of the amounts is not
        // pinned by this test.
        EXPECT_EQ(rows[1].first, QStringLiteral("Total Cost"));
        EXPECT_EQ(rows[2].first, QStringLiteral("Total Tax Value"));
        if (c.fourth) EXPECT_EQ(rows[3], *c.fourth) << c.why;
    }
}

TEST(InventoryOperationConfirmations, EachKindAsksItsQuestion) {
    struct Case {
        InventoryOperationMode mode;
        const char* title;
        const char* message;
        ConfirmAction action;
    };
    // The action tells which operation runs after the confirmation: four kinds post a stock
    // transaction, while a request and a purchase order each have their own.
    const std::vector<Case> cases{
        {AddStockMode::empty(), "Confirm Add Stock?", "Please confirm to Proceed Add Stock",
         ConfirmAction::postStockTransaction},
        {TransferStockMode{}, "Confirm Transfer Stock?", "Please confirm to Proceed Transfer stocks",
         ConfirmAction::postStockTransaction},
        {StockOutMode{}, "Confirm Stock Out?", "Please confirm to Proceed Stock out",
         ConfirmAction::postStockTransaction},
        {StockValidationMode{}, "Confirm Stock Validation?", "Please confirm to Proceed Stock Validation",
         ConfirmAction::postStockTransaction},
        {RequestStockMode{}, "Confirm Stocks?", "Please confirm to Proceed Request stocks",
         ConfirmAction::requestStock},
        {CreatePurchaseOrderMode{}, "", "", ConfirmAction::createPurchaseOrder},
    };
    for (const Case& c : cases) {
        const Confirmation got = confirmationOf(c.mode, english());
        EXPECT_EQ(got.title, QString::fromLatin1(c.title));
        EXPECT_EQ(got.message, QString::fromLatin1(c.message));
        EXPECT_EQ(got.action, c.action) << c.title;
    }
}

// Taxes read behind a gate, so a calculation can be caught running.
class GatedTaxes : public zt_data_source::TaxChargesRepository {
public:
    // Public so that the test can close and open it from outside. Only getTaxes waits on it; the
    // other overrides finish at once with empty results.
    zt_testing::CoroutineGate gate;
    QCoro::Task<zt_core::TaxChargeResponse> getTaxAndChargesFromNetwork(qint64) override { co_return {}; }
    QCoro::Task<qint64> replaceTaxesAndCharges(zt_core::TaxChargeResponse) override { co_return 0; }
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxes() override {
        // While the gate is closed the caller stays suspended here, which keeps the pricing
        // unfinished for as long as the test needs.
        co_await gate.wait();
        co_return std::vector<zt_core::TaxData>{zt_testing::taxRecord(1, "CGST 2.5%", 2.5)};
    }
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxesByIds(std::vector<qint64>) override { co_return {}; }
    QCoro::Task<std::vector<zt_core::ChargeData>> getCharges(std::optional<QString>) override { co_return {}; }
    QCoro::Task<zt_core::ChargeData> getChargeByChargeId(qint64) override { co_return {}; }
};

TEST(InventoryOperationConfirmations, WhatIsConfirmedIsThePricedCartAsItIsNow) {
    // The priced view reads the store's settings from the preferences.
    zt_testing::TempFolder folder;
    // The preferences are opened on a file in the temporary folder and then cleared, so settings
    // from another run cannot change the prices. They are registered before the cubit is built and
    // used.
    zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
    auto prefs = std::make_shared<zt_core::SharedPrefImpl>();
    prefs->clear();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    // Closes the preferences on every way out, including an ASSERT that returns early. Locals are
    // destroyed in reverse order, so this runs after the cubit declared below is gone and before
    // the folder declared above is removed.
    struct Closing {
        ~Closing() { zt_core::SharedPrefImpl::close(); }
    } closing;
    // The test keeps its own pointer to the repository, because it still has to work the gate
    // after the use case has taken its share.
    auto taxes = std::make_shared<GatedTaxes>();
    cart::CalculateCartSources sources;
    sources.taxes = std::make_shared<GetTaxesUseCase>(taxes);
    sources.settings = zt_core::CartPricingSettings{};
    sources.mandateHsn = false;
    // Has to be closed before the first calculation; with an open gate the pricing could finish
    // before the pending state is observed.
    taxes->gate.close();
    cart::CalculateCartCubit priced(std::move(sources));

    EXPECT_TRUE(std::holds_alternative<NothingToPost>(postingOf(cart::CartEmptyState{}, priced)))
        << "a cart emptied before the confirmation posts nothing";

    cart::CartItemState state = stateOf({inventoryLineOf(rice())});
    // Not awaited on purpose: the task is kept so that the calculation hangs at the gate while the
    // next line asks for a posting.
    auto pricing = priced.calculateCart(state.cartItems());
    const PostingDecision early = postingOf(state, priced);
    ASSERT_TRUE(std::holds_alternative<PostingRefused>(early)) << "the priced view has not caught up";
    EXPECT_EQ(std::get<PostingRefused>(early).message, QString::fromLatin1(cart::kCartPricingPendingMessage));

    // Opening comes before awaiting. The other way round, the await would wait for a calculation
    // that cannot finish.
    taxes->gate.open();
    zt_testing::await(std::move(pricing));
    // The state and the cubit are the same as in the refused call, so the finished calculation is
    // what turns the refusal into a posting.
    const PostingDecision ready = postingOf(state, priced);
    ASSERT_TRUE(std::holds_alternative<Posting>(ready));
    const Posting& posting = std::get<Posting>(ready);
    ASSERT_EQ(posting.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(posting.lines[0].price, 52.5);
    EXPECT_DOUBLE_EQ(posting.amountDetail.total(), priced.state().amountDetail.total());
    // One amount for the one line; the amounts are handed on next to the lines when the document
    // is built.
    EXPECT_EQ(posting.lineAmounts.size(), 1);

    // A weighed and a batch line: the shown total and the document's lines
    // are one unit's cost times the quantity, once.
    zt_core::Product abc;
    abc.id = 502;
    abc.name = QStringLiteral("Abc");
    // Far from the cost of 10, so a total made from the selling price would miss the expected
    // values clearly.
    abc.price = 99;
    abc.costPrice = 10;
    // The values are the display text, the unit id, the conversion factor and the base unit id.
    // Grams point to unit 2, the kilogram, as their base, and the kilogram points to itself.
    zt_core::MeasurementUnit kilo{QStringLiteral("Kilogram"), 2, 1, 2};
    zt_core::MeasurementUnit gram{QStringLiteral("Gram"), 3, 0.001, 2};
    zt_core::BatchVariant ab;
    ab.id = 91;
    ab.productId = 7;
    ab.productName = QStringLiteral("Rice");
    ab.name = QStringLiteral("Ab Batch");
    ab.costPrice = 40;
    zt_core::Product lentils = rice(true);
    // Without taxes the expected total is plain cost times quantity, 5 x 40 = 200.
    lentils.taxIds = QStringList{};
    struct Case {
        const char* why;
        zt_core::CartItem line;
        double total, qty, costPrice;
    };
    // For 1500 g the line becomes 1.5 kg at 10, which is 15. For 500 g the line stays in grams, so
    // the cost of one is 10 x 0.001 = 0.01 and the total 500 x 0.01 = 5. Multiplying by the
    // quantity twice would give 90 instead of 30 in the first case.
    const std::vector<Case> cases{
        {"3 kg at 10", inventoryLineOf(abc, weighedLine(add_flow::WeighResult{kilo, kilo, 10, 3})), 30, 3, 10},
        {"1500 g at 10 a kilogram", inventoryLineOf(abc, weighedLine(add_flow::WeighResult{gram, kilo, 10, 1500})), 15,
         1.5, 10},
        {"500 g stays in grams", inventoryLineOf(abc, weighedLine(add_flow::WeighResult{gram, kilo, 10, 500})), 5, 500,
         0.01},
        {"a batch returned twice: 2 and 3 at 40", inventoryLineOf(lentils, batchLine(ab, 2, 3)), 200, 5, 40},
    };
    for (const Case& c : cases) {
        cart::CartItemState one = stateOf({c.line});
        // The same cubit serves all the cases, so each cart is priced to the end before a posting
        // is asked for; otherwise the decision would meet figures of the previous cart. The gate
        // is still open, so nothing blocks here.
        zt_testing::await(priced.calculateCart(one.cartItems()));
        const PostingDecision decision = postingOf(one, priced);
        ASSERT_TRUE(std::holds_alternative<Posting>(decision)) << c.why;
        const Posting& p = std::get<Posting>(decision);
        EXPECT_DOUBLE_EQ(p.amountDetail.total(), c.total) << c.why << ": the cart's shown total";
        // Builds the body from the posting's own lines and amounts, so the shown total and the
        // sent document are checked against the same expected numbers.
        const zt_core::StockTransaction body = StockTransactionCubit::buildStockTransactionRequest(
            p.lines, p.amountDetail, p.lineAmounts, zt_core::SessionMeta{}, AddStockMode::empty(),
            QStringLiteral("key-1"), QStringLiteral("2026-12-30"));
        ASSERT_EQ(body.transactionProducts.size(), 1u) << c.why;
        const zt_core::NewStockItem& posted = body.transactionProducts[0];
        EXPECT_DOUBLE_EQ(posted.quantity, c.qty) << c.why;
        // itemSales is the amount of the whole line, while costPrice below is for a single unit:
        // 15 against 10 in the 1.5 kg case.
        EXPECT_DOUBLE_EQ(posted.itemSales, c.total) << c.why << ": the posted line's amount";
        EXPECT_DOUBLE_EQ(posted.costPrice, c.costPrice) << c.why << ": the posted cost of one";
        // Equals the line amount because the document has just one line.
        EXPECT_DOUBLE_EQ(body.totalCost, c.total) << c.why;
    }
}

TEST(InventoryOperationScans, ALockedCatalogueRefusesScansAndAnOpenAddPageHoldsThem) {
    // The argument locks the gate; built without it, as further down, the gate accepts scans.
    InventoryScanGate locked(true);
    const auto refused = locked.onScan(QStringLiteral("8901234"));
    ASSERT_TRUE(std::holds_alternative<InventoryScanGate::Refused>(refused));
    EXPECT_EQ(std::get<InventoryScanGate::Refused>(refused).message, QStringLiteral("Cannot Add Products."));

    InventoryScanGate gate;
    // A scan of nothing but spaces is dropped without a message.
    EXPECT_TRUE(std::holds_alternative<InventoryScanGate::Ignored>(gate.onScan(QStringLiteral("  "))));
    // Spaces in front and the carriage return at the end are stripped, so the lookup gets the bare
    // code.
    const auto direct = gate.onScan(QStringLiteral(" 8901234\r"));
    ASSERT_TRUE(std::holds_alternative<InventoryScanGate::LookUp>(direct));
    EXPECT_EQ(std::get<InventoryScanGate::LookUp>(direct).code, QStringLiteral("8901234"));

    gate.addPageOpened();
    EXPECT_TRUE(std::holds_alternative<InventoryScanGate::Held>(gate.onScan(QStringLiteral("111111"))));
    // A second scan queues behind the first and does not replace it.
    EXPECT_TRUE(std::holds_alternative<InventoryScanGate::Held>(gate.onScan(QStringLiteral("222222"))));
    // Closing the page hands back the held codes in the order they were scanned and empties the
    // queue, so a second close returns nothing and no code is handled twice.
    EXPECT_EQ(gate.addPageClosed(), (std::vector<QString>{QStringLiteral("111111"), QStringLiteral("222222")}));
    EXPECT_TRUE(gate.addPageClosed().empty());
    EXPECT_TRUE(std::holds_alternative<InventoryScanGate::LookUp>(gate.onScan(QStringLiteral("333333"))));
}

}  // namespace

TEST(ProductDetailsList, AFailedReadIsAnErrorAndAnotherProductReadsAgain) {
    std::vector<qint64> reads;
    // Stands in for the repository and logs every read, which lets the test tell a cached answer
    // from a fresh one. Product 1 fails; any other id gives a detail with an inventory of 12.
    ProductDetailsListCubit details([&reads](qint64 id) -> QCoro::Task<zt_core::Resource<zt_core::ProductDetail>> {
        reads.push_back(id);
        if (id == 1) co_return zt_core::Error<zt_core::ProductDetail>{QStringLiteral("no such product")};
        zt_core::ProductDetail detail;
        detail.product.id = id;
        detail.inventory = 12;
        co_return zt_core::Result<zt_core::ProductDetail>{detail};
    });
    std::vector<std::size_t> kinds;
    // Records the index of the state's alternative at each notification, so the sequence of states
    // is checked and not only the last one.
    QObject::connect(&details, &zt_core::StateNotifier::stateChanged, &details,
                     [&] { kinds.push_back(details.state().index()); });

    zt_testing::await(details.loadDetail(1));
    EXPECT_TRUE(std::holds_alternative<ProductDetailsError>(details.state()));
    // A failed read leaves nothing in the cache for that product.
    EXPECT_FALSE(details.getDetail(1));

    zt_testing::await(details.loadDetail(2));
    ASSERT_TRUE(std::holds_alternative<ProductDetailsLoaded>(details.state()));
    EXPECT_EQ(std::get<ProductDetailsLoaded>(details.state()).details.at(2).inventory, 12);
    zt_testing::await(details.loadDetail(2));  // cached: no read, the cache again
    // Product 2 appears once although it was loaded twice.
    EXPECT_EQ(reads, (std::vector<qint64>{1, 2}));
    // The failed load gives 1 then 3, the load of product 2 gives 1 then 2, and the cached load
    // gives a single 2. Listeners are therefore notified again on a cache hit, but without passing
    // through state 1 first.
    EXPECT_EQ(kinds, (std::vector<std::size_t>{1, 3, 1, 2, 2}));
}

}  // namespace rodi::inventory_operation
