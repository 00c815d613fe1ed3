/*
 * Runs the steps of a loyalty redemption: look up the customer's balances, preview the offer, send
 * a code and perform the redemption. The cubits emit a loading state, await an injected use case
 * and turn its answer into a state. NectorRedeemCubit shares one state between sending the code
 * and performing, and that state also blocks a repeated redemption. The formatter and the rules
 * below serve the input and display around these steps and keep no changing state.
 */
#include "rodi/domain/tender_pages/nector_cubits.h"

#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

using zt_core::CoreDependencyInjection;

QCoro::Task<void> NectorSearchCustomerCubit::searchCustomer(QString mobile) {
    auto out = emitter();
    out(NectorSearchCustomerLoading{});
    auto useCase = CoreDependencyInjection::inject<NectorSearchCustomerUseCase>();
    auto searching = useCase->execute(std::move(mobile));
    auto answer = co_await std::move(searching);
    if (auto* ok = std::get_if<zt_core::Result<zt_core::NectorBalances>>(&answer)) {
        out(NectorSearchCustomerLoaded{ok->data});
    } else {
        out(NectorSearchCustomerError{std::get<zt_core::Error<zt_core::NectorBalances>>(answer).message});
    }
}

QCoro::Task<void> NectorLoyaltyPreviewCubit::fetchPreview(QString mobile, QString referenceOrderId, double amount) {
    auto out = emitter();
    out(NectorLoyaltyPreviewLoading{});
    auto useCase = CoreDependencyInjection::inject<FetchNectorLoyaltyPreviewUseCase>();
    auto fetching = useCase->execute(std::move(mobile), std::move(referenceOrderId), amount);
    auto answer = co_await std::move(fetching);
    if (auto* ok = std::get_if<zt_core::Result<zt_core::NectorLoyaltyPreview>>(&answer)) {
        // A preview can arrive in good order and still offer nothing; that gets its own state,
        // apart from a failed request.
        if (ok->data.isAvailable) {
            out(NectorLoyaltyPreviewLoaded{ok->data});
        } else {
            out(NectorLoyaltyPreviewUnavailable{});
        }
    } else {
        out(NectorLoyaltyPreviewError{std::get<zt_core::Error<zt_core::NectorLoyaltyPreview>>(answer).message});
    }
}

QCoro::Task<void> NectorRedeemCubit::sendOtp(QString mobile, QString referenceOrderId, double amount) {
    auto out = emitter();
    out(NectorRedeemOtpSending{});
    auto useCase = CoreDependencyInjection::inject<SendNectorOtpUseCase>();
    auto sending = useCase->execute(std::move(mobile), std::move(referenceOrderId), amount);
    auto answer = co_await std::move(sending);
    // Success alone matters here; the content of the reply is not passed on.
    if (zt_core::isResult(answer)) {
        out(NectorRedeemOtpSent{});
    } else {
        out(NectorRedeemError{std::get<zt_core::Error<zt_core::NectorOtpResponse>>(answer).message});
    }
}

zt_core::NectorRedemptionRequest NectorRedeemCubit::redemptionRequest(bool isLoyalty, const QString& mobile,
                                                                      const QString& otp,
                                                                      const QString& referenceOrderId, double amount) {
    zt_core::NectorRedemptionRequest request;
    request.action = QStringLiteral("perform");
    request.mobile = mobile;
    request.amount = amount;
    request.referenceOrderId = referenceOrderId;
    // The wallet type is set for loyalty coins alone; otherwise the field keeps its default.
    if (isLoyalty) request.walletType = QStringLiteral("coins");
    request.otp = otp;
    return request;
}

QCoro::Task<void> NectorRedeemCubit::perform(bool isLoyalty, QString mobile, QString otp, QString referenceOrderId,
                                             double amount) {
    // Guards against redeeming twice. Nothing suspends between this check and the Performing
    // state, so a second tap during the request returns at once. After an error or a reply without
    // a redemption, another attempt passes.
    if (std::holds_alternative<NectorRedeemPerforming>(state()) || std::holds_alternative<NectorRedeemSuccess>(state())) {
        co_return;
    }
    auto out = emitter();
    out(NectorRedeemPerforming{});
    // Kept in a local because it is needed twice: for the call and, after the wait, for the
    // success state, which hands on exactly what was redeemed.
    zt_core::NectorRedemptionRequest request = redemptionRequest(isLoyalty, mobile, otp, referenceOrderId, amount);
    auto useCase = CoreDependencyInjection::inject<PerformNectorRedemptionUseCase>();
    auto performing = useCase->execute(request);
    auto answer = co_await std::move(performing);
    if (auto* ok = std::get_if<zt_core::Result<zt_core::NectorRedemptionResult>>(&answer)) {
        // An answered request that redeemed nothing is reported as missing wallet information, not
        // as an error.
        if (ok->data.isRedeemed) {
            out(NectorRedeemSuccess{std::move(request)});
        } else {
            out(NectorRedeemNoWalletInfo{});
        }
    } else {
        out(NectorRedeemError{std::get<zt_core::Error<zt_core::NectorRedemptionResult>>(answer).message});
    }
}

// Refuses an edit by returning the old value. With a maximum of 500, typing another 0 after "500"
// keeps "500", while 500 itself is accepted. Empty text passes so that the field can be cleared,
// and text that is not a number passes unchecked, so this does not validate the input.
zt_core::TextEditingValue MaxAmountInputFormatter::formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                                                    const zt_core::TextEditingValue& newValue) const {
    const QString text = newValue.text.trimmed();
    if (text.isEmpty()) return newValue;
    const std::optional<double> value = zt_core::parseFiniteRealText(text.toStdString());
    if (!value) return newValue;
    return *value > maximum_ ? oldValue : newValue;
}

double NectorRules::promotionValue(const zt_core::NectorLoyaltyPreview& preview, int index) {
    // An index outside the list, such as -1 or 2 with two promotions, gives the value of the
    // preview as a whole.
    if (index < 0 || index >= static_cast<int>(preview.promotions.size())) return preview.deltaRedeemable;
    return preview.promotions[static_cast<std::size_t>(index)].deltaRedeemable;
}

// The offer is taken by value and changed in place. With the symbol "₦", "{currency_symbol}50 for
// 100 {coin_name}" becomes "₦50 for 100 coins"; a text without placeholders comes back unchanged.
QString NectorRules::offerText(QString offer, const QString& currencySymbol) {
    offer.replace(QStringLiteral("{currency_symbol}"), currencySymbol);
    offer.replace(QStringLiteral("{coin_name}"), QStringLiteral("coins"));
    return offer;
}

// Tests the length alone, not that the characters are digits. Spaces around the code do not count,
// so " 12345 " is still incomplete.
bool NectorRules::isCompleteCode(const QString& code) { return code.trimmed().size() >= 6; }

QString NectorRules::coins(double value) { return zt_core::NumberFormatter::formatNumber(value); }

}  // namespace rodi

#include "moc_nector_cubits.cpp"
