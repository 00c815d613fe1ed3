#include "zt_app_shell/src/api_tester/api_tester_request.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_exception.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/same_origin_redirects.h"
#include "zt_network/data/network/default_api_config.h"

namespace zt_app_shell {

namespace {

std::optional<QString> testerValue(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

bool testerSendsBody(const QString& method) { return method == u"POST" || method == u"PUT"; }

// The trimmed body field, or none when it is empty, the template or the
// method sends none.
std::optional<QString> testerBodyText(const ApiTesterForm& form) {
    if (!testerSendsBody(form.method)) return std::nullopt;
    const QString trimmed = form.body.trimmed();
    if (trimmed.isEmpty() || trimmed == kApiTesterBodyTemplate) return std::nullopt;
    return trimmed;
}

QString testerWithoutTrailingSlashes(QString text) {
    while (text.endsWith(u'/')) text.chop(1);
    return text;
}

// The endpoint's query with the values of secret parameters masked; the
// text as typed when none is secret.
QString testerMaskedEndpoint(const QString& endpoint) {
    const qsizetype q = endpoint.indexOf(u'?');
    if (q < 0) return endpoint;
    const QUrlQuery query(endpoint.mid(q + 1));
    QUrlQuery masked;
    bool changed = false;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        const bool secret = zt_core::isSecretName(key);
        changed = changed || secret;
        masked.addQueryItem(key, secret ? zt_core::kMaskedValue : value);
    }
    return changed ? endpoint.left(q + 1) + masked.toString(QUrl::FullyEncoded) : endpoint;
}

QString testerMaskedBody(const QString& body) {
    const zt_core::Json decoded = zt_core::parseJsonText(body.toStdString());
    if (decoded.is_discarded() || !(decoded.is_object() || decoded.is_array())) return body;
    const zt_core::Json masked = zt_core::maskJson(decoded);
    return masked == decoded ? body : QString::fromStdString(masked.dump(2));
}

// A value as the result box shows it: JSON indented by two spaces, secrets
// masked; a text answer as a JSON string.
QString testerShownJson(const zt_core::ResponseData& data) {
    const zt_core::Json safe = zt_core::safeResponseBody(data);
    try {
        return QString::fromStdString(safe.dump(2));
    } catch (const std::exception&) {
        // Not valid UTF-8: shown as the text it is.
        if (const auto* text = std::get_if<QString>(&data)) return *text;
        return QString::fromStdString(safe.dump(2, ' ', false, zt_core::Json::error_handler_t::replace));
    }
}

QCoro::Task<QString> testerShownJsonElsewhere(zt_core::ResponseData data) {
    QFuture<QString> future = QtConcurrent::run([data = std::move(data)] { return testerShownJson(data); });
    co_return co_await future;
}

QString testerElapsed(const QElapsedTimer& timer) { return QString::number(timer.elapsed()) + QStringLiteral(" ms"); }

}  // namespace

zt_core::HttpHeaders apiTesterHeaders(const ApiTesterSeed& seed, const ApiTesterForm& form) {
    zt_network::DefaultApiConfig config;
    config.serialNumber = seed.serialNumber;
    config.deviceNumber = seed.deviceId;
    config.regionId = seed.regionId;
    config.counterId = seed.counterId;
    config.appVersion = seed.apkVersion.isEmpty() ? QStringLiteral("35.3") : seed.apkVersion;
    config.modelNumber = seed.modelNumber;
    config.manufacturer = seed.manufacturer;
    config.batchId = testerValue(seed.batchId);
    config.storeId = testerValue(form.storeId.trimmed());
    config.chainId = testerValue(form.chainId.trimmed());
    config.userId = testerValue(seed.userId);
    config.accessToken = testerValue(form.token.trimmed());
    return config.headers();
}

QString apiTesterPath(const ApiTesterForm& form) {
    QString path = form.endpoint.trimmed();
    if (!path.startsWith(u'/')) path.prepend(u'/');
    if (!form.storeId.isEmpty()) {
        path.replace(QStringLiteral("{storeId}"), form.storeId);
        path.replace(QStringLiteral("{storeID}"), form.storeId);
    }
    if (!form.chainId.isEmpty()) {
        path.replace(QStringLiteral("{chainId}"), form.chainId);
        path.replace(QStringLiteral("{chainID}"), form.chainId);
    }
    return path;
}

zt_core::HttpBody apiTesterBody(const ApiTesterForm& form) {
    const std::optional<QString> text = testerBodyText(form);
    if (!text) return std::monostate{};
    zt_core::Json decoded = zt_core::parseJsonText(text->toStdString());
    if (decoded.is_discarded()) return *text;
    return decoded;
}

zt_core::HttpRequest apiTesterRequest(const ApiTesterSeed& seed, const ApiTesterForm& form) {
    zt_core::HttpRequest request;
    request.method = form.method;
    request.baseUrl = form.baseUrl.trimmed();
    request.path = apiTesterPath(form);
    request.headers = apiTesterHeaders(seed, form);
    request.body = apiTesterBody(form);
    request.timeouts.connect = std::chrono::seconds(15);
    request.timeouts.receive = std::chrono::seconds(15);
    // A redirect elsewhere would take the till's token along.
    zt_core::keepRedirectsOnOrigin(request);
    return request;
}

QString shellQuote(const QString& text) {
    QString inner = text;
    inner.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + inner + u'\'';
}

QString apiTesterCurl(const ApiTesterSeed& seed, const ApiTesterForm& form) {
    const QString url = testerWithoutTrailingSlashes(form.baseUrl.trimmed()) + apiTesterPath(form);
    QString text = QStringLiteral("curl --location --request ") + form.method + u' ' + shellQuote(url) +
                   QStringLiteral(" \\\n");
    for (const auto& [name, value] : apiTesterHeaders(seed, form)) {
        // The command is pasted into chats and tickets: the token stays out.
        QString shown = value;
        if (name.compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) == 0) {
            shown = QStringLiteral("Bearer ") + zt_core::kMaskedValue;
        } else if (zt_core::isSecretName(name)) {
            shown = zt_core::kMaskedValue;
        }
        text += QStringLiteral("  --header ") + shellQuote(name + QStringLiteral(": ") + shown) + QStringLiteral(" \\\n");
    }
    if (const std::optional<QString> body = testerBodyText(form)) {
        return text + QStringLiteral("  --data ") + shellQuote(*body);
    }
    text.chop(3);
    return text;
}

