/*
 * Sends the sibling merchant API's operations over one HTTP client and looks after the bearer
 * token on the way. An operation hands its path and body to the client, whose interceptor then
 * sets the headers from the path and the token stored at that moment. When a 401 comes back, the
 * same interceptor picks one of three ends: the answer stands, the error passes on, or a token
 * refresh is awaited and the request goes out again.
 */
#include "zt_network/data/tavoro_network/tavoro_api_provider.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/dev_log.h"
#include "zt_network/data/network/dto_parser.h"
#include "zt_network/data/network/session_secrets.h"
#include "zt_network/data/network/token_resend.h"

namespace zt_network {

namespace {

// The hooks recognise the token request by exact comparison with this text, so it has to be posted
// through the same constant; "token" without the slash would go out as JSON and could start a
// refresh.
const QString kTavoroTokenPath = QStringLiteral("/token");

// A session the sibling API has ended for good: refreshing cannot help.
constexpr qint64 kTavoroSessionEndedCode = 1009;

class TavoroClientHooks : public zt_core::HttpInterceptor {
public:
    TavoroClientHooks(zt_core::HttpClient::WeakRef client, std::shared_ptr<const SessionSecrets> secrets,
                      TokenRefreshCallback refresh)
        : client_(std::move(client)), secrets_(std::move(secrets)), refresh_(std::move(refresh)) {}

    // A re-sent request passes through here as well, so the bearer it leaves with is the one
    // stored at that moment; the refresh must store its new token before it returns.
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        const QString authorization = QStringLiteral("Authorization");
        const QString contentType = QStringLiteral("Content-Type");
        if (request.path == kTavoroTokenPath) {
            zt_core::removeHeader(request.headers, authorization);
            zt_core::setHeader(request.headers, contentType, QStringLiteral("application/x-www-form-urlencoded"));
        } else {
            zt_core::setHeader(request.headers, contentType, QStringLiteral("application/json"));
            const std::optional<QString> token = secrets_ ? secrets_->tavoroToken() : std::nullopt;
            if (token) {
                zt_core::setHeader(request.headers, authorization, QStringLiteral("Bearer ") + *token);
            } else {
                // Drops an "Authorization" already on the request, so no earlier bearer goes out
                // when the store has none.
                zt_core::removeHeader(request.headers, authorization);
            }
        }
        co_return zt_core::RequestOutcome(std::move(request));
    }

    QCoro::Task<zt_core::ErrorOutcome> onError(zt_core::HttpException error) override {
        // The second status keeps its default of -1, so a 403 or a 500 leaves here. Below this
        // line the error is known to hold an answer, which is why error.response() can be
        // dereferenced.
        if (!answeredWith(error, 401)) co_return zt_core::ErrorOutcome(std::move(error));
        // Stays empty when the body is not a JSON object: a plain text 401 is logged as
        // "BadResponseCode-null" and goes on to the refresh check.
        std::optional<qint64> code;
        if (const auto* body = std::get_if<zt_core::Json>(&error.response()->data); body && body->is_object()) {
            code = zt_core::MapParse::parseIntOrNull(*body, "responseCode");
        }
        zt_core::DevLog::write(QStringLiteral("BadResponseCode-") +
                                   (code ? QString::number(*code) : QStringLiteral("null")),
                               QStringLiteral("TavoroApiProvider"));
        // An empty optional equals no number, so a missing code is not taken for an ended session.
        // This test comes before the ones on path and re-sent mark, so 1009 turns those failures
        // into answers too.
        if (code == kTavoroSessionEndedCode) {
            // The 401 answer is the call's answer, with the server's message.
            zt_core::HttpResponse answer = *error.response();
            co_return zt_core::ErrorOutcome(std::move(answer));
        }
        // The mark limits a call to two sends: 401, refresh, 401 again, and the second error stops
        // here.
        if (error.request().path == kTavoroTokenPath || isResent(error.request()) || !refresh_) {
            co_return zt_core::ErrorOutcome(std::move(error));
        }
        QCoro::Task<zt_core::ErrorOutcome> renewed = refreshAndResend(client_, std::move(error), refresh_);
        co_return co_await std::move(renewed);
    }

private:
    // Weak because the client holds its interceptors: a strong reference back would keep both
    // alive for ever.
    zt_core::HttpClient::WeakRef client_;
    std::shared_ptr<const SessionSecrets> secrets_;
    TokenRefreshCallback refresh_;
};

}  // namespace

TavoroApiProvider::TavoroApiProvider(TavoroConfig config, std::shared_ptr<const SessionSecrets> secrets,
                                     TokenRefreshCallback refreshTavoroToken)
    : config_(std::move(config)) {
    // The client is built from config_, so the member has to be filled first, and the client must
    // exist before the hooks can take their weak reference to it.
    zt_core::HttpClient& http = initializeHttpClient(config_.httpApiConfig());
    http.addInterceptor(
        std::make_shared<TavoroClientHooks>(http.weakRef(), std::move(secrets), std::move(refreshTavoroToken)));
}

std::shared_ptr<const zt_core::ParserTable> TavoroApiProvider::parserTable() const { return DTOParser::table(); }

TavoroService::Pending TavoroApiProvider::post(const QString& path, zt_core::HttpBody body) {
    return httpClient().post(path, std::move(body));
}

TavoroService::Pending TavoroApiProvider::tavoroTokenRequest(Json body) { return post(kTavoroTokenPath, std::move(body)); }
// A stored token is attached here too, as on the paths without "secured" below: the hook spares no
// path but the token one.
TavoroService::Pending TavoroApiProvider::registerDevice(Json body) {
    return post(QStringLiteral("/merchant-lite-rest/registerDevice"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::validateDevice(Json body) {
    return post(QStringLiteral("/merchant-lite-rest/validateDevice"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::getMerchantData(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/getMerchantData/v2"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::initiateBankTransferPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/initiateBankTransferPayment"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::checkBankTransferPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/checkDynamicBankTransferPayment"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::getUssdPaymentBanks(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/getBankUSSDPaymentBanks"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::initiateUssdPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/initiateBankUSSDPayment"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::checkUssdBankPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/checkBankUSSDPayment"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::initiatePayWithDuro(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/initiatePayWithDuroPayment"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::checkPayWithDuroPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/checkPaymentRequestStatus"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::cancelPayment(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/cancelPaymentRequest"), std::move(body));
}
TavoroService::Pending TavoroApiProvider::getFeeBreakdown() {
    return post(QStringLiteral("tavoro-merchant-api/getFeeBreakdown/v2"));
}
// The one operation sent as GET, so it bypasses post(); it still goes through the same client and
// its hooks.
TavoroService::Pending TavoroApiProvider::getAccountBalance() {
    return httpClient().get(QStringLiteral("tavoro-merchant-api/secured/getAccountBalance"));
}
TavoroService::Pending TavoroApiProvider::getExportTransactionHistory(Json body) {
    return post(QStringLiteral("tavoro-merchant-api/secured/exportTransactionHistory/v3"), std::move(body));
}

}  // namespace zt_network
