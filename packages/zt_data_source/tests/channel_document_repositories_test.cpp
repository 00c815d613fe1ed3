/*
 * Exercises the repositories for sales documents, loyalty, the web store, marketplace orders and
 * stock against a back-office simulator and a test database. Most tests inject a repository, await
 * a call and compare the result, the exception or the stored rows. Where the simulator's usual
 * reply does not give the wanted case, a test puts its own reply in front with preferRoute, edits
 * office->state() or adds a fault. The mappings invoiceOutcome and toPreview are also called
 * directly on hand-built replies, without a request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "simulator_database_fixture.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/implementation/loyalty_repository_impl.h"
#include "zt_data_source/implementation/online_store_repository_impl.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/cart/sample_sale.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

// Adds a writer and a reader for the channel switch of the product table, so that a test can set
// up rows, run a repository call and compare the whole sell_on_store column with a literal list.
class ChannelDocumentTest : public sim_testing::SimulatorDatabaseTest {
protected:
    // A product row written through the product accessor.
    void addChannelProduct(qint64 id, qint64 sellOnStore) {
        zt_core::ProductDTO dto = zt_core::ProductDTO::fromJson(
            {{"isActive", 1}, {"isSellableOnPOS", 1}, {"inventory", "5"}, {"sellOnStore", sellOnStore}});
        // One number serves as product and variant id: addChannelProduct(2, 0) stores "Item 2"
        // under product 2 and variant 2, not sold on the channels.
        dto.productID = id;
        dto.variantID = id;
        dto.productName = QStringLiteral("Item %1").arg(id);
        dto.price = QStringLiteral("10");
        await(inject<zt_database::ProductDao>()->insertDto(dto));
    }

    // Returns every product's id as text with its switch, for example {{"1", 1}, {"2", 0}}. The
    // whole table is read in a fixed order, so a row that a call touched or added by mistake shows
    // up in the comparison as well.
    std::vector<std::pair<QString, qint64>> sellOnStore() {
        auto read = db->run([](SQLite::Database& d) {
            // The aliases id and s are the names under which the values are fetched from each row
            // below; renaming one here means renaming it there.
            return zt_database::selectRows(d, "SELECT product_i_d AS id, sell_on_store AS s FROM product_entity ORDER BY product_i_d");
        });
        std::vector<std::pair<QString, qint64>> out;
        for (const auto& row : await(std::move(read))) out.emplace_back(row.value("id").toString(), row.value("s").toLongLong());
        return out;
    }
};

}  // namespace

// Covers three outcomes in turn: a refusal arrives as ErrorResponse with the server's message, an
// accepted reply without a message gives a fixed text, and a failed reply without an error record
// gives a runtime_error with a fixed text.
TEST_F(ChannelDocumentTest, InvoicingASalesOrderGivesItsMessageOrTheFallbacks) {
    const auto orders = inject<SalesOrderRepository>();
    zt_core::InvoiceSalesOrderRequest request;
    request.salesOrderID = "SO-404";
    try {
        await(orders->invoiceSalesOrder(kChain, request));
        FAIL() << "an unknown sales order must fail";
    } catch (const zt_core::ErrorResponse& error) {
        EXPECT_EQ(error.message, QString("Sales order not found"));
    }
    // From here on this reply answers the route: status true and no message, which forces the
    // fallback text. The refusal above has to come first, while the simulator still looks up the
    // order.
    preferRoute("POST", "v1/merchant/*/salesOrder/invoiceSalesOrder",
                [](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                    return backoffice_sim::jsonReply({{"status", true}});
                });
    EXPECT_EQ(await(orders->invoiceSalesOrder(kChain, request)), QString("Invoice Generated"));
    zt_core::BaseResponse<zt_core::GenericApiResponse> bare;  // failed, without an error record
    // EXPECT_THROW checks only the type, so the inner catch compares the text and throws again.
    // Without that second throw the outer check would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                SalesOrderRepositoryImpl::invoiceOutcome(bare);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Status False Error");
                throw;
            }
        },
        std::runtime_error);
}

