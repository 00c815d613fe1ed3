#include "zt_data_source/implementation/loyalty_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::SendOtpLoyaltyVerificationResponse> LoyaltyRepositoryImpl::sendRedeemLoyaltyOtp(
    qint64 chainId, zt_core::SendRedeemOtpRequest request) {
    return serverData(api_, &ApiService::sendLoyaltyVerification, chainId, std::move(request));
}

zt_core::NectorLoyaltyPreview NectorRepositoryImpl::toPreview(const zt_core::NectorRedemptionResponse& answer) {
    if (!answer.hasItem || answer.promotions.empty() || !answer.pointsBalance) {
        return zt_core::NectorLoyaltyPreview::unavailable();
    }
    const zt_core::NectorPromotion& first = answer.promotions.front();
    zt_core::NectorLoyaltyPreview preview;
    preview.isAvailable = true;
    preview.deltaRedeemable = first.deltaRedeemable;
    preview.coinValue = first.coinValue;
    preview.creditValue = first.creditValue;
    preview.pointsBalance = answer.pointsBalance;
    for (const zt_core::NectorPromotion& promotion : answer.promotions) {
        if (promotion.title.isEmpty() && promotion.description.isEmpty()) continue;
        preview.promotions.push_back({promotion.title, promotion.description, promotion.deltaRedeemable});
    }
    for (const zt_core::NectorOffer& offer : answer.offers) {
        if (!offer.description.isEmpty()) preview.offers.push_back(offer.description);
    }
    return preview;
}

zt_core::NectorBalances NectorRepositoryImpl::toBalances(const zt_core::NectorSearchCustomerResponse& answer) {
    if (!answer.item) return zt_core::NectorBalances::notFound();
    return {true, answer.item->walletBalance, answer.item->coinBalance, answer.item->name};
}

QCoro::Task<zt_core::NectorOtpResponse> NectorRepositoryImpl::sendOtp(qint64 chainId,
                                                                       zt_core::NectorSendOtpRequest request) {
    return serverData(api_, &ApiService::sendNectorOtp, chainId, std::move(request));
}

QCoro::Task<zt_core::NectorBalances> NectorRepositoryImpl::searchCustomer(qint64 chainId, QString mobileNumber) {
    auto call = serverData(api_, &ApiService::nectorSearchCustomer, chainId, std::move(mobileNumber));
    const zt_core::NectorSearchCustomerResponse answer = co_await std::move(call);
    co_return toBalances(answer);
}

QCoro::Task<zt_core::NectorLoyaltyPreview> NectorRepositoryImpl::fetchLoyaltyPreview(
    qint64 chainId, zt_core::NectorRedemptionRequest request) {
    auto call = serverData(api_, &ApiService::nectorRedemption, chainId, std::move(request));
    const zt_core::NectorRedemptionResponse answer = co_await std::move(call);
    co_return toPreview(answer);
}

QCoro::Task<zt_core::NectorRedemptionResult> NectorRepositoryImpl::performRedemption(
    qint64 chainId, zt_core::NectorRedemptionRequest request) {
    auto call = serverData(api_, &ApiService::nectorRedemption, chainId, std::move(request));
    const zt_core::NectorRedemptionResponse answer = co_await std::move(call);
    co_return zt_core::NectorRedemptionResult{answer.hasItem};
}

QCoro::Task<zt_core::NectorRedemptionResponse> NectorRepositoryImpl::revertRedemption(
    qint64 chainId, zt_core::NectorRedemptionRequest request) {
    return serverData(api_, &ApiService::nectorRedemption, chainId, std::move(request));
}

void registerLoyaltyRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<LoyaltyRepository>([&locator]() -> std::shared_ptr<LoyaltyRepository> {
        return std::make_shared<LoyaltyRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerNectorRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<NectorRepository>([&locator]() -> std::shared_ptr<NectorRepository> {
        return std::make_shared<NectorRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
