// Receiving stock without widgets: the reasons each restriction answer
// offers and which one starts selected, the fetch each reason sends, the
// lines each source document's answer becomes, and the holder that fetches
// the document.

#include <optional>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/inventory/forms/add_stock_cubit.h"
#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include <qcoro/qcorotimer.h>

#include "zt_testing/test_support.h"

using namespace rodi;
using namespace rodi::add_stock;
using zt_core::Json;

namespace {

// The canned permission answers. An error stays distinct from a plain no until resolveRestrictions
// reads it, which lets the cases show that a check that could not run restricts just as a yes
// does.
zt_core::Resource<bool> yes() { return zt_core::Result<bool>{true}; }
zt_core::Resource<bool> no() { return zt_core::Result<bool>{false}; }
zt_core::Resource<bool> failed() { return zt_core::Error<bool>{QStringLiteral("database is locked"), -1}; }

// Copies the keys in their own order, so a comparison with a string list checks the order of the
// reasons as well as which ones are there.
QStringList keysOf(const OfferedReasons& offered) {
    QStringList keys;
    for (const QString& key : offered.keys) keys << key;
    return keys;
}

}  // namespace

// Sends each pair of answers through resolveRestrictions and the outcome through offeredReasons,
// so the reading of a failure and the choice of reasons are checked as one chain. A failed
// requisition check with a transfer check answering no, for example, holds only the requisition
// restriction, and so only stock_requisition is offered.
TEST(AddStockReasons, EachRestrictionAnswerOffersItsReasonsAndSelectsTheFirst) {
    struct Case {
        const char* why;
        zt_core::Resource<bool> requisitionOnly;
        zt_core::Resource<bool> transferOnly;
        QStringList offered;
        const char* selected;
    };
    // The order is part of the expectation: in every case the selected reason is the first of its
    // list.
    const QStringList all{"new_stock", "po", "transfer_stock", "stock_requisition"};
    const Case cases[] = {
        {"no key: all four, new stock", no(), no(), all, "new_stock"},
        {"requisition only", yes(), no(), {"stock_requisition"}, "stock_requisition"},
        {"transfer only", no(), yes(), {"transfer_stock"}, "transfer_stock"},
        // Left at new stock, Next would receive untracked stock through a
        // reason that is not offered.
        {"both: the transfer first and selected", yes(), yes(), {"transfer_stock", "stock_requisition"},
         "transfer_stock"},
        {"both checks failed count as both held", failed(), failed(), {"transfer_stock", "stock_requisition"},
         "transfer_stock"},
        {"a failed requisition check restricts", failed(), no(), {"stock_requisition"}, "stock_requisition"},
        {"a failed transfer check restricts", no(), failed(), {"transfer_stock"}, "transfer_stock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<QString> asked;
        // The lambda is a coroutine that refers to the case and to the list of asked keys by
        // reference. That holds because await finishes the task within the same loop turn, while
        // the lambda and both objects still exist. The key is taken by value, so it lives in the
        // coroutine itself.
        PermissionAsk ask = [&](qint64 employee, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
            EXPECT_EQ(employee, 2);
            asked.push_back(key);
            // Any key other than the requisition one gets the transfer answer, so a misspelt key
            // would go unnoticed here; the comparison of the asked keys catches it.
            co_return key == QLatin1String(kRequisitionOnlyKey) ? c.requisitionOnly : c.transferOnly;
        };
        const Restrictions restrictions = zt_testing::await(resolveRestrictions(2, ask));
        // Both keys are asked, requisition first, whatever the first answer was. A yes or a
        // failure must not cut the second question short, since the offered list depends on both.
        EXPECT_EQ(asked, (std::vector<QString>{kRequisitionOnlyKey, kTransferOnlyKey}));
        const OfferedReasons offered = offeredReasons(restrictions);
        EXPECT_EQ(keysOf(offered), c.offered);
        EXPECT_EQ(offered.selected, QString::fromLatin1(c.selected));
    }
}

// The ask would answer no to both questions, which lifts both restrictions. Getting both held
// therefore shows that the missing employee decided the outcome and not an answer.
TEST(AddStockReasons, WithoutAnEmployeeNothingIsAskedAndOnlyTheTrackedReasonsAreOffered) {
    bool asked = false;
    PermissionAsk ask = [&](qint64, QString) -> QCoro::Task<zt_core::Resource<bool>> {
        asked = true;
        co_return zt_core::Result<bool>{false};
    };
    const Restrictions restrictions = zt_testing::await(resolveRestrictions(std::nullopt, ask));
    EXPECT_FALSE(asked);
    EXPECT_EQ(restrictions, (Restrictions{true, true}));
    EXPECT_EQ(keysOf(offeredReasons(restrictions)), (QStringList{"transfer_stock", "stock_requisition"}));
    // No use case registered: a failure, so both held too.
    EXPECT_EQ(zt_testing::await(resolveRestrictions(2, registeredPermissionAsk())), (Restrictions{true, true}));
}

TEST(AddStockReasons, LabelsAndTheFetchEachReasonSends) {
    // The labels are C strings, so they are compared by their characters; a plain equality check
    // would compare addresses.
    EXPECT_STREQ(reasonRow("po")->idLabel, "Enter PO ID");
    EXPECT_STREQ(reasonRow("transfer_stock")->idLabel, "Enter Stock Transfer ID");
    EXPECT_STREQ(reasonRow("stock_requisition")->idLabel, "Enter Requisition ID");
    EXPECT_STREQ(reasonRow("new_stock")->label, "New Stock Received");

    struct Case {
        const char* reason;
        // A null body marks a reason that has no document to fetch, which the loop reads as
        // "expect no request".
        Json body;  // none: no fetch
    };
    // The typed id goes trimmed, as a value; quotes and braces stay inside it.
    const QString typed = QStringLiteral("  PO-9\"}, {\"x\": 1  ");
    // The bodies differ in more than the name of the id: only the purchase order adds an operation
    // type, and only the vendor bill leaves out the user although one is passed in. The vendor
    // bill is in none of the offered lists above, yet it has a request of its own.
    const Case cases[] = {
        {"po", {{"purchaseOrderID", "PO-9\"}, {\"x\": 1"}, {"userID", 2}, {"operationType", "STOCK_IN"}}},
        {"transfer_stock", {{"transactionID", "PO-9\"}, {\"x\": 1"}, {"userID", 2}}},
        {"stock_requisition", {{"requisitionID", "PO-9\"}, {\"x\": 1"}, {"userID", 2}}},
        {"vendor_bill", {{"vendorBillID", "PO-9\"}, {\"x\": 1"}}},
        {"new_stock", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto request = sourceRequestFor(QString::fromLatin1(c.reason), typed, 2);
        // Leaves the turn before the request is dereferenced, because an empty optional has
        // nothing to visit.
        if (c.body.is_null()) {
            EXPECT_FALSE(request.has_value());
            continue;
        }
        ASSERT_TRUE(request.has_value());
        // The request is a variant with one type per kind of document. The generic lambda compiles
        // only while every one of them has a toJson, so a new request type needs one too.
        const Json body = std::visit([](const auto& r) { return r.toJson(); }, *request);
        // Comparing the dumped text checks what would be sent, including that the quotes in the
        // typed id were escaped and did not open a second field.
        EXPECT_EQ(body.dump(), c.body.dump());
    }
}

namespace {

// Wraps the one summary in a list, the shape the reader takes. Tests that need an order without a
// summary build their answer by hand instead.
Json poAnswer(Json summary, Json lines) {
    return {{"status", true}, {"purchaseOrderSummary", Json::array({std::move(summary)})},
            {"purchaseOrderDetail", std::move(lines)}, {"vendorInfo", Json::array()}};
}

// The sales figure is the whole line's and the actual price is one unit's: 10 at 200 gives 2000.
// The batch id is fixed at 77 so that a mapper which took it over would be noticed.
Json poItem(qint64 sub, qint64 product, const char* name, double qty, double sales, double actual, const char* taxes) {
    return {{"purchaseOrderSubID", sub}, {"productID", product}, {"productName", name}, {"quantityOrdered", qty},
            {"itemSales", sales},        {"productActualPrice", actual}, {"taxIDs", taxes}, {"batchVariantID", 77}};
}

// Serves transfers and requisitions alike. The total is passed separately from quantity and cost
// so that a test can make them disagree: with 4 at 2.5 and a total of 11, a price derived from the
// total would come out as 2.75 instead of 2.5.
Json detail(qint64 product, const char* name, double qty, double cost, double total, qint64 batch, const char* batchName) {
    return {{"productID", product}, {"productName", name}, {"quantity", qty},        {"costPrice", cost},
            {"totalPrice", total},  {"batchVariantID", batch}, {"batchVariantName", batchName}};
}

// The part of a cart item that the mappings decide, flattened so that an expected line can be
// written as one brace list. The order of the fields is the order of those lists.
struct Line {
    qint64 productId;
    QString name;
    double qty, price, actualPrice;
    bool inclusive;
    QStringList taxIds;
    // Its meaning depends on the document: a purchase order gives each line its own sub id (1, 2),
    // while a transfer or requisition gives its lines the id of the document (501, 71).
    std::optional<qint64> subId;
    std::optional<qint64> batchVariantId;
};

std::vector<Line> linesOf(const std::vector<zt_core::CartItem>& items) {
    std::vector<Line> out;
    for (const auto& i : items) {
        // The batch object and the batch id must be set together and agree. Only the id is carried
        // into the flattened line, so this is the one place where the pair is compared.
        EXPECT_EQ(i.batchVariant.has_value(), i.batchVariantId.has_value());
        if (i.batchVariant) EXPECT_EQ(i.batchVariant->id, *i.batchVariantId);
        // A missing actual price becomes -99, a value no expected line uses, so it fails the
        // comparison instead of passing for a real price.
        out.push_back({i.productId, i.name, i.qty, i.price, i.actualPrice.value_or(-99), i.priceIncludesTaxes,
                       i.taxIds, i.purchaseOrderSubId, i.batchVariantId});
    }
    return out;
}

void expectLines(const std::vector<zt_core::CartItem>& items, const std::vector<Line>& expected) {
    const auto got = linesOf(items);
    // Stops before the loop could index past the shorter list. A fatal assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t n = 0; n < got.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(got[n].productId, expected[n].productId);
        EXPECT_EQ(got[n].name, expected[n].name);
        EXPECT_DOUBLE_EQ(got[n].qty, expected[n].qty);
        EXPECT_DOUBLE_EQ(got[n].price, expected[n].price);
        EXPECT_DOUBLE_EQ(got[n].actualPrice, expected[n].actualPrice);
        EXPECT_EQ(got[n].inclusive, expected[n].inclusive);
        EXPECT_EQ(got[n].taxIds, expected[n].taxIds);
        EXPECT_EQ(got[n].subId, expected[n].subId);
        EXPECT_EQ(got[n].batchVariantId, expected[n].batchVariantId);
    }
}

}  // namespace

// Reader and mapper run together on each answer. The tax ids "1, 0,,2" become 1 and 2: blanks are
// trimmed, and the zero and the empty piece are dropped. An empty text gives no taxes.
TEST(AddStockSourceLines, APurchaseOrderBecomesOneLineAnItemAtItsOrderedQuantity) {
    struct Case {
        const char* why;
        Json inclusive;
        bool expected;
    };
    // The flag is kept as JSON so that a case can tell the whole number 1 from 1.0; only the
    // former counts as inclusive.
    const Case cases[] = {{"1 includes taxes", 1, true}, {"0 does not", 0, false}, {"2 is not 1", 2, false}, {"1.0 is no whole number", 1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto answer = zt_core::PurchaseOrderResponse::fromJson(
            poAnswer({{"purchaseOrderID", "PO-1"}, {"isPriceInclusive", c.inclusive}},
                     Json::array({poItem(1, 101, "Assam Tea", 10, 2000, 200, "1, 0,,2"),
                                  poItem(2, 102, "Sugar", 3, 135, 45, "")})));
        // At the unit cost: quantity times price is the line's sales (10 x 200 = 2000), never 10 x 2000.
        // The order's batch is not taken over: a purchase order receives the product.
        expectLines(mapPurchaseOrderItems(answer),
                    {{101, "Assam Tea", 10, 200, 200, c.expected, {"1", "2"}, 1, std::nullopt},
                     {102, "Sugar", 3, 45, 45, c.expected, {}, 2, std::nullopt}});
    }
    // No summary: nothing names the order, so it is not inclusive either.
    const auto bare = zt_core::PurchaseOrderResponse::fromJson(
        {{"purchaseOrderSummary", Json::array()}, {"purchaseOrderDetail", Json::array({poItem(4, 5, "X", 1, 2, 2, "")})},
         {"vendorInfo", Json::array()}});
    // The item is still mapped without a summary; only what the summary would supply falls away,
    // the inclusive flag and the order id.
    EXPECT_FALSE(mapPurchaseOrderItems(bare).front().priceIncludesTaxes);
    EXPECT_FALSE(purchaseOrderIdOf(bare).has_value());
}

// The totals disagree with quantity times cost on purpose: 11 for 4 at 2.5 in the transfer, 0 in
// the requisition. Both lines must still be priced 2.5, which shows that the cost is used and the
// total ignored.
TEST(AddStockSourceLines, TransfersAndRequisitionsTakeTheirCostAndTheDocumentsId) {
    const auto transfer = zt_core::AddStockTransferResponse::fromJson(
        {{"transactionSummary", Json::array({{{"transactionID", 501}}})},
         {"transactionDetail", Json::array({detail(101, "Assam Tea", 4, 2.5, 11, 9001, "Lot A"),
                                            detail(102, "Sugar", 2, 45, 90, -1, "")})}});
    // The mappers return an optional list, so this must hold before the lines below are read
    // through it.
    ASSERT_TRUE(mapStockTransferItems(transfer).has_value());
    // A line without a batch (-1) moves the product's own stock.
    expectLines(*mapStockTransferItems(transfer), {{101, "Assam Tea", 4, 2.5, 2.5, false, {}, 501, 9001},
                                                   {102, "Sugar", 2, 45, 45, false, {}, 501, std::nullopt}});
    // The line comparison looks only at the batch id, so the name is checked here.
    EXPECT_EQ(mapStockTransferItems(transfer)->front().batchVariant->name, QStringLiteral("Lot A"));
    EXPECT_EQ(stockTransferIdOf(transfer), 501);

    const auto requisition = zt_core::RequisitionResponse::fromJson(
        {{"requisitionSummary", Json::array({{{"requisitionID", 71}}})},
         {"requisitionDetail", Json::array({detail(101, "Assam Tea", 4, 2.5, 0, 9001, "Lot A")})}});
    // Quantity 4 at cost 2.5: priced 2.5 a unit, worth 10; no taxes, no batch.
    expectLines(*mapRequisitionItems(requisition), {{101, "Assam Tea", 4, 2.5, 2.5, false, {}, 71, std::nullopt}});
    const zt_core::CartItem line = mapRequisitionItems(requisition)->front();
    EXPECT_DOUBLE_EQ(line.qty * line.price, 10);
    // A requisition's id is handed on as text although the answer holds a number; a transfer's
    // stays a number.
    EXPECT_EQ(requisitionIdOf(requisition), QStringLiteral("71"));

    struct Missing {
        const char* why;
        Json answer;
    };
    // No detail list: no lines (the cart opens empty), an empty one: none either.
    const auto noDetail = zt_core::AddStockTransferResponse::fromJson({{"transactionSummary", Json::array({{{"transactionID", 5}}})}});
    EXPECT_FALSE(mapStockTransferItems(noDetail).has_value());
    const auto noRequisitionDetail =
        zt_core::RequisitionResponse::fromJson({{"requisitionSummary", Json::array({{{"requisitionID", 5}}})}});
    EXPECT_FALSE(mapRequisitionItems(noRequisitionDetail).has_value());
    // A summary without an id above 0 names no document.
    EXPECT_FALSE(stockTransferIdOf(zt_core::AddStockTransferResponse::fromJson({{"transactionSummary", Json::array({{{"transactionID", 0}}})}})));
    EXPECT_FALSE(requisitionIdOf(zt_core::RequisitionResponse::fromJson({{"requisitionSummary", Json::array()}})));
}

TEST(AddStockSourceLines, TheNewStockModeNamesTheOwnStoreAndKeepsEmptyChoicesEmpty) {
    const zt_core::InventoryHub own{11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")};
    // An invoice number of blanks only is trimmed to an empty text, whereas the vendor, date and
    // remark stay unset optionals.
    const AddStockMode empty = newStockMode(own, QStringLiteral("  "), std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(empty.destination, own);
    EXPECT_EQ(empty.invoiceNumber, QString());
    // Joined with "or", so a single choice that is set, or a mode that claims a source document,
    // fails the check.
    EXPECT_FALSE(empty.vendor || empty.invoiceDate || empty.remark || empty.fromSourceDocument());
    const AddStockMode typed = newStockMode(own, QStringLiteral(" INV-7 "), std::nullopt, std::nullopt,
                                            QStringLiteral("Damaged box"));
    EXPECT_EQ(typed.invoiceNumber, QStringLiteral("INV-7"));
    EXPECT_EQ(typed.remark, QStringLiteral("Damaged box"));
}

namespace {

// The holder over answers as the back office gives them (read by the real
// readers), counting the calls.
struct Answers {
    // Each answer starts as an error reading "unset". A load that reaches a source its case did
    // not prepare then ends in that message instead of passing by accident.
    zt_core::Resource<zt_core::PurchaseOrderResponse> po = zt_core::Error<zt_core::PurchaseOrderResponse>{"unset"};
    zt_core::Resource<zt_core::RequisitionResponse> requisition = zt_core::Error<zt_core::RequisitionResponse>{"unset"};
    zt_core::Resource<zt_core::AddStockTransferResponse> transfer =
        zt_core::Error<zt_core::AddStockTransferResponse>{"unset"};
    // Shared by all four sources, so it also shows when a load asks a second source besides its
    // own.
    int calls = 0;
    // On, the requisition answers a turn of the event loop later, as the network does.
    bool late = false;
    // The lambdas keep a pointer to this object and read the answers when they are called, so the
    // object must stay in place and outlive the cubit. The tests declare it first for that reason.
    AddStockCubit::Sources sources() {
        AddStockCubit::Sources s;
        s.purchaseOrder = [this](zt_core::PurchaseOrderRequest) -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> {
            ++calls;
            co_return po;
        };
        // A vendor bill is answered in the purchase order's response type, so it shares that
        // field.
        s.vendorBill = [this](zt_core::VendorBillDetailRequest) -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> {
            ++calls;
            co_return po;
        };
        s.requisition = [this](zt_core::StockRequisitionRequest) -> QCoro::Task<zt_core::Resource<zt_core::RequisitionResponse>> {
            ++calls;
            // Even a wait of zero suspends until the event loop runs, which leaves the load
            // unfinished in between. Without it the first load could be over before a second one
            // starts.
            if (late) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            co_return requisition;
        };
        s.transfer = [this](zt_core::StockTransactionRequest) -> QCoro::Task<zt_core::Resource<zt_core::AddStockTransferResponse>> {
            ++calls;
            co_return transfer;
        };
        return s;
    }
};

}  // namespace

// Each case prepares one answer, runs one load and then looks at the final state both directly and
// through addStockOpening. The fulfilled order and the answers that name no document arrive as
// successful results, so it is the cubit that turns them into errors; the back office's own
// message is passed on unchanged.
TEST(AddStockCubitTest, EachLoadEndsInItsResultOrTheMessageAndAFulfilledOrderIsRefused) {
    struct Case {
        const char* why;
        const char* reason;
        std::function<void(Answers&)> set;
        const char* error;  // none: a result that opens the document
    };
    const Case cases[] = {
        {"an open order", "po",
         [](Answers& a) { a.po = zt_core::Result<zt_core::PurchaseOrderResponse>{zt_core::PurchaseOrderResponse::fromJson(
                              poAnswer({{"purchaseOrderID", "PO-1"}, {"fulfillmentStatus", "PENDING"}}, Json::array()))}; },
         nullptr},
        {"a fulfilled order, any case", "po",
         [](Answers& a) { a.po = zt_core::Result<zt_core::PurchaseOrderResponse>{zt_core::PurchaseOrderResponse::fromJson(
                              poAnswer({{"purchaseOrderID", "PO-1"}, {"fulfillmentStatus", "FULFILLED"}}, Json::array()))}; },
         "PO Already Fulfilled"},
        {"the back office's refusal", "po",
         [](Answers& a) { a.po = zt_core::Error<zt_core::PurchaseOrderResponse>{"Purchase order not found", 200}; },
         "Purchase order not found"},
        {"an order answer that names no order", "po",
         [](Answers& a) { a.po = zt_core::Result<zt_core::PurchaseOrderResponse>{zt_core::PurchaseOrderResponse::fromJson(
                              {{"purchaseOrderSummary", Json::array()}, {"purchaseOrderDetail", Json::array()},
                               {"vendorInfo", Json::array()}})}; },
         "No document was found for this ID"},
        {"a transfer", "transfer_stock",
         [](Answers& a) { a.transfer = zt_core::Result<zt_core::AddStockTransferResponse>{
                              zt_core::AddStockTransferResponse::fromJson({{"transactionSummary", Json::array({{{"transactionID", 9}}})}})}; },
         nullptr},
        {"a transfer answer without a summary", "transfer_stock",
         [](Answers& a) { a.transfer = zt_core::Result<zt_core::AddStockTransferResponse>{
                              zt_core::AddStockTransferResponse::fromJson({{"transactionDetail", Json::array()}})}; },
         "No document was found for this ID"},
        {"a requisition", "stock_requisition",
         [](Answers& a) { a.requisition = zt_core::Result<zt_core::RequisitionResponse>{
                              zt_core::RequisitionResponse::fromJson({{"requisitionSummary", Json::array({{{"requisitionID", 3}}})}})}; },
         nullptr},
        {"a vendor bill", "vendor_bill",
         [](Answers& a) { a.po = zt_core::Result<zt_core::PurchaseOrderResponse>{zt_core::PurchaseOrderResponse::fromJson(
                              poAnswer({{"purchaseOrderID", "VB-4"}}, Json::array()))}; },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Made anew for each case, so the call count starts at 0 and no answer is left over from
        // the case before.
        Answers answers;
        c.set(answers);
        AddStockCubit cubit(answers.sources());
        std::vector<std::size_t> seen;
        // Connected before the load, since the first state it sends is the one checked below. Only
        // the variant index is kept, so the check for 1 depends on loading being the second
        // alternative of the state.
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { seen.push_back(cubit.state().index()); });
        // Each reason in the table has a document to fetch, so the request can be dereferenced
        // directly. A new_stock row would yield none.
        zt_testing::await(cubit.load(*sourceRequestFor(QString::fromLatin1(c.reason), QStringLiteral("7"), 2)));
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 1u) << "loading first";
        EXPECT_EQ(answers.calls, 1);
        // An error state gives no opening at all, so the operation page cannot be opened from a
        // failed load.
        const auto opening = addStockOpening(AddStockMode::empty(), cubit.state());
        if (c.error) {
            // Must hold before the message is read, because std::get throws when the state is
            // another alternative.
            ASSERT_TRUE(std::holds_alternative<AddStockError>(cubit.state()));
            EXPECT_EQ(std::get<AddStockError>(cubit.state()).message, QString::fromLatin1(c.error));
            EXPECT_FALSE(opening.has_value());
        } else {
            ASSERT_TRUE(opening.has_value());
            EXPECT_TRUE(opening->mode.fromSourceDocument()) << "the operation page opens locked";
            // An empty detail list, as in the order cases, and an absent one, as in the transfer
            // and requisition cases, both end as no lines.
            EXPECT_TRUE(opening->lines.empty()) << "no detail list: an empty cart";
        }
    }
}

TEST(AddStockCubitTest, TheOpeningRecordsTheDocumentAndASecondLoadWhileOneRunsSendsNothing) {
    Answers answers;
    answers.requisition = zt_core::Result<zt_core::RequisitionResponse>{zt_core::RequisitionResponse::fromJson(
        {{"requisitionSummary", Json::array({{{"requisitionID", 71}}})},
         {"requisitionDetail", Json::array({detail(101, "Assam Tea", 4, 2.5, 0, -1, "")})}})};
    // Only the requisition source honours this, which is why the overlapping loads use that
    // document.
    answers.late = true;
    AddStockCubit cubit(answers.sources());
    // Both loads are started before the event loop runs again. The first is held at its wait, so
    // the second finds it still running and must return without calling the source, leaving the
    // count at 1.
    auto first = cubit.load(zt_core::StockRequisitionRequest::typed(QStringLiteral("71"), 2));
    auto second = cubit.load(zt_core::StockRequisitionRequest::typed(QStringLiteral("71"), 2));
    zt_testing::await(std::move(first));
    // The second load is awaited too, so nothing is still running when the state is read and the
    // cubit goes away.
    zt_testing::await(std::move(second));
    EXPECT_EQ(answers.calls, 1);
    const auto opening = addStockOpening(AddStockMode::empty(), cubit.state());
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->mode.requisitionId, QStringLiteral("71"));
    // Only the id that belongs to the loaded document may be set; the other two must stay empty.
    EXPECT_FALSE(opening->mode.purchaseOrderId || opening->mode.stockTransferId);
    EXPECT_EQ(opening->mode.destination.id, -1) << "the signed-in store, resolved at posting";
    ASSERT_EQ(opening->lines.size(), 1u);
    // The answer's total is 0, so the 10 can only come from the quantity 4 at the cost 2.5.
    EXPECT_DOUBLE_EQ(opening->lines.front().qty * opening->lines.front().price, 10);
}
