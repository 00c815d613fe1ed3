/*
 * Forwards expense, e-way bill and GST calls to ApiService, and registers a factory for each
 * repository. A repository method names the client's member function, and serverData gets it with
 * the client, the chain id and, where there is one, the request. The methods are plain functions
 * that return serverData's task to the caller, who awaits it. The factories look the client up in
 * the locator when they run, not when they are registered.
 */
#include "zt_data_source/implementation/expense_tax_repository_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_network::ApiService;

QCoro::Task<zt_core::ExpenseCategoryResponse> ExpenseRepositoryImpl::fetchExpenseCategory(qint64 chainId) {
    return serverData(api_, &ApiService::fetchExpenseCategory, chainId);
}

QCoro::Task<zt_core::ExpenseOrderListResponse> ExpenseRepositoryImpl::fetchExpenseOrders(
        qint64 chainId, zt_core::ExpenseListRequest request) {
    // The request came in by value, so it is moved on and must not be read after this call.
    return serverData(api_, &ApiService::fetchExpenseOrders, chainId, std::move(request));
}

QCoro::Task<zt_core::ExpenseOrderDetailResponse> ExpenseRepositoryImpl::fetchExpenseOrderDetail(
        qint64 chainId, zt_core::ExpenseOrderDetailRequest request) {
    return serverData(api_, &ApiService::fetchExpenseOrderDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> ExpenseRepositoryImpl::createExpenseOrder(
        qint64 chainId, zt_core::ExpenseSaveRequest request) {
    return serverData(api_, &ApiService::createExpenseOrder, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> ExpenseRepositoryImpl::updateExpenseOrder(
        qint64 chainId, zt_core::ExpenseSaveRequest request) {
    // Create and update share their request and answer types, so a mix-up of the two member
    // pointers would still compile.
    return serverData(api_, &ApiService::updateExpenseOrder, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> EWayBillRepositoryImpl::generateEWayBill(
        qint64 chainId, zt_core::EWayBillRequest request) {
    return serverData(api_, &ApiService::generateEwayBill, chainId, std::move(request));
}

QCoro::Task<zt_core::GstDetailsResponse> GstDetailsRepositoryImpl::getGstDetails(
        qint64 chainId, zt_core::GstDetailRequest request) {
    return serverData(api_, &ApiService::getGstDetails, chainId, std::move(request));
}

void registerExpenseRepository(zt_core::ServiceLocator& locator) {
    // The factory keeps a reference to the locator, not a copy, so the locator must outlive it.
    locator.registerFactory<ExpenseRepository>([&locator]() -> std::shared_ptr<ExpenseRepository> {
        // The client is resolved here, at creation: it may be registered after this repository,
        // but must be there by the time the factory is called.
        return std::make_shared<ExpenseRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerEWayBillRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<EWayBillRepository>([&locator]() -> std::shared_ptr<EWayBillRepository> {
        return std::make_shared<EWayBillRepositoryImpl>(locator.get<ApiService>());
    });
}

void registerGstDetailsRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<GstDetailsRepository>([&locator]() -> std::shared_ptr<GstDetailsRepository> {
        return std::make_shared<GstDetailsRepositoryImpl>(locator.get<ApiService>());
    });
}

}  // namespace zt_data_source
