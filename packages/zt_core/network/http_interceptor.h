#pragma once

#include <variant>

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_exception.h"
#include "zt_core/network/http_request.h"
#include "zt_core/network/http_response.h"

namespace zt_core {

// What a request hook decides: pass the (possibly changed) request on, answer
// it with a response of its own, or fail it.
using RequestOutcome = std::variant<HttpRequest, HttpResponse, HttpException>;
// A response hook passes the response on or turns it into an error.
using ResponseOutcome = std::variant<HttpResponse, HttpException>;
// An error hook passes the error on or recovers with a response (a retry).
using ErrorOutcome = std::variant<HttpException, HttpResponse>;

// One link of the client's chain. Every hook may await; the default passes
// its object on unchanged.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual QCoro::Task<RequestOutcome> onRequest(HttpRequest request) { co_return std::move(request); }
    virtual QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) { co_return std::move(response); }
    virtual QCoro::Task<ErrorOutcome> onError(HttpException error) { co_return std::move(error); }
};

}  // namespace zt_core
