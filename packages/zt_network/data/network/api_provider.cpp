#include "zt_network/data/network/api_provider.h"

#include <stdexcept>

#include <QFile>

#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/settings/app_update_records.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_network/data/network/api_provider_send.h"
#include "zt_network/data/network/dto_parser.h"
#include "zt_network/data/network/token_resend.h"

namespace zt_network {

namespace {

bool isBackOfficeTokenRequest(const zt_core::HttpRequest& request) {
    QString path = request.path;
    while (path.startsWith(u'/')) path.remove(0, 1);
    return path == u"oauth/token";
}

// The aggregator item switch carries the deployment's value in place of the
// bearer token; a renewed bearer must never be put on it by a re-send.
bool isAggregatorItemSwitch(const zt_core::HttpRequest& request) {
    return request.path.startsWith(QStringLiteral("v1/urbanpiper/")) &&
           request.path.endsWith(QStringLiteral("/changeItemStatus"));
}

class MainClientHooks : public zt_core::HttpInterceptor {
public:
    MainClientHooks(zt_core::HttpClient::WeakRef client, TokenRefreshCallback refresh,
                    std::optional<QString> aggregatorAuthorization)
        : client_(std::move(client)),
          refresh_(std::move(refresh)),
          aggregatorAuthorization_(std::move(aggregatorAuthorization)) {}

    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        // The aggregator's status updates carry the deployment's fixed value,
        // whatever token is stored; without one configured they carry none.
        if (request.path.contains(QStringLiteral("/onlineOrderStatusUpdate"))) {
            zt_core::removeHeader(request.headers, QStringLiteral("Authorization"));
            if (aggregatorAuthorization_ && !aggregatorAuthorization_->isEmpty()) {
                zt_core::setHeader(request.headers, QStringLiteral("Authorization"), *aggregatorAuthorization_);
            }
        }
        co_return zt_core::RequestOutcome(std::move(request));
    }

    QCoro::Task<zt_core::ErrorOutcome> onError(zt_core::HttpException error) override {
        if (!answeredWith(error, 401, 403) || isBackOfficeTokenRequest(error.request()) ||
            isAggregatorItemSwitch(error.request()) ||
            isResent(error.request()) || !refresh_) {
            co_return zt_core::ErrorOutcome(std::move(error));
        }
        QCoro::Task<zt_core::ErrorOutcome> renewed = refreshAndResend(client_, std::move(error), refresh_);
        co_return co_await std::move(renewed);
    }

private:
    zt_core::HttpClient::WeakRef client_;
    TokenRefreshCallback refresh_;
    std::optional<QString> aggregatorAuthorization_;
};

}  // namespace

ApiProvider::ApiProvider(DefaultApiConfig config, TokenRefreshCallback refreshToken,
                         std::optional<QString> aggregatorAuthorization)
    : config_(std::move(config)), aggregatorAuthorization_(aggregatorAuthorization) {
    zt_core::HttpClient& http = initializeHttpClient(config_.httpApiConfig());
    http.addInterceptor(
        std::make_shared<MainClientHooks>(http.weakRef(), std::move(refreshToken), std::move(aggregatorAuthorization)));
}

std::shared_ptr<const zt_core::ParserTable> ApiProvider::parserTable() const { return DTOParser::table(); }

// --- sign-in, device and app -------------------------------------------------

namespace {

// The failure of a log upload whose file could not be read, as the awaited
// operation's exception; nothing was sent.
ApiService::Reply<Nothing> unreadableLogFile(std::string message) {
    throw std::runtime_error(message);
    co_return zt_core::BaseResponse<Nothing>{};
}

}  // namespace

ApiService::Reply<zt_core::AccessTokenInfo> ApiProvider::generateToken(const zt_core::GenerateTokenRequest& request) {
    return send<zt_core::AccessTokenInfo>(kPost, QStringLiteral("oauth/token"), request.toJson());
}

ApiService::Reply<zt_core::AuthClientResponse> ApiProvider::generateClient(const zt_core::AuthClientRequest& request) {
    return send<zt_core::AuthClientResponse>(kPost, QStringLiteral("v1/oauth/newClient"), request.toJson());
}

ApiService::Reply<zt_core::LoginResponse> ApiProvider::login(const zt_core::LoginRequest& request) {
    return send<zt_core::LoginResponse>(kPost, QStringLiteral("v1/merchant/loginApp"), request.toJson());
}

