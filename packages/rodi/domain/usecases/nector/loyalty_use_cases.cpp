/*
 * Runs loyalty look-ups, one-time passwords and redemptions, and keeps a stored revert for each
 * redemption that went through. When a redemption succeeds, its revert is written to the pending
 * payments before the answer is returned. That row is later sent for a single tender, replayed
 * with all the others, or dropped for the order without being sent. A row that is sent is deleted
 * only after the office answers with a Result, so a failed revert stays queued for another try.
 */
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/customer/crm_detail_dto.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/store/store_response.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/loyalty_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_core/network/caught_failure.h"

namespace rodi {

using zt_data_source::NectorRepository;

QCoro::Task<zt_core::Resource<zt_core::NectorBalances>> NectorSearchCustomerUseCase::execute(QString mobile) {
    // The number is passed on as typed; no trimming or format check happens here.
    return resourceOf<zt_core::NectorBalances>(
        nector_, [mobile = std::move(mobile)](NectorRepository& r) { return r.searchCustomer(sessionChainId(), mobile); });
}

QCoro::Task<zt_core::Resource<zt_core::NectorOtpResponse>> SendNectorOtpUseCase::execute(QString mobile,
                                                                                          QString referenceOrderId,
                                                                                          double amount) {
    // The request is filled before the lambda is made and then moved into it, so the pending call
    // does not depend on this function's parameters.
    zt_core::NectorSendOtpRequest request;
    request.mobile = std::move(mobile);
    request.referenceOrderId = std::move(referenceOrderId);
    request.amount = amount;
    return resourceOf<zt_core::NectorOtpResponse>(
        nector_, [request = std::move(request)](NectorRepository& r) { return r.sendOtp(sessionChainId(), request); });
}

QCoro::Task<zt_core::Resource<zt_core::NectorLoyaltyPreview>> FetchNectorLoyaltyPreviewUseCase::execute(
    QString mobile, QString referenceOrderId, double amount) {
    zt_core::NectorRedemptionRequest request;
    // The action and wallet type are fixed here, so this preview covers coins only; the caller
    // chooses just the customer, order and amount.
    request.action = QStringLiteral("list");
    request.walletType = QStringLiteral("coins");
    request.mobile = std::move(mobile);
    request.amount = amount;
    request.referenceOrderId = std::move(referenceOrderId);
    return resourceOf<zt_core::NectorLoyaltyPreview>(nector_, [request = std::move(request)](NectorRepository& r) {
        return r.fetchLoyaltyPreview(sessionChainId(), request);
    });
}

// Sends the request exactly as given. The queue passes in what it stored through toRevert, and any
// other caller has to supply a request already in that form.
QCoro::Task<zt_core::Resource<zt_core::NectorRedemptionResponse>> RevertNectorRedemptionUseCase::execute(
    zt_core::NectorRedemptionRequest request) {
    return resourceOf<zt_core::NectorRedemptionResponse>(nector_, [request = std::move(request)](NectorRepository& r) {
        return r.revertRedemption(sessionChainId(), request);
    });
}

// Builds the key under which a revert is stored and found: order "A17" gives "A17:coins" or
// "A17:credit", so one order can have a row of each kind. Changing a suffix would orphan the rows
// already stored.
QString NectorRevertQueue::referenceId(const QString& orderId, bool coins) {
    return orderId + (coins ? QStringLiteral(":coins") : QStringLiteral(":credit"));
}

QCoro::Task<void> NectorRevertQueue::persist(zt_core::NectorRedemptionRequest request) {
    // The member is copied before the first suspension, so the later steps use the coroutine's own
    // copy and do not read it through this.
    auto pending = pending_;
    // What counts is whether a wallet type is present, not its value: a request with any wallet
    // type is filed under coins, one without under credit.
    const QString reference = referenceId(request.referenceOrderId, request.walletType.has_value());
    // The old row goes first, so redeeming again for the same order and kind replaces the stored
    // revert instead of queuing a second one.
    auto drop = pending->deletePendingPaymentByReferenceId(reference);
    co_await std::move(drop);
    // The revert form is stored, not the redemption itself, so a later replay only has to parse
    // the text and send it.
    const QString payload = QString::fromStdString(request.toRevert().toJson().dump());
    auto insert = pending->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
        reference, QStringLiteral("nector"), QString(), request.amount, request.referenceOrderId, payload));
    co_await std::move(insert);
}

// Sends one stored revert and removes its row on success. The payload is taken by value because
// the coroutine may be suspended while the caller's row goes away.
QCoro::Task<void> NectorRevertQueue::fireAndClear(qint64 rowId, QString payload) {
    auto pending = pending_;
    auto revert = revert_;
    // Unreadable text throws before anything is sent or deleted, and the exception reaches whoever
    // awaits this task.
    const zt_core::Json json = zt_core::parseJsonTextOrThrow(
        payload.toStdString(), QStringLiteral("A queued loyalty revert"), QStringLiteral("NectorRevertQueue"));
    auto send = revert->execute(zt_core::NectorRedemptionRequest::fromJson(json));
    const zt_core::Resource<zt_core::NectorRedemptionResponse> answer = co_await std::move(send);
    // An Error ends the work quietly with the row still in place, and the caller is not told.
    if (!zt_core::isResult(answer)) co_return;
    auto drop = pending->deletePendingPayment(rowId);
    co_await std::move(drop);
}

