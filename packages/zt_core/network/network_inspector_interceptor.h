#pragma once

#include <functional>

#include <QDateTime>

#include "zt_core/network/http_interceptor.h"
#include "zt_core/network/network_call.h"

namespace zt_core {

// Marks each request while the inspector is enabled ("_ni_id", "_ni_start")
// and hands every marked call's outcome to NetworkInspector::record, masked.
class NetworkInspectorInterceptor : public HttpInterceptor {
public:
    using Clock = std::function<QDateTime()>;
    explicit NetworkInspectorInterceptor(Clock clock = {});

    QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorOutcome> onError(HttpException error) override;

    // The call as it would be stored; none when the request carries no mark.
    std::optional<NetworkCall> capture(const HttpRequest& request, const HttpResponse* response,
                                       const HttpException* error) const;

private:
    QDateTime now() const;
    Clock clock_;
};

}  // namespace zt_core
