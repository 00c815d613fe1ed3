#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_client.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_network/data/network/token_refresh_callback.h"

namespace zt_network {

// The extra that marks a request sent again after a token refresh; the error
// hooks never refresh for a request that carries it, so a call is re-sent at
// most once.
inline const QString kResentExtra = QStringLiteral("zt_resent");

bool isResent(const zt_core::HttpRequest& request);

// True when the failure is an answer with one of the two statuses.
bool answeredWith(const zt_core::HttpException& error, int status, int orStatus = -1);

// The failed request sent once more through the whole chain of `client`, with
// "Authorization: Bearer <token>" and the re-sent mark: its method, base URL,
// path, query, headers and body (and the call's cancel token); nothing else of
// the failed request goes along. Its answer recovers the call; its failure is
// the call's result.
QCoro::Task<zt_core::ErrorOutcome> resendWithBearer(zt_core::HttpClient::WeakRef client,
                                                    zt_core::HttpException failed, QString token);

// Awaits the refresh; the empty text passes the failure on as it came, a
// token sends the request once more (resendWithBearer).
QCoro::Task<zt_core::ErrorOutcome> refreshAndResend(zt_core::HttpClient::WeakRef client,
                                                    zt_core::HttpException failed, TokenRefreshCallback refresh);

}  // namespace zt_network
