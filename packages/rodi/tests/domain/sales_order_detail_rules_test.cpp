// The sales order detail without widgets: the configuration guards over the
// real schema's defaults, the invoice state holders and their shared set of
// orders in flight, the return sources and the action bar of loaded orders.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/sales_order_config_guard.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_detail_cubits.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_detail_rules.h"
#include "zt_core/models/order/stored/returnable_line.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_l10n/app_localizations.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Stands in for stored configuration rows. The method is a coroutine because of its co_return, so
// the exception thrown when fail is set is kept in the task and reaches the caller only when the
// task is awaited.
class SodRows : public zt_core::SalesOrderConfigProvider {
public:
    std::vector<zt_core::SalesOrderConfigDTO> rows;
    bool fail = false;
    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSalesOrderConfigs() override {
        if (fail) throw std::runtime_error("configuration rows unreadable");
        // Hands out a copy, so the same rows can be read again after a later invalidation.
        co_return std::vector<zt_core::SalesOrderConfigDTO>(rows);
    }
};

// Builds one active row that matches every source and classification. Without a store id it
// applies to all locations; with a positive id, such as 9, it becomes a STORE row for that store
// alone.
zt_core::SalesOrderConfigDTO sodRow(const char* event, Json config, qint64 storeId = -1) {
    Json record{{"serviceCode", "SALES_ORDER"}, {"eventCode", event}, {"sourceType", "ALL"}, {"sourceID", -1},
                {"locationType", storeId > 0 ? "STORE" : "ALL"}, {"locationID", storeId}, {"classificationType", "ALL"},
                {"classificationID", -1}, {"priority", 1}, {"isActive", true}};
    zt_core::SalesOrderConfigDTO row = zt_core::SalesOrderConfigDTO::fromJson(record);
    // The configuration is set after parsing, straight on the row, so odd values such as a flag
    // written as "true" or a day count of "soon" reach the guard exactly as the test wrote them.
    row.configJson = std::move(config);
    return row;
}

// A guard over the built-in schema and the given rows, at a fixed time.
struct SodGuard {
    // Held by shared pointer because the helper below is built with the same object. A test can
    // then change the rows or the fail flag behind a helper that already exists. It must be
    // declared before helper, whose initialiser uses it.
    std::shared_ptr<SodRows> rows = std::make_shared<SodRows>();
    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper = std::make_shared<zt_core::SalesOrderConfigHelper>(
        rows, std::make_shared<zt_core::SalesOrderConfigSchemaLoader>());
    // A fixed clock, so the cases that count days give the same answer whenever the suite runs.
    QDateTime now = QDateTime(QDate(2026, 12, 30), QTime(12, 0));
    // Each call makes a new guard over the one shared helper. The time is copied into the clock
    // function, so the guard does not depend on this struct staying alive for its clock.
    SalesOrderConfigGuard guard() const {
        const QDateTime at = now;
        return SalesOrderConfigGuard(helper, [at] { return at; });
    }
    // Swaps the rows first and invalidates second. The helper outlives the single checks, so
    // without the second step a case could be answered from the rows of the case before it.
    void set(std::vector<zt_core::SalesOrderConfigDTO> next) {
        rows->rows = std::move(next);
        helper->invalidate();
    }
};

// Keeps a missing value apart from a text: null becomes nullopt, while anything else is passed on
// unchanged, including the leading blank of " PAID".
std::optional<QString> sodText(const char* value) {
    if (!value) return std::nullopt;
    return QString::fromUtf8(value);
}

// Steps back whole calendar days and keeps the time of day, then writes the text form in which the
// guard receives a creation time.
QString daysAgo(const QDateTime& now, int days) {
    return now.addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Wraps the order data in the status and data envelope that the response parser takes, so the
// tests write only the inner part.
zt_core::SalesOrderDetailResponse sodDetail(Json data) {
    return zt_core::SalesOrderDetailResponse::fromJson({{"status", true}, {"data", std::move(data)}});
}

Json sodLine(int subId, double ordered, double fulfilled, Json extra = Json::object()) {
    Json line = {{"orderSubID", subId},        {"productID", 100 + subId},     {"productName", "Line"},
                 {"quantityOrdered", ordered}, {"fulfilledQuantity", fulfilled}, {"productValue", 10 * ordered},
                 {"productActualPrice", 10}};
    // Overwrites keys that are already there and adds the others. An extra price of 150 replaces
    // the 10, but productValue stays at 10 times the quantity because it was worked out before.
    line.update(extra);
    return line;
}

// The texts are looked up once and held in a static, so the returned reference stays valid after
// the call. Asking for English by name keeps the expected messages independent of the machine's
// locale.
const zt_l10n::AppLocalizations& sodEnglish() {
    static const auto texts = zt_l10n::lookupAppLocalizations(QLocale(QStringLiteral("en")));
    return *texts;
}

}  // namespace

