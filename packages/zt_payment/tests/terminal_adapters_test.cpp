#include <gtest/gtest.h>

#include "terminal_fixture.h"
#include "zt_payment/infrastructure/bridge/adapters/network_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/paytm_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/pine_lab_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/razorpay_terminal_adapter.h"
#include "zt_payment/infrastructure/bridge/adapters/world_line_terminal_adapter.h"
#include "zt_payment/domain/strategy/terminals/external_terminal_adapter_registry.h"
#include "zt_payment/domain/strategy/terminals/external_terminal_payment_provider.h"
#include "zt_testing/log_capture.h"

using namespace zt_payment;
using namespace zt_payment::testing;
using zt_core::Json;
using zt_core::Transaction;
using zt_core::TransactionCancelled;
using zt_core::TransactionError;
using zt_core::TransactionInitiated;
using zt_core::Txn;
using Key = ExternalTerminalProviderKey;
using Mode = ExternalTerminalPaymentMode;
using Op = ExternalTerminalOperation;

namespace {

const char* const kPineUpload = "terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction";
const char* const kPineStatus = "terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus";

// Keeps the requests it was handed and answers a fixed outcome.
class RecordingAdapter : public ExternalTerminalAdapter {
public:
    std::vector<TerminalStatusRequest> statuses;
    QCoro::Task<Txn> initiatePayment(TerminalPaymentRequest) override { co_return Txn{TransactionInitiated{"R-1"}}; }
    QCoro::Task<Txn> checkStatus(TerminalStatusRequest request) override {
        statuses.push_back(request);
        co_return Txn{TransactionInitiated{request.referenceId}};
    }
    QCoro::Task<Txn> cancelPayment(TerminalCancelRequest r) override { co_return Txn{TransactionCancelled{r.referenceId}}; }
    QCoro::Task<Txn> voidPayment(TerminalVoidRequest) override { co_return Txn{Transaction{}}; }
};

class TerminalAdapterTest : public TerminalFixture {};

template <typename T>
const T& as(const Txn& outcome) {
    EXPECT_TRUE(std::holds_alternative<T>(outcome)) << "outcome index " << outcome.index();
    static const T none{};
    return std::holds_alternative<T>(outcome) ? std::get<T>(outcome) : none;
}

}  // namespace

TEST_F(TerminalAdapterTest, TheProviderResolvesItsAdapterAndPassesTheRequestsOn) {
    const ExternalTerminalAdapterRegistry empty({});
    ExternalTerminalPaymentProvider orphan(terminal(Key::pineLabs), &empty);
    EXPECT_EQ(raised(orphan.pay(10)), QString("No terminal adapter registered for pineLabs"));
    EXPECT_EQ(raised(orphan.cancelPayment("R", std::nullopt, std::nullopt)),
              QString("No terminal adapter registered for pineLabs"));

    auto recording = std::make_shared<RecordingAdapter>();
    const ExternalTerminalAdapterRegistry one({{Key::worldline, recording}});
    ExternalTerminalPaymentProvider provider(terminal(Key::worldline), &one);
    await(provider.checkStatus("R-1"));
    await(provider.checkPaymentStatus("R-2", 12.5));
    ASSERT_EQ(recording->statuses.size(), 2u);
    EXPECT_FALSE(recording->statuses[0].amount.has_value());
    EXPECT_EQ(recording->statuses[1].amount, 12.5);
    EXPECT_EQ(as<TransactionInitiated>(await(provider.pay(5))).referenceId, QString("R-1"));

    // The program's table has all five services.
    for (Key key : {Key::pineLabs, Key::networkDevice, Key::worldline, Key::paytm, Key::razorpay}) {
        EXPECT_NO_THROW(ExternalTerminalAdapterRegistry::shared().resolve(terminal(key)));
    }
    // Pine Labs never lists cancel; a recovery refund may void, never cancel.
    const ExternalTerminalPaymentProvider pine(terminal(Key::pineLabs, Mode::card, {Op::status, Op::voidPayment}));
    EXPECT_FALSE(pine.supportsRemoteCancel());
    EXPECT_TRUE(pine.supportsRemoteVoid());
    const ExternalTerminalPaymentProvider polled(terminal(Key::networkDevice, Mode::card, {Op::status}));
    EXPECT_FALSE(polled.supportsRemoteCancel());
    EXPECT_FALSE(polled.supportsRemoteVoid());
}

