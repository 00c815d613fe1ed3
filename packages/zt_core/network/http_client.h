#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_interceptor.h"
#include "zt_core/network/http_request.h"
#include "zt_core/network/http_response.h"

namespace zt_core {

// What every request of one client starts from.
struct HttpBaseOptions {
    QString baseUrl;
    HttpHeaders headers;
    HttpTimeouts timeouts;
    qint64 maxResponseBytes = 0;  // zero or less: no limit
};

// The HTTP client over QNetworkAccessManager: a request runs through the
// request hooks in order, goes out with its phase time-outs and cancel token,
// and its answer or failure runs through the response or error hooks. Answers
// of status 200 to 299 come back as responses; every other status, and every
// transport failure, is thrown as an HttpException.
//
// Copies share one client; a call in flight keeps the client alive. The
// clients of one thread share one QNetworkAccessManager. A JSON object body
// whose "Content-Type" is "application/x-www-form-urlencoded" goes out as
// form fields; the interceptors still see it as JSON.
class HttpClient {
public:
    explicit HttpClient(HttpBaseOptions options = {});

    const HttpBaseOptions& options() const;
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    std::vector<std::shared_ptr<HttpInterceptor>> interceptors() const;

    // A request of the base options: base URL, a copy of the base headers and
    // the time-outs.
    HttpRequest newRequest(const QString& method, const QString& path) const;

    QCoro::Task<HttpResponse> get(const QString& path, QueryParameters query = {},
                                  std::shared_ptr<CancelToken> cancel = nullptr);
    QCoro::Task<HttpResponse> post(const QString& path, HttpBody body = {}, QueryParameters query = {},
                                   std::shared_ptr<CancelToken> cancel = nullptr);
    QCoro::Task<HttpResponse> put(const QString& path, HttpBody body = {}, QueryParameters query = {},
                                  std::shared_ptr<CancelToken> cancel = nullptr);
    QCoro::Task<HttpResponse> del(const QString& path, HttpBody body = {}, QueryParameters query = {},
                                  std::shared_ptr<CancelToken> cancel = nullptr);

    // The whole chain for a prepared request (also how an error hook retries).
    QCoro::Task<HttpResponse> fetch(HttpRequest request);

    struct Impl;

    // A reference that does not keep the client alive: what the client's own
    // interceptors hold, since the client owns them. It locks while a call is
    // in flight, because a call keeps its client alive.
    class WeakRef {
    public:
        std::optional<HttpClient> lock() const;

    private:
        friend class HttpClient;
        std::weak_ptr<Impl> impl_;
    };
    WeakRef weakRef() const;

private:
    explicit HttpClient(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

    std::shared_ptr<Impl> impl_;
};

}  // namespace zt_core