QString originOf(const QUrl& url) {
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return {};
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1);
    return scheme + QStringLiteral("://") + url.host().toLower() + u':' + QString::number(port);
}

std::optional<QString> addressRefusal(const QString& allowedOrigin, const QUrl& address) {
    if (!allowedOrigin.isEmpty() && originOf(address) == allowedOrigin) return std::nullopt;
    return kOnlyBackOfficeText + allowedOrigin;
}

std::optional<QString> apiTesterRefusal(const ApiTesterSeed& seed, const ApiTesterForm& form) {
    const QString allowed = originOf(QUrl(seed.baseUrl.trimmed()));
    const QString refusal = kOnlyBackOfficeText + allowed;
    if (allowed.isEmpty()) return refusal;
    if (originOf(QUrl(form.baseUrl.trimmed())) != allowed) return refusal;
    // An endpoint is a path: one with its own scheme, or "//" (a host of its
    // own), would leave the base address behind.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QString endpoint = form.endpoint.trimmed();
    if (endpoint.startsWith(QStringLiteral("//")) || endpoint.startsWith(QStringLiteral("\\\\")) ||
        scheme.match(endpoint).hasMatch()) {
        return refusal;
    }
    return addressRefusal(allowed, apiTesterRequest(seed, form).uri());
}

ApiTesterHistoryEntry apiTesterHistoryEntry(const ApiTesterForm& form, std::optional<int> statusCode,
                                            const QDateTime& now) {
    ApiTesterHistoryEntry entry;
    entry.method = form.method;
    entry.endpoint = testerMaskedEndpoint(form.endpoint.trimmed());
    entry.body = testerSendsBody(form.method) ? testerMaskedBody(form.body.trimmed()) : QString();
    entry.statusCode = statusCode;
    entry.timestamp = now;
    return entry;
}

std::vector<ApiTesterHistoryEntry> withRecorded(std::vector<ApiTesterHistoryEntry> history,
                                                ApiTesterHistoryEntry entry) {
    if (entry.endpoint.isEmpty()) return history;
    std::erase_if(history, [&](const ApiTesterHistoryEntry& old) { return old.sameRequest(entry); });
    history.insert(history.begin(), std::move(entry));
    if (history.size() > static_cast<size_t>(kApiTesterHistoryLimit)) history.resize(kApiTesterHistoryLimit);
    return history;
}

QCoro::Task<ApiTesterResult> sendApiTesterRequest(zt_core::HttpClient client, zt_core::HttpRequest request) {
    ApiTesterResult result;
    result.sent = true;
    QElapsedTimer timer;
    timer.start();
    std::optional<zt_core::ResponseData> shown;
    try {
        zt_core::HttpResponse response = co_await client.fetch(std::move(request));
        result.elapsedText = testerElapsed(timer);
        result.success = true;
        result.statusCode = response.statusCode;
        result.statusText = QStringLiteral("Status: ") +
                            (response.statusCode ? QString::number(*response.statusCode) : QString()) + u' ' +
                            response.statusMessage;
        shown = zt_core::decodedData(response);
    } catch (const zt_core::HttpException& e) {
        result.elapsedText = testerElapsed(timer);
        const auto& response = e.response();
        result.statusCode = response ? response->statusCode : std::nullopt;
        result.statusText = QStringLiteral("Error Status: ") +
                            (result.statusCode ? QString::number(*result.statusCode) : QStringLiteral("Unknown")) +
                            u' ' + e.message();
        if (response && !std::holds_alternative<std::monostate>(zt_core::decodedData(*response))) {
            shown = zt_core::decodedData(*response);
        } else {
            result.responseText = e.message();
        }
    } catch (const std::exception& e) {
        result.elapsedText = testerElapsed(timer);
        result.statusText = QStringLiteral("Client Error");
        result.responseText = QString::fromUtf8(e.what());
    }
    if (shown) result.responseText = co_await testerShownJsonElsewhere(std::move(*shown));
    co_return result;
}

}  // namespace zt_app_shell
