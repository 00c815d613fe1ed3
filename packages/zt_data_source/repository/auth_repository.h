#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace zt_core {
struct AccessTokenInfo;
struct AuthClientRequest;
struct AuthClientResponse;
struct AuthenticatedData;
struct CheckThirdPartyUserOnboardingStatusRequest;
struct DemoRequest;
struct DemoRequestResponse;
struct GenerateTokenRequest;
struct LoginRequest;
struct ResetDeviceResponse;
struct SendOtpForForgotPasswordRequest;
struct SendOtpForForgotPasswordResponse;
struct UpdateLoginPasswordRequest;
struct UpdateLoginPasswordResponse;
struct VerifyOtpForForgotPasswordRequest;
struct VerifyOtpForForgotPasswordResponse;
}  // namespace zt_core

namespace zt_data_source {

// The back office's sign-in operations. Nothing is kept locally: each call
// returns the answer's data or throws the call's ErrorResponse, which the
// sign-in use cases turn into an error result.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<zt_core::AuthenticatedData> login(zt_core::LoginRequest request) = 0;
    virtual QCoro::Task<zt_core::AuthClientResponse> generateClient(zt_core::AuthClientRequest request) = 0;
    virtual QCoro::Task<zt_core::AccessTokenInfo> generateToken(zt_core::GenerateTokenRequest request) = 0;
    // The store id is the session's text; one that is not a whole number is
    // refused before anything is sent.
    virtual QCoro::Task<zt_core::ResetDeviceResponse> resetDevice(QString storeId, QString deviceId) = 0;
    virtual QCoro::Task<zt_core::SendOtpForForgotPasswordResponse> sendOtpForForgotPassword(
        zt_core::SendOtpForForgotPasswordRequest request) = 0;
    virtual QCoro::Task<zt_core::VerifyOtpForForgotPasswordResponse> verifyOtpForForgotPassword(
        zt_core::VerifyOtpForForgotPasswordRequest request) = 0;
    virtual QCoro::Task<zt_core::UpdateLoginPasswordResponse> updateLoginPassword(
        zt_core::UpdateLoginPasswordRequest request) = 0;
    virtual QCoro::Task<zt_core::DemoRequestResponse> submitDemoRequest(zt_core::DemoRequest request) = 0;
    // The sibling product's user signing in here: fails with "User Not Signed
    // Up" for a new user; admin flag and role come from the server's answer.
    virtual QCoro::Task<zt_core::AuthenticatedData> checkThirdPartyUserOnboardingStatus(
        zt_core::CheckThirdPartyUserOnboardingStatusRequest request) = 0;
};

}  // namespace zt_data_source
