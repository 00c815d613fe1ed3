#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/entities/product_row_mappers.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

QCoro::Task<std::vector<zt_core::Product>> UrbanpiperItemRepositoryImpl::getAllProducts() {
    const auto dao = dao_;
    auto read = dao->getAll();
    const std::vector<zt_database::Products> rows = co_await std::move(read);
    std::vector<zt_core::Product> products;
    products.reserve(rows.size());
    for (const auto& row : rows) products.push_back(zt_database::toProduct(row));
    co_return products;
}

QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> UrbanpiperItemRepositoryImpl::changeItemStatus(
    qint64 chainId, zt_core::UrbanpiperItemStatusRequest request) {
    const auto api = api_;
    const auto dao = dao_;
    auto call = api->changeUrbanpiperItemStatus(chainId, request);
    zt_core::BaseResponse<zt_core::GenericApiResponse> answer = co_await std::move(call);
    if (answer.succeeded && !answer.errorResponse) {
        QStringList ids;
        for (const qint64 id : request.items) ids.push_back(QString::number(id));
        auto write = dao->setSellOnStore(ids, request.action == QLatin1String("enable") ? 1 : 0);
        co_await std::move(write);
    }
    co_return answer;
}

void registerUrbanpiperItemRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<UrbanpiperItemRepository>([&locator]() -> std::shared_ptr<UrbanpiperItemRepository> {
        return std::make_shared<UrbanpiperItemRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                              locator.get<zt_database::ProductDao>());
    });
}

}  // namespace zt_data_source
