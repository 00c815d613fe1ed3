#include "zt_core/network/http_client.h"

#include <algorithm>
#include <cstring>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include "zt_core/network/same_origin_redirects.h"
#include "zt_core/network/whole_request_reply.h"

namespace zt_core {

struct HttpClient::Impl {
    HttpBaseOptions options;
    std::vector<std::shared_ptr<HttpInterceptor>> interceptors;
    std::shared_ptr<QNetworkAccessManager> manager;
};

namespace {

// The clients of one thread share one manager (its connections and caches),
// however many are built and dropped. The last owner may be a call finishing
// inside its reply's finished signal; the manager deletes its replies, so it
// goes on the next turn of the event loop.
std::shared_ptr<QNetworkAccessManager> threadManager() {
    thread_local std::weak_ptr<QNetworkAccessManager> current;
    if (auto manager = current.lock()) return manager;
    std::shared_ptr<QNetworkAccessManager> manager(new QNetworkAccessManager,
                                                   [](QNetworkAccessManager* m) { m->deleteLater(); });
    current = manager;
    return manager;
}

// A JSON object sent as a form: its entries as fields, texts as they are and
// other values in their JSON text form.
QByteArray formEncoded(const Json& object) {
    QByteArray out;
    if (!object.is_object()) return out;
    for (const auto& [key, value] : object.items()) {
        if (value.is_null()) continue;  // a form field without a value cannot travel
        if (!out.isEmpty()) out += '&';
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        out += QUrl::toPercentEncoding(QString::fromStdString(key)) + '=' +
               QUrl::toPercentEncoding(QString::fromStdString(text));
    }
    return out;
}

bool isFormContentType(const QByteArray& contentType) {
    return contentType.trimmed().toLower().startsWith("application/x-www-form-urlencoded");
}

// Watches one reply and aborts it when a phase takes too long or the caller
// cancels. The connect phase ends with the first sign of a connected socket
// (bytes going out or coming in); the send phase, only for requests with a
// body, ends when the request is written; the receive limit is the longest
// silence from then on.
class ReplyWatch : public QObject {
public:
    ReplyWatch(QNetworkReply* reply, const HttpTimeouts& timeouts, bool hasBody, CancelToken* cancel,
               qint64 maxResponseBytes)
        : reply_(reply), timeouts_(timeouts), hasBody_(hasBody), maxResponseBytes_(maxResponseBytes) {
        for (QTimer* t : {&connectTimer_, &sendTimer_, &receiveTimer_}) t->setSingleShot(true);
        connect(&connectTimer_, &QTimer::timeout, this, [this] { expire(HttpErrorKind::connectionTimeout); });
        connect(&sendTimer_, &QTimer::timeout, this, [this] { expire(HttpErrorKind::sendTimeout); });
        connect(&receiveTimer_, &QTimer::timeout, this, [this] { expire(HttpErrorKind::receiveTimeout); });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent > 0) markConnected();
        });
        connect(reply, &QNetworkReply::requestSent, this, [this] { markSent(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { markReceiving(); });
        connect(reply, &QNetworkReply::readyRead, this, [this] { markReceiving(); });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
            if (got > 0) markReceiving();
            // The announced length or what has come so far: either past the
            // limit ends the read before the rest is buffered.
            if (maxResponseBytes_ > 0 && (got > maxResponseBytes_ || total > maxResponseBytes_)) {
                expire(HttpErrorKind::responseTooLarge);
            }
        });
        connect(reply, &QNetworkReply::finished, this, [this] { stopAll(); });
        if (cancel) {
            connect(cancel, &CancelToken::cancelled, this, [this] { expire(HttpErrorKind::cancel); });
        }
        startIfLimited(connectTimer_, timeouts_.connect);
    }

    std::optional<HttpErrorKind> abortedFor() const { return abortedFor_; }

