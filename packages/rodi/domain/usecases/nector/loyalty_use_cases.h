#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_core/models/sale/nector_results.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class CustomerRepository;
class LoyaltyRepository;
class NectorRepository;
class StoreRepository;
}  // namespace zt_data_source
namespace zt_database {
class PendingPaymentDao;
}

namespace rodi {

// A customer's points in the store's own programme.
struct CustomerLoyaltyPoints {
    double points = 0;
};

// The store's points programme; `none` for a store without one.
struct LoyaltyPoints {
    qint64 loyaltyId = -1;
    QString redeemAmount = QStringLiteral("0");
    QString redeemPoints = QStringLiteral("0");
    qint64 sendOtpToRedeemPoints = 0;
    QString loyaltyMode;
    QString redeemType;
    QString loyaltyName;

    static LoyaltyPoints none() { return {}; }
};

class NectorSearchCustomerUseCase {
public:
    explicit NectorSearchCustomerUseCase(std::shared_ptr<zt_data_source::NectorRepository> r) : nector_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::NectorBalances>> execute(QString mobile);

private:
    std::shared_ptr<zt_data_source::NectorRepository> nector_;
};

class SendNectorOtpUseCase {
public:
    explicit SendNectorOtpUseCase(std::shared_ptr<zt_data_source::NectorRepository> r) : nector_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::NectorOtpResponse>> execute(QString mobile, QString referenceOrderId,
                                                                       double amount);

private:
    std::shared_ptr<zt_data_source::NectorRepository> nector_;
};

class FetchNectorLoyaltyPreviewUseCase {
public:
    explicit FetchNectorLoyaltyPreviewUseCase(std::shared_ptr<zt_data_source::NectorRepository> r)
        : nector_(std::move(r)) {}
    // Action "list", wallet type "coins".
    QCoro::Task<zt_core::Resource<zt_core::NectorLoyaltyPreview>> execute(QString mobile, QString referenceOrderId,
                                                                          double amount);

private:
    std::shared_ptr<zt_data_source::NectorRepository> nector_;
};

class RevertNectorRedemptionUseCase {
public:
    explicit RevertNectorRedemptionUseCase(std::shared_ptr<zt_data_source::NectorRepository> r)
        : nector_(std::move(r)) {}
    virtual ~RevertNectorRedemptionUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::NectorRedemptionResponse>> execute(
        zt_core::NectorRedemptionRequest request);

private:
    std::shared_ptr<zt_data_source::NectorRepository> nector_;
};

// The reverts of Nector redemptions whose sale may not complete, kept in the
// pending-payment table (one row per order and kind: "<order>:coins" or
// "<order>:credit"). The stored request carries no one-time password: the
// reversal needs none and the password is spent.
class NectorRevertQueue {
public:
    NectorRevertQueue(std::shared_ptr<zt_database::PendingPaymentDao> pending,
                      std::shared_ptr<RevertNectorRedemptionUseCase> revert)
        : pending_(std::move(pending)), revert_(std::move(revert)) {}

    static QString referenceId(const QString& orderId, bool coins);
    // Replaces an earlier revert of the same order and kind.
    QCoro::Task<void> persist(zt_core::NectorRedemptionRequest request);
    // The cashier removed the tender: its revert is sent, and dropped unless
    // the send failed.
    QCoro::Task<void> revertForTender(QString orderId, bool isNectorLoyalty);
    // Every queued revert, one at a time, in table order; a failed one stays.
    QCoro::Task<void> replayPending();
    // The order was accepted: its reverts are dropped, its terminal payments kept.
    QCoro::Task<void> clearForOrder(QString orderId);

private:
    QCoro::Task<void> fireAndClear(qint64 rowId, QString payload);

    std::shared_ptr<zt_database::PendingPaymentDao> pending_;
    std::shared_ptr<RevertNectorRedemptionUseCase> revert_;
};

class PerformNectorRedemptionUseCase {
public:
    PerformNectorRedemptionUseCase(std::shared_ptr<zt_data_source::NectorRepository> r,
                                   std::shared_ptr<NectorRevertQueue> queue)
        : nector_(std::move(r)), queue_(std::move(queue)) {}
    // A redemption whose answer carries the customer's item queues its revert
    // before the answer is handed back.
    QCoro::Task<zt_core::Resource<zt_core::NectorRedemptionResult>> execute(zt_core::NectorRedemptionRequest request);

private:
    std::shared_ptr<zt_data_source::NectorRepository> nector_;
    std::shared_ptr<NectorRevertQueue> queue_;
};

class SendLoyaltyOtpUseCase {
public:
    explicit SendLoyaltyOtpUseCase(std::shared_ptr<zt_data_source::LoyaltyRepository> r) : loyalty_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::SendOtpLoyaltyVerificationResponse>> execute(
        zt_core::SendRedeemOtpRequest request);

private:
    std::shared_ptr<zt_data_source::LoyaltyRepository> loyalty_;
};

class GetLoyaltyPointsOfCustomerUseCase {
public:
    explicit GetLoyaltyPointsOfCustomerUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r)
        : customers_(std::move(r)) {}
    // The first customer found in the session's store; 0 when nobody is.
    QCoro::Task<zt_core::Resource<CustomerLoyaltyPoints>> getLoyaltyPointsOfCustomer(QString mobile);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class GetLoyaltyStorePointsUseCase {
public:
    explicit GetLoyaltyStorePointsUseCase(std::shared_ptr<zt_data_source::StoreRepository> r) : stores_(std::move(r)) {}
    // The first CRM detail of the session's store; `none` without one.
    QCoro::Task<zt_core::Resource<LoyaltyPoints>> getLoyaltyStorePoints();

private:
    std::shared_ptr<zt_data_source::StoreRepository> stores_;
};

}  // namespace rodi
