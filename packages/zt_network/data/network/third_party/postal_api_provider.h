#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/response_parser.h"

namespace zt_network {

// The public postal PIN-code look-up.
class PostalApiService : public zt_core::ParserProviderMixin {
public:
    // GET "pincode/" followed by the PIN code; the pending answer for safeApiCall.
    virtual QCoro::Task<zt_core::HttpResponse> getPostalAddress(QString pinCode) = 0;
};

// Its base address comes from the configuration ("POSTAL_BASE_URL") and must
// be https (plain http only to a loopback host, the simulator's). A PIN code
// is exactly six ASCII digits, checked before any path is built; answers are
// read up to 64 KiB. No hooks, every log switch off, never in the inspector.
class PostalApiProvider : public PostalApiService, public zt_core::HttpClientConfigMixin {
public:
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    explicit PostalApiProvider(QString baseUrl);

    QCoro::Task<zt_core::HttpResponse> getPostalAddress(QString pinCode) override;

    // https, or http to 127.0.0.1, [::1] or localhost.
    static bool isAllowedBaseUrl(const QString& baseUrl);
    static bool isPinCode(const QString& pinCode);

protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    QString baseUrl_;
};

}  // namespace zt_network