TEST_F(TerminalAdapterTest, PineLabsUploadsHundredthsPollsAndRefusesWhatItCannotDo) {
    zt_testing::LogCapture capture;
    PineLabTerminalAdapter pine;
    const auto started = as<TransactionInitiated>(await(pine.initiatePayment({terminal(Key::pineLabs), 250.5})));
    EXPECT_EQ(started.referenceId, QString("880011"));
    EXPECT_EQ(started.resultCode, 0);
    Json sent = lastBody(kPineUpload);
    ASSERT_TRUE(sent.is_object());
    EXPECT_FALSE(sent["TransactionNumber"].get<std::string>().empty());
    sent.erase("TransactionNumber");
    EXPECT_EQ(sent.dump(),
              R"({"SequenceNumber":99,"AllowedPaymentMode":"1","Amount":25050.0,"UserID":"asha","MerchantID":"29610",)"
              R"("SecurityToken":"pinelabs-demo-security-token","IMEI":"SIM-EDC-IMEI-0001",)"
              R"("MerchantStorePosCode":"1221258","autoCancelDurationInMinutes":1})");
    await(pine.initiatePayment({terminal(Key::pineLabs, Mode::upi), 10}));
    EXPECT_EQ(lastBody(kPineUpload)["Amount"].dump(), "1000.0");
    EXPECT_EQ(lastBody(kPineUpload)["AllowedPaymentMode"], "10");
    await(pine.initiatePayment({terminal(Key::pineLabs), 19.99}));
    EXPECT_EQ(lastBody(kPineUpload)["Amount"].dump(), "1999.0");

    // The first question after an unscripted upload is the approval.
    const auto paid = as<Transaction>(await(pine.checkStatus({terminal(Key::pineLabs), "880011"})));
    EXPECT_EQ(paid.referenceId, QString("880011"));
    EXPECT_EQ(paid.bankRRN, QString("880011"));
    EXPECT_EQ(paid.status, 0);
    EXPECT_EQ(lastBody(kPineStatus)["PlutusTransactionReferenceID"], "880011");

    // Credentials go in the body only: never a bearer, never a log line.
    for (const auto& r : office->requests("POST", QStringLiteral("terminal/**"))) {
        EXPECT_TRUE(r.header("Authorization").isEmpty());
    }
    ASSERT_TRUE(devLog.filter(QStringLiteral("PaymentRequest: ")).size() == 3) << devLog.join('\n').toStdString();
    for (const QString& line : devLog) EXPECT_FALSE(line.contains(QLatin1String("pinelabs-demo-security-token")));
    for (const auto& event : capture.logs().events) {
        EXPECT_FALSE(event.toLine().contains("pinelabs-demo-security-token")) << event.toLine().toStdString();
        EXPECT_FALSE(event.toLine().contains("\"29610\"")) << event.toLine().toStdString();
    }

    // A status without a code or a reference is still open.
    answer(kPineStatus, Json::object());
    const auto open = as<TransactionInitiated>(await(pine.checkStatus({terminal(Key::pineLabs), "880012"})));
    EXPECT_EQ(open.resultCode, -1);
    EXPECT_EQ(open.referenceId, QString("-1"));
    answer(kPineStatus, {{"ResponseCode", 0}, {"PlutusTransactionReferenceID", 77}});
    const auto upiPaid = as<Transaction>(await(pine.checkStatus({terminal(Key::pineLabs, Mode::upi), "77"})));
    EXPECT_EQ(upiPaid.status, 0);
    EXPECT_EQ(upiPaid.referenceId, QString("77"));
    office->clearFaults();

    const std::size_t uploads = bodies(kPineUpload).size();
    EXPECT_EQ(raised(pine.voidPayment({terminal(Key::pineLabs, Mode::alipay), "880011", 10, std::nullopt})),
              QString("Pine Labs does not support void for alipay"));
    EXPECT_EQ(raised(pine.initiatePayment({terminal(Key::pineLabs, Mode::npci), 10})),
              QString("Pine Labs does not support npci"));
    EXPECT_EQ(raised(pine.cancelPayment({terminal(Key::pineLabs), "880011", 10, std::nullopt})),
              QString("Pine Labs cancel is not supported"));
    preferences->removeKey(QStringLiteral("user_name"));
    EXPECT_FALSE(raised(pine.initiatePayment({terminal(Key::pineLabs), 10})).isEmpty());
    EXPECT_EQ(bodies(kPineUpload).size(), uploads);

    // A void is a new upload of the void's amount; a refusal raises.
    preferences->putString(QStringLiteral("user_name"), QStringLiteral("asha"));
    const auto voided =
        as<TransactionInitiated>(await(pine.voidPayment({terminal(Key::pineLabs, Mode::upi), "880011", 40, "T-1"})));
    EXPECT_FALSE(voided.referenceId.isEmpty());
    EXPECT_EQ(lastBody(kPineUpload)["Amount"].dump(), "4000.0");
    EXPECT_EQ(lastBody(kPineUpload)["AllowedPaymentMode"], "10");
    auto wrong = terminal(Key::pineLabs);
    wrong.securityToken = QStringLiteral("wrong");
    EXPECT_EQ(raised(pine.initiatePayment({wrong, 10})), QString("Payment failed with message INVALID MERCHANT"));
}

