#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_network/data/network/client_switches.h"
#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_response.h"
#include "zt_core/network/response_parser.h"

namespace zt_network {

// The Pine Labs cloud client's configuration, read anew at every lookup.
struct PineLabConfig {
    QString baseUrl;  // "PINE_LABS_BASE_URL"
    ClientSwitches switches;

    static PineLabConfig build(const zt_core::AppPreference& preferences, const QString& baseUrl);
    zt_core::HttpApiConfig httpApiConfig() const;
};

// The Pine Labs cloud integration API. Each operation gives the pending
// answer for safeApiCall; a body is the request record's JSON form.
class PineLabsService : public zt_core::ParserProviderMixin {
public:
    using Pending = QCoro::Task<zt_core::HttpResponse>;
    virtual Pending uploadBilledTransaction(zt_core::Json body) = 0;
    virtual Pending getTransactionStatus(zt_core::Json body) = 0;
};

// No default headers and no hooks of its own: the terminal host authenticates
// with the merchant's ids in the body, and a 401 fails as it came, so the
// back office's bearer token never travels to this third-party host.
class PineLabsApiProvider : public PineLabsService, public zt_core::HttpClientConfigMixin {
public:
    explicit PineLabsApiProvider(PineLabConfig config);

    Pending uploadBilledTransaction(zt_core::Json body) override;
    Pending getTransactionStatus(zt_core::Json body) override;

    const PineLabConfig& config() const { return config_; }

protected:
    std::shared_ptr<const zt_core::ParserTable> parserTable() const override;

private:
    PineLabConfig config_;
};

}  // namespace zt_network