private:
    static void startIfLimited(QTimer& timer, std::chrono::milliseconds limit) {
        if (limit.count() > 0) timer.start(limit);
    }
    void markConnected() {
        if (connected_) return;
        connected_ = true;
        connectTimer_.stop();
        if (hasBody_) {
            startIfLimited(sendTimer_, timeouts_.send);
        } else {
            markSent();
        }
    }
    void markSent() {
        markConnected();
        if (sent_) return;
        sent_ = true;
        sendTimer_.stop();
        startIfLimited(receiveTimer_, timeouts_.receive);
    }
    void markReceiving() {
        markSent();
        startIfLimited(receiveTimer_, timeouts_.receive);
    }
    void stopAll() {
        connectTimer_.stop();
        sendTimer_.stop();
        receiveTimer_.stop();
    }
    void expire(HttpErrorKind kind) {
        if (abortedFor_ || !reply_ || reply_->isFinished()) return;
        abortedFor_ = kind;
        stopAll();
        reply_->abort();
    }

    QPointer<QNetworkReply> reply_;
    HttpTimeouts timeouts_;
    bool hasBody_;
    qint64 maxResponseBytes_;
    bool connected_ = false;
    bool sent_ = false;
    std::optional<HttpErrorKind> abortedFor_;
    QTimer connectTimer_, sendTimer_, receiveTimer_;
};

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};

HttpErrorKind kindOfNetworkError(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError:
        return HttpErrorKind::connectionError;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpErrorKind::connectionTimeout;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::badCertificate;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::cancel;
    default:
        return HttpErrorKind::unknown;
    }
}

QString timeoutMessage(HttpErrorKind kind, const HttpRequest& request) {
    const auto ms = [](std::chrono::milliseconds m) { return QString::number(m.count()); };
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("Connecting to %1 took longer than %2 ms")
            .arg(request.uri().toString(QUrl::RemoveQuery), ms(request.timeouts.connect));
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("Sending the request to %1 took longer than %2 ms")
            .arg(request.uri().toString(QUrl::RemoveQuery), ms(request.timeouts.send));
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("No answer from %1 for %2 ms")
            .arg(request.uri().toString(QUrl::RemoveQuery), ms(request.timeouts.receive));
    case HttpErrorKind::responseTooLarge:
        return QStringLiteral("The answer of %1 is longer than %2 bytes")
            .arg(request.uri().toString(QUrl::RemoveQuery))
            .arg(request.maxResponseBytes);
    default:
        return QStringLiteral("Request has been cancelled");
    }
}

QByteArray contentTypeOf(const HttpRequest& request, const char* fallback) {
    if (auto v = headerValue(request.headers, QStringLiteral("Content-Type"))) return v->toUtf8();
    return fallback;
}

// Qt's client follows a 301, 302 or 303 of any request as a GET: a post or a
// delete so moved never reached its handler, and the GET's answer would read
// as its own. Such requests follow their redirects here (transport): a 307
// or 308 with the same verb and body, any other as the answer it is.
bool followsRedirectsItself(const QByteArray& verb) { return verb != "GET" && verb != "HEAD"; }

// As many as Qt's client follows by default.
constexpr int kMostRedirects = 50;

// A moved request's body and headers (the till's token) go on only to the
// host they were meant for: the same origin, or, unless the request keeps
// to its origin, the same host moved from http to https.
bool redirectAllowed(const QUrl& from, const QUrl& to, bool sameOriginOnly) {
    const auto isHttps = [](const QUrl& u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; };
    const auto isHttp = [](const QUrl& u) { return u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0; };
    if (!isHttp(to) && !isHttps(to)) return false;
    const bool sameHost = to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
    const auto portOf = [&isHttps](const QUrl& u) { return u.port(isHttps(u) ? 443 : 80); };
    if (sameHost && isHttps(to) == isHttps(from) && portOf(to) == portOf(from)) return true;
    return !sameOriginOnly && sameHost && !isHttps(from) && isHttps(to);
}

// A body that can be read only once. Qt's client sends a request again by
// itself when the connection closes after it went out and before any answer:
// for a post that is a second booking or a second charge of a card that the
// first one may already have made. A body that cannot be rewound turns that
// re-send into the failure it is, and the caller (which knows what the post
// does) decides what follows.
// (Not a QBuffer: Qt's client reads a buffer's bytes directly and rewinds it
// at will.)
class ReadOnceBody : public QIODevice {
public:
    explicit ReadOnceBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - read_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return read_ >= bytes_.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 n = std::min(most, qint64(bytes_.size()) - read_);
        if (n <= 0) return read_ >= bytes_.size() ? -1 : 0;
        std::memcpy(data, bytes_.constData() + read_, size_t(n));
        read_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 read_ = 0;
};

