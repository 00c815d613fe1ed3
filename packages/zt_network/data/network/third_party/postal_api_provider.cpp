/*
 * Looks up a postal address by PIN code over an HTTP client set up in the constructor. The address
 * is checked on each look-up, not at construction, so a provider with a refused address can be
 * created but fails when used.
 */
#include "zt_network/data/network/third_party/postal_api_provider.h"

#include <stdexcept>

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

#include "zt_network/data/network/dto_parser.h"

namespace zt_network {

PostalApiProvider::PostalApiProvider(QString baseUrl) : baseUrl_(std::move(baseUrl)) {
    zt_core::HttpApiConfig config;
    // The parameter has already been moved from, so the member is read.
    config.baseUrl = baseUrl_;
    config.maxResponseBytes = kMaxAnswerBytes;
    initializeHttpClient(config);
}

bool PostalApiProvider::isAllowedBaseUrl(const QString& baseUrl) {
    const QUrl url(baseUrl);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return true;
    if (scheme != u"http") return false;
    // A name such as localhost does not parse as an IP address, hence the separate comparison
    // below.
    const QHostAddress host(url.host());
    return url.host().compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || host.isLoopback();
}

bool PostalApiProvider::isPinCode(const QString& pinCode) {
    // The first digit cannot be zero: 110001 matches, 010001 does not.
    static const QRegularExpression sixDigits(QStringLiteral("^[1-9][0-9]{5}$"));
    return sixDigits.match(pinCode).hasMatch();
}

std::shared_ptr<const zt_core::ParserTable> PostalApiProvider::parserTable() const { return DTOParser::table(); }

QCoro::Task<zt_core::HttpResponse> PostalApiProvider::getPostalAddress(QString pinCode) {
    // Both checks fail the call before anything goes out; the call wrapper
    // turns the failure into an error result with this text.
    if (!isAllowedBaseUrl(baseUrl_)) {
        throw std::invalid_argument("The postal service address must use https");
    }
    if (!isPinCode(pinCode)) throw std::invalid_argument("A PIN code is exactly six digits");
    QCoro::Task<zt_core::HttpResponse> pending = httpClient().get(QStringLiteral("pincode/") + pinCode);
    co_return co_await std::move(pending);
}

}  // namespace zt_network
