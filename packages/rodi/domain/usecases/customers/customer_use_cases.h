#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_info.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/customer/postal_address_response.h"
#include "zt_core/models/customer/search_customer_result.h"
#include "zt_core/models/customer/state_data.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class CreditNoteRepository;
class CustomerRepository;
class GstDetailsRepository;
class StateRepository;
}  // namespace zt_data_source

namespace rodi {

// The customers of the sale: found locally or on the back office, created
// there and stored here, and their phone and balance changed. Lookups by phone
// search the session's store; the other calls go to the chain.

class GetCustomerUseCase {
public:
    explicit GetCustomerUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r) : customers_(std::move(r)) {}
    // The stored customer; "Customer not found" (404) when there is none.
    QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> call(qint64 customerId);
    // The first customer the back office finds for the phone, stored locally
    // (written only when new or changed); none when nobody is found. With a
    // customer id only the answer of that id is taken: a phone can move to
    // another customer, and that one is neither stored nor returned here.
    QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>> online(
        QString phone, std::optional<qint64> customerId = std::nullopt);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class SearchCustomerUseCase {
public:
    explicit SearchCustomerUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r) : customers_(std::move(r)) {}
    // Database failures reach the caller. A type-ahead passes its limit
    // (`kSuggestionLimit`) so that a short text does not read every customer.
    static constexpr int kSuggestionLimit = 50;
    QCoro::Task<std::vector<zt_core::SearchCustomerResult>> offline(QString text,
                                                                    std::optional<int> limit = std::nullopt);
    // A failed search answers an empty list.
    QCoro::Task<std::vector<zt_core::SearchCustomerResult>> online(QString phone, QString storeId);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

// A creation reply that carries no positive id of the new customer.
inline constexpr const char* kNoCustomerReturned = "The back office did not return the new customer.";

class CreateCustomerUseCase {
public:
    explicit CreateCustomerUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r) : customers_(std::move(r)) {}
    // Created on the back office, then stored: a customer already stored is
    // updated, never inserted twice. `kNoCustomerReturned` (502) when the
    // reply has no positive id, "Failed to save customer" (400) when the
    // write changed nothing, "Customer not found" (402) when it cannot be
    // read back.
    QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> call(zt_core::CustomerCreateRequest request);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class UpdateCustomerPhoneUseCase {
public:
    explicit UpdateCustomerPhoneUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r)
        : customers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> call(zt_core::UpdateCustomerPhoneRequest request);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class AddBalanceUseCase {
public:
    explicit AddBalanceUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r) : customers_(std::move(r)) {}
    // Posted under the idempotency key when one is given.
    QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>> call(zt_core::CreditInvoicePayment payment,
                                                                        QString idempotencyKey = {});

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class GetCustomersUseCase {
public:
    explicit GetCustomersUseCase(std::shared_ptr<zt_data_source::CustomerRepository> r) : customers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomerInfo>>> call(zt_core::PageRequest page);
    QCoro::Task<int> getCount();

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
};

class GetStatesUseCase {
public:
    explicit GetStatesUseCase(std::shared_ptr<zt_data_source::StateRepository> r) : states_(std::move(r)) {}
    // Every state without a country. Failures reach the caller.
    QCoro::Task<std::vector<zt_core::StateData>> call(std::optional<QString> country);

private:
    std::shared_ptr<zt_data_source::StateRepository> states_;
};

class GetPostalAddressUseCase {
public:
    explicit GetPostalAddressUseCase(std::shared_ptr<zt_data_source::StateRepository> r) : states_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::PostalAddress>>> call(QString postalCode);

private:
    std::shared_ptr<zt_data_source::StateRepository> states_;
};

class GstDetailsUseCase {
public:
    explicit GstDetailsUseCase(std::shared_ptr<zt_data_source::GstDetailsRepository> r) : gst_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>> getGstDetails(QString chainId,
                                                                             zt_core::GstDetailRequest request);

private:
    std::shared_ptr<zt_data_source::GstDetailsRepository> gst_;
};

// A balance as shown: multiplied by the configuration's
// "CUSTOMER_BALANCE_MULTIPLIER" unless it is 0.
double validateCustomerBalance(double balance);
// The rule itself, for a given multiplier.
double validateCustomerBalance(double balance, qint64 multiplier);

// One credit note of a customer as the credit-note page lists it; the note's
// id is what the page hands back, and all that makes two notes the same.
struct CreditNoteList {
    QString id;
    double amount = 0;
    QString transactionId;
    // What is left of the note (a part-redeemed one keeps its paise); none
    // when the back office gave no balance.
    std::optional<double> creditNoteBalance;
    QString paymentTimeLocal;
    qint64 customerId = 0;
    double customerBalance = 0;  // the customer's, the same on every note

    bool operator==(const CreditNoteList& other) const { return id == other.id; }
};

// The code-sending reply keeps the password in its holder: the page checks
// what the customer reads out with verify, never against a plain number.
using CreditNoteOtpRequestResponse = zt_core::SendCreditNoteOtpResponse;

class CreditNoteUseCase {
public:
    CreditNoteUseCase(std::shared_ptr<zt_data_source::CustomerRepository> customers,
                      std::shared_ptr<zt_data_source::CreditNoteRepository> notes)
        : customers_(std::move(customers)), notes_(std::move(notes)) {}
    // The notes of the first customer the store's search finds by phone.
    QCoro::Task<zt_core::Resource<std::vector<CreditNoteList>>> call(QString phone);
    // A code to the customer before a note is redeemed (the chain's call).
    QCoro::Task<zt_core::Resource<CreditNoteOtpRequestResponse>> sendOtpForCreditNote(QString phone, double amount);

private:
    std::shared_ptr<zt_data_source::CustomerRepository> customers_;
    std::shared_ptr<zt_data_source::CreditNoteRepository> notes_;
};

}  // namespace rodi