// Each case puts one FULFILLMENT row in place and checks the first block the guard reports, or
// nullopt when fulfilment may go ahead. Where permission and deferral would both stop the order,
// the expected answer is notAllowed.
TEST(SalesOrderConfigGuardTest, FulfilRulesInOrderWithTheSchemaDefaults) {
    SodGuard g;
    struct Case {
        Json config;
        const char* created;
        const char* payment;
        std::optional<SoFulfilBlock> block;
        const char* why;
    };
    // The two ages lie on either side of the 30 day limit: 31 days is expired and 29 is not. The
    // exact limit has no case here.
    const QString d31 = daysAgo(g.now, 31), d29 = daysAgo(g.now, 29);
    // The cases store only raw character pointers, so these strings must stay alive for as long as
    // the table is in use. Calling c_str() on a temporary would leave the cases dangling.
    const std::string s31 = d31.toStdString(), s29 = d29.toStdString();
    // Turns off fulfilment before payment. The cases that use it show that the status is compared
    // without regard to case but is not trimmed: "paid" passes and " PAID" is blocked.
    const Json noPrepay = {{"PRE_PAYMENT_POLICY", {{"allowBeforePayment", false}}}};
    for (const Case& c : std::vector<Case>{
             {Json::object(), nullptr, nullptr, std::nullopt, "no rows: the schema allows"},
             {{{"PERMISSION", {{"allowed", false}}}}, nullptr, "PAID", SoFulfilBlock::notAllowed, "not allowed"},
             {{{"PERMISSION", {{"allowed", false}}}, {"DEFER_POLICY", {{"deferFulfillmentOfSalesOrder", true}}}}, nullptr,
              nullptr, SoFulfilBlock::notAllowed, "permission is asked first"},
             {{{"DEFER_POLICY", {{"deferFulfillmentOfSalesOrder", "true"}}}}, nullptr, nullptr, SoFulfilBlock::deferred,
              "a flag as text"},
             {noPrepay, nullptr, "PENDING", SoFulfilBlock::paymentRequired, "unpaid"},
             {noPrepay, nullptr, "paid", std::nullopt, "lower-case paid counts as paid"},
             {noPrepay, nullptr, " PAID", SoFulfilBlock::paymentRequired, "a leading blank is not paid"},
             {noPrepay, nullptr, nullptr, SoFulfilBlock::paymentRequired, "no payment status"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", 30}}}}, s31.c_str(), nullptr, SoFulfilBlock::expired, "31 days old"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", 30}}}}, s29.c_str(), nullptr, std::nullopt, "29 days old"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", 0}}}}, s31.c_str(), nullptr, std::nullopt, "0 never expires"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", -5}}}}, s31.c_str(), nullptr, std::nullopt, "below 0 never expires"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", "soon"}}}}, s31.c_str(), nullptr, std::nullopt, "text never expires"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", 30}}}}, "last year", nullptr, std::nullopt,
              "an unreadable creation time never expires"},
             {{{"VALIDITY_POLICY", {{"daysToExpire", 30}}}}, nullptr, nullptr, std::nullopt, "no creation time"},
         }) {
        // The row has no store id, so it reaches store 4 in the check below. An empty
        // configuration object leaves each setting to the schema's default.
        g.set({sodRow("FULFILLMENT", c.config)});
        EXPECT_EQ(zt_testing::await(g.guard().checkFulfil(sodText(c.created), sodText(c.payment), 4)), c.block) << c.why;
    }
}

// The invoice and return checks read rows of their own event codes, INVOICING and
// RETURNS_EXCHANGE. A row filed under another code would leave the schema defaults in force and
// the blocking cases would fail.
TEST(SalesOrderConfigGuardTest, InvoiceAndReturnRules) {
    SodGuard g;
    const Json blockDirect = {{"DIRECT_INVOICE_POLICY", {{"blockDirectSalesOrderInvoicing", true}}}};
    struct Invoice {
        Json config;
        // The direct invoicing rule looks at both flags. With the policy on, the blocked case is a
        // direct invoice with nothing fulfilled; a direct invoice of an order with fulfilled units
        // passes, and so does the invoice of a single fulfilment.
        bool hasFulfilment, direct;
        const char* payment;
        std::optional<SoInvoiceBlock> block;
        const char* why;
    };
    for (const Invoice& c : std::vector<Invoice>{
             {Json::object(), false, true, nullptr, std::nullopt, "the schema allows"},
             {{{"PERMISSION", {{"allowed", 0}}}}, true, true, "PAID", SoInvoiceBlock::notAllowed, "0 is false"},
             {blockDirect, false, true, "PAID", SoInvoiceBlock::requiresFulfilment, "direct, nothing fulfilled"},
             {blockDirect, true, true, "PAID", std::nullopt, "an order with fulfilled units"},
             {blockDirect, true, false, "PAID", std::nullopt, "one fulfilment"},
             {{{"DIRECT_INVOICE_POLICY", {{"allowInvoicingBeforePayments", false}}}}, true, true, "Partial",
              SoInvoiceBlock::paymentRequired, "not paid"},
             {{{"DIRECT_INVOICE_POLICY", {{"allowInvoicingBeforePayments", false}}}}, true, true, "paid", std::nullopt,
              "paid"},
         }) {
        g.set({sodRow("INVOICING", c.config)});
        EXPECT_EQ(zt_testing::await(g.guard().checkInvoice(c.hasFulfilment, c.direct, sodText(c.payment), 4)), c.block)
            << c.why;
    }
    struct Return {
        Json config;
        bool fulfilledSource;
        std::optional<SoReturnBlock> block;
        const char* why;
    };
    // Stops refunds of fulfilled items only, so the same configuration is tried with both kinds of
    // source: false passes and true is blocked.
    const Json noRefund = {{"REFUND_POLICY", {{"disableRefundOfFulfilledItems", true}}}};
    for (const Return& c : std::vector<Return>{
             {Json::object(), true, std::nullopt, "the schema allows"},
             {{{"RETURN_POLICY", {{"enabled", false}}}}, false, SoReturnBlock::notAllowed, "returns off"},
             {noRefund, false, std::nullopt, "an unfulfilled source is never stopped by the refund rule"},
             {noRefund, true, SoReturnBlock::fulfilledNotRefundable, "a fulfilled source is"},
             {{{"RETURN_POLICY", {{"approvalRequired", true}}}, {"REFUND_POLICY", {{"disableRefundOfFulfilledItems", true}}}},
              true, SoReturnBlock::approvalRequired, "approval is answered before the refund rule"},
         }) {
        g.set({sodRow("RETURNS_EXCHANGE", c.config)});
        EXPECT_EQ(zt_testing::await(g.guard().checkReturn(c.fulfilledSource, 4)), c.block) << c.why;
    }
    // A row for another store does not reach this one; the store's own does.
    g.set({sodRow("RETURNS_EXCHANGE", {{"RETURN_POLICY", {{"enabled", false}}}}, 9)});
    // The only row is for store 9, so store 4 falls back to the schema, which allows returns.
    EXPECT_EQ(zt_testing::await(g.guard().checkReturn(false, 4)), std::nullopt);
    EXPECT_EQ(zt_testing::await(g.guard().checkReturn(false, 9)), SoReturnBlock::notAllowed);
    // Rows that cannot be read refuse rather than let through unchecked.
    g.rows->fail = true;
    // The checks above have already read rows through this helper. Invalidating it makes the next
    // check ask the provider again and meet the exception.
    g.helper->invalidate();
    // The same arguments pass in the first fulfilment case, where the configuration is empty. The
    // block here therefore comes from the failed read and not from the order's data.
    EXPECT_EQ(zt_testing::await(g.guard().checkFulfil(std::nullopt, std::nullopt, 4)), SoFulfilBlock::notAllowed);
}

