/*
 * Declares the discount repository that joins the server API with the local discount tables. Its
 * methods return QCoro tasks, so a result or an exception reaches the caller when the task is
 * awaited.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/discount_repository.h"

namespace zt_network {
// Declared only by name, because the class holds these types through shared pointers or
// references; code that uses their members must include their headers.
class ApiService;
}
namespace zt_database {
class DiscountDao;
class DiscountProductMapDao;
class DiscountSlotDao;
struct Discounts;
}  // namespace zt_database

namespace zt_data_source {

class DiscountRepositoryImpl : public DiscountRepository {
public:
    DiscountRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::DiscountDao> discounts,
                           std::shared_ptr<zt_database::DiscountProductMapDao> productMaps,
                           std::shared_ptr<zt_database::DiscountSlotDao> slotRows);

    // Only fetches; nothing is stored until the response is passed to replaceDiscounts.
    QCoro::Task<zt_core::DiscountResponse> getDiscountsFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> replaceDiscounts(zt_core::DiscountResponse response) override;
    QCoro::Task<std::vector<zt_core::DiscountPtr>> getAvailableDiscounts() override;
    // Throws std::runtime_error when the discount is not found, while the two lookups below that
    // return an optional give nullopt.
    QCoro::Task<zt_core::DiscountPtr> getActiveDiscountAggregateById(qint64 discountId) override;
    QCoro::Task<std::optional<zt_core::DiscountDetail>> getDiscountDetailById(qint64 discountId) override;
    QCoro::Task<std::vector<zt_core::DiscountItem>> getDiscountList() override;
    QCoro::Task<std::optional<zt_core::DiscountItem>> getAccountNameByDiscountId(qint64 discountId) override;
    QCoro::Task<zt_core::ValidateCouponResponse> validateCoupon(qint64 chainId,
                                                                zt_core::ValidateCouponRequest request) override;
    QCoro::Task<zt_core::ValidateCouponResponse> unblockCoupon(qint64 chainId,
                                                               zt_core::ValidateCouponRequest request) override;

    // The list entry of a stored discount row.
    static zt_core::DiscountItem toDiscountItem(const zt_database::Discounts& row);

private:
    // Shared ownership keeps the API and the DAOs alive for as long as the repository exists.
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::DiscountDao> discounts_;
    std::shared_ptr<zt_database::DiscountProductMapDao> productMaps_;
    std::shared_ptr<zt_database::DiscountSlotDao> slotRows_;
};

}  // namespace zt_data_source
