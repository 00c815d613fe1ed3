#pragma once

// The state holders of the Nector tenders (wallet and loyalty coins) and of
// the balances section: the member's balances, the coin promotions on this
// bill, and the code-then-redeem flow.

#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_results.h"
#include "zt_core/utils/validation/text_input_formatter.h"

namespace rodi {

struct NectorSearchCustomerInitial {};
struct NectorSearchCustomerLoading {};
struct NectorSearchCustomerLoaded {
    zt_core::NectorBalances balances;
};
struct NectorSearchCustomerError {
    QString message;
};
using NectorSearchCustomerState = std::variant<NectorSearchCustomerInitial, NectorSearchCustomerLoading,
                                               NectorSearchCustomerLoaded, NectorSearchCustomerError>;

class NectorSearchCustomerCubit : public zt_core::Cubit<NectorSearchCustomerState> {
    Q_OBJECT
public:
    explicit NectorSearchCustomerCubit(QObject* parent = nullptr) : Cubit(NectorSearchCustomerInitial{}, parent) {}
    QCoro::Task<void> searchCustomer(QString mobile);
};

struct NectorLoyaltyPreviewInitial {};
struct NectorLoyaltyPreviewLoading {};
struct NectorLoyaltyPreviewLoaded {
    zt_core::NectorLoyaltyPreview preview;
};
struct NectorLoyaltyPreviewUnavailable {};
struct NectorLoyaltyPreviewError {
    QString message;
};
using NectorLoyaltyPreviewState =
    std::variant<NectorLoyaltyPreviewInitial, NectorLoyaltyPreviewLoading, NectorLoyaltyPreviewLoaded,
                 NectorLoyaltyPreviewUnavailable, NectorLoyaltyPreviewError>;

class NectorLoyaltyPreviewCubit : public zt_core::Cubit<NectorLoyaltyPreviewState> {
    Q_OBJECT
public:
    explicit NectorLoyaltyPreviewCubit(QObject* parent = nullptr) : Cubit(NectorLoyaltyPreviewInitial{}, parent) {}
    QCoro::Task<void> fetchPreview(QString mobile, QString referenceOrderId, double amount);
};

struct NectorRedeemInitial {};
struct NectorRedeemOtpSending {};
struct NectorRedeemOtpSent {};
struct NectorRedeemPerforming {};
struct NectorRedeemSuccess {
    zt_core::NectorRedemptionRequest request;
};
struct NectorRedeemNoWalletInfo {};
struct NectorRedeemError {
    QString message;
};
using NectorRedeemState = std::variant<NectorRedeemInitial, NectorRedeemOtpSending, NectorRedeemOtpSent,
                                       NectorRedeemPerforming, NectorRedeemSuccess, NectorRedeemNoWalletInfo,
                                       NectorRedeemError>;

class NectorRedeemCubit : public zt_core::Cubit<NectorRedeemState> {
    Q_OBJECT
public:
    explicit NectorRedeemCubit(QObject* parent = nullptr) : Cubit(NectorRedeemInitial{}, parent) {}
    QCoro::Task<void> sendOtp(QString mobile, QString referenceOrderId, double amount);
    // One redemption per page: ignored while one runs or after one succeeded.
    QCoro::Task<void> perform(bool isLoyalty, QString mobile, QString otp, QString referenceOrderId, double amount);

    // The request "perform" sends: coins for loyalty, the wallet otherwise.
    static zt_core::NectorRedemptionRequest redemptionRequest(bool isLoyalty, const QString& mobile, const QString& otp,
                                                              const QString& referenceOrderId, double amount);
};

// Refuses an edit that reads as a number above the maximum; empty or
// unreadable text passes (the amount rules of the field deal with it).
class MaxAmountInputFormatter : public zt_core::TextInputFormatter {
public:
    explicit MaxAmountInputFormatter(double maximum) : maximum_(maximum) {}
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override;

private:
    double maximum_;
};

struct NectorRules {
    // The value of the listed promotion at `index`; outside the list, the
    // first promotion of the reply, listed or not.
    static double promotionValue(const zt_core::NectorLoyaltyPreview& preview, int index);
    // "{currency_symbol}" and "{coin_name}" filled in.
    static QString offerText(QString offer, const QString& currencySymbol);
    // Codes shorter than six characters (blanks trimmed) are not sent.
    static bool isCompleteCode(const QString& code);
    // "120" for a whole number, else the shortest text of it.
    static QString coins(double value);
};

}  // namespace rodi
