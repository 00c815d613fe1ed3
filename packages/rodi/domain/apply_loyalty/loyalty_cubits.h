#pragma once

// The three state holders of the loyalty redemption page: the store's points
// programme, the customer's balance and the one-time password the back office
// sends before points are redeemed.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_payment/domain/strategy/payment_meta.h"

namespace rodi {

struct LoyaltyPointsInitial {};
struct LoyaltyPointsLoading {};
struct LoyaltyPointsResult {
    LoyaltyPoints points;
};
struct LoyaltyPointsError {};
using LoyaltyPointsState = std::variant<LoyaltyPointsInitial, LoyaltyPointsLoading, LoyaltyPointsResult, LoyaltyPointsError>;

class LoyaltyPointsCubit : public zt_core::Cubit<LoyaltyPointsState> {
    Q_OBJECT
public:
    explicit LoyaltyPointsCubit(QObject* parent = nullptr) : Cubit(LoyaltyPointsInitial{}, parent) {}
    QCoro::Task<void> getLoyaltyPoints();
};

struct CustomerLoyaltyPointsInitial {};
struct CustomerLoyaltyPointsLoading {};
struct CustomerLoyaltyPointsResult {
    CustomerLoyaltyPoints points;
};
struct CustomerLoyaltyPointsError {};
using CustomerLoyaltyPointsState = std::variant<CustomerLoyaltyPointsInitial, CustomerLoyaltyPointsLoading,
                                                CustomerLoyaltyPointsResult, CustomerLoyaltyPointsError>;

class CustomerLoyaltyPointsCubit : public zt_core::Cubit<CustomerLoyaltyPointsState> {
    Q_OBJECT
public:
    explicit CustomerLoyaltyPointsCubit(QObject* parent = nullptr) : Cubit(CustomerLoyaltyPointsInitial{}, parent) {}
    QCoro::Task<void> getLoyaltyPointsForCustomer(QString phone);
};

// The response holds the password itself (OneTimePassword: no text form,
// compared in constant time, spent after a few misses), so the state is kept
// behind a shared pointer: states are copied, the password never is.
struct SendRedeemLoyaltyOtpInitial {};
struct SendRedeemLoyaltyOtpLoading {};
struct SendRedeemLoyaltyOtpResult {
    std::shared_ptr<zt_core::SendOtpLoyaltyVerificationResponse> response;
};
struct SendRedeemLoyaltyOtpError {
    QString message;
};
using SendRedeemLoyaltyOtpState = std::variant<SendRedeemLoyaltyOtpInitial, SendRedeemLoyaltyOtpLoading,
                                               SendRedeemLoyaltyOtpResult, SendRedeemLoyaltyOtpError>;

class SendRedeemLoyaltyOtpCubit : public zt_core::Cubit<SendRedeemLoyaltyOtpState> {
    Q_OBJECT
public:
    explicit SendRedeemLoyaltyOtpCubit(QObject* parent = nullptr) : Cubit(SendRedeemLoyaltyOtpInitial{}, parent) {}
    QCoro::Task<void> sendLoyaltyOtp(zt_core::SendRedeemOtpRequest request);
};

// The page's arithmetic and checks.
struct LoyaltyRules {
    // B/3 and B/2 rounded half away from zero and B cut to a whole number;
    // 500, 1000 and 2000 for a balance of 0.
    static std::vector<qint64> quickChoices(double balance);
    // The typed points as a whole number, 0 when they are not one.
    static qint64 pointsFromText(const QString& text);
    // "<redeem points> Point(s) = <amount as price>".
    static QString rateLabel(const LoyaltyPoints& programme, const QString& currency);
    // The message that stops a redemption, or none.
    static std::optional<QString> refusal(qint64 points, double balance, const std::optional<LoyaltyPoints>& programme,
                                          bool isFromBillingPage);
    static double redeemAmountOf(const LoyaltyPoints& programme);
    static zt_payment::LoyaltyPaymentMeta result(const LoyaltyPoints& programme, qint64 points, double balance);
    static zt_core::SendRedeemOtpRequest otpRequest(const QString& phone, qint64 storeId, qint64 points);

    static inline const QString kProgrammeName = QStringLiteral("Sellory point based loyalty program");
    static inline const QString kTooManyPoints =
        QStringLiteral("You can't redeem more points than the customer currently has.");
    static inline const QString kPaymentOnlyOnPaymentPage =
        QStringLiteral("Loyalty payment can only be made on the Payment page.");
    static inline const QString kDiscountOnlyOnBillingPage =
        QStringLiteral("Loyalty discount can only be made on the Billing page.");
};

}  // namespace rodi