// Pins the English wording of the four fulfilment, three invoice and three return blocks. A block
// added to one of these enums needs a message and a line here, and a changed text must be changed
// here too.
TEST(SalesOrderConfigGuardTest, EveryBlockHasItsMessage) {
    const auto& t = sodEnglish();
    EXPECT_EQ(fulfilBlockMessage(t, SoFulfilBlock::notAllowed),
              QStringLiteral("Fulfilment isn't allowed for the current sales configuration."));
    EXPECT_EQ(fulfilBlockMessage(t, SoFulfilBlock::deferred),
              QStringLiteral("Fulfilment for this order is on hold until it is released."));
    EXPECT_EQ(fulfilBlockMessage(t, SoFulfilBlock::paymentRequired),
              QStringLiteral("Payment must be collected before this order can be fulfilled."));
    EXPECT_EQ(fulfilBlockMessage(t, SoFulfilBlock::expired),
              QStringLiteral("This sales order has expired and can no longer be fulfilled."));
    EXPECT_EQ(invoiceBlockMessage(t, SoInvoiceBlock::notAllowed),
              QStringLiteral("Invoicing isn't allowed for the current sales configuration."));
    EXPECT_EQ(invoiceBlockMessage(t, SoInvoiceBlock::requiresFulfilment),
              QStringLiteral("This order must be fulfilled before it can be invoiced."));
    EXPECT_EQ(invoiceBlockMessage(t, SoInvoiceBlock::paymentRequired),
              QStringLiteral("Payment must be collected before this order can be invoiced."));
    EXPECT_EQ(returnBlockMessage(t, SoReturnBlock::notAllowed),
              QStringLiteral("Returns aren't allowed for the current sales configuration."));
    EXPECT_EQ(returnBlockMessage(t, SoReturnBlock::approvalRequired),
              QStringLiteral("Returns for this store need approval before they can be processed."));
    EXPECT_EQ(returnBlockMessage(t, SoReturnBlock::fulfilledNotRefundable),
              QStringLiteral("Items already fulfilled can't be refunded under the current sales configuration."));
}