// toPreview is first tried on literal replies, one missing part at a time, and the injected
// repository is then run against the simulator.
TEST_F(ChannelDocumentTest, ANectorPreviewNeedsAnItemAFirstPromotionAndAPointsBalance) {
    struct Case {
        const char* data;
        bool available;
        std::size_t promotions;
        std::size_t offers;
        const char* why;
    };
    // The expected counts are those after filtering: the last case sends two promotions and two
    // offers and keeps one of each. Its place matters, because cases[4] is read again after the
    // loop; a case added before it would shift that index.
    const Case cases[] = {
        {R"({"item": {"promotions": [{"title": "Coins", "delta_redeemable": 40}], "points_balance": 120}})", true, 1, 0, "all three"},
        {R"({"item": {"promotions": [{"title": "Coins", "delta_redeemable": 40}]}})", false, 0, 0, "no points balance"},
        {R"({"item": {"promotions": [], "points_balance": 5}})", false, 0, 0, "no promotion"},
        {R"({"promotions": [{"title": "Coins"}], "points_balance": 5})", false, 0, 0, "no item"},
        {R"({"item": {"promotions": [{"coin_value": 2, "delta_redeemable": 9}, {"title": "B"}],
                      "offers": [{"name": "Quiet", "description": ""}, {"description": "10 % off"}], "points_balance": 5}})",
         true, 1, 1, "an untitled first promotion still gives the numbers; empty offer texts drop"},
    };
    for (const Case& c : cases) {
        const auto answer = zt_core::NectorRedemptionResponse::fromJson({{"data", Json::parse(c.data)}});
        const auto preview = NectorRepositoryImpl::toPreview(answer);
        EXPECT_EQ(preview.isAvailable, c.available) << c.why;
        EXPECT_EQ(preview.promotions.size(), c.promotions) << c.why;
        EXPECT_EQ(preview.offers.size(), c.offers) << c.why;
        // An unavailable preview must equal the fixed value as a whole, so nothing from a partial
        // reply may remain in it, such as the "Coins" promotion of the case without a points
        // balance.
        if (!c.available) {
            EXPECT_EQ(preview, zt_core::NectorLoyaltyPreview::unavailable()) << c.why;
        }
    }
    const auto untitled = NectorRepositoryImpl::toPreview(zt_core::NectorRedemptionResponse::fromJson(
        {{"data", Json::parse(cases[4].data)}}));
    // Both numbers belong to the promotion that was left out of the list: "B", the one kept,
    // carries neither.
    EXPECT_EQ(untitled.deltaRedeemable, 9.0);
    EXPECT_EQ(untitled.coinValue, 2.0);
    // The numbers come from the first promotion even when it is empty; the
    // list holds only the titled second one, its value read from text.
    const auto second = NectorRepositoryImpl::toPreview(zt_core::NectorRedemptionResponse::fromJson(Json::parse(
        R"({"data": {"item": {"promotions": [{}, {"title": "Coins", "delta_redeemable": "50"}], "points_balance": 1}}})")));
    EXPECT_EQ(second.deltaRedeemable, 0);
    // The assertion ends the test on a wrong size, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(second.promotions.size(), 1u);
    EXPECT_EQ(second.promotions.front().deltaRedeemable, 50);

    // The remaining checks go through the network layer to the simulator. The one request, with
    // action "list", serves both the preview and the redemption.
    const auto nector = inject<NectorRepository>();
    zt_core::NectorRedemptionRequest list;
    list.action = "list";
    const auto preview = await(nector->fetchLoyaltyPreview(kChain, list));
    EXPECT_TRUE(preview.isAvailable);
    // The preview holds the balance as text, while the wallet balance of the customer search below
    // is a number.
    EXPECT_EQ(preview.pointsBalance, QString("120"));
    EXPECT_TRUE(await(nector->performRedemption(kChain, list)).isRedeemed);
    const auto member = await(nector->searchCustomer(kChain, "9811122233"));
    EXPECT_TRUE(member.isFound);
    EXPECT_EQ(member.walletBalance, 120.0);
    EXPECT_EQ(await(nector->searchCustomer(kChain, "")), zt_core::NectorBalances::notFound());
}

