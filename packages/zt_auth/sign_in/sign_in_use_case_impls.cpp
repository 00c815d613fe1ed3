#include "zt_auth/sign_in/sign_in_use_case_impls.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/store_repositories.h"

namespace zt_auth {

namespace {

QString signInSessionSerial() { return SessionManager::instance().serialNumber().value_or(QString()); }

}  // namespace

bool isReportApp() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return false;
    return CoreDependencyInjection::inject<zt_core::AppConfig>()->appInfo.appName == QLatin1String(kReportAppName);
}

zt_core::LoginRequest LoginUseCase::requestOf(const QString& password, const QString& userName) {
    zt_core::LoginRequest request;
    request.username = userName.trimmed();
    request.password = password.trimmed();
    request.serialNumber = signInSessionSerial();
    request.reportApp = isReportApp();
    return request;
}

QCoro::Task<zt_core::Resource<zt_core::AuthenticatedData>> LoginUseCase::call(QString password, QString userName) {
    return zt_core::blockResource<zt_core::AuthenticatedData>(repository_->login(requestOf(password, userName)));
}

zt_core::AuthClientRequest GenerateClientUseCase::requestOf(const QString& partnerDeviceRefId, const QString& storeId,
                                                            const QString& userId) {
    zt_core::AuthClientRequest request;
    request.userID = userId;
    request.storeID = storeId;
    request.serialNumber = signInSessionSerial();
    request.partnerDeviceRefID = partnerDeviceRefId;
    request.reportApp = isReportApp();
    return request;
}

QCoro::Task<zt_core::Resource<zt_core::ClientData>> GenerateClientUseCase::call(QString partnerDeviceRefId,
                                                                                QString storeId, QString userId) {
    zt_core::ResourceMap<zt_core::AuthClientResponse, zt_core::ClientData> toClient =
        [](const zt_core::AuthClientResponse& reply) { return std::optional(zt_core::ClientData::fromResponse(reply)); };
    return zt_core::blockResource<zt_core::ClientData>(
        repository_->generateClient(requestOf(partnerDeviceRefId, storeId, userId)), std::move(toClient));
}

zt_core::GenerateTokenRequest AuthGenerateAccessTokenUseCase::requestOf(const QString& clientId,
                                                                        const QString& clientSecret) {
    zt_core::GenerateTokenRequest request;
    request.client_id = clientId;
    request.client_secret = clientSecret;
    request.serialNumber = signInSessionSerial();
    request.deviceSerialNumber = SessionManager::instance().deviceSerialNumber().value_or(QString());
    return request;
}

QCoro::Task<zt_core::Resource<QString>> AuthGenerateAccessTokenUseCase::call(QString clientId, QString clientSecret) {
    zt_core::ResourceMap<zt_core::AccessTokenInfo, QString> toToken = [](const zt_core::AccessTokenInfo& reply) {
        return std::optional(reply.access_token);
    };
    return zt_core::blockResource<QString>(repository_->generateToken(requestOf(clientId, clientSecret)),
                                           std::move(toToken));
}

QCoro::Task<zt_core::Resource<zt_core::MerchantLoggedInfo>> CoreMerchantInfoUseCase::call(
    zt_core::ClientInfo clientInfo) {
    using Answer = std::vector<zt_core::MerchantLoggedInfo>;
    auto asking = zt_core::blockResource<Answer>(repository_->getMerchantInfo(std::move(clientInfo)));
    const zt_core::Resource<Answer> answer = co_await std::move(asking);
    using Out = zt_core::Resource<zt_core::MerchantLoggedInfo>;
    if (const auto* failed = std::get_if<zt_core::Error<Answer>>(&answer)) {
        Out out = zt_core::Error<zt_core::MerchantLoggedInfo>{failed->message, failed->code};
        co_return out;
    }
    const Answer& list = std::get<zt_core::Result<Answer>>(answer).data;
    if (list.empty()) {
        Out out = zt_core::Error<zt_core::MerchantLoggedInfo>{QStringLiteral("The client is not known to the back office")};
        co_return out;
    }
    Out out = zt_core::Result<zt_core::MerchantLoggedInfo>{list.front()};
    co_return out;
}

QCoro::Task<zt_core::Resource<zt_core::SendOtpForForgotPasswordResponse>> ForgotPasswordUseCase::forgotPassword(
    zt_core::SendOtpForForgotPasswordRequest request) {
    return zt_core::blockResource<zt_core::SendOtpForForgotPasswordResponse>(
        repository_->sendOtpForForgotPassword(std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::VerifyOtpForForgotPasswordResponse>> ForgotPasswordUseCase::verifyOtp(
    zt_core::VerifyOtpForForgotPasswordRequest request) {
    return zt_core::blockResource<zt_core::VerifyOtpForForgotPasswordResponse>(
        repository_->verifyOtpForForgotPassword(std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::UpdateLoginPasswordResponse>> ResetLoginPasswordUseCase::resetLoginPassword(
    zt_core::UpdateLoginPasswordRequest request) {
    return zt_core::blockResource<zt_core::UpdateLoginPasswordResponse>(
        repository_->updateLoginPassword(std::move(request)));
}

QCoro::Task<zt_core::Resource<zt_core::DemoRequestResponse>> DemoRequestUseCase::submit(zt_core::DemoRequest request) {
    return zt_core::blockResource<zt_core::DemoRequestResponse>(repository_->submitDemoRequest(std::move(request)));
}

}  // namespace zt_auth
