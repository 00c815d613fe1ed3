/*
 * Declares three repositories, for expenses, e-way bills and GST details, each of which holds its
 * own shared_ptr to an ApiService. Callers are meant to reach them through the interfaces they
 * override, with the registration functions binding them to a service locator.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/expense_tax_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class ExpenseRepositoryImpl : public ExpenseRepository {
public:
    // Explicit, so a bare client pointer never turns into a repository by implicit conversion.
    explicit ExpenseRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::ExpenseCategoryResponse> fetchExpenseCategory(qint64 chainId) override;
    QCoro::Task<zt_core::ExpenseOrderListResponse> fetchExpenseOrders(
            qint64 chainId, zt_core::ExpenseListRequest request) override;
    QCoro::Task<zt_core::ExpenseOrderDetailResponse> fetchExpenseOrderDetail(
            qint64 chainId, zt_core::ExpenseOrderDetailRequest request) override;
    // Takes the same request type as updateExpenseOrder; the method called is what tells a new
    // order from a changed one.
    QCoro::Task<zt_core::GenericApiResponse> createExpenseOrder(
            qint64 chainId, zt_core::ExpenseSaveRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> updateExpenseOrder(
            qint64 chainId, zt_core::ExpenseSaveRequest request) override;

private:
    // May be the same client the other repositories hold: shared ownership leaves none of them
    // responsible for its end.
    std::shared_ptr<zt_network::ApiService> api_;
};

class EWayBillRepositoryImpl : public EWayBillRepository {
public:
    explicit EWayBillRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::GenericApiResponse> generateEWayBill(
            qint64 chainId, zt_core::EWayBillRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

class GstDetailsRepositoryImpl : public GstDetailsRepository {
public:
    explicit GstDetailsRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::GstDetailsResponse> getGstDetails(
            qint64 chainId, zt_core::GstDetailRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

void registerExpenseRepository(zt_core::ServiceLocator& locator);
void registerEWayBillRepository(zt_core::ServiceLocator& locator);
void registerGstDetailsRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