// The request names the store as the text "11", while the simulator's web stores are keyed by the
// number 11. With that entry erased the reply holds no item, and the caller gets out_of_range
// rather than an ErrorResponse.
TEST_F(ChannelDocumentTest, AnEStoreReplyWithoutAnItemFails) {
    const auto estore = inject<EStoreRepository>();
    zt_core::EStoreSettingRequest request;
    request.storeID = "11";
    office->state().webStores.erase(11);  // the store runs no web store
    EXPECT_THROW(await(estore->getEStoreSetting(kChain, request)), std::out_of_range);
}

// The local switch follows the server's answer: it is written only after an accepted call, as 1
// for the action "enable" and as 0 for the other actions tried.
TEST_F(ChannelDocumentTest, AnAcceptedItemSwitchSetsSoldOnTheChannelsOnlyForExactlyEnable) {
    for (qint64 id : {1, 2, 3}) addChannelProduct(id, 0);
    const auto items = inject<UrbanpiperItemRepository>();
    using Rows = std::vector<std::pair<QString, qint64>>;
    struct Case {
        const char* action;
        std::vector<qint64> ids;
        const char* fault;  // a fault on the switch's route, or none
        bool accepted;
        Rows after;
        const char* why;
    };
    // The cases build on one another, so their order counts: each list is the state after that
    // step and the ones before it. Products 1 and 2 go on, the failed call leaves 3 off, "disable"
    // turns 2 off, id 999 matches no row, and "Enable" turns 1 off, which ends with all three at
    // 0.
    const Case cases[] = {
        {"enable", {1, 2}, nullptr, true, {{"1", 1}, {"2", 1}, {"3", 0}}, "accepted: on"},
        {"enable", {3}, "POST v1/urbanpiper/*/changeItemStatus=status:500", false, {{"1", 1}, {"2", 1}, {"3", 0}},
         "a failed call changes nothing"},
        {"disable", {2}, nullptr, true, {{"1", 1}, {"2", 0}, {"3", 0}}, "any other action: off"},
        {"enable", {999}, nullptr, true, {{"1", 1}, {"2", 0}, {"3", 0}}, "an unknown id changes nothing locally"},
        {"Enable", {1}, nullptr, true, {{"1", 0}, {"2", 0}, {"3", 0}}, "another letter case is not enable"},
    };
    for (const Case& c : cases) {
        // Faults are dropped at the start of each round, so that the one set for the second case
        // cannot reach the third.
        office->clearFaults();
        if (c.fault) {
            ASSERT_TRUE(office->addFault(QString::fromLatin1(c.fault)));
        }
        // Only the last case installs this replacement route, so the four before it are answered
        // by the simulator's own one.
        if (QString::fromLatin1(c.action) == u"Enable") {
            // The simulator knows only the lower-case actions; this back office takes any.
            preferRoute("POST", "v1/urbanpiper/*/changeItemStatus",
                        [](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                            return backoffice_sim::jsonReply({{"status", true}, {"message", "Item status changed"}});
                        });
        }
        zt_core::UrbanpiperItemStatusRequest request;
        request.storeID = kStore;
        request.action = QString::fromLatin1(c.action);
        request.items = c.ids;
        // A refused call does not throw here: the case with status 500 also returns an answer,
        // with succeeded false. A caller that waits for an exception would miss the failure.
        const auto answer = await(items->changeItemStatus(kChain, request));
        EXPECT_EQ(answer.succeeded, c.accepted) << c.why;
        EXPECT_EQ(sellOnStore(), c.after) << c.why;
    }
    // Still the three products added at the start: switching the unknown id 999 has created no
    // row.
    EXPECT_EQ(await(items->getAllProducts()).size(), 3u);
}