namespace {

// Answers each invoice when the test opens the gate.
class SodInvoiceRepository : public zt_data_source::SalesOrderRepository {
public:
    // While closed, it holds a request between being sent and being answered, which lets a test
    // look at the holders with the invoice still out. Once opened it stays open for the later
    // requests of the same test.
    zt_testing::CoroutineGate gate;
    // Filled before the wait at the gate, so its size counts the requests that went out, answered
    // or not.
    std::vector<zt_core::InvoiceSalesOrderRequest> sent;
    // Called only after the gate has let the request through. It may throw to play a failed
    // invoice, and a test can replace it between requests.
    std::function<QString()> answer = [] { return QString(); };
    // The two return calls exist only to complete the repository interface; the invoice tests do
    // not depend on their empty responses.
    QCoro::Task<zt_core::GenericApiResponse> returnSalesOrder(qint64, zt_core::ReturnSalesOrderRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<zt_core::GenericApiResponse> processReturnSalesOrder(qint64, zt_core::ProcessReturnSalesOrderRequest) override {
        co_return zt_core::GenericApiResponse{};
    }
    QCoro::Task<QString> invoiceSalesOrder(std::optional<qint64>, zt_core::InvoiceSalesOrderRequest request) override {
        // Recording has to come before the wait. Otherwise a request still held at the gate would
        // look as if it had never been sent.
        sent.push_back(request);
        co_await gate.wait();
        co_return answer();
    }
};

}  // namespace

// Follows one request past the destruction of the holder that started it, then runs three outcomes
// through the surviving holder. Both holders use the same use case, and the orders in flight are
// shared through InvoicesInFlight.
TEST(InvoiceSalesOrderCubitTest, OneRequestPerOrderAcrossHoldersAndItsOutcomes) {
    auto repository = std::make_shared<SodInvoiceRepository>();
    repository->gate.close();
    auto useCase = std::make_shared<InvoiceSalesOrderUseCase>(repository);
    // Held by pointer so that it can be destroyed while its request is still waiting at the gate.
    auto first = std::make_unique<InvoiceSalesOrderCubit>(useCase);
    InvoiceSalesOrderCubit second(useCase);
    // The task runs at once up to the closed gate, so the loading state can be checked before
    // anything is awaited. It must be kept, because it is awaited after the gate opens.
    auto running = first->invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-1"), QString());
    ASSERT_TRUE(std::holds_alternative<InvoiceSalesOrderLoading>(first->state()));
    EXPECT_TRUE(first->blocksInvoiceOf(QStringLiteral("SO-1")));
    EXPECT_FALSE(first->blocksInvoiceOf(QStringLiteral("SO-2")));
    // The detail closed and opened again: a new holder sees the request out
    // and its own request sends nothing.
    first.reset();
    EXPECT_TRUE(second.blocksInvoiceOf(QStringLiteral("SO-1")));
    // This await ends although the gate is still closed, which is possible only because the second
    // request never reaches the repository. The holder also stays in its initial state and does
    // not show a loading that is not its own.
    zt_testing::await(second.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-1"), QString()));
    EXPECT_EQ(repository->sent.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<InvoiceSalesOrderInitial>(second.state()));
    repository->gate.open();
    // The holder that began this request is gone by now. The request must still run to its end
    // without touching it, and must still release the order.
    zt_testing::await(std::move(running));
    EXPECT_FALSE(InvoicesInFlight::instance().contains(QStringLiteral("SO-1"))) << "the answer frees the order";
    // The second holder has had no success of its own, so once the shared set lets go of the order
    // nothing else keeps its button off.
    EXPECT_FALSE(second.blocksInvoiceOf(QStringLiteral("SO-1")));

    // An answer text is shown as it is, an empty one is replaced by "Invoice Generated", and the
    // text of an exception becomes the error message.
    struct Case {
        std::function<QString()> answer;
        bool success;
        const char* message;
    };
    // The cases share one holder and one order on purpose. The second request is still sent after
    // the first one succeeded: blocksInvoiceOf tells the screen to switch the button off, while
    // invoiceOrder itself refuses only what is in flight.
    for (const Case& c : std::vector<Case>{
             {[] { return QStringLiteral("Invoice INV-3 generated"); }, true, "Invoice INV-3 generated"},
             {[] { return QString(); }, true, "Invoice Generated"},
             {[]() -> QString { throw std::runtime_error("Order not found"); }, false, "Order not found"},
         }) {
        repository->answer = c.answer;
        // The gate was opened above and is not closed again, so each of these awaits runs straight
        // through to its outcome.
        zt_testing::await(second.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-2"), QStringLiteral("F-1")));
        if (c.success) {
            // The pointer leads into the holder's current state, so it is read before the next
            // request replaces that state.
            const auto* done = std::get_if<InvoiceSalesOrderSuccess>(&second.state());
            ASSERT_NE(done, nullptr) << c.message;
            EXPECT_EQ(done->message, QString::fromUtf8(c.message));
            EXPECT_EQ(done->salesOrderID, QStringLiteral("SO-2"));
            // The invoice was for fulfilment F-1, but the question names the whole order. A
            // success for one of its fulfilments is enough to hold back the order's own invoice.
            EXPECT_TRUE(second.blocksInvoiceOf(QStringLiteral("SO-2"))) << "after success, for this holder's life";
        } else {
            const auto* failed = std::get_if<InvoiceSalesOrderError>(&second.state());
            ASSERT_NE(failed, nullptr) << c.message;
            EXPECT_EQ(failed->message, QString::fromUtf8(c.message));
            // The earlier cases succeeded for this same order, yet a failure frees it again. The
            // block follows the state held now, so the user can retry.
            EXPECT_FALSE(second.blocksInvoiceOf(QStringLiteral("SO-2")));
        }
    }
    EXPECT_EQ(repository->sent.back().fulfillmentID, QStringLiteral("F-1"));
}

// Two fulfilments of one order are invoiced one after the other, each
// request out on its own; a second tap on the same fulfilment sends nothing,
// and the order's own invoice is held while a fulfilment's is out.
TEST(InvoiceSalesOrderCubitTest, EachFulfilmentOfAnOrderIsItsOwnInvoice) {
    auto repository = std::make_shared<SodInvoiceRepository>();
    repository->gate.close();
    auto useCase = std::make_shared<InvoiceSalesOrderUseCase>(repository);
    // Four holders over one use case stand for separate screens. What one of them knows about
    // another's request comes from the shared set and not from its own state.
    InvoiceSalesOrderCubit first(useCase), again(useCase), second(useCase), whole(useCase);
    auto firstRun = first.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-5"), QStringLiteral("F-1"));
    EXPECT_TRUE(first.blocksInvoiceOf(QStringLiteral("SO-5"), QStringLiteral("F-1")));
    EXPECT_TRUE(again.blocksInvoiceOf(QStringLiteral("SO-5"), QStringLiteral("F-1"))) << "another screen sees it out";
    EXPECT_FALSE(second.blocksInvoiceOf(QStringLiteral("SO-5"), QStringLiteral("F-2")));
    // Sends nothing and returns although the gate is closed, as F-1 of this order is already out.
    zt_testing::await(again.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-5"), QStringLiteral("F-1")));
    EXPECT_EQ(repository->sent.size(), 1u) << "the same fulfilment twice: one request";
    auto secondRun = second.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-5"), QStringLiteral("F-2"));
    // Stops the test if the second request is missing, because the next line reads the entry at
    // index 1.
    ASSERT_EQ(repository->sent.size(), 2u) << "the next fulfilment does not wait on the first";
    EXPECT_EQ(repository->sent[1].fulfillmentID, QStringLiteral("F-2"));
    EXPECT_TRUE(whole.blocksInvoiceOf(QStringLiteral("SO-5"))) << "the whole order would bill the same goods again";
    repository->gate.open();
    zt_testing::await(std::move(firstRun));
    zt_testing::await(std::move(secondRun));
    // A fulfilment's request is stored under a key built from both ids, so the two are looked up
    // separately. Each must have been released by its own answer.
    EXPECT_FALSE(InvoicesInFlight::instance().contains(InvoicesInFlight::keyOf(QStringLiteral("SO-5"), QStringLiteral("F-1"))));
    EXPECT_FALSE(InvoicesInFlight::instance().contains(InvoicesInFlight::keyOf(QStringLiteral("SO-5"), QStringLiteral("F-2"))));
    const auto* done = std::get_if<InvoiceSalesOrderSuccess>(&second.state());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->fulfillmentID, QStringLiteral("F-2"));
    EXPECT_TRUE(second.blocksInvoiceOf(QStringLiteral("SO-5"), QStringLiteral("F-2"))) << "invoiced: stays off";
    // This holder's success covers F-2 only, and F-1 is no longer in flight, so nothing this
    // holder can see blocks it.
    EXPECT_FALSE(second.blocksInvoiceOf(QStringLiteral("SO-5"), QStringLiteral("F-1")));
}

TEST(SalesOrderDetailRulesTest, LineTextsAndCounts) {
    // The price comes from the line's actual price of 150 and not from its value, which is 10
    // times 2, or 20. A whole quantity loses its decimals and the price is shown with two.
    const auto box = zt_core::SalesOrderItem::fromJson(
        sodLine(1, 2.0, 0, {{"displayUnitName", "Box"}, {"productActualPrice", 150}}));
    EXPECT_EQ(lineQuantityText(box), QStringLiteral("2 Box \u00D7 150.00"));
    EXPECT_EQ(lineQuantityText(zt_core::SalesOrderItem::fromJson(sodLine(1, 2.5, 0))), QStringLiteral("2.5 \u00D7 10.00"))
        << "no unit: one blank before the sign, not the unit's blank doubled";
    EXPECT_EQ(lineFulfilledText(box), std::nullopt);
    // Remaining is the ordered quantity less the fulfilled one: 5 less 3 leaves 2.
    EXPECT_EQ(lineFulfilledText(zt_core::SalesOrderItem::fromJson(sodLine(1, 5, 3))),
              QStringLiteral("Fulfilled 3  \u2022  Remaining 2"));

    // The order's text adds up all its lines: 3 and 2 ordered make 5, of which 3 are fulfilled and
    // 2 remain.
    const auto partly = sodDetail({{"summary", {{"salesOrderID", "SO-1"}}},
                                   {"detail", Json::array({sodLine(1, 3, 3), sodLine(2, 2, 0)})}});
    EXPECT_EQ(orderFulfilledText(partly), QStringLiteral("Fulfilled 3 of 5  \u2022  2 remaining"));
    EXPECT_EQ(itemCountText(partly), QStringLiteral("2 Items"));
    const auto one = sodDetail({{"summary", {{"salesOrderID", "SO-2"}}}, {"detail", Json::array({sodLine(1, 3, 0)})}});
    EXPECT_EQ(itemCountText(one), QStringLiteral("1 Item"));
    EXPECT_EQ(orderFulfilledText(one), std::nullopt) << "nothing fulfilled";
    const Json bundle = {{"bundleID", 4}, {"bundleSubID", 1}, {"bundleName", "Pack"}};
    const auto three = sodDetail({{"summary", {{"salesOrderID", "SO-3"}}},
                                  {"detail", Json::array({sodLine(1, 1, 0), sodLine(2, 1, 0, bundle), sodLine(3, 1, 0, bundle),
                                                          sodLine(4, 1, 0)})}});
    EXPECT_EQ(itemCountText(three), QStringLiteral("3 Items")) << "a bundle is one group";
    // Lines ordered 0 or below do not count as items. With no other line left there is no count,
    // no progress text and no Fulfil button, rather than a text about zero items.
    const auto zeros = sodDetail({{"summary", {{"salesOrderID", "SO-4"}}},
                                  {"detail", Json::array({sodLine(1, 0, 0), sodLine(2, -1, 0)})}});
    EXPECT_EQ(itemCountText(zeros), std::nullopt);
    EXPECT_EQ(orderFulfilledText(zeros), std::nullopt);
    EXPECT_FALSE(detailActionBar(zeros, false, false).fulfil.shown);

    zt_core::SalesOrderSummary summary;
    summary.posDate = QStringLiteral("not a date");
    EXPECT_EQ(orderDateText(summary), QStringLiteral("not a date")) << "shown unchanged";
    summary.posDate = QString();
    EXPECT_EQ(orderDateText(summary), std::nullopt) << "an empty date hides the line";
}

TEST(SalesOrderDetailRulesTest, ActionBarOfEachCase) {
    // Nothing fulfilled yet, so the whole order may be invoiced.
    const Json lines = Json::array({sodLine(1, 4, 0)});
    // Builds a return record from its two statuses. Its quantity is negative, the sign used for
    // returned units in these tests.
    const auto ret = [](const char* approval, const char* order) {
        return Json{{"refundOrderID", "RF-1"}, {"approvalStatus", approval}, {"orderStatus", order}, {"quantityOrdered", -1}};
    };
    struct Case {
        Json data;
        bool planSwitch, invoiceBlocked;
        // The cases are filled in by position and nearly all of these are plain bools, so a field
        // added or moved here shifts the meaning of every row below without a compile error.
        bool fulfilShown, fulfilEnabled, invoiceEnabled, returnShown, returnEnabled, settleShown, settleEnabled;
        ReturnLabel label;
        DisabledTap tap;
        const char* why;
    };
    // The two cases with an approved return differ in one record. With the approved return alone,
    // the Return button is enabled and reads processReturn; when a second return awaits approval
    // the label stays but the button is off. In both, Fulfil and Generate Invoice are off while a
    // return is active.
    for (const Case& c : std::vector<Case>{
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines}},
              false, false, true, true, true, true, true, false, false, ReturnLabel::returnText, DisabledTap::nothing,
              "plain"},
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines}},
              true, false, false, true, true, true, true, false, false, ReturnLabel::returnText, DisabledTap::nothing,
              "plans on: no Fulfil"},
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines}},
              false, true, true, true, false, true, true, false, false, ReturnLabel::returnText, DisabledTap::nothing,
              "an invoice out for the order"},
             {{{"summary", {{"salesOrderID", "SO-1"}, {"invoiceStatus", "INVOICED"}}}, {"detail", lines}},
              false, false, true, true, false, true, true, false, false, ReturnLabel::returnText, DisabledTap::nothing,
              "invoiced"},
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines},
               {"returnSalesOrders", Json::array({ret("PENDING", "PENDING")})}},
              false, false, true, false, false, true, false, false, false, ReturnLabel::returnPending,
              DisabledTap::returnActiveWarning, "awaiting approval"},
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines},
               {"returnSalesOrders", Json::array({ret("APPROVED", "PENDING")})}},
              false, false, true, false, false, true, true, false, false, ReturnLabel::processReturn,
              DisabledTap::returnActiveWarning, "approved, to process"},
             {{{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines},
               {"returnSalesOrders", Json::array({ret("APPROVED", "PENDING"), ret("PENDING", "PENDING")})}},
              false, false, true, false, false, true, false, false, false, ReturnLabel::processReturn,
              DisabledTap::returnActiveWarning, "approved, another awaiting approval"},
             {{{"summary", {{"salesOrderID", "SO-1"}, {"payableAmount", 1500}}}, {"detail", lines},
               {"payments", Json::array({{{"paymentType", "PAYMENT_CREDIT"}, {"amount", 1500}}})}},
              false, false, true, true, true, true, true, true, true, ReturnLabel::returnText, DisabledTap::nothing,
              "credit outstanding"},
         }) {
        const auto detail = sodDetail(c.data);
        const DetailActionBar bar = detailActionBar(detail, c.planSwitch, c.invoiceBlocked);
        EXPECT_EQ(bar.fulfil.shown, c.fulfilShown) << c.why;
        EXPECT_EQ(bar.fulfil.enabled, c.fulfilEnabled) << c.why;
        EXPECT_EQ(bar.invoice.enabled, c.invoiceEnabled) << c.why;
        EXPECT_EQ(bar.giveBack.shown, c.returnShown) << c.why;
        EXPECT_EQ(bar.giveBack.enabled, c.returnEnabled) << c.why;
        EXPECT_EQ(bar.settle.shown, c.settleShown) << c.why;
        // Whether Settle is enabled matters only when it is shown, so the cases without it leave
        // that value unchecked.
        if (c.settleShown) EXPECT_EQ(bar.settle.enabled, c.settleEnabled) << c.why;
        EXPECT_EQ(bar.returnLabel, c.label) << c.why;
        // Both buttons share one expected tap. An invoice already made or still out switches
        // Generate Invoice off silently; only an active return makes a tap on the disabled button
        // show the warning.
        EXPECT_EQ(bar.fulfil.onDisabledTap, c.tap) << c.why;
        EXPECT_EQ(bar.invoice.onDisabledTap, c.tap) << c.why;
    }
    // Fully returned: Fulfil and Generate Invoice off; Return only while an
    // approved return waits.
    const auto fully = [](const char* orderStatus) {
        return sodDetail({{"summary", {{"salesOrderID", "SO-9"}}},
                          {"detail", Json::array({sodLine(1, 0, 0)})},
                          {"returnSalesOrders", Json::array({{{"approvalStatus", "APPROVED"}, {"orderStatus", orderStatus},
                                                              {"quantityOrdered", -2}}})}});
    };
    const auto done = fully("COMPLETED");
    // Makes sure the data really counts as fully returned, since the expectations below would
    // prove little about that case otherwise.
    ASSERT_TRUE(done.isFullyReturned());
    const DetailActionBar fb = detailActionBar(done, false, false);
    EXPECT_FALSE(fb.invoice.enabled);
    EXPECT_FALSE(fb.fulfil.shown) << "no active line";
    EXPECT_FALSE(fb.giveBack.shown) << "nothing approved waits";
    // The same order with its approved return not yet processed. Return has to stay reachable
    // here, or the return could not be completed.
    const auto waiting = fully("PENDING");
    ASSERT_TRUE(waiting.isFullyReturned());
    EXPECT_TRUE(detailActionBar(waiting, false, false).giveBack.shown) << "an approved return waits to be processed";
    EXPECT_TRUE(detailActionBar(waiting, false, false).giveBack.enabled);
}

