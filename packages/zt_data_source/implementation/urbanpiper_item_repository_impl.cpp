#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/entities/product_row_mappers.h"
#include "zt_logging/engine/log_engine.h"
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
        // The switch stands on the back office whether or not the file takes
        // it: a failed write is logged, and the answer stays the acceptance it
        // is (the next catalogue download brings the file level again).
        try {
            auto write = dao->setSellOnStore(ids, request.action == QLatin1String("enable") ? 1 : 0);
            co_await std::move(write);
        } catch (const std::exception& e) {
            const QString error = QString::fromUtf8(e.what());
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The accepted item switch could not be written locally: ") + error,
                QStringLiteral("UrbanpiperItems"), zt_logging::LogContext::object(), error);
        }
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
