#pragma once

// The use cases of the merchant sign-in road: login, client registration and
// access token, the start-up credential check, forgotten password, demo
// request and the stored store's detail. Each wraps one repository call and
// hands back a Resource: a failure is an Error with the back office's message
// and code, never a throw.

#include <memory>
#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/models/session/authenticated_data.h"
#include "zt_core/models/session/client_data.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class AuthRepository;
class CoreRepository;
class StoreRepository;
}  // namespace zt_data_source

namespace zt_auth {

// The reports app adds "reportApp": true to its login and client registration.
inline constexpr const char* kReportAppName = "vurir_urivu_zerazer";
// Whether the running configuration's branding app name is exactly that one
// (no configuration registered: no).
bool isReportApp();

class LoginUseCase {
public:
    explicit LoginUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    virtual ~LoginUseCase() = default;
    // Both fields are sent trimmed, with the session's serial number ("" without one).
    virtual QCoro::Task<zt_core::Resource<zt_core::AuthenticatedData>> call(QString password, QString userName);
    // The body `call` posts.
    static zt_core::LoginRequest requestOf(const QString& password, const QString& userName);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

class GenerateClientUseCase {
public:
    explicit GenerateClientUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    virtual ~GenerateClientUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::ClientData>> call(QString partnerDeviceRefId, QString storeId,
                                                                     QString userId);
    static zt_core::AuthClientRequest requestOf(const QString& partnerDeviceRefId, const QString& storeId,
                                                const QString& userId);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

// The client-credentials grant over the auth repository.
class AuthGenerateAccessTokenUseCase : public GenerateAccessTokenUseCase {
public:
    explicit AuthGenerateAccessTokenUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<zt_core::Resource<QString>> call(QString clientId, QString clientSecret) override;
    // With the session's serial number and device serial number ("" without them).
    static zt_core::GenerateTokenRequest requestOf(const QString& clientId, const QString& clientSecret);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

// The start-up check of the stored client credentials over the core repository.
class CoreMerchantInfoUseCase : public MerchantInfoUseCase {
public:
    explicit CoreMerchantInfoUseCase(std::shared_ptr<zt_data_source::CoreRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<zt_core::Resource<zt_core::MerchantLoggedInfo>> call(zt_core::ClientInfo clientInfo) override;

private:
    std::shared_ptr<zt_data_source::CoreRepository> repository_;
};

class ForgotPasswordUseCase {
public:
    explicit ForgotPasswordUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    virtual ~ForgotPasswordUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::SendOtpForForgotPasswordResponse>> forgotPassword(
        zt_core::SendOtpForForgotPasswordRequest request);
    virtual QCoro::Task<zt_core::Resource<zt_core::VerifyOtpForForgotPasswordResponse>> verifyOtp(
        zt_core::VerifyOtpForForgotPasswordRequest request);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

class ResetLoginPasswordUseCase {
public:
    explicit ResetLoginPasswordUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    virtual ~ResetLoginPasswordUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::UpdateLoginPasswordResponse>> resetLoginPassword(
        zt_core::UpdateLoginPasswordRequest request);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

class DemoRequestUseCase {
public:
    explicit DemoRequestUseCase(std::shared_ptr<zt_data_source::AuthRepository> repository)
        : repository_(std::move(repository)) {}
    virtual ~DemoRequestUseCase() = default;
    virtual QCoro::Task<zt_core::Resource<zt_core::DemoRequestResponse>> submit(zt_core::DemoRequest request);

private:
    std::shared_ptr<zt_data_source::AuthRepository> repository_;
};

}  // namespace zt_auth