TEST(SalesOrderDetailRulesTest, ReturnSourcesAndTheirPick) {
    const auto plan = [](const char* id, Json items) {
        return Json{{"deliveryPlanID", id}, {"detail", std::move(items)}};
    };
    const auto item = [](int subId, double planned, double fulfilled) {
        return Json{{"orderSubID", subId}, {"plannedQuantity", planned}, {"fulfilledQuantity", fulfilled}};
    };
    const Json lines = Json::array({sodLine(1, 4, 1), sodLine(2, 3, 0), sodLine(3, 0, 0)});
    const Json plans = Json::array({plan("DP-1", Json::array({item(1, 2, 1), item(1, 1, 0), item(9, 5, 0)})),
                                    plan("DP-2", Json::array({item(2, 3, 3)})), plan("DP-3", Json::array({item(2, 2, 0)}))});
    const auto planned = sodDetail({{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines}, {"deliveryPlans", plans}});

    const std::vector<ReturnSource> byPlan = returnSourcesOf(planned, true);
    ASSERT_EQ(byPlan.size(), 2u) << "DP-2 has nothing left";
    EXPECT_EQ(byPlan[0].reference, QStringLiteral("DP-1"));
    ASSERT_EQ(byPlan[0].lines.size(), 1u) << "two items on line 1 list it once; the item on no line is skipped";
    EXPECT_EQ(byPlan[0].planQuantities.at(1), 2) << "the sum of what both items have left";
    EXPECT_EQ(byPlan[0].quantity, 2);
    EXPECT_EQ(byPlan[0].deliveryPlanID, QStringLiteral("DP-1"));
    EXPECT_EQ(byPlan[1].planQuantities.at(2), 2);
    EXPECT_EQ(returnSourcePick(byPlan), ReturnSourcePick::choose);

    const std::vector<ReturnSource> pool = returnSourcesOf(planned, false);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0].kind, ReturnSourceKind::unfulfilledPool);
    EXPECT_EQ(pool[0].quantity, 6);
    EXPECT_EQ(pool[0].lines.size(), 2u) << "the line ordered 0 is not in the pool";
    EXPECT_EQ(returnSourcePick(pool), ReturnSourcePick::single);

    const auto invoiced = [&](Json invoices) {
        return sodDetail({{"summary", {{"salesOrderID", "SO-2"}, {"invoiceStatus", "INVOICED"}}},
                          {"detail", lines},
                          {"deliveryPlans", plans},
                          {"salesOrderInvoices", std::move(invoices)}});
    };
    // The first invoice record has no number, so the number is taken from the second one.
    const auto withNumber = returnSourcesOf(invoiced(Json::array({Json::object(), {{"invoiceNumber", "INV-4"}}})), true);
    ASSERT_EQ(withNumber.size(), 1u) << "an invoiced order: the invoice source instead of the plans";
    EXPECT_EQ(withNumber[0].kind, ReturnSourceKind::invoice);
    EXPECT_EQ(withNumber[0].orderNumber, QStringLiteral("INV-4"));
    EXPECT_EQ(withNumber[0].reference, QStringLiteral("INV-4"));
    // An invoiced order without any invoice record still gives an invoice source.
    const auto without = returnSourcesOf(invoiced(Json::array()), false);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(without[0].reference, std::nullopt) << "no invoice number, no reference";
    // Invoiced in part (a fulfilment's invoice): the units not yet handed
    // over are the plans or the pool, as on an order not invoiced at all.
    struct InPart {
        const char* status;
        bool plansInUse;
        ReturnSourceKind kind;
        std::size_t sources;
    };
    const InPart inPart[] = {
        {"PARTIALLY_INVOICED", false, ReturnSourceKind::unfulfilledPool, 1},
        {" partially_invoiced ", true, ReturnSourceKind::deliveryPlan, 2},
        {"PARTIAL", false, ReturnSourceKind::unfulfilledPool, 1},
        {"INVOICED", true, ReturnSourceKind::invoice, 1},
    };
    for (const InPart& c : inPart) {
        SCOPED_TRACE(c.status);
        const auto detail = sodDetail({{"summary", {{"salesOrderID", "SO-4"}, {"invoiceStatus", c.status}}},
                                       {"detail", lines},
                                       {"deliveryPlans", plans},
                                       {"salesOrderInvoices", Json::array({{{"invoiceNumber", "INV-5"}}})}});
        const std::vector<ReturnSource> sources = returnSourcesOf(detail, c.plansInUse);
        ASSERT_EQ(sources.size(), c.sources);
        EXPECT_EQ(sources[0].kind, c.kind);
        // The order carries an invoice numbered INV-5 in every case, so this shows that its mere
        // presence does not turn a partly invoiced order's source into that invoice.
        EXPECT_EQ(sources[0].orderNumber.has_value(), c.kind == ReturnSourceKind::invoice)
            << "an invoice named only for an order invoiced whole";
    }

    // Every line is fully handed over, so the pool is empty and only the fulfilments can be
    // sources. F-1 is invoiced and becomes an invoice source, F-2 is not and stays a fulfilment,
    // and F-3 drops out because its line was ordered 0.
    const auto fulfilled = sodDetail(
        {{"summary", {{"salesOrderID", "SO-3"}}},
         {"detail", Json::array({sodLine(1, 2, 2), sodLine(2, 1, 1)})},
         {"salesOrderFulfillments",
          Json::array({{{"fulfillmentID", "F-1"}, {"fulfilledQuantity", 2}, {"invoiceStatus", "INVOICED"},
                        {"fulfilledOrderID", "ORD-5"}, {"fulfillmentDetail", Json::array({sodLine(1, 2, 2)})}},
                       {{"fulfillmentID", "F-2"}, {"fulfilledQuantity", 1}, {"fulfillmentDetail", Json::array({sodLine(2, 1, 1)})}},
                       {{"fulfillmentID", "F-3"}, {"fulfilledQuantity", 1}, {"fulfillmentDetail", Json::array({sodLine(2, 0, 1)})}}})}});
    const std::vector<ReturnSource> fromFulfilments = returnSourcesOf(fulfilled, false);
    ASSERT_EQ(fromFulfilments.size(), 2u) << "F-3's lines are all ordered 0";
    EXPECT_EQ(fromFulfilments[0].kind, ReturnSourceKind::invoice);
    EXPECT_EQ(fromFulfilments[0].returnType, zt_core::SalesOrderReturnType::invoiced);
    EXPECT_EQ(fromFulfilments[0].orderNumber, QStringLiteral("ORD-5")) << "refers to its fulfilled order id";
    EXPECT_EQ(fromFulfilments[0].fulfillmentID, QStringLiteral("F-1"));
    EXPECT_EQ(fromFulfilments[1].kind, ReturnSourceKind::fulfilment);
    EXPECT_EQ(fromFulfilments[1].orderNumber, std::nullopt);
    EXPECT_EQ(returnSourcePick({}), ReturnSourcePick::none);
}

