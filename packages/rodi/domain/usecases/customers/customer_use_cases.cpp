/*
 * Finds, creates and changes customers through the repositories and serves the state, postal
 * address, tax detail and credit note lookups beside them. The coroutine helpers report trouble by
 * throwing, and the use cases hand their tasks to blockResource to answer with a Resource. Calls
 * that return a plain list or count go through heldCall instead. Creating a customer is a chain in
 * fixed order: post to the back office, write the reply locally, then read the stored record back.
 */
#include "rodi/domain/usecases/customers/customer_use_cases.h"

#include <algorithm>
#include <stdexcept>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/config/app_config.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/name_utils.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"
#include "zt_data_source/repository/state_repository.h"

namespace rodi {

using zt_data_source::CustomerRepository;

namespace {

// The stored customer or the lookup's failure; the code tells the two
// places apart (404 for a lookup, 402 after a creation).
QCoro::Task<zt_core::CustomerDetail> storedCustomer(std::shared_ptr<CustomerRepository> customers, qint64 id,
                                                    int missingCode) {
    // The shared pointer is a by-value parameter, so the coroutine's frame keeps the repository
    // alive while the lookup is suspended, even if the use case is gone by then.
    auto lookup = customers->getCustomerById(id);
    std::optional<zt_core::CustomerDetail> found = co_await std::move(lookup);
    if (!found) throw zt_core::ErrorResponse(QStringLiteral("Customer not found"), missingCode);
    co_return std::move(*found);
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> searchAndStore(std::shared_ptr<CustomerRepository> customers,
                                                                   QString phone, std::optional<qint64> customerId) {
    zt_core::CustomerSearchRequest request;
    request.mobile = phone;
    const qint64 store = sessionStoreId();
    auto search = customers->searchCustomer(store, request);
    zt_core::CustomerResponse reply = co_await std::move(search);
    // Starting at begin() covers two cases: the first customer is the default match, and an empty
    // reply already equals end(). With ids 7 and 9 in the reply, no customer id picks 7, id 9
    // picks 9 and id 5 finds nothing.
    auto match = reply.customers.begin();
    if (customerId) {
        match = std::find_if(reply.customers.begin(), reply.customers.end(),
                             [id = *customerId](const zt_core::CustomerDto& c) { return c.customerID == id; });
    }
    // Nobody found is an ordinary empty value, not an exception, so the caller can tell it from a
    // failed search. Returning here also keeps the dereference below off end().
    if (match == reply.customers.end()) co_return std::nullopt;
    // The match points into the reply, which must stay alive and unchanged up to this call.
    auto sync = customers->syncOnlineCustomer(*match);
    zt_core::CustomerDetail stored = co_await std::move(sync);
    co_return stored;
}

// As a coroutine it delivers an exception from the session read or the post to whoever awaits the
// task, not to the code that calls it.
QCoro::Task<zt_core::CustomerCreationResponse> postCustomer(std::shared_ptr<CustomerRepository> customers,
                                                            zt_core::CustomerCreateRequest request) {
    const qint64 chain = sessionChainId();
    auto post = customers->createCustomer(chain, std::move(request));
    co_return co_await std::move(post);
}

// Writes the customer of a creation reply and returns the record as stored, not as replied. The id
// check has to come first, since the lookup, the choice between insert and update and the final
// read all depend on that id.
QCoro::Task<zt_core::CustomerDetail> saveCustomer(std::shared_ptr<CustomerRepository> customers,
                                                  zt_core::CustomerCreationResponse reply) {
    zt_core::CustomerDTO record = reply.custArray;
    // The reply carries the addresses beside the customer, so they are joined to the record before
    // it is written.
    record.addresses = reply.address;
    const qint64 id = record.custID;
    // A reply without the new customer's id names nobody: stored under 0 or
    // -1 it would pass for saved, and the next such reply would overwrite it.
    if (id <= 0) throw zt_core::ErrorResponse(QString::fromLatin1(kNoCustomerReturned), 502);
    auto lookup = customers->getCustomerById(id);
    std::optional<zt_core::CustomerDetail> existing = co_await std::move(lookup);
    qint64 written = 0;
    // The lookup decides the write: an unknown id is inserted as a list of one, a known one is
    // updated. Both report a count, which the check below relies on.
    if (!existing) {
        std::vector<zt_core::CustomerDTO> one{record};
        auto insert = customers->insertCustomers(std::move(one));
        written = co_await std::move(insert);
    } else {
        auto update = customers->updateCustomer(record);
        written = co_await std::move(update);
    }
    // A count of 0 is a failure even though no exception was thrown; without this check the read
    // below could return an older record as if it had just been saved.
    if (written == 0) throw zt_core::ErrorResponse(QStringLiteral("Failed to save customer"), 400);
    // Code 402 marks a record missing straight after its write, apart from the 404 of an ordinary
    // lookup.
    auto reread = storedCustomer(customers, id, 402);
    co_return co_await std::move(reread);
}

}  // namespace

QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> GetCustomerUseCase::call(qint64 customerId) {
    return zt_core::blockResource<zt_core::CustomerDetail>(storedCustomer(customers_, customerId, 404));
}

QCoro::Task<zt_core::Resource<std::optional<zt_core::CustomerDetail>>> GetCustomerUseCase::online(
    QString phone, std::optional<qint64> customerId) {
    // Three outcomes reach the caller: a customer, a successful result holding nullopt when nobody
    // matched, or an error.
    return zt_core::blockResource<std::optional<zt_core::CustomerDetail>>(
        searchAndStore(customers_, std::move(phone), customerId));
}

QCoro::Task<std::vector<zt_core::SearchCustomerResult>> SearchCustomerUseCase::offline(QString text,
                                                                                      std::optional<int> limit) {
    return heldCall(customers_,
                    [text = std::move(text), limit](CustomerRepository& r) { return r.searchCustomerInDB(text, limit); });
}

QCoro::Task<std::vector<zt_core::SearchCustomerResult>> SearchCustomerUseCase::online(QString phone,
                                                                                     QString storeId) {
    // Copied into the coroutine's frame before the first suspension, so nothing after the await
    // reads a member of the use case.
    auto customers = customers_;
    auto search = [phone = std::move(phone), storeId = std::move(storeId)](CustomerRepository& r) {
        zt_core::CustomerSearchRequest request;
        request.mobile = phone;
        // The store comes from the caller here, not from the session. Text that is not a number
        // converts to 0.
        return r.searchCustomer(storeId.toLongLong(), request);
    };
    auto pending = resourceOf<zt_core::CustomerResponse>(customers, std::move(search));
    zt_core::Resource<zt_core::CustomerResponse> found = co_await std::move(pending);
    std::vector<zt_core::SearchCustomerResult> out;
    // An error skips this block and leaves the list empty, so callers cannot tell a failed search
    // from one without matches.
    if (const auto* result = std::get_if<zt_core::Result<zt_core::CustomerResponse>>(&found)) {
        for (const zt_core::CustomerDto& c : result->data.customers) {
            zt_core::SearchCustomerResult row;
            row.customerId = c.customerID;
            row.fullName = zt_core::buildFullName(c.firstName, c.middleName, c.lastName);
            row.phone = c.phone;
            row.countryCode = c.phoneCode;
            out.push_back(std::move(row));
        }
    }
    co_return out;
}

QCoro::Task<zt_core::Resource<zt_core::CustomerDetail>> CreateCustomerUseCase::call(
    zt_core::CustomerCreateRequest request) {
    // The local copy serves both the post and the save, which starts after a suspension, when the
    // use case itself may no longer exist.
    auto customers = customers_;
    auto posted = zt_core::blockResource<zt_core::CustomerCreationResponse>(postCustomer(customers, std::move(request)));
    zt_core::Resource<zt_core::CustomerCreationResponse> created = co_await std::move(posted);
    // The two Resource types differ, so the error is rebuilt for CustomerDetail with its message
    // and code kept. Nothing is written locally in this case.
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::CustomerCreationResponse>>(&created)) {
        co_return zt_core::Error<zt_core::CustomerDetail>{failed->message, failed->code};
    }
    // An error from this step comes after the back office has answered the creation with a result,
    // so it does not mean that the post itself was refused.
    auto saving = zt_core::blockResource<zt_core::CustomerDetail>(
        saveCustomer(customers, std::get<zt_core::Result<zt_core::CustomerCreationResponse>>(created).data));
    co_return co_await std::move(saving);
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> UpdateCustomerPhoneUseCase::call(
    zt_core::UpdateCustomerPhoneRequest request) {
    return resourceOf<zt_core::GenericApiResponse>(customers_, [request = std::move(request)](CustomerRepository& r) {
        return r.updateCustomerPhone(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::CreditInvoiceResponse>> AddBalanceUseCase::call(
    zt_core::CreditInvoicePayment payment, QString idempotencyKey) {
    // An empty key is passed on like any other; this method neither makes up a key nor rejects a
    // missing one.
    return resourceOf<zt_core::CreditInvoiceResponse>(
        customers_, [payment = std::move(payment), key = std::move(idempotencyKey)](CustomerRepository& r) {
            return r.advancePayment(sessionChainId(), payment, key);
        });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomerInfo>>> GetCustomersUseCase::call(zt_core::PageRequest page) {
    return resourceOf<std::vector<zt_core::CustomerInfo>>(
        customers_, [page = std::move(page)](CustomerRepository& r) { return r.getCustomersFromDB(page); });
}

QCoro::Task<int> GetCustomersUseCase::getCount() {
    return heldCall(customers_, [](CustomerRepository& r) { return r.getCustomerCount(); });
}

QCoro::Task<std::vector<zt_core::StateData>> GetStatesUseCase::call(std::optional<QString> country) {
    return heldCall(states_, [country = std::move(country)](zt_data_source::StateRepository& r) {
        return r.getStates(country);
    });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::PostalAddress>>> GetPostalAddressUseCase::call(QString postalCode) {
    return resourceOf<std::vector<zt_core::PostalAddress>>(
        states_, [postalCode = std::move(postalCode)](zt_data_source::StateRepository& r) {
            return r.getPostalAddress(postalCode);
        });
}

QCoro::Task<zt_core::Resource<zt_core::GstDetailsResponse>> GstDetailsUseCase::getGstDetails(
    QString chainId, zt_core::GstDetailRequest request) {
    return resourceOf<zt_core::GstDetailsResponse>(
        gst_, [chainId = std::move(chainId), request = std::move(request)](zt_data_source::GstDetailsRepository& r) {
            // The chain is the caller's text, not the session's chain id, and converts to 0 when
            // it is not a number.
            return r.getGstDetails(chainId.toLongLong(), request);
        });
}

double validateCustomerBalance(double balance, qint64 multiplier) {
    // Returning early keeps a plain 0 from becoming -0.0 under a negative multiplier, which can
    // print with a minus sign. With a multiplier of -1, a balance of 250 becomes -250 while 0
    // stays 0.
    if (balance == 0) return balance;
    return balance * static_cast<double>(multiplier);
}

double validateCustomerBalance(double balance) {
    // The configuration is looked up on each call, so an AppConfig has to be registered before a
    // balance is shown.
    return validateCustomerBalance(balance, zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->customerBalanceMultiplier);
}

QCoro::Task<zt_core::Resource<std::vector<CreditNoteList>>> CreditNoteUseCase::call(QString phone) {
    auto search = [phone = std::move(phone)](CustomerRepository& r) {
        zt_core::CustomerSearchRequest request;
        request.mobile = phone;
        return r.searchCustomer(sessionStoreId(), request);
    };
    // The first argument is the search, the second turns its reply into the page's rows. The
    // exception for an empty reply is thrown inside that second step.
    return zt_core::blockResource<std::vector<CreditNoteList>>(
        heldCall(customers_, std::move(search)),
        [](const zt_core::CustomerResponse& reply) -> std::optional<std::vector<CreditNoteList>> {
            // Nobody found is not a customer without notes: the page says so.
            if (reply.customers.empty()) throw std::runtime_error("Customer not found");
            std::vector<CreditNoteList> notes;
            // Valid only because the empty reply was ruled out above. Further customers with the
            // same phone are ignored, along with their notes.
            const zt_core::CustomerDto& customer = reply.customers.front();
            for (const zt_core::CreditNote& note : customer.creditNoteList) {
                // The values are matched to the fields of CreditNoteList by position, so a field
                // added or moved there must be added or moved here too. The last value is the
                // customer's balance, repeated on each row, whereas creditNoteBalance belongs to
                // the single note.
                notes.push_back({QString::number(note.ID), note.amount, note.creditTransactionID,
                                 note.creditNoteBalance, note.creditPaymentTimeLocal,
                                 note.customerID, customer.balance});
            }
            // A customer without notes gives an empty list as a success, unlike the exception for
            // an unknown phone.
            return notes;
        });
}

namespace {
// A reply without a code (or with one that is not a number) cannot be checked
// against what the customer reads out, so the request has failed.
QCoro::Task<zt_core::SendCreditNoteOtpResponse> withCreditNoteCode(QCoro::Task<zt_core::SendCreditNoteOtpResponse> sending) {
    // The task is taken by value and awaited here, so a failed sending passes through as its own
    // exception and the code is checked only on a reply that arrived.
    zt_core::SendCreditNoteOtpResponse reply = co_await std::move(sending);
    if (!reply.OTP.isPresent()) throw std::runtime_error("The back office sent no one-time code");
    co_return std::move(reply);
}
}  // namespace

QCoro::Task<zt_core::Resource<CreditNoteOtpRequestResponse>> CreditNoteUseCase::sendOtpForCreditNote(QString phone,
                                                                                                     double amount) {
    return resourceOf<CreditNoteOtpRequestResponse>(
        notes_, [phone = std::move(phone), amount](zt_data_source::CreditNoteRepository& r) {
            zt_core::CreditNoteOtpRequest request;
            request.mobile = phone;
            // The request names the customer by phone alone; the email is left without text.
            request.email = QString();
            request.storeID = sessionStoreId();
            request.amount = amount;
            // Wrapping the repository's task makes a reply without a usable code fail as an
            // exception, just as a failed call does, so the page never gets a success it could not
            // verify against.
            return withCreditNoteCode(r.sendOtpForCreditNote(sessionChainId(), request));
        });
}

}  // namespace rodi