TEST_F(TerminalAdapterTest, NetworkDevicesSendWholeHundredthsAndReadEveryStatus) {
    NetworkTerminalAdapter network;
    const char* sale = "v1/merchant/3/networkGenericSalesTransaction";
    for (const auto& [amount, minor] : std::vector<std::pair<double, const char*>>{
             {19.99, "1999"}, {149.99, "14999"}, {10.10, "1010"}, {99.999, "10000"}}) {
        const auto started = as<TransactionInitiated>(await(network.initiatePayment({terminal(Key::networkDevice), amount})));
        EXPECT_EQ(started.resultCode, 200);
        EXPECT_TRUE(started.referenceId.startsWith("NET-"));
        EXPECT_EQ(lastBody(sale).dump(), std::string(R"({"storeID":11,"deviceID":7,"orderID":"1765879200000","amount":")") +
                                             minor + R"(","transactionType":"SALE"})");
    }
    EXPECT_EQ(devLog.filter(QStringLiteral("PaymentRequest: ")).size(), 4);

    const char* status = "v1/merchant/3/networkGetTransactionStatus";
    const struct {
        const char* name;
        Json answer;
        std::size_t kind;
        const char* message;
    } cases[] = {
        {"a void shown as approved", {{"status", true}, {"paymentStatus", "APPROVED"}, {"response", {{"type", "Sale_VoId"}}}},
         3, "Payment was voided/cancelled on terminal."},
        {"failed 400 + 404", {{"status", true}, {"paymentStatus", "failed"},
                              {"response", {{"httpCode", 400}, {"errorCode", 404}, {"result", ""}, {"errorMessage", ""}}}},
         3, "This payment didn't go through."},
        {"Declined is not declined", {{"status", true}, {"paymentStatus", "failed"},
                                      {"response", {{"httpCode", 402}, {"result", "Declined"}}}},
         2, "Declined"},
        {"declined", {{"status", true}, {"paymentStatus", "declined"}, {"response", {{"errorMessage", "Do not honour"}}}},
         3, "Do not honour"},
        {"an unknown status", {{"status", true}, {"message", "Device busy"}, {"paymentStatus", "queued"}}, 2, "Device busy"},
        {"in progress", {{"status", true}, {"sourceId", "NET-9"}, {"paymentStatus", "IN_PROGRESS"}}, 1,
         "Payment in progress"},
    };
    for (const auto& c : cases) {
        answer(status, c.answer);
        const Txn outcome = await(network.checkStatus({terminal(Key::networkDevice), "NET-9", std::nullopt}));
        ASSERT_EQ(outcome.index(), c.kind) << c.name;
        const QString message = std::visit(
            [](const auto& o) -> QString {
                if constexpr (requires { o.message; }) return o.message; else return {};
            },
            outcome);
        EXPECT_EQ(message, QString(c.message)) << c.name;
    }
    answer(status, {{"status", true}, {"sourceId", "NET-9"}, {"paymentStatus", "approved"},
                    {"response", {{"cardType", "VISA"}, {"panMasked", "XX1111"}}}});
    const auto paid = as<Transaction>(await(network.checkStatus({terminal(Key::networkDevice), "NET-9"})));
    EXPECT_EQ(paid.bankRRN, QString("0"));
    EXPECT_EQ(paid.referenceId, QString("NET-9"));
    EXPECT_EQ(paid.lastDigits, QString("XX1111"));

    // Nothing left to cancel is a cancellation; another refusal raises.
    const char* cancel = "v1/merchant/3/networkCancelTransaction";
    answer(cancel, {{"status", true}, {"response", {{"httpCode", 400}, {"errorCode", 405}, {"errorMessage", "Nothing to cancel"}}}});
    EXPECT_EQ(as<TransactionCancelled>(await(network.cancelPayment({terminal(Key::networkDevice), "NET-9"}))).message,
              QString("Nothing to cancel"));
    answer(cancel, {{"status", true}, {"response", {{"httpCode", 409}, {"errorMessage", "Card inserted"}}}});
    EXPECT_EQ(raised(network.cancelPayment({terminal(Key::networkDevice), "NET-9"})),
              QString("Payment cancellation failed Card inserted"));

    // A void the device already did counts; a recovery refund is new each time.
    const char* voiding = "v1/merchant/3/networkVoidGenericTransaction";
    answer(voiding, {{"message", "Transaction Already Processed"}});
    const auto voided = as<Transaction>(await(network.voidPayment({terminal(Key::networkDevice), "NET-9", 10, "recovery_flow"})));
    EXPECT_EQ(voided.referenceId, QString("NET-9"));
    await(network.voidPayment({terminal(Key::networkDevice), "NET-9", 10, "recovery_flow"}));
    await(network.voidPayment({terminal(Key::networkDevice), "NET-9", 10, "TN-1"}));
    const auto sent = bodies(voiding);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[0]["refundOrderID"], sent[1]["refundOrderID"]);
    EXPECT_NE(sent[0]["refundOrderID"], "1765879200000");
    EXPECT_EQ(sent[2]["refundOrderID"], "1765879200000");
    EXPECT_EQ(sent[2]["orderID"], "NET-9");
    answer(voiding, {{"message", "Refund window closed"}, {"response", {{"httpCode", 410}}}});
    EXPECT_EQ(raised(network.voidPayment({terminal(Key::networkDevice), "NET-9", 10, "TN-1"})),
              QString("Void payment failed Refund window closed"));
}