TEST(SalesOrderDetailRulesTest, FlowStepsPlanLinesAndFulfillableLines) {
    // The returnable quantity is what was ordered less what was fulfilled, never below 0: 10 and 4
    // give 6, while 10 and 12 give 0 and not -2.
    struct Line {
        double ordered, fulfilled, returnable;
    };
    for (const Line& c : std::vector<Line>{{10, 4, 6}, {10, 12, 0}, {10, 0, 10}, {0, 0, 0}}) {
        const auto line = zt_core::SalesOrderItem::fromJson(sodLine(1, c.ordered, c.fulfilled));
        EXPECT_EQ(zt_core::toFulfillableLine(line).returnableQuantity(), c.returnable) << c.ordered << "/" << c.fulfilled;
    }
    const Json lines = Json::array({sodLine(1, 4, 1), sodLine(2, 0, 0)});
    // An approved return that is not yet processed decides both steps: Return goes on to process
    // it, and Fulfil stops at the warning before the configuration is asked.
    const auto approved = sodDetail({{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines},
                                     {"returnSalesOrders", Json::array({{{"approvalStatus", "APPROVED"}, {"orderStatus", "PENDING"}}})}});
    EXPECT_EQ(returnStep(approved), ReturnStep::processApproved) << "no configuration check for processing";
    EXPECT_EQ(fulfilStep(approved), FulfilStep::returnActiveWarning);
    const auto pending = sodDetail({{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines},
                                    {"returnSalesOrders", Json::array({{{"approvalStatus", "PENDING"}, {"orderStatus", "PENDING"}}})}});
    EXPECT_EQ(returnStep(pending), ReturnStep::pendingWarning);
    const auto plain = sodDetail({{"summary", {{"salesOrderID", "SO-1"}}}, {"detail", lines}});
    // With no return under way, Return moves on to picking a source and Fulfil to the
    // configuration guard.
    EXPECT_EQ(returnStep(plain), ReturnStep::chooseSource);
    EXPECT_EQ(fulfilStep(plain), FulfilStep::checkGuard);
    EXPECT_EQ(returnStep(sodDetail({{"detail", lines}})), ReturnStep::nothing) << "no summary";
    EXPECT_EQ(fulfilStep(sodDetail({{"detail", lines}})), FulfilStep::nothing);

    // The first item is done, 2 of 2, the second points to a line ordered 0 and the third to a
    // line the order does not have.
    const auto plan = zt_core::SalesOrderDeliveryPlan::fromJson(
        {{"deliveryPlanID", "DP-1"},
         {"detail", Json::array({{{"orderSubID", 1}, {"plannedQuantity", 2}, {"fulfilledQuantity", 2}},
                                 {{"orderSubID", 2}, {"plannedQuantity", 1}}, {{"orderSubID", 7}, {"plannedQuantity", 1}}})}});
    const PlanFulfilment lines1 = planFulfilment(plan, plain);
    ASSERT_EQ(lines1.lines.size(), 1u) << "the line ordered 0 and the item on no line are skipped, a done item is not";
    // Contexts and lines are read by the same index. The quantities are the plan item's own, 2
    // planned and 2 fulfilled, not the order line's 4 and 1.
    EXPECT_EQ(lines1.contexts[0].plannedQuantity, 2);
    EXPECT_EQ(lines1.contexts[0].fulfilledQuantity, 2);
    const auto nothing = zt_core::SalesOrderDeliveryPlan::fromJson(
        {{"deliveryPlanID", "DP-2"}, {"detail", Json::array({{{"orderSubID", 7}, {"plannedQuantity", 1}}})}});
    EXPECT_TRUE(planFulfilment(nothing, plain).lines.empty());
    EXPECT_EQ(QString::fromUtf8(kFullyReturnedFulfilMessage),
              QStringLiteral("This order has been fully returned \u2014 it can no longer be fulfilled."));
}