// Settings and figures are both read from the first item of a list, so an empty list is an error
// of its own kind, and further items are ignored.
TEST_F(ChannelDocumentTest, TheWebStoreReadsTheFirstItemOfEachReply) {
    const auto estore = inject<EStoreRepository>();
    zt_core::EStoreSettingRequest setting;
    setting.storeID = "11";
    zt_core::EStoreStatsRequest stats;
    stats.storeID = "11";
    // The demo store's web store: its settings, and a day's figures for no range.
    const auto demo = await(estore->getEStoreSetting(kChain, setting));
    EXPECT_EQ(demo.id, 701);
    EXPECT_TRUE(demo.isActive);
    EXPECT_EQ(demo.url, QString("retail-demo.sellory.example"));
    const auto today = await(estore->getEStoreStats(kChain, stats));
    EXPECT_EQ(today.totalOrder, 4);
    EXPECT_EQ(today.totalInvoice, 3);
    EXPECT_EQ(today.totalInvoiceAmount, 1850);
    // A store without a web store: both replies hold no item.
    office->state().webStores.erase(11);
    EXPECT_THROW(await(estore->getEStoreSetting(kChain, setting)), std::out_of_range);
    EXPECT_THROW(await(estore->getEStoreStats(kChain, stats)), std::out_of_range);
    // Chain 99 is refused by the server and gives ErrorResponse, whereas the two calls above got a
    // reply without an item and gave out_of_range. Code that handles one of them does not catch
    // the other.
    EXPECT_THROW(await(estore->getEStoreSetting(99, setting)), zt_core::ErrorResponse);

    // The two items differ in id, switch and address, so reading the second instead of the first
    // would fail each of the three checks below.
    preferRoute("POST", "v1/merchant/*/getOnlineStoreSettingsApp",
                [](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                    return backoffice_sim::jsonReply(
                        {{"status", true},
                         {"data", Json::array({{{"ID", 5}, {"isActive", 1}, {"url", "https://shop.example/demo"}},
                                               {{"ID", 6}, {"isActive", 0}, {"url", "https://shop.example/other"}}})}});
                });
    const auto kept = await(estore->getEStoreSetting(kChain, setting));
    EXPECT_EQ(kept.id, 5);
    EXPECT_TRUE(kept.isActive);
    EXPECT_EQ(kept.url, QString("https://shop.example/demo"));
}

// Runs the marketplace calls of both families, the plain ones and those named easyecom, through
// one shared check instead of a test for each.
TEST_F(ChannelDocumentTest, MarketplaceStepsPassTheAnswerThroughAndTheServersRefusal) {
    const auto market = inject<UnicommerceRepository>();
    // Each step is a name and a function of the chain id alone, which awaits one call with a
    // default request and drops its result. That common shape lets the helper choose the chain,
    // and an exception from await passes straight through to it. The lambdas hold market by
    // reference, so they must not outlive this test. A new call of this kind needs only a further
    // entry.
    const std::vector<std::pair<const char*, std::function<void(qint64)>>> steps{
        {"shipments", [&](qint64 c) { await(market->fetchUnicommerceAllShipments(c, {})); }},
        {"manifest", [&](qint64 c) { await(market->setShipmentToManifest(c, {})); }},
        {"awb", [&](qint64 c) { await(market->getAwbDetail(c, {})); }},
        {"awb easyecom", [&](qint64 c) { await(market->getEasyEcomAwbDetail(c, {})); }},
        {"tracker", [&](qint64 c) { await(market->getOrderTrackerDetails(c, {})); }},
        {"tracker easyecom", [&](qint64 c) { await(market->getEasyEcomOrderTrackerDetails(c, {})); }},
        {"invoice", [&](qint64 c) { await(market->generateInvoicePdf(c, {})); }},
        {"invoice easyecom", [&](qint64 c) { await(market->generateInvoiceEasyEcom(c, {})); }},
        {"label", [&](qint64 c) { await(market->generateShippingLabelPdf(c, {})); }},
        {"cancellations", [&](qint64 c) { await(market->fetchUnicommerceCancellationOrder(c, {})); }},
        {"cancellations easyecom", [&](qint64 c) { await(market->fetchAllEasyEcomCancellationOrders(c, {})); }},
        {"returns", [&](qint64 c) { await(market->getReturnTrackerList(c, {})); }},
        {"return detail", [&](qint64 c) { await(market->getReturnTrackerDetail(c, {})); }},
        {"mark returned", [&](qint64 c) { await(market->markSaleOrderReturned(c, {})); }},
        {"mark return easyecom", [&](qint64 c) { await(market->markEasyEcomReturn(c, {})); }},
        {"reverse pickup", [&](qint64 c) { await(market->allocateCourierForReversePickup(c, {})); }},
    };
    sim_testing::expectChainKeyedFamily(steps, kChain);
    // The simulator serves the invoice itself, under its own address.
    const QString remote = await(market->generateInvoicePdf(kChain, {})).remote;
    // Only the beginning and the end are compared, because the port between them is not fixed
    // here. On a mismatch the whole address is printed.
    EXPECT_TRUE(remote.startsWith("http://127.0.0.1:") && remote.endsWith("/files/invoice.pdf")) << remote.toStdString();
}