// Idempotent verbs may be sent again without harm; every other one is sent
// once.
bool sentOnlyOnce(const QByteArray& verb) {
    return verb != "GET" && verb != "HEAD" && verb != "PUT" && verb != "DELETE" && verb != "OPTIONS";
}

QNetworkReply* dispatch(QNetworkAccessManager& manager, const HttpRequest& request, const QUrl& target) {
    QNetworkRequest qrequest(target);
    const QByteArray verb = request.method.toUpper().toUtf8();
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          followsRedirectsItself(verb)       ? QNetworkRequest::ManualRedirectPolicy
                          : keepsRedirectsOnOrigin(request) ? QNetworkRequest::SameOriginRedirectPolicy
                                                            : QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto& [name, value] : request.headers) {
        if (name.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) == 0) continue;
        // An empty value is still a header ("counterID" before a counter is
        // chosen); Qt drops a header whose value is a null byte array.
        QByteArray raw = value.toUtf8();
        if (raw.isNull()) raw = QByteArray("");
        qrequest.setRawHeader(name.toUtf8(), raw);
    }

    if (const auto* form = std::get_if<MultipartForm>(&request.body)) {
        auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        const auto appendFields = [&] {
            for (const auto& [name, value] : form->fields) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"").arg(name));
                part.setBody(value.toUtf8());
                multi->append(part);
            }
        };
        const auto appendFiles = [&] {
            for (const auto& file : form->files) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, file.fileName));
                part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
                part.setBody(file.content);
                multi->append(part);
            }
        };
        if (form->filesFirst) {
            appendFiles();
            appendFields();
        } else {
            appendFields();
            appendFiles();
        }
        QNetworkReply* reply = manager.sendCustomRequest(qrequest, verb, multi);
        multi->setParent(reply);
        return reply;
    }

    QByteArray payload;
    if (const auto* json = std::get_if<Json>(&request.body)) {
        const QByteArray contentType = contentTypeOf(request, "application/json");
        payload = isFormContentType(contentType) ? formEncoded(*json) : QByteArray::fromStdString(json->dump());
        qrequest.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    } else if (const auto* text = std::get_if<QString>(&request.body)) {
        payload = text->toUtf8();
        qrequest.setHeader(QNetworkRequest::ContentTypeHeader, contentTypeOf(request, "text/plain; charset=utf-8"));
    } else if (auto v = headerValue(request.headers, QStringLiteral("Content-Type"))) {
        qrequest.setHeader(QNetworkRequest::ContentTypeHeader, v->toUtf8());
    }
    if (payload.isEmpty() && verb == "GET") return manager.get(qrequest);
    // Qt's client would write a larger body in pieces that wait on the peer's
    // delayed acknowledgement (whole_request_reply.h).
    if (payload.size() > kWholeRequestBodyBytes) return new WholeRequestReply(qrequest, verb, std::move(payload), manager.cookieJar());
    if (!sentOnlyOnce(verb)) return manager.sendCustomRequest(qrequest, verb, payload);
    qrequest.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    qrequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* body = new ReadOnceBody(std::move(payload));
    QNetworkReply* reply = manager.sendCustomRequest(qrequest, verb, body);
    body->setParent(reply);
    return reply;
}

bool isProtocolLevelError(QNetworkReply::NetworkError error) {
    // Qt numbers the errors by layer: below 100 the transport, from 200 on the
    // content, protocol and server errors that still come with an answer.
    return error == QNetworkReply::NoError || static_cast<int>(error) >= 200;
}

