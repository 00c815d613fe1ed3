/*
 * Repeats a failed request once a new token is available. refreshAndResend obtains the token and
 * resendWithBearer sends the copy; with no token or no live client, the original failure is passed
 * on.
 */
#include "zt_network/data/network/token_resend.h"

namespace zt_network {

bool isResent(const zt_core::HttpRequest& request) { return request.extra.value(kResentExtra).toBool(); }

bool answeredWith(const zt_core::HttpException& error, int status, int orStatus) {
    // A failure without a response, such as a lost connection, matches no status.
    if (!error.response() || !error.response()->statusCode) return false;
    const int got = *error.response()->statusCode;
    return got == status || got == orStatus;
}

QCoro::Task<zt_core::ErrorOutcome> resendWithBearer(zt_core::HttpClient::WeakRef client,
                                                    zt_core::HttpException failed, QString token) {
    std::optional<zt_core::HttpClient> live = client.lock();
    if (!live) co_return zt_core::ErrorOutcome(std::move(failed));
    // Refers into failed, which this coroutine owns, so it stays valid across the await.
    const zt_core::HttpRequest& old = failed.request();
    zt_core::HttpRequest again = live->newRequest(old.method, old.path);
    again.baseUrl = old.baseUrl;
    again.queryParameters = old.queryParameters;
    again.headers = old.headers;
    // Must follow the copying of the headers, which would otherwise bring the old token back.
    zt_core::setHeader(again.headers, QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    again.body = old.body;
    again.cancelToken = old.cancelToken;
    // isResent reads this mark, so a handler can tell a repeat from a first attempt.
    again.extra.insert(kResentExtra, true);
    try {
        QCoro::Task<zt_core::HttpResponse> pending = live->fetch(std::move(again));
        zt_core::HttpResponse response = co_await std::move(pending);
        co_return zt_core::ErrorOutcome(std::move(response));
    } catch (const zt_core::HttpException& e) {
        // The outcome now carries the second failure, not the first.
        co_return zt_core::ErrorOutcome(e);
    }
}

QCoro::Task<zt_core::ErrorOutcome> refreshAndResend(zt_core::HttpClient::WeakRef client,
                                                    zt_core::HttpException failed, TokenRefreshCallback refresh) {
    QCoro::Task<QString> pending = refresh();
    QString token = co_await std::move(pending);
    if (token.isEmpty()) co_return zt_core::ErrorOutcome(std::move(failed));
    QCoro::Task<zt_core::ErrorOutcome> resent = resendWithBearer(std::move(client), std::move(failed), std::move(token));
    co_return co_await std::move(resent);
}

}  // namespace zt_network
