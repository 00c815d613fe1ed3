#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_data_source/repository/sales_summary_repository.h"

namespace zt_core {
class AppPreference;
class ServiceLocator;
}  // namespace zt_core
namespace zt_database {
class OrderDao;
class OrderItemDao;
class OrderTransactionDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

struct SalesSummaryDaos {
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::OrderItemDao> items;
    std::shared_ptr<zt_database::OrderTransactionDao> transactions;
};

class SalesSummaryRepositoryImpl : public SalesSummaryRepository {
public:
    // The preference that keeps the last server summary.
    static constexpr const char* kCacheKey = "cached_sales_summary";

    SalesSummaryRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, SalesSummaryDaos daos,
                               std::shared_ptr<zt_core::AppPreference> preferences)
        : api_(std::move(api)), daos_(std::move(daos)), preferences_(std::move(preferences)) {}

    QCoro::Task<zt_core::SalesSummary> getSalesSummary(qint64 chainId, zt_core::SalesSummaryRequest request) override;
    QCoro::Task<zt_core::SalesSummary> getSalesSummaryFromLocal(zt_core::SalesSummaryRequest request) override;

    // The kept form: {"data": [38-key items], "request": {the request}}.
    static zt_core::Json summaryToJson(const zt_core::SalesSummary& summary, const zt_core::SalesSummaryRequest& request);
    // The summary kept for exactly this request; none for another request,
    // a text that does not read, or a value that is not a number.
    static std::optional<zt_core::SalesSummary> summaryFromJson(const QString& text,
                                                                const zt_core::SalesSummaryRequest& request);
    // Keeps a server summary for its request; a failure to write is ignored.
    void keepSummary(const zt_core::SalesSummary& summary, const zt_core::SalesSummaryRequest& request) const {
        keepSummaryIn(*preferences_, summary, request);
    }
    static void keepSummaryIn(zt_core::AppPreference& preferences, const zt_core::SalesSummary& summary,
                              const zt_core::SalesSummaryRequest& request);

private:
    QCoro::Task<zt_core::SalesSummary> computeLocally(zt_core::SalesSummaryRequest request);

    std::shared_ptr<zt_network::ApiService> api_;
    SalesSummaryDaos daos_;
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

void registerSalesSummaryRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
