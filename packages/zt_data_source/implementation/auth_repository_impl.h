/*
 * Declares the server-backed AuthRepository, whose coroutine methods each make at most one API
 * call and yield its payload or throw.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/auth_repository.h"

namespace zt_network {
// The forward declaration is enough for a shared pointer, so users of this header are spared the
// network layer's own header.
class ApiService;
}

namespace zt_data_source {

class AuthRepositoryImpl : public AuthRepository {
public:
    explicit AuthRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::AuthenticatedData> login(zt_core::LoginRequest request) override;
    QCoro::Task<zt_core::AuthClientResponse> generateClient(zt_core::AuthClientRequest request) override;
    QCoro::Task<zt_core::AccessTokenInfo> generateToken(zt_core::GenerateTokenRequest request) override;
    QCoro::Task<zt_core::ResetDeviceResponse> resetDevice(QString storeId, QString deviceId) override;
    QCoro::Task<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword(
        zt_core::SendOtpForForgotPasswordRequest request) override;
    QCoro::Task<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword(
        zt_core::VerifyOtpForForgotPasswordRequest request) override;
    QCoro::Task<zt_core::UpdateLoginPasswordResponse> updateLoginPassword(
        zt_core::UpdateLoginPasswordRequest request) override;
    QCoro::Task<zt_core::DemoRequestResponse> submitDemoRequest(zt_core::DemoRequest request) override;
    QCoro::Task<zt_core::AuthenticatedData> checkThirdPartyUserOnboardingStatus(
        zt_core::CheckThirdPartyUserOnboardingStatusRequest request) override;

private:
    // The class's only state. Shared ownership keeps the service alive for as long as the
    // repository exists; the methods use it without a null check, so a real service must be handed
    // in.
    std::shared_ptr<zt_network::ApiService> api_;
};

}  // namespace zt_data_source