TEST_F(TerminalAdapterTest, RazorpaySendsCurrencyUnitsAndIsPaidOnlyWhenAuthorized) {
    RazorpayTerminalAdapter razorpay;
    const char* sale = "v1/merchant/3/initiateRazorpayPayment";
    auto withEmptyMetadata = terminal(Key::razorpay);
    withEmptyMetadata.metadata[QStringLiteral("deviceId")] = QString();
    const auto started = as<TransactionInitiated>(await(razorpay.initiatePayment({withEmptyMetadata, 10})));
    EXPECT_EQ(started.referenceId, QString("1765879200000"));
    EXPECT_EQ(lastBody(sale).dump(), R"({"deviceID":"7","storeID":"11","amount":"10.0","mobileNumber":null,)"
                                     R"("orderID":"1765879200000","paymentType":"PAYMENT_CARD","email":null})");
    auto noDevice = terminal(Key::razorpay, Mode::upi);
    noDevice.deviceId.reset();
    noDevice.orderID = QStringLiteral("1765879200001");
    await(razorpay.initiatePayment({noDevice, 99.5}));
    EXPECT_EQ(lastBody(sale)["deviceID"], "-1");
    EXPECT_EQ(lastBody(sale)["amount"], "99.5");
    auto named = terminal(Key::razorpay);
    named.metadata[QStringLiteral("deviceId")] = QStringLiteral("RZP-DEV-1");
    named.orderID = QStringLiteral("1765879200002");
    await(razorpay.initiatePayment({named, 1}));
    EXPECT_EQ(lastBody(sale)["deviceID"], "RZP-DEV-1");
    EXPECT_EQ(raised(razorpay.initiatePayment({terminal(Key::razorpay, Mode::wechatPay), 1})),
              QString("Razorpay does not support wechatPay"));

    const char* status = "v1/merchant/3/checkRazorpayPaymentStatus";
    answer(status, {{"status", true}, {"paymentStatus", "approved"},
                    {"data", {{"status", "authorized"}, {"rrNumber", "RRN-1"}, {"cardLastFourDigit", "4242"}}}});
    const auto paid = as<Transaction>(await(razorpay.checkStatus({terminal(Key::razorpay), ""})));
    EXPECT_EQ(paid.referenceId, QString("RRN-1"));
    EXPECT_EQ(paid.transactionNumber, QString("1765879200000"));
    EXPECT_EQ(paid.uniqueReferenceID, QString("1765879200000"));
    EXPECT_EQ(paid.lastDigits, QString("4242"));
    EXPECT_EQ(lastBody(status)["orderID"], "1765879200000");
    answer(status, {{"status", true}, {"paymentStatus", "APPROVED"}, {"message", "Tap card"}, {"data", {{"status", "CREATED"}}}});
    EXPECT_EQ(as<TransactionInitiated>(await(razorpay.checkStatus({terminal(Key::razorpay), "O-1"}))).message,
              QString("Tap card"));
    answer(status, {{"status", true}, {"paymentStatus", "Canceled"}, {"message", "Stopped"}});
    const auto stopped = as<TransactionCancelled>(await(razorpay.checkStatus({terminal(Key::razorpay), "O-1"})));
    EXPECT_EQ(stopped.referenceId, QString("O-1"));
    EXPECT_FALSE(stopped.success);
    office->clearFaults();

    // A refund of an empty transaction number refunds the reference.
    const char* refund = "v1/merchant/3/refundRazorpayPayment";
    answer(refund, {{"status", true}, {"paymentStatus", "refunded"}});
    const auto refunded = as<Transaction>(await(razorpay.voidPayment({terminal(Key::razorpay), "O-7", 10, QString()})));
    EXPECT_EQ(refunded.referenceId, QString("O-7"));
    EXPECT_EQ(lastBody(refund).dump(), R"({"storeID":"11","orderID":"O-7"})");
    answer(refund, {{"status", true}, {"paymentStatus", "PENDING"}, {"message", "Queued"}});
    EXPECT_EQ(raised(razorpay.voidPayment({terminal(Key::razorpay), "O-7", 10, std::nullopt})),
              QString("Void payment failed Queued"));
}