ApiService::Reply<std::vector<zt_core::MerchantLoggedInfo>> ApiProvider::merchantLoginInfo(const QString& clientId,
                                                                                           const QString& clientSecret) {
    Json body = Json::object();
    body["client_id"] = clientId.toStdString();
    body["client_secret"] = clientSecret.toStdString();
    return send<std::vector<zt_core::MerchantLoggedInfo>>(kPost, kMerchantPrefix.toString(), std::move(body));
}

ApiService::Reply<zt_core::DemoRequestResponse> ApiProvider::submitDemoRequest(const zt_core::DemoRequest& request) {
    return send<zt_core::DemoRequestResponse>(kPost, QStringLiteral("v2/merchant/demoRequest"), request.toJson());
}

ApiService::Reply<zt_core::SendOtpForForgotPasswordResponse> ApiProvider::sendOtpForForgotPassword(
    const zt_core::SendOtpForForgotPasswordRequest& request) {
    return send<zt_core::SendOtpForForgotPasswordResponse>(kPost, QStringLiteral("v1/merchant/checkEmail"),
                                                           request.toJson());
}

ApiService::Reply<zt_core::VerifyOtpForForgotPasswordResponse> ApiProvider::verifyOtpForForgotPassword(
    const zt_core::VerifyOtpForForgotPasswordRequest& request) {
    return send<zt_core::VerifyOtpForForgotPasswordResponse>(kPost, QStringLiteral("v1/merchant/checkOtp"),
                                                             request.toJson());
}

ApiService::Reply<zt_core::UpdateLoginPasswordResponse> ApiProvider::updateLoginPassword(
    const zt_core::UpdateLoginPasswordRequest& request) {
    return send<zt_core::UpdateLoginPasswordResponse>(kPost, QStringLiteral("v1/merchant/forgotPasswordUpdate"),
                                                      request.toJson());
}

ApiService::Reply<zt_core::CheckLoginStatusResponse> ApiProvider::checkThirdPartyUserOnboardingStatus(
    const zt_core::CheckThirdPartyUserOnboardingStatusRequest& request) {
    return send<zt_core::CheckLoginStatusResponse>(kPost, QStringLiteral("v1/thirdparty/checkLogin"), request.toJson());
}

ApiService::Reply<zt_core::ResetDeviceResponse> ApiProvider::resetDevice(qint64 storeId, const QString& deviceId) {
    Json body = Json::object();
    body["deviceID"] = deviceId.toStdString();
    return send<zt_core::ResetDeviceResponse>(kPost, apiPath(PathId::of(storeId), u"resetDevice"), std::move(body));
}

ApiService::Reply<zt_core::CheckBuildUpdateResponse> ApiProvider::checkBuildUpdate(
    const zt_core::CheckBuildUpdateRequest& request) {
    return send<zt_core::CheckBuildUpdateResponse>(kPost, QStringLiteral("v1/merchant/checkBuildUpdate"),
                                                   request.toJson());
}

ApiService::Reply<zt_core::DownloadBuildUpdateResponse> ApiProvider::downloadBuildUpdate(
    const zt_core::DownloadBuildUpdateRequest& request) {
    return send<zt_core::DownloadBuildUpdateResponse>(kPost, QStringLiteral("v1/merchant/downloadBuildUpdate"),
                                                      request.toJson());
}

ApiService::Reply<Nothing> ApiProvider::uploadLogFile(qint64 id, const QString& eventType, const QString& filePath) {
    // The bytes are held in memory, not streamed: a re-send after a token
    // refresh carries the same body (a stream would be spent by then).
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadableLogFile(QStringLiteral("%1: %2").arg(filePath, file.errorString()).toStdString());
    }
    zt_core::MultipartFile logFile;
    logFile.field = QStringLiteral("logfile");
    logFile.fileName = filePath.mid(filePath.lastIndexOf(u'/') + 1);
    logFile.content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return unreadableLogFile(QStringLiteral("%1: %2").arg(filePath, file.errorString()).toStdString());
    }
    zt_core::MultipartForm form;
    form.files.push_back(std::move(logFile));
    form.fields.emplace_back(QStringLiteral("eventType"), eventType);
    form.filesFirst = true;
    return send<Nothing>(kPost, apiPath(PathId::of(id), u"createDeviceLogs"), std::move(form));
}

ApiService::Reply<zt_core::AppSettingResponse> ApiProvider::getAppSettings(std::optional<qint64> chainId) {
    return send<zt_core::AppSettingResponse>(kGet, apiPath(PathId::orZero(chainId), u"getAppSettings"));
}

}  // namespace zt_network
