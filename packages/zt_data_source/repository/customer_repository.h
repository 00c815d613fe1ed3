#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_info.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/search_customer_result.h"

namespace zt_data_source {

// The customers of the chain: the local customer and address tables, filled
// by the download and by the customers found or created online. No customer
// record, search text or identity number is ever logged here.
class CustomerRepository {
public:
    virtual ~CustomerRepository() = default;

    // The back office; failed calls throw their error. The search takes the
    // store id, the others the chain id.
    virtual QCoro::Task<zt_core::CustomerResponse> searchCustomer(qint64 storeId,
                                                                  zt_core::CustomerSearchRequest request) = 0;
    virtual QCoro::Task<zt_core::CustomerCreationResponse> createCustomer(qint64 chainId,
                                                                          zt_core::CustomerCreateRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> updateCustomerPhone(
        qint64 chainId, zt_core::UpdateCustomerPhoneRequest request) = 0;
    // Sent under the idempotency key when one is given: a repeat gets the first answer.
    virtual QCoro::Task<zt_core::CreditInvoiceResponse> advancePayment(qint64 chainId,
                                                                       zt_core::CreditInvoicePayment request,
                                                                       QString idempotencyKey = {}) = 0;
    virtual QCoro::Task<zt_core::CustomerInfoResponse> getAllCustomers(qint64 chainId, zt_core::PageRequest page) = 0;

    // Nothing for a customer id that is not stored.
    virtual QCoro::Task<std::optional<zt_core::CustomerDetail>> getCustomerById(qint64 customerId) = 0;
    // One page, newest customer id first; with the page's last key, the
    // customers below that id.
    virtual QCoro::Task<std::vector<zt_core::CustomerInfo>> getCustomersFromDB(zt_core::PageRequest page) = 0;
    virtual QCoro::Task<int> getCustomerCount() = 0;
    // First, middle or last name or phone containing the text (a bound value),
    // at most `limit` of them when one is given.
    virtual QCoro::Task<std::vector<zt_core::SearchCustomerResult>> searchCustomerInDB(
        QString text, std::optional<int> limit = std::nullopt) = 0;
    // The records with their address lists, each customer's addresses
    // replaced as a whole (so a customer without an address list keeps one
    // billing address of its own fields however often it is stored), in one
    // transaction; the number of records given.
    virtual QCoro::Task<qint64> insertCustomers(std::vector<zt_core::CustomerDTO> customers) = 0;
    // The stored customer updated (or inserted) with its addresses replaced,
    // in one transaction; the rows written.
    virtual QCoro::Task<int> updateCustomer(zt_core::CustomerDTO customer) = 0;
    // A customer found online written locally when it is new or differs from
    // the stored copy (addresses taking part only when one of them is valid),
    // and returned with the online account detail, orders and price list.
    virtual QCoro::Task<zt_core::CustomerDetail> syncOnlineCustomer(zt_core::CustomerDto customer) = 0;
    // Every address, then every customer, in one transaction.
    virtual QCoro::Task<void> clearCustomers() = 0;
    // The master-data download: with "addCustomerOnline" on both tables are
    // emptied and nothing is fetched; otherwise every page of 5,000 is
    // fetched and staged, and after the last page the downloaded customers
    // are written over the stored ones by key with their addresses, in one
    // transaction (nothing else removed; a page that fails leaves every
    // stored customer and address as it was, and is thrown). `onProgress` hears
    // (1, pages) once the first page, which carries the count, is staged
    // ((1, 1) for none), then each further page before it is fetched.
    // The customers stored.
    virtual QCoro::Task<qint64> downloadCustomers(qint64 chainId, bool addCustomerOnline,
                                                  std::function<void(qint64 page, qint64 pages)> onProgress = {}) = 0;
};

}  // namespace zt_data_source
