#include "zt_network/data/network/api_provider.h"

#include "zt_network/data/network/dto_parser.h"
#include "zt_network/data/network/token_resend.h"

namespace zt_network {

namespace {

bool isBackOfficeTokenRequest(const zt_core::HttpRequest& request) {
    QString path = request.path;
    while (path.startsWith(u'/')) path.remove(0, 1);
    return path == u"oauth/token";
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
    : config_(std::move(config)) {
    zt_core::HttpClient& http = initializeHttpClient(config_.httpApiConfig());
    http.addInterceptor(
        std::make_shared<MainClientHooks>(http.weakRef(), std::move(refreshToken), std::move(aggregatorAuthorization)));
}

std::shared_ptr<const zt_core::ParserTable> ApiProvider::parserTable() const { return DTOParser::table(); }

}  // namespace zt_network