// The documents a till fills from a sale or a stock cart, posted through the
// repositories: the back office takes each line and tender as its record
// says (the fixture's end asserts that it found nothing).
TEST_F(ChannelDocumentTest, DocumentsFilledFromASaleReachTheBackOfficeLineByLine) {
    // One sale supplies the lines, amounts and merchant of the three sales documents below, and
    // its lines are used for the purchase order as well.
    const zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("S-1"), 2, 2);
    // One fixed moment is the base for the computed dates: the delivery falls on 18 December and
    // the quotation expires on 30 December. The texts for posDate and creationTimeLocal are
    // written out by hand and have to be changed along with it.
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 0));
    const auto sales = inject<SalesTransactionRepository>();

    zt_core::CreateSalesOrderRequest order;
    order.merchant = sale.merchant;
    order.deviceID = QStringLiteral("1101");
    order.batchID = QStringLiteral("B-1");
    order.channelID = 1;
    order.productsList = sale.productsList;
    order.amountDetail = sale.amountDetail;
    order.posDate = QStringLiteral("2026-12-16");
    order.timezone = QStringLiteral("Asia/Kolkata");
    order.billingUsername = QStringLiteral("asha");
    order.customerID = 5;
    order.paymentList = sale.paymentList;
    order.createdAt = at;
    order.fulfillmentDate = at.addDays(2);
    order.paymentStatus = QStringLiteral("PAID");
    zt_core::DeliveryPlanDetail plan;
    plan.deliveryDueDate = at.date().addDays(2);
    // The slot is a start and an end, here 18 December from 10:00 to 12:00, as 7200 seconds are
    // two hours.
    plan.deliverySlot = {at.addDays(2), at.addDays(2).addSecs(7200)};
    plan.planRemarks = QStringLiteral(" ring twice ");
    plan.productsList = {{1.0, 1.0}, {2.0, 1.0}};
    order.deliveryPlanDetails = {plan};
    await(sales->createSalesOrder(kChain, order));

    zt_core::CreateSalesQuotationRequest quotation;
    quotation.merchant = sale.merchant;
    quotation.deviceID = QStringLiteral("1101");
    quotation.channelID = 1;
    quotation.productsList = sale.productsList;
    quotation.amountDetail = sale.amountDetail;
    quotation.posDate = QStringLiteral("2026-12-16");
    quotation.createdAt = at;
    quotation.expiryDate = at.date().addDays(14);
    await(sales->createSalesQuotation(kChain, quotation));
    // The object just used for creating is sent again with only the quotation id added, so the
    // update repeats the lines, amounts and dates of the first post.
    quotation.givenQuotationID = QStringLiteral("SQ-3-20261216100000");
    await(sales->updateSalesQuotation(kChain, quotation));

    zt_core::CreateProformaInvoiceRequest proforma;
    proforma.proformaInvoiceID = QStringLiteral("PI31765879200000");
    proforma.merchant = sale.merchant;
    proforma.deviceID = QStringLiteral("1101");
    proforma.productsList = sale.productsList;
    proforma.creationTimeLocal = QStringLiteral("2026-12-16 10:00:00");
    proforma.amountDetail = sale.amountDetail;
    proforma.posDate = QStringLiteral("2026-12-16");
    proforma.payments = sale.paymentList;
    await(inject<ProformaInvoiceRepository>()->createPI(kChain, proforma));

    const auto inventory = inject<InventoryRepository>();
    zt_core::CreatePurchaseOrderRequest purchase;
    // A purchase order holds its lines as JSON, so each sale line is converted, while the sales
    // documents above take the typed list as it is.
    for (const zt_core::NewOrderItem& line : sale.productsList) purchase.productsList.push_back(line.toJson());
    purchase.destinationID = 11;
    purchase.vendorID = purchase.vendorAccountID = 7;
    await(inventory->createPurchaseOrder(kChain, purchase));

    // The same stock line is used twice, once as goods received and once as goods requested.
    zt_core::NewStockItem stockLine;
    stockLine.productID = 1203;
    stockLine.quantity = 2;
    stockLine.productActualPrice = 40;
    stockLine.orderSubID = 1;
    stockLine.productName = QStringLiteral("Masala Dosa");
    stockLine.batchVariantID = 501;
    stockLine.batchVariantName = QStringLiteral("500 g");
    stockLine.status = QStringLiteral("APPROVED");
    zt_core::StockTransactionInputs received;
    received.destinationID = 11;
    received.destinationType = QStringLiteral("STORE");
    received.sourceID = 4;
    received.sourceType = QStringLiteral("WAREHOUSE");
    received.transactionProducts = {stockLine};
    received.vendorID = 7;
    received.purchaseOrderID = QStringLiteral("PO-7");
    await(inventory->stockTransaction(kChain, zt_core::StockTransaction::stockInRequest(received)));
    // The roles turn round here: for the goods received, store 11 is the destination and warehouse
    // 4 the source, while in a requisition the asking store is the source and the warehouse is the
    // fulfilment source.
    zt_core::StockRequisitionInputs wanted;
    wanted.fulfillmentSourceID = 4;
    wanted.fulfillmentSourceType = QStringLiteral("WAREHOUSE");
    wanted.requisitionProducts = {stockLine};
    wanted.sourceID = 11;
    await(inventory->requestStock(kChain, zt_core::StockRequisition::request(wanted)));

    zt_core::ExpenseSaveRequest expense;
    expense.expenseOrderID = 1718000000002;
    expense.sourceID = 11;
    expense.userID = QStringLiteral("1");
    zt_core::ExpenseLineRequest milk;
    milk.expenseOrderSubID = 1;
    milk.expenseName = QStringLiteral("Milk");
    milk.accountID = QStringLiteral("31");
    milk.expenseAmount = 60;
    expense.setLines({milk});
    await(inject<ExpenseRepository>()->createExpenseOrder(kChain, expense));

    // Each of the eight posts has a route of its own, so a count of exactly one shows both a
    // document that never arrived and one that was sent twice. The chain is written out as 3 in
    // the path and has to agree with kChain. The check does not stop at the first failure, so the
    // remaining routes are still reported.
    for (const char* route : {"salesOrder/createSalesOrder", "salesOrder/createSalesQuotation",
                              "salesOrder/updateSalesQuotation", "PI", "purchaseOrder", "stockTransaction",
                              "stockRequisition", "expenseOrderApp"}) {
        EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/") + QLatin1String(route)).size(), 1u)
            << route;
    }
}