// The whole order's invoice and a fulfilment's invoice of the same order
// cover the same goods: while one of them is out the other sends nothing and
// every holder shows its button off, whichever went first. Another order is
// never held.
TEST(InvoiceSalesOrderCubitTest, AnOrdersInvoiceAndItsFulfilmentsNeverGoTogether) {
    struct Case {
        const char* name;
        const char* firstFulfilment;   // "" for the whole order
        const char* secondOrder;
        const char* secondFulfilment;  // "" for the whole order
        bool held;
    };
    // SO-80 starts with the text SO-8, so a check that compared only the start of the ids would
    // wrongly hold the last two cases.
    for (const Case& c : std::vector<Case>{
             {"a fulfilment out, then the whole order", "F-1", "SO-8", "", true},
             {"the whole order out, then a fulfilment", "", "SO-8", "F-1", true},
             {"the whole order out, then another order's fulfilment", "", "SO-80", "F-1", false},
             {"a fulfilment out, then another order whose id starts alike", "F-1", "SO-80", "", false},
         }) {
        // The repository is new for each case but the set of orders in flight is shared by the
        // whole process. Each case therefore has to finish its requests, or the next one would
        // start with SO-8 already held.
        auto repository = std::make_shared<SodInvoiceRepository>();
        repository->gate.close();
        auto useCase = std::make_shared<InvoiceSalesOrderUseCase>(repository);
        InvoiceSalesOrderCubit first(useCase), second(useCase);
        const QString secondOrder = QString::fromLatin1(c.secondOrder);
        const QString secondFulfilment = QString::fromLatin1(c.secondFulfilment);
        auto running = first.invoiceOrder(QStringLiteral("7"), QStringLiteral("SO-8"), QString::fromLatin1(c.firstFulfilment));
        ASSERT_EQ(repository->sent.size(), 1u) << c.name;
        // Asked before the second holder sends anything, so the answer reflects the first request
        // alone and not the holder's own loading.
        EXPECT_EQ(second.blocksInvoiceOf(secondOrder, secondFulfilment), c.held) << c.name;
        // When held, this task ends without sending. Otherwise it waits at the gate like the
        // first, so the gate has to be opened before either task is awaited.
        auto other = second.invoiceOrder(QStringLiteral("7"), secondOrder, secondFulfilment);
        EXPECT_EQ(repository->sent.size(), c.held ? 1u : 2u) << c.name;
        repository->gate.open();
        zt_testing::await(std::move(running));
        zt_testing::await(std::move(other));
        // F-9 was never invoiced, but a whole order request still out would hold it. The second
        // holder has no success for SO-8 in any case, so its own state cannot block the answer
        // either.
        EXPECT_FALSE(second.blocksInvoiceOf(QStringLiteral("SO-8"), QStringLiteral("F-9"))) << c.name << ": all freed";
    }
}
