/*
 * Declares the repository that joins the back-office service with the local customer and address
 * accessors. It keeps shared ownership of all three in private members, and apart from the static
 * snapshot helper its operations return coroutine tasks that the caller awaits for the result or
 * the failure. Network lookups and database lookups are separate methods, so the caller picks the
 * source.
 */
#pragma once

#include <memory>

#include "zt_core/json/json.h"
#include "zt_data_source/repository/customer_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
// Forward declarations suffice because std::shared_ptr fixes its deleter when the pointer is
// created, so this header compiles without the accessor definitions.
class CustomerAddressDao;
class CustomerDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class CustomerRepositoryImpl : public CustomerRepository {
public:
    // At this size a list of 12001 customers splits into three pages: 5000, 5000 and 2001.
    static constexpr qint64 kDownloadPageSize = 5000;

    CustomerRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::CustomerDao> customers,
                           std::shared_ptr<zt_database::CustomerAddressDao> addresses)
        : api_(std::move(api)), customers_(std::move(customers)), addresses_(std::move(addresses)) {}

    QCoro::Task<zt_core::CustomerResponse> searchCustomer(qint64 storeId, zt_core::CustomerSearchRequest request) override;
    QCoro::Task<zt_core::CustomerCreationResponse> createCustomer(qint64 chainId,
                                                                  zt_core::CustomerCreateRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> updateCustomerPhone(qint64 chainId,
                                                                 zt_core::UpdateCustomerPhoneRequest request) override;
    // A default argument on a virtual method is taken from the static type of the call, so keep it
    // equal to the base declaration; the same goes for `limit` in searchCustomerInDB.
    QCoro::Task<zt_core::CreditInvoiceResponse> advancePayment(qint64 chainId, zt_core::CreditInvoicePayment request,
                                                               QString idempotencyKey = {}) override;
    QCoro::Task<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, zt_core::PageRequest page) override;
    QCoro::Task<std::optional<zt_core::CustomerDetail>> getCustomerById(qint64 customerId) override;
    QCoro::Task<std::vector<zt_core::CustomerInfo>> getCustomersFromDB(zt_core::PageRequest page) override;
    QCoro::Task<int> getCustomerCount() override;
    QCoro::Task<std::vector<zt_core::SearchCustomerResult>> searchCustomerInDB(
        QString text, std::optional<int> limit = std::nullopt) override;
    QCoro::Task<qint64> insertCustomers(std::vector<zt_core::CustomerDTO> customers) override;
    QCoro::Task<int> updateCustomer(zt_core::CustomerDTO customer) override;
    // CustomerDto and the CustomerDTO of updateCustomer differ only in case, and C++ reads them as
    // two separate names.
    QCoro::Task<zt_core::CustomerDetail> syncOnlineCustomer(zt_core::CustomerDto customer) override;
    QCoro::Task<void> clearCustomers() override;
    // The callback is held by value, but whatever it captures by reference has to outlive the
    // awaited task.
    QCoro::Task<qint64> downloadCustomers(qint64 chainId, bool addCustomerOnline,
                                          std::function<void(qint64 page, qint64 pages)> onProgress) override;

    // What decides whether a customer found online differs from the stored
    // copy; the addresses only when `withAddresses`.
    static zt_core::Json customerSnapshot(const zt_core::CustomerDetail& detail, bool withAddresses);

private:
    QCoro::Task<int> persistCustomer(zt_core::CustomerDTO customer, bool replaceAddresses);

    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::CustomerDao> customers_;
    std::shared_ptr<zt_database::CustomerAddressDao> addresses_;
};

void registerCustomerRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
