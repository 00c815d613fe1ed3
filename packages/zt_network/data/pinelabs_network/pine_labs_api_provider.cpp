#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"

#include "zt_network/data/network/dto_parser.h"

namespace zt_network {

PineLabConfig PineLabConfig::build(const zt_core::AppPreference& preferences, const QString& baseUrl) {
    return {baseUrl, ClientSwitches::read(preferences)};
}

// No default headers: a request carries only what the HTTP client adds for its body.
zt_core::HttpApiConfig PineLabConfig::httpApiConfig() const { return switches.httpApiConfig(baseUrl); }

PineLabsApiProvider::PineLabsApiProvider(PineLabConfig config) : config_(std::move(config)) {
    initializeHttpClient(config_.httpApiConfig());
}

std::shared_ptr<const zt_core::ParserTable> PineLabsApiProvider::parserTable() const { return DTOParser::table(); }

// Both paths are written with "V1//"; the address joining sends one slash.
PineLabsService::Pending PineLabsApiProvider::uploadBilledTransaction(zt_core::Json body) {
    return httpClient().post(QStringLiteral("API/CloudBasedIntegration/V1//UploadBilledTransaction"), std::move(body));
}

PineLabsService::Pending PineLabsApiProvider::getTransactionStatus(zt_core::Json body) {
    return httpClient().post(QStringLiteral("API/CloudBasedIntegration/V1//GetCloudBasedTxnStatus"), std::move(body));
}

}  // namespace zt_network