TEST_F(TerminalAdapterTest, PaytmReadsItsShapesTolerantlyAndEndsAnAttemptOnlyWhenItIsOver) {
    PaytmTerminalAdapter paytm;
    auto noStore = terminal(Key::paytm);
    noStore.storeId.reset();
    const char* sale = "v1/paytm/3/initiatePaytmPayment";
    const auto started = as<TransactionInitiated>(await(paytm.initiatePayment({noStore, 19.99})));
    EXPECT_EQ(started.referenceId, QString("1765879200000"));
    EXPECT_EQ(lastBody(sale).dump(), R"({"storeID":-1,"deviceID":"7","paymentMode":"CARD",)"
                                     R"("merchantTransactionId":"1765879200000","transactionAmount":"1999"})");
    EXPECT_EQ(devLog.filter(QStringLiteral("PaytmPaymentRequest: ")).size(), 1);

    // Accepted on a text code, on a nested pending status; not on a real code.
    answer(sale, {{"responseCode", "9"}});
    EXPECT_TRUE(std::holds_alternative<TransactionInitiated>(await(paytm.initiatePayment({noStore, 149.99}))));
    EXPECT_EQ(lastBody(sale)["transactionAmount"], "14999");
    answer(sale, {{"response", {{"body", {{"resultInfo", {{"resultStatus", "PENDING"}}}}}}}});
    EXPECT_TRUE(std::holds_alternative<TransactionInitiated>(await(paytm.initiatePayment({noStore, 1}))));
    answer(sale, {{"responseCode", 200.0}, {"message", "Terminal offline"}});
    EXPECT_EQ(raised(paytm.initiatePayment({noStore, 1})), QString("Payment failed with message Terminal offline"));

    const char* status = "v1/paytm/3/checkPaytmPaymentStatus";
    office->clearFaults();
    await(paytm.checkStatus({noStore, "PT-1"}));
    EXPECT_EQ(lastBody(status).dump(), R"({"storeID":-1,"deviceID":"7","merchantTransactionId":"1765879200000"})");
    const struct {
        const char* name;
        Json answer;
        int status;
        std::size_t kind;
        const char* message;
    } cases[] = {
        {"4040", {{"status", true}, {"responseCode", 4040}, {"paymentStatus", "FAILED"}}, 200, 3,
         "Merchant transaction id does not exist"},
        {"only the top-level flag", {{"status", true}}, 200, 3, "Payment Failed"},
        {"pending", {{"status", true}, {"response", {{"txnStatus", "processing"}}}}, 200, 1, "Payment is pending"},
        {"not found by the back office", {{"message", "Order not found"}}, 404, 3, "Order not found"},
    };
    for (const auto& c : cases) {
        answer(status, c.answer, c.status);
        const Txn outcome = await(paytm.checkStatus({noStore, "PT-1"}));
        ASSERT_EQ(outcome.index(), c.kind) << c.name;
        const QString message = std::visit(
            [](const auto& o) -> QString {
                if constexpr (requires { o.message; }) return o.message; else return {};
            },
            outcome);
        EXPECT_EQ(message, QString(c.message)) << c.name;
    }
    // Any other failure says nothing about the payment: raised, the row kept.
    answer(status, {{"message", "Service unavailable"}}, 503);
    EXPECT_FALSE(raised(paytm.checkStatus({noStore, "PT-1"})).isEmpty());
    answer(status, {{"status", true}, {"paymentStatus", "SUCCESS"}, {"invoiceNumber", "INV-9"}, {"rrn", "RRN-9"}});
    const auto card = as<Transaction>(await(paytm.checkStatus({noStore, "PT-1"})));
    EXPECT_EQ(card.transactionNumber, QString("INV-9"));
    EXPECT_EQ(card.bankRRN, QString("RRN-9"));
    EXPECT_EQ(card.status, 1);
    const auto upi = as<Transaction>(await(paytm.checkStatus({terminal(Key::paytm, Mode::upi), "PT-1"})));
    EXPECT_EQ(upi.uniqueReferenceID, QString("RRN-9"));

    // A cancel without amount or type leaves them out; a refusal raises.
    const char* cancel = "v1/paytm/3/cancelPaytmPayment";
    answer(cancel, {{"status", true}, {"message", "Cancelled"}});
    const auto cancelled = as<TransactionCancelled>(await(paytm.cancelPayment({noStore, ""})));
    EXPECT_TRUE(cancelled.success);
    EXPECT_EQ(lastBody(cancel).dump(), R"({"storeID":"-1","deviceID":"7","merchantTransactionId":"1765879200000",)"
                                       R"("orderID":"1765879200000","paymentType":"CARD"})");
    answer(cancel, {{"response", {{"responseCode", 1851}, {"resultMsg", "No txn found to abort"}}}});
    EXPECT_TRUE(std::holds_alternative<TransactionCancelled>(await(paytm.cancelPayment({noStore, "PT-1", 5, "SALE"}))));
    EXPECT_EQ(lastBody(cancel)["amount"], "5.0");
    EXPECT_EQ(lastBody(cancel)["transactionType"], "SALE");
    answer(cancel, {{"response", {{"responseCode", 500}, {"responseMessage", "Card already tapped"}}}});
    EXPECT_EQ(raised(paytm.cancelPayment({noStore, "PT-1"})), QString("Payment cancellation failed Card already tapped"));
    answer(cancel, {{"message", "No transaction found"}}, 404);
    EXPECT_TRUE(std::holds_alternative<TransactionCancelled>(await(paytm.cancelPayment({noStore, "PT-1"}))));

    // Voids: never for UPI, "-1" without a number, a strict answer.
    const char* refund = "v1/paytm/3/refundPaytmPayment";
    const std::size_t before = bodies(refund).size();
    EXPECT_EQ(raised(paytm.voidPayment({terminal(Key::paytm, Mode::upi), "PT-1", 10, std::nullopt})),
              QString("Paytm void is not supported for UPI"));
    EXPECT_EQ(bodies(refund).size(), before);
    answer(refund, {{"status", true}, {"message", "Refunded"}, {"resultCode", 0}, {"paymentStatus", "REFUNDED"},
                    {"response", {{"body", Json::object()}, {"success", true}, {"httpCode", 200}}}});
    EXPECT_FALSE(raised(paytm.voidPayment({noStore, "PT-1", 10, std::nullopt})).isEmpty());
    EXPECT_EQ(lastBody(refund).dump(), R"({"storeID":"-1","deviceID":"7","orderID":"PT-1","refID":"1765879200000",)"
                                       R"("txnID":"-1","refundAmount":"10.0"})");
}