// The flag must match how the redemption was stored: true looks for the coins row, false for the
// credit row.
QCoro::Task<void> NectorRevertQueue::revertForTender(QString orderId, bool isNectorLoyalty) {
    auto pending = pending_;
    auto lookup = pending->getPendingPaymentByReferenceId(referenceId(orderId, isNectorLoyalty));
    std::optional<zt_database::PendingPaymentEntityData> row = co_await std::move(lookup);
    // No stored row, or a row without a payload, means there is nothing to revert, and that is not
    // treated as an error.
    if (!row || !row->requestPayload) co_return;
    // This goes through the queue object again after the look-up, so the queue must still be alive
    // by then.
    auto fire = fireAndClear(row->id, *row->requestPayload);
    co_await std::move(fire);
}

QCoro::Task<void> NectorRevertQueue::replayPending() {
    auto pending = pending_;
    auto read = pending->getPendingRevertPayments();
    // The rows are held in the coroutine itself, so deleting sent ones from the database does not
    // disturb the loop.
    const zt_database::PendingPaymentDao::Rows rows = co_await std::move(read);
    for (const zt_database::PendingPaymentEntityData& row : rows) {
        if (!row.requestPayload) continue;
        // One unreadable row must not keep the others from being sent.
        try {
            auto fire = fireAndClear(row.id, *row.requestPayload);
            // Each revert is awaited before the next one starts, so they go out one at a time in
            // the order read. A refused one returns normally and its row waits for the next
            // replay.
            co_await std::move(fire);
        } catch (const std::exception& e) {
            zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), QStringLiteral("NectorRevertQueue"));
        }
    }
}

// Drops the order's queued reverts without sending them, for when the redemption is to stand. It
// takes the plain order id, not a reference with a suffix.
QCoro::Task<void> NectorRevertQueue::clearForOrder(QString orderId) {
    auto pending = pending_;
    auto drop = pending->deletePendingRevertsByOrderId(std::move(orderId));
    co_await std::move(drop);
}

QCoro::Task<zt_core::Resource<zt_core::NectorRedemptionResult>> PerformNectorRedemptionUseCase::execute(
    zt_core::NectorRedemptionRequest request) {
    auto queue = queue_;
    auto post = resourceOf<zt_core::NectorRedemptionResult>(
        nector_, [request](NectorRepository& r) { return r.performRedemption(sessionChainId(), request); });
    zt_core::Resource<zt_core::NectorRedemptionResult> answer = co_await std::move(post);
    // Both conditions are needed: an Error redeemed nothing, and a Result can still say isRedeemed
    // false. Storing a revert in either case would queue the undoing of something that never
    // happened.
    if (const auto* result = std::get_if<zt_core::Result<zt_core::NectorRedemptionResult>>(&answer);
        result && result->data.isRedeemed) {
        auto keep = queue->persist(request);
        // Waiting here means the revert is already stored when the caller learns of the success.
        co_await std::move(keep);
    }
    co_return answer;
}

QCoro::Task<zt_core::Resource<zt_core::SendOtpLoyaltyVerificationResponse>> SendLoyaltyOtpUseCase::execute(
    zt_core::SendRedeemOtpRequest request) {
    return resourceOf<zt_core::SendOtpLoyaltyVerificationResponse>(
        loyalty_, [request = std::move(request)](zt_data_source::LoyaltyRepository& r) {
            return r.sendRedeemLoyaltyOtp(sessionChainId(), request);
        });
}

QCoro::Task<zt_core::Resource<CustomerLoyaltyPoints>> GetLoyaltyPointsOfCustomerUseCase::getLoyaltyPointsOfCustomer(
    QString mobile) {
    auto search = [mobile = std::move(mobile)](zt_data_source::CustomerRepository& r) {
        zt_core::CustomerSearchRequest request;
        request.mobile = mobile;
        // The search is addressed with the session's store id, unlike the loyalty calls above,
        // which use the chain id.
        return r.searchCustomer(sessionStoreId(), request);
    };
    return zt_core::blockResource<CustomerLoyaltyPoints>(
        heldCall(customers_, std::move(search)),
        [](const zt_core::CustomerResponse& reply) -> std::optional<CustomerLoyaltyPoints> {
            // An unknown number gives a result of 0 points, so the caller cannot tell it from a
            // known customer with no points.
            if (reply.customers.empty()) return CustomerLoyaltyPoints{0};
            // If several customers match, the first one's points are used and the rest are
            // ignored.
            return CustomerLoyaltyPoints{reply.customers.front().availablePoints};
        });
}

QCoro::Task<zt_core::Resource<LoyaltyPoints>> GetLoyaltyStorePointsUseCase::getLoyaltyStorePoints() {
    return zt_core::blockResource<LoyaltyPoints>(
        heldCall(stores_, [](zt_data_source::StoreRepository& r) { return r.getStoreFromNetwork(sessionStoreId()); }),
        [](const zt_core::StoreResponse& reply) -> std::optional<LoyaltyPoints> {
            // A store without CRM details is a valid answer, given as the "none" value and not as
            // an error.
            if (reply.crmDetails.empty()) return LoyaltyPoints::none();
            // Only the first CRM entry is used. Its values are copied into points, so nothing
            // returned refers back to the reply.
            const zt_core::CrmDetailDTO& crm = reply.crmDetails.front();
            LoyaltyPoints points;
            points.loyaltyId = crm.loyaltyID;
            points.redeemAmount = zt_core::doubleToQString(crm.redeemAmount);
            points.redeemPoints = QString::number(crm.redeemPoints);
            points.sendOtpToRedeemPoints = crm.sendOtpToRedeemPoints;
            points.loyaltyMode = crm.loyaltyMode;
            points.redeemType = crm.loyaltyRedeemType;
            points.loyaltyName = crm.loyaltyName;
            return points;
        });
}

}  // namespace rodi