QCoro::Task<HttpResponse> transport(std::shared_ptr<HttpClient::Impl> impl, HttpRequest request) {
    if (request.cancelToken && request.cancelToken->isCancelled()) {
        throw HttpException(HttpErrorKind::cancel, request, request.cancelToken->reason());
    }
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply;
    std::unique_ptr<ReplyWatch> watch;
    QUrl target = request.uri();
    for (int redirects = 0;; ++redirects) {
        watch.reset();
        reply.reset(dispatch(*impl->manager, request, target));
        watch = std::make_unique<ReplyWatch>(reply.get(), request.timeouts, request.hasBody(),
                                             request.cancelToken.get(), request.maxResponseBytes);
        auto awaitable = qCoro(reply.get());
        co_await awaitable.waitForFinished();

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        // Qt's client fails a 307 or 308 of a read-once body as a re-send it
        // could not make; it is followed here, with the body sent afresh.
        const bool moved = status == 307 || status == 308;
        const bool answered = reply->error() == QNetworkReply::NoError ||
                              (moved && reply->error() == QNetworkReply::ContentReSendError);
        if (watch->abortedFor() || !answered || !moved ||
            location.isEmpty() || !followsRedirectsItself(request.method.toUpper().toUtf8())) {
            break;
        }
        const QUrl next = reply->url().resolved(QUrl::fromEncoded(location));
        if (redirects >= kMostRedirects) throw HttpException(HttpErrorKind::unknown, request, QStringLiteral("Too many redirects"));
        if (!redirectAllowed(reply->url(), next, keepsRedirectsOnOrigin(request))) {
            throw HttpException(HttpErrorKind::unknown, request, QStringLiteral("Insecure redirect"));
        }
        target = next;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    if (watch->abortedFor()) {
        const HttpErrorKind kind = *watch->abortedFor();
        QString message = kind == HttpErrorKind::cancel && request.cancelToken ? request.cancelToken->reason()
                                                                                : timeoutMessage(kind, request);
        throw HttpException(kind, request, message);
    }
    if (!status.isValid() || !isProtocolLevelError(error)) {
        throw HttpException(kindOfNetworkError(error), request, reply->errorString());
    }

    HttpResponse response;
    response.statusCode = status.toInt();
    response.statusMessage = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        response.headers.emplace_back(QString::fromUtf8(name), QString::fromUtf8(value));
    }
    response.rawBody = reply->readAll();
    if (request.maxResponseBytes > 0 && response.rawBody.size() > request.maxResponseBytes) {
        // The whole answer came at once, before the watch could stop it.
        throw HttpException(HttpErrorKind::responseTooLarge, request,
                            timeoutMessage(HttpErrorKind::responseTooLarge, request));
    }
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const bool success = *response.statusCode >= 200 && *response.statusCode <= 299;
    if (request.keepRawBody && success && contentType.contains(QStringLiteral("json"), Qt::CaseInsensitive)) {
        // Left for the caller's reader, which takes its records from the text.
    } else if (response.rawBody.size() >= kDecodeElsewhereBytes) {
        // A page of a master-data download is megabytes of JSON; parsed here
        // it would hold the screen still for the whole parse.
        QFuture<ResponseData> decoding = QtConcurrent::run(
            [body = response.rawBody, contentType] { return decodeResponseData(body, contentType); });
        // Awaited as a void future and then taken: the awaited value would be
        // a copy of the decoded body, and the future's own the second one.
        QFuture<void> decoded(decoding);
        co_await decoded;
        response.data = decoding.takeResult();
    } else {
        response.data = decodeResponseData(response.rawBody, contentType);
    }
    response.request = std::move(request);
    if (*response.statusCode < 200 || *response.statusCode > 299) {
        QString message = QStringLiteral("The server answered %1 with status %2")
                              .arg(response.request.uri().toString(QUrl::RemoveQuery))
                              .arg(*response.statusCode);
        HttpRequest sent = response.request;
        throw HttpException(HttpErrorKind::badResponse, std::move(sent), message, std::move(response));
    }
    co_return response;
}

