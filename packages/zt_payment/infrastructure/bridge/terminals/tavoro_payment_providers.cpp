/*
 * Turns a start, check or cancel on one of three payment rails into a repository call, and the
 * reply into a Txn outcome. A start logs its body, sends it through openRequest, which also
 * settles fee and tax, and answers a TransactionInitiated whose reference a later check or cancel
 * is given. Status checks share checkRequest, which differs by rail only in the repository method
 * called and in one extra required field. Failures come out in two ways: as a TransactionError
 * value, or as an exception that leaves through the awaited task.
 */
#include "zt_payment/infrastructure/bridge/terminals/tavoro_payment_providers.h"

#include "zt_payment/domain/factory/rail_providers.h"

#include <limits>
#include <stdexcept>

#include "zt_core/models/sale/fee_breakdown_response.h"
#include "zt_core/models/tavoro/tavoro_payment_requests.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_payment/infrastructure/bridge/terminals/payment_request_log.h"

namespace zt_payment {

namespace {

using zt_core::Txn;
using Repository = zt_data_source::TavoroPaymentRepository;

// Ends in a space because the service's message or a local reason is appended straight to it.
const QString kPaymentFailed = QStringLiteral("Payment failed with message ");

// The coroutines that call this keep the returned pointer in a local, which holds the repository
// alive across their awaits.
std::shared_ptr<Repository> railRepository() { return zt_core::CoreDependencyInjection::inject<Repository>(); }

void logRequest(const zt_core::Json& body) { logPaymentRequest(QString::fromStdString(body.dump())); }

// Being [[noreturn]], it lets a coroutine branch end here without a co_return. The error is then
// kept in the task and reaches whoever awaits it.
[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

// Fee and tax travel as a pair so that they are never mixed from two sources.
struct SettledFee {
    double fee = 0;
    double tax = 0;
};

// A start reply without a positive fee and a positive tax takes both from the
// first range of the breakdown of `type`; without such a breakdown both are
// 0, and an empty breakdown list leaves the reply's own values. The lookup
// runs before the reply's code is looked at.
QCoro::Task<SettledFee> settleFee(std::shared_ptr<Repository> repository, const char* type, double amount,
                                  SettledFee replied) {
    // Both must be positive to be kept: a reply of fee 50 and tax 0 goes on to the lookup, and its
    // 50 is dropped as well once the breakdown list is not empty.
    if (replied.fee > 0 && replied.tax > 0) co_return replied;
    auto lookup = repository->getFeeBreakdown();
    const zt_core::FeeBreakdownResponse breakdown = co_await std::move(lookup);
    if (breakdown.feeBreakdownData.empty()) co_return replied;
    // Points into breakdown, which lives in this coroutine's frame until the final co_return.
    const zt_core::FeeRange* range = nullptr;
    for (const zt_core::FeeBreakdownData& data : breakdown.feeBreakdownData) {
        if (data.type == QLatin1String(type)) {
            if (!data.ranges.empty()) range = &data.ranges.front();
            break;
        }
    }
    if (!range) co_return SettledFee{};
    // The tax is worked out on the fee, not on the amount, so the fee has to be computed first.
    const double fee = range->feeFor(amount);
    co_return SettledFee{fee, range->taxOnFee(fee)};
}

// Keeps the settled pair beside the untouched reply, so the caller can still judge the reply's
// code and read its other fields.
template <typename Reply>
struct Opened {
    Reply reply;
    SettledFee settled;
};

// A start: the reply, and its fee and tax settled for the rail's fee type.
template <typename Reply>
QCoro::Task<Opened<Reply>> openRequest(std::shared_ptr<Repository> repository, QCoro::Task<Reply> call,
                                       const char* feeType, double amount) {
    // The reply must be in hand before the fee is settled, since its own fee and tax decide
    // whether a lookup is needed.
    Reply reply = co_await std::move(call);
    auto settling = settleFee(repository, feeType, amount, SettledFee{reply.fee, reply.tax});
    const SettledFee settled = co_await std::move(settling);
    co_return Opened<Reply>{std::move(reply), settled};
}

// The start reply's fields as the check-status state carries them.
template <typename Reply>
zt_core::TransactionInitiated initiated(const Reply& reply, const QString& paymentText, SettledFee settled) {
    zt_core::TransactionInitiated started;
    started.referenceId = reply.externalReferenceNumber;
    started.message = reply.message;
    // Fixed at 0: the starts call this only after the reply's own code was found to be 0.
    started.resultCode = 0;
    started.requestId = reply.requestId;
    started.expiry = QString::number(reply.expiryDate);
    started.paymentRequestId = reply.paymentRequestId;
    // The account number for a bank transfer, the reply's ussdString for the other two rails.
    started.accountNumber = paymentText;
    started.fee = settled.fee;
    started.feeTax = settled.tax;
    return started;
}

using Rail = TavoroPaymentRequestProvider::Rail;

// The status-code rule of all three rails.
QCoro::Task<Txn> checkRequest(Rail rail, QString referenceId, std::optional<double> amount) {
    // An unknown amount goes out as 0.
    zt_core::TavoroBankXferCheckPaymentRequest request{referenceId, amount.value_or(0)};
    logRequest(request.toJson());
    auto repository = railRepository();
    // Whatever is neither bankTransfer nor ussd takes the last path, so a new Rail value needs its
    // own branch here.
    auto call = rail == Rail::bankTransfer ? repository->checkBankTransferPayment(request)
                : rail == Rail::ussd       ? repository->checkUssdBankPayment(request)
                                           : repository->checkPayWithDuroPayment(request);
    const zt_core::TavoroBankXferCheckPaymentResponse reply = co_await std::move(call);
    // A reply without a code becomes -1, matches none of the branches below and ends in the last
    // return as a failed payment.
    const qint64 code = reply.responseCode.value_or(-1);
    if (code == 413) {
        if (!reply.transactions || reply.transactions->empty()) {
            fail(kPaymentFailed + QStringLiteral("the paid request names no transaction"));
        }
        const zt_core::Transactions& paid = reply.transactions->front();
        // The id and the short code are dereferenced below, so their absence must be caught first.
        // The customer name is required on the bank-transfer rail alone, and only its presence
        // matters: it is not passed on.
        if (!paid.transactionId || !paid.shortCode || (rail == Rail::bankTransfer && !paid.customerName)) {
            fail(kPaymentFailed + QStringLiteral("the paid request's transaction is incomplete"));
        }
        co_return Txn{zt_core::Transaction::bankTransfer(*paid.transactionId, *paid.shortCode)};
    }
    // Refusals keep the service's words without a prefix: 411 with "Declined" gives
    // TransactionError{411, "Declined"}. The code stays in the outcome because
    // PaymentBlocHelper::handlePaymentState tells an expiry from other errors by it.
    if (code == 410 || code == 411 || code == 415) {
        if (!reply.message) fail(kPaymentFailed + QStringLiteral("the service gave no reason (%1)").arg(code));
        co_return Txn{zt_core::TransactionError{code, *reply.message}};
    }
    // Any other code is a value too, not an exception: 500 without a message gives the code 500
    // and the bare prefix as its text.
    co_return Txn{zt_core::TransactionError{code, kPaymentFailed + reply.message.value_or(QString())}};
}

}  // namespace

// Not a coroutine itself: it hands on the task of checkRequest, which gets rail_ by value and so
// does not read the provider after this call.
QCoro::Task<Txn> TavoroPaymentRequestProvider::checkPaymentStatus(QString referenceId, std::optional<double> amount) {
    return checkRequest(rail_, std::move(referenceId), amount);
}

// The reference alone selects the payment; the amount and the transaction type are ignored.
QCoro::Task<Txn> TavoroPaymentRequestProvider::cancelPayment(QString referenceId, std::optional<double>,
                                                             std::optional<QString>) {
    logPaymentRequest(referenceId);
    auto repository = railRepository();
    auto call = repository->cancelPayment(zt_core::TavoroCancelPaymentRequest{referenceId});
    const zt_core::TavoroCancelPaymentResponse reply = co_await std::move(call);
    // A nonzero code throws, so the outcome below is built only for code 0. The success flag is
    // still passed on separately.
    if (reply.responseCode != 0) fail(QStringLiteral("Payment cancellation failed ") + reply.message);
    co_return Txn{zt_core::TransactionCancelled{reply.requestId, reply.message, reply.success}};
}

QCoro::Task<Txn> TavoroBankTransferProvider::pay(double amount) {
    zt_core::TavoroBankTransferInitiateRequest request{amount, descriptor_.terminalId, descriptor_.storeId};
    logRequest(request.toJson());
    auto repository = railRepository();
    // The repository pointer is copied into the call, not moved: the neighbouring argument reads
    // it too, and the order in which arguments are evaluated is unspecified.
    auto opening = openRequest(repository, repository->initiateBankTransferPayment(request), "BANK_TRANSFER", amount);
    const auto [reply, settled] = co_await std::move(opening);
    // A refused start is an exception here, whereas a refused status check is a TransactionError
    // value.
    if (reply.responseCode != 0) fail(kPaymentFailed + reply.message);
    co_return Txn{initiated(reply, reply.accountNumber, settled)};
}

QCoro::Task<Txn> TavoroUssdPaymentProvider::pay(double) {
    throw UnimplementedOperationError(QStringLiteral("A USSD payment starts with initiatePayment"));
    // Never reached, but the co_return makes this function a coroutine, so the error above
    // surfaces when the task is awaited and not at the call.
    co_return Txn{};
}

QCoro::Task<Txn> TavoroUssdPaymentProvider::initiatePayment(std::optional<PaymentMeta> meta, double amount) {
    // Null when there is no meta or it holds another kind; the request then goes out with an empty
    // bank id. The pointer refers into meta, which is the coroutine's own copy.
    const auto* bank = meta ? std::get_if<UssdBanksPaymentMeta>(&*meta) : nullptr;
    zt_core::InitiateBankUssdPaymentsRequest request{amount, descriptor_.terminalId,
                                                     bank ? bank->bankPublicId : QString()};
    logRequest(request.toJson());
    auto repository = railRepository();
    auto opening = openRequest(repository, repository->initiateUssdPayment(request), "FUNDING_USSD", amount);
    const auto [reply, settled] = co_await std::move(opening);
    if (reply.responseCode != 0) fail(kPaymentFailed + reply.message);
    co_return Txn{initiated(reply, reply.ussdString, settled)};
}

QCoro::Task<Txn> TavoroPayWithDuroProvider::pay(double) {
    throw UnimplementedOperationError(QStringLiteral("A pay-with-Duro payment starts with initiatePayment"));
    co_return Txn{};
}

QCoro::Task<Txn> TavoroPayWithDuroProvider::initiatePayment(std::optional<PaymentMeta> meta, double amount) {
    // Same rule as for the bank of a USSD start: without a matching meta the payer identifier is
    // sent empty.
    const auto* payer = meta ? std::get_if<PayWithDuroPaymentMeta>(&*meta) : nullptr;
    zt_core::InitiatePayWithDuroRequest request{amount, payer ? payer->payerAccountIdentifier : QString(),
                                                descriptor_.storeId};
    logRequest(request.toJson());
    auto repository = railRepository();
    auto opening = openRequest(repository, repository->initiatePayWithDuro(request), "REQUEST_MONEY", amount);
    const auto [reply, settled] = co_await std::move(opening);
    if (reply.responseCode == 0) co_return Txn{initiated(reply, reply.ussdString, settled)};
    // Answered as a value, so the service's words arrive without the failure prefix; the remaining
    // nonzero codes throw below.
    if (reply.responseCode == -1) co_return Txn{zt_core::TransactionError{-1, reply.message}};
    fail(kPaymentFailed + reply.message);
}

std::shared_ptr<PaymentProvider> makeTavoroProvider(const TavoroProviderType& descriptor, PaymentType type) {
    switch (type) {
        case PaymentType::bankXfer: return std::make_shared<TavoroBankTransferProvider>(descriptor);
        case PaymentType::bankUSSD: return std::make_shared<TavoroUssdPaymentProvider>(descriptor);
        case PaymentType::payWithDuro: return std::make_shared<TavoroPayWithDuroProvider>(descriptor);
        // Null means that the type is none of these three rails, so the caller has to test the
        // result before using it.
        default: return nullptr;
    }
}

}  // namespace zt_payment
