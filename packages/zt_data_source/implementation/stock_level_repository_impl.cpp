#include "zt_data_source/implementation/stock_level_repository_impl.h"

#include <stdexcept>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/inventory/stock_level_sheet_records.h"
#include "zt_core/network/readable_api_error.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source::stock_level {

using zt_core::Json;

namespace {

// A 200 whose body refuses (a false "status", an inner "error") and brings no
// rows is the back office saying no, not an empty list: it fails with the
// back office's words. Rows that came with it are still shown.
void throwIfRefused(const Json& answer) {
    if (!answer.is_object()) return;
    const Json* data = zt_core::MapParse::lookup(answer, "data");
    if (data && data->is_array() && !data->empty()) return;
    const Json* status = zt_core::MapParse::lookup(answer, "status");
    bool refused = false;
    if (status && status->is_boolean()) refused = !status->get<bool>();
    if (status && status->is_string()) {
        const QString text = QString::fromStdString(status->get<std::string>()).trimmed().toLower();
        refused = text == QLatin1String("false") || text == QLatin1String("0");
    }
    const Json* error = zt_core::MapParse::lookup(answer, "error");
    if (error && !error->is_null() && !(error->is_boolean() && !error->get<bool>())) refused = true;
    if (refused) throw std::runtime_error(zt_core::readableApiError(answer).toStdString());
}

}  // namespace

QCoro::Task<zt_core::ProductGroupResponse> InventoryRepositoryImpl::fetchBatchVariants(qint64 productId) {
    const auto api = api_;
    const std::optional<qint64> chainId = chainId_();
    Json body = Json::object();
    body["productID"] = productId;
    auto call = api->fetchProductGroupForSingleItem(chainId, body);
    const Json answer = co_await std::move(call);
    throwIfRefused(answer);
    co_return zt_core::ProductGroupResponse::fromJson(answer);
}

QCoro::Task<zt_core::StoreInventoryResponse> InventoryRepositoryImpl::fetchStoresForProduct(
    std::optional<qint64> batchVariantId, qint64 productId, QString userName) {
    const auto api = api_;
    const std::optional<qint64> chainId = chainId_();
    Json body = Json::object();
    body["productID"] = productId;
    body["userName"] = userName;
    if (batchVariantId) body["batchVariantID"] = *batchVariantId;
    auto call = api->getStoreBatchVariantInventory(chainId, body);
    const Json answer = co_await std::move(call);
    throwIfRefused(answer);
    co_return zt_core::StoreInventoryResponse::fromJson(answer);
}

std::shared_ptr<InventoryRepository> makeStockLevelInventoryRepository(zt_core::ServiceLocator& locator) {
    std::shared_ptr<zt_core::AppPreference> preferences = locator.get<zt_core::AppPreference>();
    return std::make_shared<InventoryRepositoryImpl>(
        locator.get<zt_network::ApiService>(),
        [preferences]() -> std::optional<qint64> { return preferences->getInt(QStringLiteral("chain_id")); });
}

}  // namespace zt_data_source::stock_level