TEST_F(TerminalAdapterTest, WorldlineKeysEveryCallByTheTerminalsReferenceNumber) {
    WorldLineTerminalAdapter worldline;
    const char* sale = "v1/merchant/3/worldlineInitiateSalesTransaction";
    const auto started = as<TransactionInitiated>(await(worldline.initiatePayment({terminal(Key::worldline), 250})));
    EXPECT_EQ(started.resultCode, 0);
    EXPECT_EQ(lastBody(sale).dump(),
              R"({"orderID":"1765879200000","storeID":11,"deviceID":7,"amount":"250.0","paymentType":""})");
    answer(sale, {{"status", true}, {"response", {{"response_code", 1}}}, {"rawResponse", "TERMINAL BUSY"}});
    EXPECT_EQ(raised(worldline.initiatePayment({terminal(Key::worldline), 250})),
              QString("Payment failed with message TERMINAL BUSY"));

    const char* status = "v1/merchant/3/worldlineStatusCheckTransaction";
    answer(status, {{"status", true}, {"httpCode", 200}, {"message", "Odd"}, {"response", {{"response_code", 0}, {"status", "SUCCESS"}}}});
    const auto odd = as<TransactionError>(await(worldline.checkStatus({terminal(Key::worldline), ""})));
    EXPECT_EQ(odd.message, QString("Odd"));
    EXPECT_EQ(odd.code, 200);
    EXPECT_EQ(lastBody(status)["urn"], 0);
    answer(status, {{"status", true}, {"response", {{"response_code", 0}, {"status", "INITIATE"}}}});
    const auto pending = as<TransactionInitiated>(await(worldline.checkStatus({terminal(Key::worldline), "41"})));
    EXPECT_EQ(pending.referenceId, QString());
    EXPECT_EQ(pending.message, QString("Payment is pending"));
    EXPECT_EQ(pending.resultCode, -1);
    EXPECT_EQ(lastBody(status)["urn"], 41);
    answer(status, {{"status", "true"}});
    EXPECT_FALSE(raised(worldline.checkStatus({terminal(Key::worldline), "41"})).isEmpty());
    EXPECT_FALSE(raised(worldline.checkStatus({terminal(Key::worldline), "URN-x"})).isEmpty());

    const char* cancel = "v1/merchant/3/worldlineCancelTransaction";
    answer(cancel, {{"response", {{"response_code", 1}}}, {"message", "Stopped"}});
    const auto stopped = as<TransactionCancelled>(await(worldline.cancelPayment({terminal(Key::worldline), "41", 12, " VOID "})));
    EXPECT_FALSE(stopped.success);
    EXPECT_EQ(lastBody(cancel).dump(),
              R"({"orderId":"1765879200000","storeID":11,"deviceID":7,"urn":"41","amount":"12.0","type":"Void"})");
    answer(cancel, {{"status", true}, {"response", {{"response_code", 0}}}});
    EXPECT_TRUE(as<TransactionCancelled>(await(worldline.cancelPayment({terminal(Key::worldline), "41"}))).success);
    EXPECT_EQ(lastBody(cancel)["type"], "Sale");
    EXPECT_EQ(lastBody(cancel)["amount"], "");
    answer(cancel, {{"status", true}, {"message", "No"}, {"response", {{"response_code", 5}, {"response_message", ""}}}});
    EXPECT_EQ(raised(worldline.cancelPayment({terminal(Key::worldline), "41"})), QString("Payment cancellation failed "));

    const char* voiding = "v1/merchant/3/worldlineVoidTransaction";
    answer(voiding, {{"status", true}, {"httpCode", 200}, {"response", {{"response_code", 0}, {"urn", 42}}}});
    const auto voided = as<TransactionInitiated>(await(worldline.voidPayment({terminal(Key::worldline), "41", 12, std::nullopt})));
    EXPECT_EQ(voided.referenceId, QString("42"));
    EXPECT_EQ(lastBody(voiding).dump(), R"({"orderID":"41","refundOrderID":"1765879200000","storeID":11,"deviceID":7,)"
                                        R"("amount":"12.0","invoiceNumber":"null"})");
    EXPECT_EQ(devLog.filter(QStringLiteral("VoidPaymentRequest: ")).size(), 1);
}
