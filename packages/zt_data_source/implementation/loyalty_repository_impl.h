#pragma once

#include <memory>

#include "zt_data_source/repository/loyalty_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class LoyaltyRepositoryImpl : public LoyaltyRepository {
public:
    explicit LoyaltyRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::SendOtpLoyaltyVerificationResponse> sendRedeemLoyaltyOtp(
        qint64 chainId, zt_core::SendRedeemOtpRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class NectorRepositoryImpl : public NectorRepository {
public:
    explicit NectorRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::NectorOtpResponse> sendOtp(qint64 chainId, zt_core::NectorSendOtpRequest request) override;
    QCoro::Task<zt_core::NectorBalances> searchCustomer(qint64 chainId, QString mobileNumber) override;
    QCoro::Task<zt_core::NectorLoyaltyPreview> fetchLoyaltyPreview(qint64 chainId,
                                                                   zt_core::NectorRedemptionRequest request) override;
    QCoro::Task<zt_core::NectorRedemptionResult> performRedemption(qint64 chainId,
                                                                   zt_core::NectorRedemptionRequest request) override;
    QCoro::Task<zt_core::NectorRedemptionResponse> revertRedemption(qint64 chainId,
                                                                    zt_core::NectorRedemptionRequest request) override;

    static zt_core::NectorLoyaltyPreview toPreview(const zt_core::NectorRedemptionResponse& answer);
    static zt_core::NectorBalances toBalances(const zt_core::NectorSearchCustomerResponse& answer);

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

void registerLoyaltyRepository(zt_core::ServiceLocator& locator);
void registerNectorRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
