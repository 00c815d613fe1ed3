/*
 * Three cubits each turn one use case call into a loading state followed by a result or an error,
 * and LoyaltyRules holds the checks and sums that work on what they loaded. Typed text goes
 * through pointsFromText, refusal decides whether those points may be redeemed, and result then
 * builds the payment data. The rules keep no state of their own.
 */
#include "rodi/domain/apply_loyalty/loyalty_cubits.h"

#include <algorithm>
#include <cmath>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

QCoro::Task<void> LoyaltyPointsCubit::getLoyaltyPoints() {
    auto out = emitter();
    out(LoyaltyPointsLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GetLoyaltyStorePointsUseCase>();
    auto reading = useCase->getLoyaltyStorePoints();
    auto answer = co_await std::move(reading);
    if (auto* ok = std::get_if<zt_core::Result<LoyaltyPoints>>(&answer)) {
        out(LoyaltyPointsResult{ok->data});
    } else {
        out(LoyaltyPointsError{});
    }
}

// The phone is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> CustomerLoyaltyPointsCubit::getLoyaltyPointsForCustomer(QString phone) {
    auto out = emitter();
    out(CustomerLoyaltyPointsLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GetLoyaltyPointsOfCustomerUseCase>();
    auto reading = useCase->getLoyaltyPointsOfCustomer(std::move(phone));
    auto answer = co_await std::move(reading);
    if (auto* ok = std::get_if<zt_core::Result<CustomerLoyaltyPoints>>(&answer)) {
        out(CustomerLoyaltyPointsResult{ok->data});
    } else {
        out(CustomerLoyaltyPointsError{});
    }
}

QCoro::Task<void> SendRedeemLoyaltyOtpCubit::sendLoyaltyOtp(zt_core::SendRedeemOtpRequest request) {
    auto out = emitter();
    out(SendRedeemLoyaltyOtpLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<SendLoyaltyOtpUseCase>();
    auto sending = useCase->execute(std::move(request));
    auto answer = co_await std::move(sending);
    using Response = zt_core::SendOtpLoyaltyVerificationResponse;
    if (auto* ok = std::get_if<zt_core::Result<Response>>(&answer)) {
        // The response is moved out of the answer into the shared object, so ok->data must not be
        // read after this.
        out(SendRedeemLoyaltyOtpResult{std::make_shared<Response>(std::move(ok->data))});
    } else {
        out(SendRedeemLoyaltyOtpError{std::get<zt_core::Error<Response>>(answer).message});
    }
}

// A balance of 250.75 gives 84, 125 and 250: 83.58 rounds up, 125.375 rounds down and the last is
// cut, so that redeeming everything never asks for more than a positive balance holds. Tiny
// balances can give 0 or repeated choices: 1 gives 0, 1 and 1.
std::vector<qint64> LoyaltyRules::quickChoices(double balance) {
    if (balance == 0) return {500, 1000, 2000};
    return {static_cast<qint64>(std::round(balance / 3)), static_cast<qint64>(std::round(balance / 2)),
            static_cast<qint64>(std::trunc(balance))};
}

// Unreadable text becomes 0, which refusal then turns down with kTooManyPoints.
qint64 LoyaltyRules::pointsFromText(const QString& text) {
    return zt_core::parseIntegerText(text.toStdString()).value_or(0);
}

// The amount arrives as text; one that is no finite number counts as 0, which makes the amount in
// result 0 as well.
double LoyaltyRules::redeemAmountOf(const LoyaltyPoints& programme) {
    return zt_core::parseFiniteRealText(programme.redeemAmount.toStdString()).value_or(0);
}

QString LoyaltyRules::rateLabel(const LoyaltyPoints& programme, const QString& currency) {
    const double amount = redeemAmountOf(programme);
    return programme.redeemPoints + (amount == 1 ? QStringLiteral(" Point = ") : QStringLiteral(" Points = ")) +
           zt_core::NumberFormatter::price(amount, currency);
}

// Three outcomes: no value lets the redemption go on, a text is shown, and an empty text stops it
// silently. Callers must therefore test for a value, not for an empty string. The points are
// checked first, so 0 points gives a message even without a programme. With a balance of 120, 120
// points pass and 121 are refused.
std::optional<QString> LoyaltyRules::refusal(qint64 points, double balance,
                                             const std::optional<LoyaltyPoints>& programme, bool isFromBillingPage) {
    if (points == 0 || static_cast<double>(points) > balance) return kTooManyPoints;
    if (!programme) return QString();  // nothing happens, and nothing is said
    // A mode other than PAYMENT or DISCOUNT passes on both pages; the comparison is
    // case-sensitive.
    if (isFromBillingPage && programme->loyaltyMode == QLatin1String("PAYMENT")) return kPaymentOnlyOnPaymentPage;
    if (!isFromBillingPage && programme->loyaltyMode == QLatin1String("DISCOUNT")) return kDiscountOnlyOnBillingPage;
    return std::nullopt;
}

// Does no checking itself, so refusal has to be asked first.
zt_payment::LoyaltyPaymentMeta LoyaltyRules::result(const LoyaltyPoints& programme, qint64 points, double balance) {
    zt_payment::LoyaltyPaymentMeta meta;
    meta.amount = redeemAmountOf(programme) * static_cast<double>(points);
    meta.type = programme.loyaltyMode;
    meta.discountType = programme.redeemType;
    meta.loyaltyId = programme.loyaltyId;
    meta.name = programme.loyaltyName;
    meta.pointsUsed = static_cast<double>(points);
    // The remaining balance stops at 0: 100 less 40 points leaves 60.
    meta.pointsBalance = std::max(0.0, balance - static_cast<double>(points));
    return meta;
}

zt_core::SendRedeemOtpRequest LoyaltyRules::otpRequest(const QString& phone, qint64 storeId, qint64 points) {
    zt_core::SendRedeemOtpRequest request;
    request.mobile = phone;
    request.storeID = storeId;
    request.redeemPoints = QString::number(points);
    return request;
}

}  // namespace rodi

#include "moc_loyalty_cubits.cpp"