QCoro::Task<HttpResponse> runChain(std::shared_ptr<HttpClient::Impl> impl, HttpRequest request) {
    const auto chain = impl->interceptors;  // a hook added meanwhile joins the next call
    std::optional<HttpResponse> response;
    std::optional<HttpException> failure;
    bool answeredByHook = false;

    for (const auto& hook : chain) {
        RequestOutcome out = co_await hook->onRequest(std::move(request));
        if (auto* next = std::get_if<HttpRequest>(&out)) {
            request = std::move(*next);
            continue;
        }
        if (auto* answer = std::get_if<HttpResponse>(&out)) {
            response = std::move(*answer);
            answeredByHook = true;
        } else {
            failure = std::move(std::get<HttpException>(out));
        }
        break;
    }

    if (!response && !failure) {
        try {
            response = co_await transport(impl, request);
        } catch (const HttpException& e) {
            failure = e;
        }
    }

    if (response && !answeredByHook) {
        for (const auto& hook : chain) {
            ResponseOutcome out = co_await hook->onResponse(std::move(*response));
            if (auto* next = std::get_if<HttpResponse>(&out)) {
                response = std::move(*next);
                continue;
            }
            failure = std::move(std::get<HttpException>(out));
            response.reset();
            break;
        }
    }

    if (failure) {
        for (const auto& hook : chain) {
            ErrorOutcome out = co_await hook->onError(std::move(*failure));
            if (auto* next = std::get_if<HttpException>(&out)) {
                failure = std::move(*next);
                continue;
            }
            response = std::move(std::get<HttpResponse>(out));
            failure.reset();
            break;
        }
    }

    if (failure) throw *failure;
    co_return std::move(*response);
}

}  // namespace

HttpClient::HttpClient(HttpBaseOptions options) : impl_(std::make_shared<Impl>()) {
    impl_->options = std::move(options);
    impl_->manager = threadManager();
}

const HttpBaseOptions& HttpClient::options() const { return impl_->options; }

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor) {
    impl_->interceptors.push_back(std::move(interceptor));
}

std::vector<std::shared_ptr<HttpInterceptor>> HttpClient::interceptors() const { return impl_->interceptors; }

HttpRequest HttpClient::newRequest(const QString& method, const QString& path) const {
    HttpRequest request;
    request.method = method.toUpper();
    request.baseUrl = impl_->options.baseUrl;
    request.path = path;
    request.headers = impl_->options.headers;
    request.timeouts = impl_->options.timeouts;
    request.maxResponseBytes = impl_->options.maxResponseBytes;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::get(const QString& path, QueryParameters query,
                                          std::shared_ptr<CancelToken> cancel) {
    HttpRequest request = newRequest(QStringLiteral("GET"), path);
    request.queryParameters = std::move(query);
    request.cancelToken = std::move(cancel);
    return runChain(impl_, std::move(request));
}

namespace {
HttpRequest withBody(HttpRequest request, HttpBody body, QueryParameters query, std::shared_ptr<CancelToken> cancel) {
    request.body = std::move(body);
    request.queryParameters = std::move(query);
    request.cancelToken = std::move(cancel);
    return request;
}
}  // namespace

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, HttpBody body, QueryParameters query,
                                           std::shared_ptr<CancelToken> cancel) {
    return runChain(impl_, withBody(newRequest(QStringLiteral("POST"), path), std::move(body), std::move(query),
                                    std::move(cancel)));
}

QCoro::Task<HttpResponse> HttpClient::put(const QString& path, HttpBody body, QueryParameters query,
                                          std::shared_ptr<CancelToken> cancel) {
    return runChain(impl_, withBody(newRequest(QStringLiteral("PUT"), path), std::move(body), std::move(query),
                                    std::move(cancel)));
}

QCoro::Task<HttpResponse> HttpClient::del(const QString& path, HttpBody body, QueryParameters query,
                                          std::shared_ptr<CancelToken> cancel) {
    return runChain(impl_, withBody(newRequest(QStringLiteral("DELETE"), path), std::move(body), std::move(query),
                                    std::move(cancel)));
}

QCoro::Task<HttpResponse> HttpClient::fetch(HttpRequest request) { return runChain(impl_, std::move(request)); }

HttpClient::WeakRef HttpClient::weakRef() const {
    WeakRef ref;
    ref.impl_ = impl_;
    return ref;
}

std::optional<HttpClient> HttpClient::WeakRef::lock() const {
    std::shared_ptr<Impl> impl = impl_.lock();
    if (!impl) return std::nullopt;
    return HttpClient(std::move(impl));
}

}  // namespace zt_core
